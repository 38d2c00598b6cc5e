/*
 * Sends each log line to an optional file and, depending on the chosen level, to stderr; a
 * separate scope object points stderr at /dev/null until it is destroyed.
 */
#include "app/LogSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {
// The prefix must open the line: "warning: x" counts, "a warning: x" does not.
bool isProblem(const std::string& line) { return line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0; }
}  // namespace

LogSink::LogSink(const std::string& file, Terminal terminal) : terminal_(terminal) {
    if (file.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    file_.open(file, std::ios::trunc);
    if (!file_) std::fprintf(stderr, "busyday: cannot write the log to %s\n", file.c_str());
}

void LogSink::write(const std::string& line) {
    // Flushed on every line, so the file is complete up to the last line if the process dies.
    if (file_) file_ << line << '\n' << std::flush;
    if (terminal_ == Terminal::Everything || (terminal_ == Terminal::Problems && isProblem(line)))
        std::fprintf(stderr, "%s\n", line.c_str());
}

SilencedStderr::SilencedStderr() {
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
}

SilencedStderr::~SilencedStderr() {
    // Still -1 when /dev/null could not be opened: nothing was redirected.
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}
