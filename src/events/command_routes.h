#pragma once
// The shell's command table: one row per command it listens for, in the order it registers
// them, with the name of the shell operation that handles it. The handler is named by the
// command string, except for four commands whose handlers have names of their own.
// Commands with a constant and no row ("update", "levelComplete", ...) reach no handler.

#include <string_view>
#include <vector>

namespace events {

struct CommandRoute {
    const char* command;
    const char* handler;
};

// The rows in registration order.
const std::vector<CommandRoute>& commandRoutes();

// The handler's name for a command, or empty when the shell does not listen for it.
std::string_view handlerForCommand(std::string_view command);

}  // namespace events
