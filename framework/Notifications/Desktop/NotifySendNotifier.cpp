/*
 * Starts one notify-send child per text and returns without waiting for it. Its pid goes on a list
 * that the next Show sweeps without blocking and that the destructor sweeps by waiting for the
 * children.
 */
#include "framework/Notifications/Desktop/NotifySendNotifier.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

extern char** environ;

namespace Notifications::Desktop {

NotifySendNotifier::~NotifySendNotifier() {
    Reap(true);
}

void NotifySendNotifier::Show(std::string_view title, std::string_view body) {
    Reap(false);
    std::string command = "notify-send";
    std::string appName = "--app-name=Varnel";
    std::string titleText(title);
    std::string bodyText(body);
    // "--" ends the options: a text starting with "-" is shown, not read as an option.
    std::string endOfOptions = "--";
    char* argv[] = {command.data(),   appName.data(),  endOfOptions.data(),
                    titleText.data(), bodyText.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ) == 0)
        _running.push_back(pid);
}

void NotifySendNotifier::Reap(bool wait) {
    std::erase_if(_running, [wait](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        // With WNOHANG, waitpid returns 0 while the child still runs, so only such a pid stays on
        // the list.
        return done != 0;
    });
}

}  // namespace Notifications::Desktop
