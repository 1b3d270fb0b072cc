// Ends that cannot hang: after SIGTERM, SIGINT or SIGHUP the program closes as its close box closes it, and a
// watchdog ends the process if that close has not ended it a few seconds later (a display that does not answer
// holds the close in a wait for ever). A second signal ends it at once.
#pragma once

namespace host {

// How long a clean close may take after the first signal.
constexpr unsigned kExitGraceSeconds = 3;

// Called once SDL has started: SDL's own handlers for TERM and INT (which ask the event loop to quit) stay in
// use, HUP is handled as TERM, and each arms the watchdog.
void WatchExitSignals();

}  // namespace host
