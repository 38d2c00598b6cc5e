#pragma once
// A parsed value of scene data, a playtest argument or a message argument: the one form that
// field writes, field reads and operation arguments go through.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct Data {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Data> items;                            // Array
    std::vector<std::pair<std::string, Data>> members;  // Object, in file order

    Data() = default;
    static Data ofBool(bool b) { Data d; d.kind = Kind::Bool; d.boolean = b; return d; }
    static Data ofNumber(double n) { Data d; d.kind = Kind::Number; d.number = n; return d; }
    static Data ofString(std::string s) { Data d; d.kind = Kind::String; d.text = std::move(s); return d; }
    static Data array() { Data d; d.kind = Kind::Array; return d; }
    static Data object() { Data d; d.kind = Kind::Object; return d; }

    bool isNull() const { return kind == Kind::Null; }
    const Data* find(const std::string& key) const {
        for (auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
    // Compact text form, cut short for a huge or deeply nested value: used in error messages
    // and in failed checks.
    std::string toText() const;
    // Values equal, numbers within 1e-4 relative (playtest comparisons).
    bool matches(const Data& expected) const;
};

// Thrown for data that does not fit a field or argument; the loader adds file, object and field.
struct DataError {
    std::string message;
};
