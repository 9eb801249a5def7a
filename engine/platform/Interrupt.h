#pragma once
// SIGINT and SIGTERM as a request to stop, read by the main loops. The signal handler only
// records the signal (an async-signal-safe store); every loop that runs frames for long (the
// window, a headless game, a script, the random-input tester, the save loop, the kill harness)
// looks between frames and ends as on the quit notice: the game saves what it would save when
// the player quits. Playing, that is a normal end (exit 0); a run that checks something reports
// "interrupted" and exits with ExitCode(), so an interrupted run never looks passed.
//
// The handler is installed without SA_RESTART, so a blocking read (a script on standard input)
// returns and the driver sees the request, and with SA_RESETHAND: a second signal of the same kind
// ends the process the default way, so a loop that forgot to look cannot make it unkillable.
//
// Installed by main before SDL starts: SDL then leaves both signals alone (it only takes them
// while they have their default handling).
#include <string>

namespace eng {

class Interrupt {
public:
    // Installs the handlers and forgets any earlier request.
    static void Install();
    // Gives both signals back their default handling and forgets any request (tests).
    static void Uninstall();

    // The signal asked to stop (SIGINT or SIGTERM), or 0.
    static int Pending();
    // "SIGTERM", "SIGINT" (else "signal N").
    static std::string Name(int signal);
    // The exit code of a run that was interrupted: 128 + the signal, as a shell reports it.
    static int ExitCode(int signal) { return 128 + signal; }
};

}  // namespace eng
