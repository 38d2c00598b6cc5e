/*
 * Edits JSON by byte position, so the text around the change stays as written. Each of the two
 * entry points puts a Scanner on the caller's string, lets walk check the inputs and step down to
 * the container, then reads through that container to find where the new text goes. Scan failures
 * are thrown as Syntax and caught in the entry points, which turn them into a reason and false.
 * The string is changed once, as the last step, so a failed call leaves it as it was.
 */
#include "engine/core/JsonPatch.h"

#include <cstring>

#include "engine/core/JsonData.h"

namespace {
struct Syntax {
    std::string why;
};

// Walks a JSON text by positions; values are skipped, never copied.
class Scanner {
public:
    explicit Scanner(const std::string& s) : s_(s) {}
    size_t at = 0;

    void space() {
        while (at < s_.size() && std::strchr(" \t\r\n", s_[at])) ++at;
    }
    bool take(char c) {
        space();
        if (at < s_.size() && s_[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) throw Syntax{std::string("expected '") + c + "' at byte " + std::to_string(at)};
    }
    // A string's decoded text (the escapes a key may hold).
    std::string string() {
        expect('"');
        std::string out;
        while (at < s_.size() && s_[at] != '"') {
            char c = s_[at++];
            // The character after a backslash is taken here, so an escaped quote does not end the
            // string.
            if (c == '\\' && at < s_.size()) {
                const char e = s_[at++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e;
                if (e == 'u') {
                    out += "\\u";  // kept as written: a key needing one compares as spelt
                    continue;
                }
            }
            out += c;
        }
        expect('"');
        return out;
    }
    // Moves past one value, checking no more than it needs to find the end, since walk has already
    // run the whole text through parseJson. The depth limit bounds the recursion: 512 levels below
    // the start pass, the next one throws.
    void skipValue(int depth = 0) {
        if (depth > 512) throw Syntax{"nested too deep"};
        space();
        if (at >= s_.size()) throw Syntax{"the text ends early"};
        const char c = s_[at];
        if (c == '"') {
            string();
        } else if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++at;
            if (take(close)) return;
            do {
                if (c == '{') {
                    string();
                    expect(':');
                }
                skipValue(depth + 1);
            } while (take(','));
            expect(close);
        } else {
            // Numbers, true, false and null run to the next delimiter. A run of no length means
            // that no value stands here, as at a stray comma.
            const size_t from = at;
            while (at < s_.size() && !std::strchr(",]} \t\r\n", s_[at])) ++at;
            if (at == from) throw Syntax{"unexpected '" + std::string(1, c) + "' at byte " + std::to_string(at)};
        }
    }
    char peek() {
        space();
        return at < s_.size() ? s_[at] : '\0';
    }

private:
    const std::string& s_;
};
}  // namespace

namespace {
// Checks both texts and walks SC down PATH to the value it names.
bool walk(Scanner& sc, const std::string& text, const JsonPath& path, const std::string& value, std::string& why) {
    if (JsonResult v = parseJson(value); !v.ok) {
        why = "the value is not JSON: " + v.error;
        return false;
    }
    if (JsonResult whole = parseJson(text); !whole.ok) {
        why = whole.error;
        return false;
    }
    // After each step the scanner stands just before the chosen value, so the next step or the
    // caller can expect its opening bracket. An empty path leaves it at the root.
    for (size_t step = 0; step < path.size(); ++step) {
        if (const auto* name = std::get_if<std::string>(&path[step])) {
            sc.expect('{');
            bool found = false;
            // An empty object has no key to read, and string() would throw a less helpful reason
            // than the missing key.
            if (sc.peek() != '}') do {
                    const bool match = sc.string() == *name;
                    sc.expect(':');
                    if (match) {
                        found = true;
                        break;
                    }
                    sc.skipValue();
                } while (sc.take(','));
            if (!found) throw Syntax{"no key \"" + *name + "\" on the way"};
        } else {
            const size_t index = std::get<size_t>(path[step]);
            sc.expect('[');
            // For index 2 in [5, 6, 7] this skips 5 and 6 with their commas and stops before 7.
            // For index 1 in [5] the missing comma throws.
            for (size_t i = 0; i < index; ++i) {
                if (sc.peek() == ']') throw Syntax{"no item " + std::to_string(index) + " on the way"};
                sc.skipValue();
                if (!sc.take(',')) throw Syntax{"no item " + std::to_string(index) + " on the way"};
            }
            // Reached with index 0 of an empty list, where the loop above never ran.
            if (sc.peek() == ']') throw Syntax{"no item " + std::to_string(index) + " on the way"};
        }
    }
    return true;
}
}  // namespace

bool setJsonKey(std::string& text, const JsonPath& path, const std::string& key, const std::string& value, std::string& why) {
    Scanner sc(text);
    try {
        if (!walk(sc, text, path, value, why)) return false;
        sc.expect('{');
        size_t lastEnd = sc.at;  // where a new member goes
        bool empty = true;
        if (sc.peek() != '}') do {
                empty = false;
                const bool match = sc.string() == key;
                sc.expect(':');
                sc.space();
                const size_t from = sc.at;
                sc.skipValue();
                if (match) {
                    // The scanner's positions no longer fit the text after this, so the call
                    // returns at once. With a repeated key the first one is changed.
                    text.replace(from, sc.at - from, value);
                    return true;
                }
                lastEnd = sc.at;
            } while (sc.take(','));
        sc.expect('}');
        // lastEnd is the end of the last value, not the closing brace, so the space before the
        // brace survives: adding b to {"a": 1 } inserts at byte 7 and gives {"a": 1, "b": 2 }.
        text.insert(lastEnd, (empty ? "\"" : ", \"") + key + "\": " + value);
        return true;
    } catch (const Syntax& s) {
        why = s.why;
        return false;
    }
}

bool appendJsonItem(std::string& text, const JsonPath& path, const std::string& value, std::string& why) {
    Scanner sc(text);
    try {
        if (!walk(sc, text, path, value, why)) return false;
        sc.expect('[');
        // Stays just after the bracket for an empty list, and otherwise moves to the end of each
        // item in turn.
        size_t lastEnd = sc.at;
        bool empty = true;
        if (sc.peek() != ']') do {
                empty = false;
                sc.skipValue();
                lastEnd = sc.at;
            } while (sc.take(','));
        sc.expect(']');
        text.insert(lastEnd, (empty ? "" : ", ") + value);
        return true;
    } catch (const Syntax& s) {
        why = s.why;
        return false;
    }
}
