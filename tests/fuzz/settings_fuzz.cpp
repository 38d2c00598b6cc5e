// libFuzzer target: a settings file's text read as the game reads settings.json; what it reads
// as settings is written back and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const std::optional<PlayerSettings> s = SettingsFile::parse(std::string(reinterpret_cast<const char*>(data), size), why);
    if (!s) return 0;
    const std::optional<PlayerSettings> again = SettingsFile::parse(SettingsFile::text(*s), why);
    if (!again || !(*again == *s)) std::abort();
    return 0;
}
