#include "app/session/Recording.h"

#include <array>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {
constexpr const char* kMagic = "busyday-recording";
constexpr int kFormat = 1;
// Bounds on a file that may come from anywhere: hours of play fit well inside them.
constexpr uintmax_t kMaxFileBytes = 512ull << 20;
constexpr size_t kMaxLineBytes = 64 << 10;
constexpr double kMaxFrameTime = 3600;
constexpr float kMaxCoordinate = 1e6f;

uint32_t crc32(uint32_t crc, std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string hex(uint32_t v) {
    char s[9];
    std::snprintf(s, sizeof s, "%08x", v);
    return s;
}

// Numbers as their shortest exact text: read back, they are the same float or double.
template <class T>
std::string number(T v) {
    char s[40];
    return std::string(s, std::to_chars(s, s + sizeof s, v).ptr);
}

std::optional<double> readDouble(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> readFloat(const std::string& s, float limit) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(f) || std::fabs(f) > limit) return std::nullopt;
    return f;
}

std::string token(const InputEvent& e) {
    const auto point = [&](const char* tag) { return std::string(tag) + number(e.at.x) + "," + number(e.at.y); };
    switch (e.kind) {
        case InputEvent::Kind::KeyDown: return "kd:" + keyName(e.key);
        case InputEvent::Kind::KeyUp: return "ku:" + keyName(e.key);
        case InputEvent::Kind::KeyHeld: return "kh:" + keyName(e.key);
        case InputEvent::Kind::PointerDown: return point("pd:");
        case InputEvent::Kind::PointerMove: return point("pm:");
        case InputEvent::Kind::PointerUp: return point("pu:");
        case InputEvent::Kind::PointerCancel: return "pc";
        case InputEvent::Kind::FocusLost: return "fl";
        case InputEvent::Kind::FocusGained: return "fg";
        case InputEvent::Kind::AdClosed: return "ad";
        case InputEvent::Kind::BackToMenu: return "bm";
    }
    return "?";
}

std::optional<InputEvent> readToken(const std::string& t) {
    InputEvent e;
    static const std::pair<const char*, InputEvent::Kind> bare[] = {{"pc", InputEvent::Kind::PointerCancel},
                                                                    {"fl", InputEvent::Kind::FocusLost},
                                                                    {"fg", InputEvent::Kind::FocusGained},
                                                                    {"ad", InputEvent::Kind::AdClosed},
                                                                    {"bm", InputEvent::Kind::BackToMenu}};
    for (auto& [name, kind] : bare)
        if (t == name) {
            e.kind = kind;
            return e;
        }
    if (t.size() < 4 || t[2] != ':') return std::nullopt;
    const std::string tag = t.substr(0, 2), rest = t.substr(3);
    if (tag == "kd" || tag == "ku" || tag == "kh") {
        std::optional<Key> k = keyFromName(rest);
        if (!k) return std::nullopt;
        e.kind = tag == "kd" ? InputEvent::Kind::KeyDown : tag == "ku" ? InputEvent::Kind::KeyUp : InputEvent::Kind::KeyHeld;
        e.key = *k;
        return e;
    }
    if (tag != "pd" && tag != "pm" && tag != "pu") return std::nullopt;
    const size_t comma = rest.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::optional<float> x = readFloat(rest.substr(0, comma), kMaxCoordinate), y = readFloat(rest.substr(comma + 1), kMaxCoordinate);
    if (!x || !y) return std::nullopt;
    e.kind = tag == "pd" ? InputEvent::Kind::PointerDown : tag == "pm" ? InputEvent::Kind::PointerMove : InputEvent::Kind::PointerUp;
    e.at = {*x, *y};
    return e;
}

