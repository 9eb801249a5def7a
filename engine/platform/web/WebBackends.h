#pragma once
// Puts the web backends behind the runtime's interfaces, as InstallSdlBackends does on the
// desktop: the page's window runner (WebRunner) and the launch hook that fits each Engine with
// it. The web program calls this once before App::Run; calling it again does nothing.
namespace eng {

void InstallWebBackends();

}  // namespace eng
