/*
 * Collects finished file writes from the kernel's inotify queue. open() makes one descriptor for
 * all folders, add() maps each watch number to its folder, and changed() drains the queue, turning
 * events back into paths.
 */
#include "engine/core/FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace {
class InotifyWatch : public FileWatch {
public:
    explicit InotifyWatch(int fd) : fd_(fd) {}
    ~InotifyWatch() override { close(fd_); }

    void add(const std::string& folder, std::string& why) {
        const int wd = inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (wd < 0) {
            why += (why.empty() ? "" : "; ") + folder + ": " + std::strerror(errno);
            return;
        }
        // Events carry only the watch number, so the folder's name is kept for building paths.
        folders_[wd] = folder;
    }

    std::vector<std::string> changed() override {
        std::vector<std::string> out;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;  // EAGAIN: nothing more for now
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events vary in length, as the name follows the fixed part; stepping on before
                // the checks lets `continue` skip one without looping for ever.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                auto folder = folders_.find(e->wd);
                if (folder == folders_.end() || e->len == 0) continue;
                const std::string path = folder->second + "/" + e->name;
                // A file saved twice between calls is listed once, at its first place.
                if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
            }
        }
        return out;
    }

private:
    int fd_;
    std::map<int, std::string> folders_;
};
}  // namespace

std::unique_ptr<FileWatch> FileWatch::open(const std::vector<std::string>& folders, std::string& why) {
    why.clear();
    // Non-blocking, so that changed() returns at once when nothing was written.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        why = std::string("no file watch: ") + std::strerror(errno);
        return nullptr;
    }
    auto watch = std::make_unique<InotifyWatch>(fd);
    for (const std::string& f : folders) watch->add(f, why);
    return watch;
}
