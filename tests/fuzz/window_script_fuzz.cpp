// libFuzzer target: a window script read and checked as --script reads one, before a window opens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/playtest/ScriptWords.h"
#include "app/playtest/WindowScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    WindowScript::fromScript(parseScript("fuzz.script", std::string(reinterpret_cast<const char*>(data), size)), error);
    return 0;
}
