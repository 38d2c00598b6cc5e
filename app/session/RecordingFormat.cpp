/*
 * Turns numbers, checksums and inputs into the text of a recording and back. token() and
 * readToken() are a pair: a tag of two letters, then a colon and the details where the input has
 * some; pointer events with a finger number other than 0 go through the finger pair instead. The
 * writing side formats what it is given, while the reading side checks lengths, ranges and
 * leftovers and answers nullopt or false. No state is kept apart from constant tables.
 */
#include "app/session/RecordingFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <utility>
#include <vector>

namespace recording {
namespace {
// The shortest form of a double takes at most 24 characters, so 40 hold it and the error code
// needs no check. to_chars adds no closing zero, hence the string is built from its two ends.
template <class T>
std::string shortest(T v) {
    char s[40];
    return std::string(s, std::to_chars(s, s + sizeof s, v).ptr);
}

// Shared by points, a finger's reach and axis values; the latter two check their tighter range
// afterwards. "1e6" is read, "1000001" is not.
std::optional<float> readCoordinate(std::string_view s) {
    float f = 0;
    if (!readNumber(s, f) || std::fabs(f) > kMaxCoordinate) return std::nullopt;
    return f;
}

// strtod and strtof rather than from_chars: the browser build's standard library has no
// floating from_chars. What they take beyond it (leading blanks or plus sign, hex) is refused.
template <class T>
bool readFinite(std::string_view s, T& v, T (*parse)(const char*, char**)) {
    if (s.empty() || s.size() > 64 || s[0] == '+' || s.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos) return false;
    // strtod and strtof need a closing zero, which a view into the middle of a line does not have.
    const std::string text(s);
    char* end = nullptr;
    v = parse(text.c_str(), &end);
    // The parse has to use up the text, so "12ab" fails; "nan" or an overflow like "1e999" parses
    // to the end but is not finite. v may be overwritten even when the answer is false.
    return end == text.c_str() + text.size() && std::isfinite(v);
}
}  // namespace

bool readNumber(std::string_view s, double& v) { return readFinite<double>(s, v, std::strtod); }
bool readNumber(std::string_view s, float& v) { return readFinite<float>(s, v, std::strtof); }

// The inversions at both ends cancel between chained calls, so crc32(crc32(0, "ab"), "c") equals
// crc32(0, "abc"); the line checksums rely on this to carry one running value through the file.
uint32_t crc32(uint32_t crc, std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // One step per bit, lowest first: a set bit is shifted out and the reversed polynomial
            // folded in.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t crcAfterLine(uint32_t crcBefore, std::string_view body) { return crc32(crc32(crcBefore, body), "\n"); }

// Zero-padded to eight lower-case digits, 255 being "000000ff": the reader counts on that width to
// find the mark and compares the digits as text.
std::string hex(uint32_t v) {
    char s[9];
    std::snprintf(s, sizeof s, "%08x", v);
    return s;
}

std::string number(double v) { return shortest(v); }
std::string number(float v) { return shortest(v); }

namespace {
// A finger's: "fd:2,960,540,133" (its number, the point, its reach), "fm:2,980,540",
// "fu:2,980,540", "fc:2". The mouse's keep their older words.
std::string fingerToken(const InputEvent& e) {
    const std::string finger = std::to_string(e.finger), point = "," + number(e.at.x) + "," + number(e.at.y);
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: return "fd:" + finger + point + "," + number(e.reach);
        case InputEvent::Kind::PointerMove: return "fm:" + finger + point;
        case InputEvent::Kind::PointerUp: return "fu:" + finger + point;
        // token() passes in the four pointer kinds alone, so this is the cancel, which carries no
        // point.
        default: return "fc:" + finger;
    }
}

// Checks the tag, the number of fields, then each field. "2,960,540,133" after "fd" splits into
// four: finger 2, the point 960,540 and reach 133; after "fm" the same text is refused, as a move
// has three.
std::optional<InputEvent> readFingerToken(std::string_view tag, std::string_view rest) {
    using Kind = InputEvent::Kind;
    static const std::pair<std::string_view, Kind> kinds[] = {
        {"fd", Kind::PointerDown}, {"fm", Kind::PointerMove}, {"fu", Kind::PointerUp}, {"fc", Kind::PointerCancel}};
    InputEvent e;
    auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == tag; });
    if (kind == std::end(kinds)) return std::nullopt;
    e.kind = kind->second;
    std::vector<std::string_view> fields;
    for (size_t from = 0;;) {
        const size_t comma = rest.find(',', from);
        // At the last field comma is npos, and the huge count that gives makes substr take the
        // rest. Empty fields are kept, so "2,,540" counts three and then fails as a number.
        fields.push_back(rest.substr(from, comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    const size_t wanted = e.kind == Kind::PointerDown ? 4 : e.kind == Kind::PointerCancel ? 1 : 3;
    if (fields.size() != wanted) return std::nullopt;
    int finger = 0;
    const auto [end, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), finger);
    // Finger 0 stands for the mouse in token(), so it is refused here.
    if (ec != std::errc() || end != fields[0].data() + fields[0].size() || finger < 1 || finger > kMaxFingers) return std::nullopt;
    e.finger = static_cast<uint8_t>(finger);
    if (wanted >= 3) {
        const std::optional<float> x = readCoordinate(fields[1]), y = readCoordinate(fields[2]);
        if (!x || !y) return std::nullopt;
        e.at = {*x, *y};
    }
    if (wanted == 4) {
        const std::optional<float> reach = readCoordinate(fields[3]);
        if (!reach || *reach < 0) return std::nullopt;
        e.reach = *reach;
    }
    return e;
}
}  // namespace

std::string token(const InputEvent& e) {
    const auto point = [&](const char* tag) { return std::string(tag) + number(e.at.x) + "," + number(e.at.y); };
    const bool pointer = e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
                         e.kind == InputEvent::Kind::PointerUp || e.kind == InputEvent::Kind::PointerCancel;
    // Has to come before the switch, whose pointer words would lose the finger's number.
    if (pointer && e.finger != 0) return fingerToken(e);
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
        case InputEvent::Kind::ButtonDown: return "bd:" + padButtonName(e.button);
        case InputEvent::Kind::ButtonUp: return "bu:" + padButtonName(e.button);
        case InputEvent::Kind::ButtonHeld: return "bh:" + padButtonName(e.button);
        case InputEvent::Kind::AxisMove: return "ax:" + padAxisName(e.axis) + "=" + number(e.value);
        case InputEvent::Kind::PadGone: return "pg";
    }
    // Reached by a kind outside the list; readToken() refuses this word.
    return "?";
}

