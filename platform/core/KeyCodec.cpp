/*
 * Reads a key field from its name and writes it back. Reading uses keyFromName directly; writing
 * looks the key up in a table built by running the same names through keyFromName, so the two
 * directions agree.
 */
#include "platform/core/KeyCodec.h"

#include <array>
#include <string>

namespace {
// Every name keyFromName knows, in the order of the keys.
const std::array<std::string, static_cast<size_t>(Key::Count)>& keyNames() {
    // Built once, on the first call, and shared afterwards.
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(Key::Count)> n;
        for (char c = '0'; c <= '9'; ++c) n[static_cast<size_t>(*keyFromName(std::string(1, c)))] = std::string(1, c);
        for (char c = 'a'; c <= 'z'; ++c) n[static_cast<size_t>(*keyFromName(std::string(1, c)))] = std::string(1, c);
        // Each name must be known to keyFromName, as its result is dereferenced unchecked. A key
        // left out here would be written as an empty name.
        for (const char* w : {"escape", "space", "enter", "up", "down", "left", "right", "f1"})
            n[static_cast<size_t>(*keyFromName(w))] = w;
        return n;
    }();
    return names;
}
}  // namespace

Key Codec<Key>::read(const Data& d, Resolver&) {
    if (d.kind == Data::Kind::String)
        if (std::optional<Key> k = keyFromName(d.text)) return *k;
    reflectdetail::fail("expected a key name (a to z, 0 to 9, escape, space, enter, up, down, left, right, f1), got " + d.toText());
}

// k indexes the table directly, so it must be a real key and not Key::Count.
Data Codec<Key>::write(Key k) { return Data::ofString(keyNames()[static_cast<size_t>(k)]); }
