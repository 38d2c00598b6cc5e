// One name, one component type: a second registration under a name is refused, in the registry
// and by the executable at start.
#include <gtest/gtest.h>

#include <string>

#include "app/Cli.h"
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
