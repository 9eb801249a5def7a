#pragma once
// Puts the SDL backends behind the runtime's interfaces: the window runner (a real window with
// sound), the launch hook that fits each Engine with them, and off-screen drawing for headless
// screenshots. The program calls this once before App::Run; calling it again does nothing.
namespace eng {

void InstallSdlBackends();

}  // namespace eng
