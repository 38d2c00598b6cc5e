/*
 * Reads a whole regular file into memory up to a byte limit, telling a file that is not there from
 * one that is refused with a reason. The checks run on the open descriptor, so they concern the
 * same file that is then read.
 */
#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace {
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is not a regular file (a FIFO)";
    if (S_ISCHR(mode)) return "is not a regular file (a character device)";
    if (S_ISBLK(mode)) return "is not a regular file (a block device)";
    if (S_ISSOCK(mode)) return "is not a regular file (a socket)";
    return "is not a regular file";
}

// Whole multiples of 1048576 are shown in MB: 2097152 gives "2 MB", 1500000 gives "1500000 bytes".
std::string sizeText(std::size_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

// Closes the descriptor on each return path; copying is off so that it is not closed twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
}  // namespace

FileRead readTextFile(const std::string& path, std::size_t limit, std::string& text, std::string& why) {
    auto refuse = [&](std::string reason) {
        why = std::move(reason);
        return FileRead::Refused;
    };
    auto unreadable = [&] { return refuse(std::string("cannot be read (") + std::strerror(errno) + ")"); };
    // O_NONBLOCK: opening a FIFO with no writer returns at once instead of waiting for one.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : unreadable();
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) return unreadable();
    if (!S_ISREG(st.st_mode)) return refuse(kindOf(st.st_mode));
    const std::string tooLarge = "is larger than " + sizeText(limit);
    // Refuses by the reported size before any buffer is allocated.
    if (static_cast<unsigned long long>(st.st_size) > limit) return refuse(tooLarge);
    text.assign(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    // The file may grow while it is read: one byte past the limit is enough to refuse it.
    for (;;) {
        // Room is kept for at least one more byte, so a read of 0 means the end. With 10 bytes and
        // a limit of 100, the buffer grows to 101 and the next read returns 0.
        if (got == text.size()) text.resize(std::min(limit + 1, text.size() + 4096));
        ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable();
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > limit) return refuse(tooLarge);
    }
    text.resize(got);
    return FileRead::Ok;
}
