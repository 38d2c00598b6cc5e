/*
 * Reads a recording back, checking it from end to end before the replay starts. open() and
 * fromText() wrap a file or a string as a Source; both go through check(), which reads everything
 * once to validate and count the frames, rewinds, and reads the start again so that next() begins
 * at frame 1. Lines cuts the source into checksummed lines, and readStart() and readFrame() give
 * them meaning. The words these split are views into the current line and are gone once the next
 * one is read.
 */
#include "app/session/RecordingReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/session/RecordingFormat.h"
#include "engine/services/BindingsJson.h"

using namespace recording;

namespace {
// With exceptions switched off, text that is not JSON gives a discarded value instead of a throw.
// The parsed bindings are dropped; start_ keeps the text.
bool readsAsBindings(const std::string& text) {
    std::string why;
    return bindingsFromJson(nlohmann::json::parse(text, nullptr, false), why).has_value();
}

// Owns the descriptor and closes it when destroyed.
class FileSource : public RecordingReader::Source {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    ~FileSource() override { ::close(fd_); }
    long read(char* to, size_t size) override {
        for (;;) {
            // A read broken off by a signal is tried again; other errors come back as -1 with
            // errno left for fill() to put into words.
            const ssize_t n = ::read(fd_, to, size);
            if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
    }
    bool rewind() override { return ::lseek(fd_, 0, SEEK_SET) == 0; }

private:
    int fd_;
};

class TextSource : public RecordingReader::Source {
public:
    explicit TextSource(std::string text) : text_(std::move(text)) {}
    // Answers like ::read, with 0 at the end of the text, so Lines treats both sources alike.
    long read(char* to, size_t size) override {
        const size_t n = std::min(size, text_.size() - at_);
        std::memcpy(to, text_.data() + at_, n);
        at_ += n;
        return static_cast<long>(n);
    }
    bool rewind() override {
        at_ = 0;
        return true;
    }

private:
    std::string text_;
    size_t at_ = 0;
};

// The words of a line, split at blanks.
void splitWords(std::string_view s, std::vector<std::string_view>& words) {
    // A run of blanks counts as one, and blanks at either end give no empty word.
    words.clear();
    size_t at = 0;
    for (;;) {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
        if (at == s.size()) return;
        const size_t from = at;
        while (at < s.size() && !std::isspace(static_cast<unsigned char>(s[at]))) ++at;
        words.push_back(s.substr(from, at - from));
    }
}

// from_chars takes no leading blank or plus sign and reports overflow, and the end test refuses
// leftovers such as "12x".
bool wholeNumber(std::string_view s, long long lo, long long hi, long long& n) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && n >= lo && n <= hi;
}

bool frameTime(std::string_view s, double& dt) {
    return readNumber(s, dt) && dt >= 0 && dt <= kMaxFrameTime;
}

// "WORD REST": the rest of the line after the first word and one blank.
std::string rest(std::string_view body, std::string_view word) {
    // Cut by length, not by words, so inner blanks survive: "scenes /a/my folder" gives "/a/my
    // folder".
    return body.size() > word.size() ? std::string(body.substr(word.size() + 1)) : "";
}
}  // namespace

// The file's lines, each checked against the checksum of the file so far, read through a
// buffer: no more than one line is held at a time.
class RecordingReader::Lines {
public:
    enum class Got { Line, End, Fault };
    explicit Lines(std::unique_ptr<Source> source) : source_(std::move(source)), buffer_(64 << 10) {}

    // The next line's text without its checksum in `body`; `where` names the place for the
    // fault it may find.
    Got next(std::string_view& body, const std::string& where) {
        line_.clear();
        for (;;) {
            // Running out of data is a clean end when nothing was gathered since the last newline;
            // a leftover piece is a cut line, and a read error in fault_ goes before both.
            if (at_ == size_ && !fill()) return fault_.empty() ? (line_.empty() ? Got::End : cut(where)) : Got::Fault;
            const char* from = buffer_.data() + at_;
            const void* nl = std::memchr(from, '\n', size_ - at_);
            const size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - from) : size_ - at_;
            // Checked before appending, so text without a newline cannot make line_ grow past the
            // bound.
            if (line_.size() + take > kMaxLineBytes) {
                fault_ = where + " is too long";
                return Got::Fault;
            }
            // A line may straddle two fills: its first part waits here while the loop goes round
            // for the rest.
            line_.append(from, take);
            at_ += take;
            if (nl) {
                ++at_;
                break;
            }
        }
        // The mark is a blank, a # and eight digits, ten characters at the very end. The search
        // runs from the back because the body may hold " #" itself, as in a folder name.
        const size_t mark = line_.rfind(" #");
        if (mark == std::string::npos || line_.size() - mark != 10) return cut(where);
        body = std::string_view(line_).substr(0, mark);
        // The sum carries on from the lines before, so each mark covers them too. body points into
        // line_ and lasts until the next call.
        crc_ = crcAfterLine(crc_, body);
        if (std::string_view(line_).substr(mark + 2) != hex(crc_)) {
            fault_ = where + " is damaged (its checksum does not match)";
            return Got::Fault;
        }
        return Got::Line;
    }
    // Nothing follows what was read.
    bool atEnd() { return at_ < size_ ? false : !fill(); }
    const std::string& fault() const { return fault_; }
    bool rewind() {
        // Buffer, sum and fault are reset together with the source: leftover bytes or an old sum
        // would make the first line fail.
        at_ = size_ = 0;
        crc_ = 0;
        fault_.clear();
        return source_->rewind();
    }

