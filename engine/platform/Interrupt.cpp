/*
 * Keeps the first stop signal in one flag that the handler sets and Pending reads; Install and
 * Uninstall reset it.
 */
#include "engine/platform/Interrupt.h"

#include <signal.h>

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t g_pending = 0;

// Runs in signal context: a store to a sig_atomic_t and nothing else.
extern "C" void OnStopSignal(int signal) {
    // The first signal wins: SIGTERM after SIGINT leaves SIGINT pending.
    if (g_pending == 0) g_pending = signal;
}

void SetHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void Interrupt::Install() {
    // Cleared before the handlers go in, so a signal arriving during installation is not
    // forgotten.
    g_pending = 0;
    for (int s : {SIGINT, SIGTERM}) SetHandler(s, &OnStopSignal, SA_RESETHAND);
}

void Interrupt::Uninstall() {
    for (int s : {SIGINT, SIGTERM}) SetHandler(s, SIG_DFL, 0);
    g_pending = 0;
}

int Interrupt::Pending() {
    return g_pending;
}

std::string Interrupt::Name(int signal) {
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGINT) return "SIGINT";
    return "signal " + std::to_string(signal);
}

}  // namespace eng
