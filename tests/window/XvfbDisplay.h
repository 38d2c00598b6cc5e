/*
 * Finds Xvfb on the PATH, spawns it with the write end of a pipe, and waits on the read end for
 * the display number that becomes name(). Call start once per object and use the name only after
 * it returns true. The object owns the server process, so it must outlive every client of the
 * display.
 */
#pragma once
// A private X display for one test or benchmark: Xvfb on the first free display number, which
// it reports through a pipe once it accepts clients; stopped when this goes out of scope.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class XvfbDisplay {
public:
    XvfbDisplay() = default;
    // A copy would hold the same process id, and both destructors would signal it.
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay() {
        // Without a spawned server pid_ is -1, and kill with -1 would signal every process the
        // user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waiting reaps the child, so no zombie stays and the server has ended when the
            // destructor returns.
            waitpid(pid_, &status, 0);
        }
    }

    // False with the reason when Xvfb is not installed or does not come up.
    bool start(int width, int height, std::string& why) {
        std::string xvfb = find("Xvfb");
        if (xvfb.empty()) {
            why = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        // The child inherits the write end under the same descriptor number, so the number can be
        // passed as an argument.
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> args{xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Its notes about display numbers already taken are no news.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy must go, or the read below would see no end of file if Xvfb died
        // early.
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            why = "Xvfb did not start";
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The 15 seconds apply to each wait for a byte, not to the whole number. The bytes "99\n"
        // end at the newline and give ":99".
        while (poll(&p, 1, 15000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        // The server may still be running here; pid_ stays set so the destructor stops it.
        if (number.empty()) {
            why = "Xvfb gave no display";
            return false;
        }
        name_ = ":" + number;
        return true;
    }
    const std::string& name() const { return name_; }

private:
    // posix_spawn does not search the PATH, so it needs the full path found here. An empty entry
    // means the current folder: "/usr/bin::/bin" tries /usr/bin, then ".", then /bin.
    static std::string find(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        for (size_t start = 0; start <= dirs.size();) {
            size_t end = dirs.find(':', start);
            std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return {};
    }

    pid_t pid_ = -1;
    std::string name_;
};