private:
    Got cut(const std::string& where) {
        fault_ = where + " is cut short";
        return Got::Fault;
    }
    // False means the end or an error; a message in fault_ tells them apart.
    bool fill() {
        const long n = source_->read(buffer_.data(), buffer_.size());
        if (n < 0) fault_ = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        at_ = 0;
        size_ = n > 0 ? static_cast<size_t>(n) : 0;
        return n > 0;
    }

    std::unique_ptr<Source> source_;
    std::vector<char> buffer_;
    size_t at_ = 0, size_ = 0;
    std::string line_;
    uint32_t crc_ = 0;
    std::string fault_;
};

RecordingReader::RecordingReader(std::string name, std::unique_ptr<Source> source)
    : name_(std::move(name)), lines_(std::make_unique<Lines>(std::move(source))) {}

// Defined here, where Lines is a complete type, as unique_ptr needs to delete it.
RecordingReader::~RecordingReader() = default;

std::unique_ptr<RecordingReader> RecordingReader::open(const std::string& file, std::string& error) {
    const std::string said = "busyday: " + file + ": ";
    // O_NONBLOCK: a FIFO with no writer is refused at once instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = said + "cannot be read (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // Takes the descriptor at once, so the returns below close it.
    auto source = std::make_unique<FileSource>(fd);
    struct stat st{};
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = said + "not a recording file";
        return nullptr;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        error = said + "larger than a recording can be";
        return nullptr;
    }
    return check(std::unique_ptr<RecordingReader>(new RecordingReader(file, std::move(source))), error);
}

std::unique_ptr<RecordingReader> RecordingReader::fromText(const std::string& name, std::string text, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = "busyday: " + name + ": larger than a recording can be";
        return nullptr;
    }
    return check(std::unique_ptr<RecordingReader>(new RecordingReader(name, std::make_unique<TextSource>(std::move(text)))), error);
}

// The first pass asks for no frames: it finds a fault before the replay begins and leaves the
// count in frames_. The second stops after the start, with frame 1 as the next line. The two
// starts are compared because the file could change in between.
std::unique_ptr<RecordingReader> RecordingReader::check(std::unique_ptr<RecordingReader> r, std::string& error) {
    if (!r->readStart(error)) return nullptr;
    int got = 0;
    while ((got = r->readFrame(nullptr, error)) == 1) ++r->frames_;
    if (got < 0) return nullptr;
    // Again from its first frame, for the replay.
    const RecordingStart first = std::move(r->start_);
    // readStart() appends folders, ads and progress, so without this the second reading would
    // double them.
    r->start_ = {};
    if (!r->lines_->rewind() || !r->readStart(error) || !(r->start_ == first)) {
        if (error.empty()) error = "busyday: " + r->name_ + ": the file changed while it was read";
        return nullptr;
    }
    return r;
}

// Answers false at the end, with error empty if the replay was complete. Later calls stay false
// and clear the error, so the reason has to be taken from the first. The frame may be half filled
// when the answer is false.
bool RecordingReader::next(RecordedFrame& frame, std::string& error) {
    error.clear();
    if (ended_) return false;
    const int got = readFrame(&frame, error);
    if (got == 1 && read_ < frames_) {
        ++read_;
        return true;
    }
    ended_ = true;
    // An end line before frames_ frames, or a frame beyond them, means a changed file; a negative
    // got keeps the reason readFrame() gave.
    if (got >= 0 && (got == 1 || read_ != frames_)) error = "busyday: " + name_ + ": the file changed while it was replayed";
    return false;
}

