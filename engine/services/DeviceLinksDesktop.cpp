// Links on the desktop: the opener runs as a program of its own with the link as its one
// argument (never through a shell), and says by its exit status whether a browser took it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/services/DeviceService.h"

const char* const DeviceService::kWindowOpener = "xdg-open";

void DeviceService::launch(const std::string& url) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = opener_, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) {
        notOpened(url, opener_ + " could not be started: " + std::strerror(failed));
        return;
    }
    openers_.push_back({pid, url, std::chrono::steady_clock::now()});
    showToast("Opening your browser");
}

void DeviceService::uiEvents() {
    std::erase_if(openers_, [this](const Opener& o) {
        int status = 0;
        const pid_t ended = ::waitpid(o.pid, &status, WNOHANG);
        if (ended == 0) return false;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - o.started).count();
        if (took > kOpenerSeconds) return true;  // the browser closing, long after the page showed
        if (ended == o.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            showToast("Opened in your browser");
        else if (ended == o.pid && WIFEXITED(status))
            notOpened(o.url, opener_ + " found no browser that would open it (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
        else
            notOpened(o.url, opener_ + " ended without opening it");
        return true;
    });
}