std::optional<InputEvent> readToken(std::string_view t) {
    using Kind = InputEvent::Kind;
    static const std::pair<std::string_view, Kind> bare[] = {
        {"pc", Kind::PointerCancel}, {"fl", Kind::FocusLost}, {"fg", Kind::FocusGained}, {"ad", Kind::AdClosed}, {"bm", Kind::BackToMenu}, {"pg", Kind::PadGone}};
    static const std::pair<std::string_view, Kind> keyed[] = {{"kd", Kind::KeyDown}, {"ku", Kind::KeyUp}, {"kh", Kind::KeyHeld}};
    static const std::pair<std::string_view, Kind> buttoned[] = {{"bd", Kind::ButtonDown}, {"bu", Kind::ButtonUp}, {"bh", Kind::ButtonHeld}};
    static const std::pair<std::string_view, Kind> pointed[] = {{"pd", Kind::PointerDown}, {"pm", Kind::PointerMove}, {"pu", Kind::PointerUp}};
    InputEvent e;
    for (auto& [name, kind] : bare)
        if (t == name) {
            e.kind = kind;
            return e;
        }
    // A tag, the colon and at least one character more: "kd:" ends here, and the substr calls
    // below stay in bounds.
    if (t.size() < 4 || t[2] != ':') return std::nullopt;
    const std::string_view tag = t.substr(0, 2), rest = t.substr(3);
    // The bare "fl" and "fg" were matched above, so they do not get here.
    if (tag[0] == 'f') return readFingerToken(tag, rest);
    for (auto& [name, kind] : keyed)
        if (tag == name) {
            const std::optional<Key> k = keyFromName(std::string(rest));
            if (!k) return std::nullopt;
            e.kind = kind;
            e.key = *k;
            return e;
        }
    for (auto& [name, kind] : buttoned)
        if (tag == name) {
            const std::optional<PadButton> b = padButtonFromName(std::string(rest));
            if (!b) return std::nullopt;
            e.kind = kind;
            e.button = *b;
            return e;
        }
    if (tag == "ax") {
        const size_t equals = rest.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::optional<PadAxis> a = padAxisFromName(std::string(rest.substr(0, equals)));
        const std::optional<float> v = readCoordinate(rest.substr(equals + 1));
        // An axis runs from -1 to 1: "ax:left-x=-0.5" passes, "ax:left-x=1.5" does not.
        if (!a || !v || std::fabs(*v) > 1) return std::nullopt;
        e.kind = Kind::AxisMove;
        e.axis = *a;
        e.value = *v;
        return e;
    }
    for (auto& [name, kind] : pointed)
        if (tag == name) {
            const size_t comma = rest.find(',');
            if (comma == std::string_view::npos) return std::nullopt;
            const std::optional<float> x = readCoordinate(rest.substr(0, comma)), y = readCoordinate(rest.substr(comma + 1));
            if (!x || !y) return std::nullopt;
            e.kind = kind;
            e.at = {*x, *y};
            return e;
        }
    return std::nullopt;
}

// Works byte by byte, so UTF-8 characters outside ASCII, made of bytes from 0x80 up, are refused
// along with blanks, control characters and both slashes. The writer applies the same test before
// it records.
bool plainName(std::string_view s) {
    if (s.empty() || s.size() > 200 || s == "." || s == "..") return false;
    for (unsigned char c : s)
        if (c <= ' ' || c >= 0x7f || c == '/' || c == '\\') return false;
    return true;
}
}  // namespace recording
