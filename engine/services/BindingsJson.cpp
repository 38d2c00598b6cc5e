/*
 * Turns the player's controls into a JSON object and back, holding just what differs from the
 * defaults. Writing walks the actions and skips those whose keys and buttons equal the game's.
 * Reading starts from the defaults, lays each named entry over them and then looks for clashes in
 * the finished set. The helpers throw on a bad value, and bindingsFromJson catches that and hands
 * the message back as the reason, so a caller gets a whole set or none.
 */
#include "engine/services/BindingsJson.h"

#include <stdexcept>

namespace {
template <class T, class Name>
nlohmann::json names(const std::vector<T>& items, Name name) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& item : items) list.push_back(name(item));
    return list;
}

// A missing key gives an empty list, not the default one: an entry {"keys": ["q"]} leaves its
// action with no buttons. The action's name is passed in just for the error text.
template <class T, class FromName>
std::vector<T> read(const nlohmann::json& entry, const char* key, const std::string& action, FromName fromName) {
    std::vector<T> items;
    if (!entry.contains(key)) return items;
    const nlohmann::json& list = entry.at(key);
    if (!list.is_array()) throw std::runtime_error(action + "." + key + " is not a list");
    for (const nlohmann::json& n : list) {
        if (!n.is_string()) throw std::runtime_error(action + "." + key + " holds a value that is not a name");
        const std::optional<T> item = fromName(n.get<std::string>());
        if (!item) throw std::runtime_error(action + "." + key + ": no such name \"" + n.get<std::string>() + "\"");
        items.push_back(*item);
    }
    return items;
}
}  // namespace

nlohmann::json bindingsJson(const Bindings& b) {
    nlohmann::json j = nlohmann::json::object();
    // Relies on the values of Action running from 0 up to Count without gaps.
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const Action a = static_cast<Action>(i);
        const ActionBinding& mine = b.of(a);
        const ActionBinding& game = Bindings::defaults().of(a);
        if (mine.keys == game.keys && mine.buttons == game.buttons) continue;
        j[actionName(a)] = {{"keys", names(mine.keys, keyName)}, {"buttons", names(mine.buttons, padButtonName)}};
    }
    return j;
}

std::optional<Bindings> bindingsFromJson(const nlohmann::json& j, std::string& why) {
    try {
        if (!j.is_object()) throw std::runtime_error("bindings is not an object");
        Bindings b = Bindings::defaults();
        for (const auto& [name, entry] : j.items()) {
            const std::optional<Action> a = actionFromName(name);
            if (!a) throw std::runtime_error("no action named \"" + name + "\"");
            if (!entry.is_object()) throw std::runtime_error(name + " is not an object");
            // Starts from a copy, so whatever else the binding holds beside its keys and buttons
            // stays as it was.
            ActionBinding bound = b.of(*a);
            bound.keys = read<Key>(entry, "keys", name, keyFromName);
            bound.buttons = read<PadButton>(entry, "buttons", name, padButtonFromName);
            // No clash is looked for yet: when two actions swap keys, the first one read would
            // clash with the second's default key until that entry is read too.
            b.bind(*a, bound);
        }
        // A file written by hand may bind one key to two actions of a screen: refused whole.
        for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
            const Action a = static_cast<Action>(i);
            for (Key k : b.of(a).keys)
                if (const auto other = b.clashOf(a, k))
                    throw std::runtime_error(keyName(k) + " is bound to both " + actionName(a) + " and " + actionName(*other));
            for (PadButton p : b.of(a).buttons)
                if (const auto other = b.clashOf(a, p))
                    throw std::runtime_error(padButtonName(p) + " is bound to both " + actionName(a) + " and " + actionName(*other));
        }
        return b;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}
