#pragma once
// Scene text that tests build: objects nested `depth` deep, each the only child of the one
// before, the innermost holding `inner`.
#include <string>

inline std::string nestedObjects(int depth, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    s += inner;
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}
