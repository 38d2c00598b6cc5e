// One name, one component type: a second registration under a name is refused, in the registry
// and by the executable at start; and every component the tree declares is in the game's one
// list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "app/Cli.h"
#include "app/session/ComponentTypes.h"
#include "engine/core/ComponentRegistry.h"

namespace {
// Registers bare types that have nothing but a name and expects a repeated name to be refused on
// each way in: add, the initializer list and addAll. The last test passes such a clash to the
// program's entry point and reads its exit status and error output.
TypeInfo typeNamed(const std::string& name) {
    TypeInfo t;
    t.name = name;
    return t;
}
}  // namespace

TEST(ComponentRegistry, ASecondTypeUnderANameIsRefusedAndTheFirstKept) {
    const TypeInfo first = typeNamed("Door"), second = typeNamed("Door"), other = typeNamed("Gate");
    ComponentRegistry one{&first, &other};
    EXPECT_THROW(one.add(second), DuplicateComponentType);
    // The refused add leaves the entry alone: the lookup gives the first object's address, not
    // that of its namesake.
    EXPECT_EQ(one.find("Door"), &first);
    // Adding the very same object again is refused too.
    EXPECT_THROW(one.add(first), DuplicateComponentType);

    try {
        ComponentRegistry listed{&other, &second, &first};
        // Reached only if the constructor did not throw.
        FAIL() << "a list naming Door twice was accepted";
    } catch (const DuplicateComponentType& e) {
        EXPECT_STREQ(e.what(), "component type \"Door\" is registered twice");
    }

    ComponentRegistry merged{&first};
    EXPECT_THROW(merged.addAll(ComponentRegistry{&second}), DuplicateComponentType);
}

TEST(ComponentRegistry, TheExecutableStopsAtStartNamingTheTwiceRegisteredType) {
    const TypeInfo button = typeNamed("Button");  // the UI widget's name
    const ComponentRegistry extra{&button};
    const char* args[] = {"busyday", "--headless", "--frames", "1"};
    testing::internal::CaptureStderr();
    // The extra registry clashes with the built-in Button, so the run ends with status 2 and a
    // single line on stderr.
    int status = busydayMain(4, const_cast<char**>(args), &extra);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "busyday: component type \"Button\" is registered twice\n");
    EXPECT_EQ(status, 2);
}

// A component class the scene loader cannot create is one a scene cannot name: each
// BUSY_COMPONENT of the tree's folders (the layer table's; test components are the test
// runner's own) must be in app/session/ComponentTypes.cpp.
TEST(ComponentRegistry, EveryComponentTheTreeDeclaresIsInTheTypeList) {
    namespace fs = std::filesystem;
    static const std::regex declared(R"(^\s*BUSY_COMPONENT\((\w+)\))");
    std::set<std::string> found;
    for (const std::string& top : reflectdetail::topFolders()) {
        if (top == "tests" || top == "bench" || !fs::is_directory(fs::path(BUSYDAY_SOURCE_DIR) / top)) continue;
        for (auto& entry : fs::recursive_directory_iterator(fs::path(BUSYDAY_SOURCE_DIR) / top)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, declared)) {
                    found.insert(m[1]);
                    EXPECT_NE(gameComponentTypes().find(m[1]), nullptr)
                        << m[1] << " (" << entry.path().string() << ") is not in the type list, app/session/ComponentTypes.cpp";
                }
        }
    }
    // The walk saw the tree: a kit, a game component and a widget of it.
    for (const char* known : {"SquaredFader", "LevelManager", "Button"}) EXPECT_TRUE(found.count(known)) << known;
}
