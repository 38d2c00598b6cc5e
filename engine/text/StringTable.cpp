/*
 * Reads one language's JSON into a table and looks English texts up in it. parse checks the file
 * and hands each pair to add, which puts a key without slots in exact_ and a key with slots in
 * patterns_. shown tries exact_ first, then match, and sends what filled each slot through shown
 * again. stretched builds the test table from another table's texts_ through the same add.
 */
#include "engine/text/StringTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
// Cuts a text at its slots, so n slots give n + 1 parts, some of them perhaps empty: "Music {}"
// gives "Music " and "".
std::vector<std::string> partsOf(const std::string& key) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t slot; (slot = key.find(StringTable::kSlot, at)) != std::string::npos; at = slot + 2)
        parts.push_back(key.substr(at, slot - at));
    parts.push_back(key.substr(at));
    return parts;
}

size_t literalLength(const std::vector<std::string>& parts) {
    size_t n = 0;
    for (const std::string& p : parts) n += p.size();
    return n;
}

// A word twice as long: each letter written twice (a UTF-8 letter whole).
std::string stretchedWords(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A slot is copied as it stands: doubled braces would no longer be found as a slot when
        // the text is filled.
        if (text.compare(i, 2, StringTable::kSlot) == 0) {
            out += StringTable::kSlot;
            i += 2;
            continue;
        }
        // Bytes of the form 10xxxxxx continue a UTF-8 letter, so they are taken along with its
        // first byte.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        const std::string letter = text.substr(i, n);
        out += letter;
        if (letter != " " && letter != "\n") out += letter;
        i += n;
    }
    return out;
}

constexpr int kDeepest = 4;  // slots filled with texts that hold slots of their own
}  // namespace

std::optional<StringTable> StringTable::parse(const std::string& text, std::string& why) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("it is not an object");
        if (!j.contains("language") || !j.at("language").is_string()) throw std::runtime_error("\"language\" is not a name");
        if (!j.contains("texts") || !j.at("texts").is_object()) throw std::runtime_error("\"texts\" is not an object");
        StringTable t;
        t.name_ = j.at("language").get<std::string>();
        for (const auto& [key, value] : j.at("texts").items()) {
            if (!value.is_string()) throw std::runtime_error("the text of \"" + key + "\" is not a string");
            const std::string to = value.get<std::string>();
            // Equal part counts mean equal slot counts. shown takes one filled text for each slot
            // of the translation, so an extra slot there would read past the end of filled.
            if (partsOf(key).size() != partsOf(to).size())
                throw std::runtime_error("\"" + to + "\" has not as many {} as \"" + key + "\"");
            t.add(key, to);
        }
        return t;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

StringTable StringTable::stretched(const StringTable& english) {
    StringTable t;
    t.name_ = "xx";
    for (const auto& [key, value] : english.texts_) t.add(key, stretchedWords(value));
    return t;
}

void StringTable::add(const std::string& key, const std::string& value) {
    texts_[key] = value;
    std::vector<std::string> parts = partsOf(key);
    if (parts.size() == 1) {
        exact_[key] = value;
        return;
    }
    const auto longer = [](const Pattern& a, const Pattern& b) { return literalLength(a.parts) > literalLength(b.parts); };
    Pattern p{std::move(parts), value};
    // Keeps patterns_ sorted by falling literal length, and keys of equal length in the order they
    // were added. match takes the first key that fits, so "Music {}" is tried before "{}".
    patterns_.insert(std::upper_bound(patterns_.begin(), patterns_.end(), p, longer), std::move(p));
}

// Finds the first pattern whose parts occur in order in the text and puts what lies between them
// in filled. For "Music 80%" and the key "Music {}", at is 6 and end is 9, so filled holds "80%".
const StringTable::Pattern* StringTable::match(const std::string& english, std::vector<std::string>& filled) const {
    for (const Pattern& p : patterns_) {
        const std::string& first = p.parts.front();
        const std::string& last = p.parts.back();
        // The length test keeps the first and last part from sharing characters: "abc" has 3 and
        // cannot match "ab{}bc", whose parts need 4.
        if (english.size() < first.size() + last.size() || english.compare(0, first.size(), first) != 0 ||
            english.compare(english.size() - last.size(), last.size(), last) != 0)
            continue;
        filled.clear();
        const size_t end = english.size() - last.size();
        size_t at = first.size();
        bool whole = true;
        for (size_t i = 1; i + 1 < p.parts.size() && whole; ++i) {
            // Each slot holds at least one character, up to the next part's first place.
            const size_t next = p.parts[i].empty() ? std::string::npos : english.find(p.parts[i], at + 1);
            if (next == std::string::npos || next + p.parts[i].size() > end)
                whole = false;
            else {
                filled.push_back(english.substr(at, next - at));
                at = next + p.parts[i].size();
            }
        }
        if (!whole || at >= end) continue;
        filled.push_back(english.substr(at, end - at));
        return &p;
    }
    return nullptr;
}

std::string StringTable::shown(const std::string& english) const { return shown(english, 0); }

// The translation's slots are filled from left to right in the order of the key's slots. At
// kDeepest only exact_ is still asked, which ends the recursion for a key such as "{}" that
// matches its own filling.
std::string StringTable::shown(const std::string& english, int depth) const {
    if (auto it = exact_.find(english); it != exact_.end()) return it->second;
    std::vector<std::string> filled;
    const Pattern* p = depth < kDeepest ? match(english, filled) : nullptr;
    if (!p) return english;
    std::string out;
    size_t at = 0, slot = 0;
    for (size_t next; (next = p->to.find(kSlot, at)) != std::string::npos; at = next + 2)
        out += p->to.substr(at, next - at) + shown(filled[slot++], depth + 1);
    return out + p->to.substr(at);
}

bool StringTable::covers(const std::string& english) const {
    std::vector<std::string> filled;
    return exact_.count(english) || match(english, filled);
}
