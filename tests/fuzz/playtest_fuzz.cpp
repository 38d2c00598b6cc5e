// libFuzzer target: a playtest script run against the test scenes, as busyday --play runs one,
// with its frames bounded so that every input ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/playtest/Playtest.h"
#include "tests/support/TestComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlaytestOptions options;
    options.sceneFolders = {BUSYDAY_TEST_SCENES};
    options.extraTypes = &testComponentTypes();
    options.maxFrames = 300;
    Playtest playtest(parseScript("fuzz.play", std::string(reinterpret_cast<const char*>(data), size)), options);
    playtest.run();
    return 0;
}
