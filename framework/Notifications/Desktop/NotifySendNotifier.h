#pragma once

#include "framework/Notifications/Desktop/IDesktopNotifier.h"

#include <sys/types.h>

#include <vector>

namespace Notifications::Desktop {

// Shows a text through `notify-send` (libnotify's command, which talks to the freedesktop
// notification service), started with an argument vector: the text is never read by a shell.
// Where the command is missing or the start fails, nothing is shown and nothing is said.
class NotifySendNotifier final : public IDesktopNotifier {
public:
    NotifySendNotifier() = default;
    ~NotifySendNotifier() override;
    NotifySendNotifier(const NotifySendNotifier&) = delete;
    NotifySendNotifier& operator=(const NotifySendNotifier&) = delete;

    void Show(std::string_view title, std::string_view body) override;

private:
    // Collects the commands that have ended, so that none lingers as a zombie.
    void Reap(bool wait);

    std::vector<pid_t> _running;
};

}  // namespace Notifications::Desktop