// Fills start_ up to and including the "frames" line, so the next line read is a frame.
bool RecordingReader::readStart(std::string& error) {
    const auto refuse = [&](const std::string& what) {
        error = "busyday: " + name_ + ": " + what;
        return false;
    };
    std::string_view body;
    if (lines_->next(body, "the first line") != Lines::Got::Line)
        return refuse(lines_->fault().empty() ? "the file is empty" : "not a recording of this game");
    std::vector<std::string_view> w;
    splitWords(body, w);
    if (w.size() != 2 || w[0] != kMagic) return refuse("not a recording of this game");
    if (w[1] != std::to_string(kFormat))
        return refuse("a recording of format " + std::string(w[1]) + "; this game reads format " + std::to_string(kFormat));
    RecordingStart& s = start_;
    for (int line = 2;; ++line) {
        if (line > kMaxStartLines) return refuse("the start holds more than " + std::to_string(kMaxStartLines) + " lines");
        const std::string where = "line " + std::to_string(line) + " of the start";
        if (lines_->next(body, where) != Lines::Got::Line)
            return refuse(lines_->fault().empty() ? "the recording ends before its first frame" : lines_->fault());
        splitWords(body, w);
        const std::string_view key = w.empty() ? std::string_view() : w[0];
        if (key == "frames" && w.size() == 1) return true;
        long long n = 0;
        // Tests the second word and leaves its value in n for the branch that asked.
        const auto number = [&](long long lo, long long hi) { return w.size() >= 2 && wholeNumber(w[1], lo, hi, n); };
        if (key == "version" && w.size() == 2 && plainName(w[1])) {
            s.version = w[1];
        } else if (key == "seed" && w.size() == 2 && number(0, UINT32_MAX)) {
            s.seed = static_cast<uint32_t>(n);
        } else if (key == "scene" && w.size() == 2 && plainName(w[1])) {
            s.firstScene = w[1];
        } else if (key == "scenes" && w.size() >= 2) {
            s.sceneFolders.push_back(rest(body, key));
        } else if (key == "ads" && w.size() == 2 && number(0, INT32_MAX)) {
            s.rewardedAvailable.push_back(static_cast<int>(n));
        } else if (key == "ad-gap" && w.size() == 2 && number(0, INT32_MAX)) {
            s.interstitialGap = static_cast<int>(n);
        } else if (key == "debug-keys" && w.size() == 1) {
            s.debugKeys = true;
        } else if (key == "bindings" && w.size() >= 2 && readsAsBindings(rest(body, key))) {
            s.bindings = rest(body, key);
        } else if (key == "store" && w.size() >= 3 && number(INT32_MIN, INT32_MAX)) {
            // The key may hold blanks: from "store 1 openlevel", skipping "store 1" and one blank
            // leaves "openlevel".
            s.progress.emplace_back(rest(body, std::string("store ") + std::string(w[1])), static_cast<int>(n));
        } else {
            // A known word with a bad value ends here too; skipping it would replay from a
            // different start.
            return refuse(where + " is not understood");
        }
    }
}

// Returns 1 for a frame, 0 for the end line and -1 with error set for a fault. The caller raises
// its count after a 1, hence the + 1 for the number expected now.
int RecordingReader::readFrame(RecordedFrame* frame, std::string& error) {
    // Counting the frames when none is asked for, else giving them.
    const long long n = (frame ? read_ : frames_) + 1;
    const auto refuse = [&](const std::string& what) {
        error = "busyday: " + name_ + ": " + what;
        return -1;
    };
    const std::string where = "frame " + std::to_string(n);
    std::string_view body;
    const Lines::Got got = lines_->next(body, where);
    // A file cut exactly between two lines has matching checksums throughout; the missing end line
    // is what shows it.
    if (got != Lines::Got::Line)
        return refuse(got == Lines::Got::End ? "the recording is cut short after frame " + std::to_string(n - 1) : lines_->fault());
    // A member, so its storage is reused from frame to frame.
    std::vector<std::string_view>& w = words_;
    splitWords(body, w);
    if (w.size() == 2 && w[0] == "end") {
        if (w[1] != std::to_string(n - 1))
            return refuse("the end line counts " + std::string(w[1]) + " frames, the recording holds " + std::to_string(n - 1));
        if (!lines_->atEnd()) return refuse(lines_->fault().empty() ? "more follows the end line" : lines_->fault());
        return 0;
    }
    double dt = 0;
    // Numbers are compared as text and run without gaps: after frame 7 comes "8", not "08" or "9".
    if (w.size() < 2 || w[0] != std::to_string(n) || !frameTime(w[1], dt)) return refuse(where + " is not understood");
    if (frame) {
        frame->dt = dt;
        frame->inputs.clear();
    }
    // Inputs are parsed even when counting, so an unknown one is refused before the replay starts.
    for (size_t i = 2; i < w.size(); ++i) {
        const std::optional<InputEvent> e = readToken(w[i]);
        if (!e) return refuse(where + ": an input this game does not know");
        if (frame) frame->inputs.push_back(*e);
    }
    return 1;
}
