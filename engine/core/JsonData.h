#pragma once
// Strict JSON to Data, straight from nlohmann's SAX parser (no intermediate document).
#include <string>

#include "platform/core/Data.h"

struct JsonResult {
    Data data;
    bool ok = false;
    std::string error;  // "line L, column C: message"
};
JsonResult parseJson(const std::string& text);