bool wholeNumber(const std::string& s, long long lo, long long hi, long long& n) {
    char* end = nullptr;
    errno = 0;
    n = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == 0 && errno != ERANGE && n >= lo && n <= hi;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

// A version or a scene name from a file that may come from anywhere: printable, one word, no
// folder in it (the scene is looked up by name in the scene folders).
bool plainName(const std::string& s) {
    if (s.empty() || s.size() > 200 || s == "." || s == "..") return false;
    for (unsigned char c : s)
        if (c <= ' ' || c >= 0x7f || c == '/' || c == '\\') return false;
    return true;
}

// "WORD REST": the rest of the line after the first word and one blank.
std::string rest(const std::string& body, const std::string& word) { return body.size() > word.size() ? body.substr(word.size() + 1) : ""; }

// Walks the file's lines, checking each one's checksum against the file so far.
class Reader {
public:
    Reader(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {}

    // The next line's text without its checksum; false at the end of the file or on a fault,
    // `where` naming the place for the message.
    bool next(std::string& body, const std::string& where) {
        if (at_ >= text_.size()) return false;
        const size_t nl = text_.find('\n', at_);
        const bool whole = nl != std::string::npos;
        const std::string line = text_.substr(at_, whole ? nl - at_ : std::string::npos);
        at_ = whole ? nl + 1 : text_.size();
        const size_t mark = line.rfind(" #");
        if (!whole || mark == std::string::npos || line.size() - mark != 10) {
            fault_ = where + " is cut short";
            return false;
        }
        if (line.size() > kMaxLineBytes) {
            fault_ = where + " is too long";
            return false;
        }
        body = line.substr(0, mark);
        crc_ = crc32(crc32(crc_, body), "\n");
        if (line.substr(mark + 2) != hex(crc_)) {
            fault_ = where + " is damaged (its checksum does not match)";
            return false;
        }
        return true;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    std::string error(const std::string& what) const { return "busyday: " + file_ + ": " + what; }
    const std::string& fault() const { return fault_; }

private:
    std::string file_, text_;
    size_t at_ = 0;
    uint32_t crc_ = 0;
    std::string fault_;
};

bool readStart(Reader& r, RecordingStart& s, std::string& error) {
    std::string body;
    if (!r.next(body, "the first line")) {
        error = r.error(r.fault().empty() ? "the file is empty" : "not a recording of this game");
        return false;
    }
    std::vector<std::string> magic = words(body);
    if (magic.size() != 2 || magic[0] != kMagic) {
        error = r.error("not a recording of this game");
        return false;
    }
    if (magic[1] != std::to_string(kFormat)) {
        error = r.error("a recording of format " + magic[1] + "; this game reads format " + std::to_string(kFormat));
        return false;
    }
    for (int line = 2;; ++line) {
        const std::string where = "line " + std::to_string(line) + " of the start";
        if (!r.next(body, where)) {
            error = r.error(r.fault().empty() ? "the recording ends before its first frame" : r.fault());
            return false;
        }
        const std::vector<std::string> w = words(body);
        const std::string key = w.empty() ? "" : w[0];
        if (key == "frames" && w.size() == 1) return true;
        long long n = 0;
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
        } else if (key == "store" && w.size() >= 3 && number(INT32_MIN, INT32_MAX)) {
            s.progress.emplace_back(rest(body, key + " " + w[1]), static_cast<int>(n));
        } else {
            error = r.error(where + " is not understood");
            return false;
        }
    }
}
}  // namespace

std::optional<Recording> readRecording(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "busyday: " + file + ": not a recording file";
        return std::nullopt;
    }
    if (fs::file_size(file, ec) > kMaxFileBytes) {
        error = "busyday: " + file + ": larger than a recording can be";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "busyday: " + file + ": cannot be read";
        return std::nullopt;
    }
    Reader r(file, text.str());
    Recording rec;
    if (!readStart(r, rec.start, error)) return std::nullopt;
    for (size_t n = 1;; ++n) {
        const std::string where = "frame " + std::to_string(n);
        std::string body;
        if (!r.next(body, where)) {
            error = r.error(r.fault().empty() ? "the recording is cut short after frame " + std::to_string(n - 1) : r.fault());
            return std::nullopt;
        }
        std::vector<std::string> w = words(body);
        if (w.size() == 2 && w[0] == "end") {
            if (w[1] != std::to_string(n - 1)) {
                error = r.error("the end line counts " + w[1] + " frames, the recording holds " + std::to_string(n - 1));
                return std::nullopt;
            }
            if (!r.atEnd()) {
                error = r.error("more follows the end line");
                return std::nullopt;
            }
            return rec;
        }
        RecordedFrame f;
        std::optional<double> dt = w.size() >= 2 ? readDouble(w[1]) : std::nullopt;
        if (w.size() < 2 || w[0] != std::to_string(n) || !dt || *dt < 0 || *dt > kMaxFrameTime) {
            error = r.error(where + " is not understood");
            return std::nullopt;
        }
        f.dt = *dt;
        for (size_t i = 2; i < w.size(); ++i) {
            std::optional<InputEvent> e = readToken(w[i]);
            if (!e) {
                error = r.error(where + ": an input this game does not know");
                return std::nullopt;
            }
            f.inputs.push_back(*e);
        }
        rec.frames.push_back(std::move(f));
    }
}

std::unique_ptr<RecordingWriter> RecordingWriter::open(const std::string& file, const RecordingStart& start, std::string& error) {
    if (!plainName(start.firstScene) || !plainName(start.version)) {
        error = "cannot record a run that starts in a scene named \"" + start.firstScene + "\"";
        return nullptr;
    }
    std::vector<std::string> texts = start.sceneFolders;
    for (const auto& entry : start.progress) texts.push_back(entry.first);
    for (const std::string& text : texts)
        if (text.find('\n') != std::string::npos || text.empty()) {
            error = "cannot record the start option \"" + text + "\": one line of text, not empty";
            return nullptr;
        }
    std::error_code ec;
    const fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file;
        return nullptr;
    }
    std::unique_ptr<RecordingWriter> w(new RecordingWriter(fs::absolute(file, ec).string(), out));
    w->line(std::string(kMagic) + " " + std::to_string(kFormat));
    w->line("version " + start.version);
    w->line("seed " + std::to_string(start.seed));
    w->line("scene " + start.firstScene);
    for (const std::string& f : start.sceneFolders) w->line("scenes " + f);
    for (int p : start.rewardedAvailable) w->line("ads " + std::to_string(p));
    if (start.interstitialGap > 0) w->line("ad-gap " + std::to_string(start.interstitialGap));
    if (start.debugKeys) w->line("debug-keys");
    for (const auto& [key, value] : start.progress) w->line("store " + std::to_string(value) + " " + key);
    w->line("frames");
    std::fflush(out);
    return w;
}

RecordingWriter::~RecordingWriter() { finish(); }

void RecordingWriter::line(const std::string& body) {
    crc_ = crc32(crc32(crc_, body), "\n");
    const std::string mark = " #" + hex(crc_) + "\n";
    std::fwrite(body.data(), 1, body.size(), out_);
    std::fwrite(mark.data(), 1, mark.size(), out_);
}

void RecordingWriter::frame(double dt) {
    std::string body = std::to_string(++frames_) + " " + number(dt);
    for (const InputEvent& e : pending_) body += " " + token(e);
    pending_.clear();
    line(body);
    if (frames_ % kFlushFrames == 0) std::fflush(out_);
}

void RecordingWriter::finish() {
    if (!out_) return;
    line("end " + std::to_string(frames_));
    std::fclose(out_);
    out_ = nullptr;
}
