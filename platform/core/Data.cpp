/*
 * Prints data values for messages and compares them for checks. Both walk nested arrays and
 * objects recursively. Printing is bounded in length and depth, while comparing visits values
 * until the first difference.
 */
#include "platform/core/Data.h"

#include <cmath>
#include <cstdio>

namespace {
// A message shows the start of a huge or deeply nested value, not all of it.
constexpr size_t kTextChars = 1000;
constexpr int kTextDepth = 32;

std::string numberText(double number) {
    char b[64];
    // Whole numbers below 1e15 print in full, as %g would turn 1234567 into 1.23457e+06.
    // Fractions, infinities and NaN take the %g form.
    if (number == std::floor(number) && std::fabs(number) < 1e15)
        std::snprintf(b, sizeof b, "%.0f", number);
    else
        std::snprintf(b, sizeof b, "%g", number);
    return b;
}

void writeText(const Data& d, int depth, std::string& out) {
    // out is shared by the whole recursion, so this limits the total text and not each value's
    // own.
    if (out.size() >= kTextChars) return;
    switch (d.kind) {
    case Data::Kind::Null: out += "null"; return;
    case Data::Kind::Bool: out += d.boolean ? "true" : "false"; return;
    case Data::Kind::Number: out += numberText(d.number); return;
    case Data::Kind::String:
        // One string is cut to its first 1000 chars, so the total can pass kTextChars by about one
        // such string plus the closing marks.
        out += "\"" + d.text.substr(0, kTextChars) + (d.text.size() > kTextChars ? "…\"" : "\"");
        return;
    case Data::Kind::Array:
    case Data::Kind::Object: break;
    }
    const bool isArray = d.kind == Data::Kind::Array;
    const size_t n = isArray ? d.items.size() : d.members.size();
    out += isArray ? "[" : "{";
    // The outermost value has depth 0. At depth 32 a filled array prints as […], while an empty
    // one still prints as [].
    if (n > 0 && depth >= kTextDepth) out += "…";
    for (size_t i = 0; i < n && depth < kTextDepth; ++i) {
        if (out.size() >= kTextChars) {
            out += ", …";
            break;
        }
        if (i) out += ", ";
        if (!isArray) out += d.members[i].first + ": ";
        writeText(isArray ? d.items[i] : d.members[i].second, depth + 1, out);
    }
    out += isArray ? "]" : "}";
}
}  // namespace

std::string Data::toText() const {
    std::string out;
    writeText(*this, 0, out);
    return out;
}

bool Data::matches(const Data& e) const {
    if (kind == Kind::Number && e.kind == Kind::Number) {
        double scale = std::max(std::fabs(number), std::fabs(e.number));
        // The floor of 1.0 makes the tolerance absolute for small numbers: 0 and 0.00005 match.
        // Above that it is relative: 20000 and 20001 match, since the allowed difference is about
        // 2.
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
        // Members are compared by position, so the same keys in another order do not match.
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i].first != e.members[i].first || !members[i].second.matches(e.members[i].second))
                return false;
        return true;
    default: return false;
    }
}
