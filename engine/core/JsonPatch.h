#pragma once
// Changes one key of a JSON text and nothing else: the inspector writes a designer's edit back
// into a scene file with the rest of the file byte for byte as it was (spacing, key order,
// number spellings, comments in strings), so the file's history shows only the edit.
#include <string>
#include <variant>
#include <vector>

// The way down to a value: object keys and list indices.
using JsonPath = std::vector<std::variant<std::string, size_t>>;

// Sets KEY of the object at PATH in TEXT to VALUE (a JSON text): an existing key's value is
// replaced where it stands, a new key follows the object's last member. False, with the reason,
// when TEXT is not JSON, PATH leads to no object, or VALUE is not one JSON value.
bool setJsonKey(std::string& text, const JsonPath& path, const std::string& key, const std::string& value, std::string& why);
// Adds VALUE after the last item of the list at PATH, the same way.
bool appendJsonItem(std::string& text, const JsonPath& path, const std::string& value, std::string& why);
