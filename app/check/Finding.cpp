/*
 * Builds a finding's one-line text, each non-empty location part followed by a colon.
 */
#include "app/check/Finding.h"

std::string Finding::line() const {
    std::string out = error ? "error: " : "warning: ";
    for (const std::string* part : {&file, &object, &field})
        if (!part->empty()) out += *part + ": ";
    return out + message;
}
