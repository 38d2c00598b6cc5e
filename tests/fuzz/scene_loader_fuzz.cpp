// libFuzzer target: a scene and the templates it may use, read and built as the game loads a
// scene file, beside the shipped and test templates. The input is the scene's text, then for
// each template a line "----" and its text; they are named T1, T2, … in turn. Each input gets
// its own copy of the library and a run of its own, so that no input sees another's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/session/ComponentTypes.h"
#include "engine/core/GamePaths.h"
#include "engine/core/SceneLibrary.h"
#include "platform/run/Run.h"
#include "tests/support/TestComponents.h"

namespace {
std::vector<std::string> partsOf(const std::string& text) {
    static const std::string kSeparator = "\n----\n";
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(kSeparator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + kSeparator.size();
    }
}

const SceneLibrary& shippedLibrary() {
    static const ComponentRegistry types = componentTypesWith(&testComponentTypes());
    static const SceneLibrary library(types, {BUSYDAY_TEST_SCENES, shippedScenesFolder()});
    return library;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = partsOf(std::string(reinterpret_cast<const char*>(data), size));
    SceneLibrary library = shippedLibrary();
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string name = "T" + std::to_string(i);
        library.addTemplate(name, name + ".json", parts[i]);
    }
    Run run;
    Run::Scope scope(run);
    library.build(SceneLibrary::parseText("Fuzz", "Fuzz.json", parts[0]), run);
    return 0;
}
