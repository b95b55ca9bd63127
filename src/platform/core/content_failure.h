#pragma once
// Content that fails when the game first needs it ends the run as content that fails at
// start-up does: with the message, exit code 1 and, in a window, the message box. Such a failure
// is found deep inside some handler (a level built from a listener, a file read by the symbol
// library's resolver), where the dispatcher contains whatever is thrown and the game goes on.
// So it is noted here where it is found, whoever then catches what is thrown, and the run
// checks after each frame (app/runner/session.h).

#include <string>

namespace platform {

struct ContentFailure {
    // The symbol at fault, when `message` does not name its file ("" when it does): the content
    // module names the file the symbol comes from.
    std::string symbol;
    std::string message;
};

// Notes a failure; the first one noted since the last clearContentFailures() is kept.
void noteContentFailure(std::string symbol, std::string message);
// The first failure noted, or null.
const ContentFailure* firstContentFailure();
// Forgets what was noted (a package is loaded afresh).
void clearContentFailures();

}  // namespace platform
