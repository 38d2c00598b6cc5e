#pragma once
// One finding of `busyday check`: where (the file, the object's path, the field) and what. An
// error makes the check fail; a warning is said and the check still passes.
#include <string>
#include <vector>

struct Finding {
    bool error = true;
    std::string file;
    std::string object;  // the object's path in the scene, or empty
    std::string field;   // "Component.field", or empty
    std::string message;

    // "error: FILE: OBJECT: FIELD: message", leaving out what is empty.
    std::string line() const;
};

using Findings = std::vector<Finding>;
