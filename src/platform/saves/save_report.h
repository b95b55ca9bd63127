#pragma once
// Where saving and the save folder's lock tell the player what failed (a save that cannot be read,
// a folder that cannot be written, a folder made again): words for the player, one report a call.
// The application installs the sink (it shows the words on screen); until one is installed, or
// when the sink is empty, the words go to the trace on the "notice" channel.

#include <functional>
#include <string>

namespace platform {

using SaveReportSink = std::function<void(const std::string& words)>;

// Installs `sink` and returns the one it replaces.
SaveReportSink setSaveReportSink(SaveReportSink sink);
// Gives `words` to the installed sink.
void reportToPlayer(const std::string& words);

}  // namespace platform
