// Cameras: which one the renderer draws through, and the scene's main camera.
#include <gtest/gtest.h>

#include "platform/view/Camera.h"
#include "tests/support/TestGame.h"

namespace {
// Switches cameras on and off and checks which one Camera::view and Camera::main return. The view
// goes by depth among enabled cameras on active objects, while the main camera goes by its tag.
// Both answers follow a change at once, with no frame run in between.
const char* kScene = R"({"objects": [
  {"name": "Player", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 0}]},
  {"name": "Cutscene", "active": false, "components": [{"type": "Camera", "depth": 2}]},
  {"name": "Event", "components": [{"type": "Camera", "depth": 1, "enabled": false}]},
  {"name": "Same", "components": [{"type": "Camera", "depth": 0}]}]})";
}  // namespace

TEST(Camera, TheViewIsTheDeepestEnabledCameraOnAnActiveObject) {
    TestGame g;
    g.load(kScene);
    Run::Scope s(g.run());
    // Asks again on each call and gives "none" for a missing view, so a failure prints a name
    // instead of crashing.
    auto viewName = [] { return Camera::view() ? Camera::view()->gameObject().name() : std::string("none"); };
    EXPECT_EQ(viewName(), "Player");  // ties go to the first in scene order
    g.component<Camera>("Event")->setEnabled(true);
    EXPECT_EQ(viewName(), "Event");
    g.find("Cutscene")->SetActive(true);
    EXPECT_EQ(viewName(), "Cutscene");
    g.find("Cutscene")->SetActive(false);
    g.component<Camera>("Event")->setEnabled(false);
    g.find("Player")->SetActive(false);
    EXPECT_EQ(viewName(), "Same");
    g.find("Same")->SetActive(false);
    EXPECT_EQ(Camera::view(), nullptr);
}

TEST(Camera, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    TestGame g;
    g.load(kScene);
    Run::Scope s(g.run());
    EXPECT_EQ(Camera::main(), g.component<Camera>("Player"));
    g.component<Camera>("Player")->setEnabled(false);
    // There is no fallback to another camera, though Same is still enabled.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ALoadedSceneForgetsTheOldScenesCameras) {
    TestGame g;
    g.load(kScene);
    // The new camera's depth of -1 is below the old scene's 0, so a camera left over from that
    // scene would win the view.
    g.load(R"({"objects": [{"name": "Menu", "components": [{"type": "Camera", "depth": -1}]}]})", "Menu");
    Run::Scope s(g.run());
    ASSERT_NE(Camera::view(), nullptr);
    EXPECT_EQ(Camera::view()->gameObject().name(), "Menu");
}
