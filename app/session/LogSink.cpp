/*
 * Sends log lines to a file, the terminal or both, and can mute stderr for a while. Repeated lines
 * are counted and folded in the file, while the terminal gets each one.
 */
#include "app/session/LogSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {
bool isProblem(const std::string& line) { return line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0; }
}  // namespace

LogSink::LogSink(const std::string& file, Terminal terminal) : terminal_(terminal) {
    if (file.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    file_.open(file, std::ios::trunc);
    if (!file_) std::fprintf(stderr, "busyday: cannot write the log to %s\n", file.c_str());
}

LogSink::~LogSink() { writeRepeats(); }

void LogSink::write(const std::string& line) {
    if (file_ && line == last_) {
        ++repeats_;
    } else if (file_) {
        // The pending count refers to the line above it, so it must go out before a different line
        // does.
        writeRepeats();
        file_ << line << '\n' << std::flush;
        last_ = line;
    }
    if (terminal_ == Terminal::Everything || (terminal_ == Terminal::Problems && isProblem(line)))
        std::fprintf(stderr, "%s\n", line.c_str());
}

// Once is the line itself again; more, one line with the count.
void LogSink::writeRepeats() {
    // The same line written three times leaves it once, then "(the line above 2 more times)".
    if (repeats_ == 1) file_ << *last_ << '\n';
    else if (repeats_ > 1) file_ << "(the line above " << repeats_ << " more times)\n";
    if (repeats_ > 0) file_ << std::flush;
    repeats_ = 0;
}

SilencedStderr::SilencedStderr() {
    // Text buffered earlier goes to the real stderr before the switch.
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
}

SilencedStderr::~SilencedStderr() {
    if (saved_ < 0) return;
    // Flushed before the switch back, so muted text does not appear afterwards.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}
