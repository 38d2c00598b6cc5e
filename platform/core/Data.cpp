#include "platform/core/Data.h"

#include <cmath>
#include <cstdio>

std::string Data::toText() const {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return boolean ? "true" : "false";
    case Kind::Number: {
        char b[64];
        if (number == std::floor(number) && std::fabs(number) < 1e15)
            std::snprintf(b, sizeof b, "%.0f", number);
        else
            std::snprintf(b, sizeof b, "%g", number);
        return b;
    }
    case Kind::String: return "\"" + text + "\"";
    case Kind::Array: {
        std::string s = "[";
        for (size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i].toText();
        return s + "]";
    }
    case Kind::Object: {
        std::string s = "{";
        for (size_t i = 0; i < members.size(); ++i)
            s += (i ? ", " : "") + members[i].first + ": " + members[i].second.toText();
        return s + "}";
    }
    }
    return "?";
}

bool Data::matches(const Data& e) const {
    if (kind == Kind::Number && e.kind == Kind::Number) {
        double scale = std::max(std::fabs(number), std::fabs(e.number));
        return std::fabs(number - e.number) <= 1e-4 * std::max(scale, 1.0);
    }
    if (kind != e.kind) return false;
    switch (kind) {
    case Kind::Null: return true;
    case Kind::Bool: return boolean == e.boolean;
    case Kind::String: return text == e.text;
    case Kind::Array:
        if (items.size() != e.items.size()) return false;
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].matches(e.items[i])) return false;
        return true;
    case Kind::Object:
        if (members.size() != e.members.size()) return false;
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].first != e.members[i].first || !members[i].second.matches(e.members[i].second))
                return false;
        return true;
    default: return false;
    }
}
