#pragma once

#include <optional>
#include <ostream>
#include <string>

// varnel-tools notifications [--data-dir DIR]: the local notifications the game has scheduled in
// an install's data directory (default: the game's own), one line each, in registration order.
// Exit 0; 1 when the schedule cannot be read; 2 when no data directory can be named.
int RunNotifications(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err);
