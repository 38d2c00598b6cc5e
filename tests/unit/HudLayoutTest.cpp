// The shipped HUD as the window draws it (the UI list collectUi makes, in drawing order): the
// countdown over every mini-game panel, the objective caption clear of the dropdown's arrow, a
// toast off the buttons, the settings panel hiding the pause popup under it.
#include <gtest/gtest.h>

#include "engine/ui/UiScene.h"
#include "level/HUD_PopupManager.h"
#include "platform/core/SceneObject.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/UILayer.h"
#include "tests/support/TestGame.h"

namespace {
void loadLevel(TestGame& g, int level) {
    {
        Run::Scope scope(g.run());
        ProgressStore::SetInt("openlevel", level);
        ProgressStore::SetInt("key", level);
    }
    std::string error;
    ASSERT_TRUE(g.tryLoad("1", &error)) << error;
    g.frames(2);
}

HUD_PopupManager& hudOf(TestGame& g) { return *g.component<HUD_PopupManager>("GameManager"); }

void setActive(TestGame& g, SceneObject& o, bool on) {
    Run::Scope scope(g.run());
    o.SetActive(on);
}

UiFrame drawn(TestGame& g) {
    UiFrame f;
    collectUi(g.run(), f);
    return f;
}

// Its place in the drawing order, or -1 when it is not drawn.
int drawnAt(const UiFrame& f, const SceneObject& o) {
    for (size_t i = 0; i < f.widgets.size(); ++i)
        if (f.widgets[i].object == &o) return static_cast<int>(i);
    return -1;
}

bool within(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

bool overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// What the player reads or presses: a button or a shown text.
bool content(const UiWidget& w) { return w.button || (w.text && !w.text->text.empty()); }
}  // namespace

// In a timed level the countdown stays in sight whichever panel opens: it is drawn over the
// panel, and the panel keeps its words and buttons out from under it. (The quiz, which fills
// the screen, opens only in an untimed level: it is drawn under the countdown too, but its
// title may lie beneath it.)
TEST(HudLayout, TheCountdownShowsOverEveryMiniGamePanel) {
    TestGame g;
    loadLevel(g, 5);
    Run::Scope scope(g.run());
    HUD_PopupManager& hud = hudOf(g);
    hud.onShowHUD();
    const SceneObject& time = hud.TimeText->gameObject();
    const LayoutRect timer = UIRect::rectOf(time.parent());
    struct Panel {
        const char* name;
        Ref<SceneObject> HUD_PopupManager::*popup;
        bool keepsClear;
    };
    const Panel panels[] = {{"dinner", &HUD_PopupManager::PopUpKitchenForDinner, true},
                            {"milk", &HUD_PopupManager::PopUpKitchenForMilk, true},
                            {"toy shop", &HUD_PopupManager::PopUpShoping, true},
                            {"bath", &HUD_PopupManager::PopUpBath, true},
                            {"quiz", &HUD_PopupManager::PopUpQuiz, false}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        SceneObject& panel = *(hud.*p.popup);
        setActive(g, panel, true);
        g.frames(1);
        const UiFrame f = drawn(g);
        const int countdown = drawnAt(f, time);
        ASSERT_GE(countdown, 0) << "the countdown is not drawn";
        int panelWidgets = 0;
        for (size_t i = 0; i < f.widgets.size(); ++i) {
            const UiWidget& w = f.widgets[i];
            if (!within(*w.object, panel)) continue;
            ++panelWidgets;
            EXPECT_LT(static_cast<int>(i), countdown) << w.object->path() << " is drawn over the countdown";
            if (!p.keepsClear || !content(w)) continue;
            EXPECT_FALSE(overlap(w.rect, timer)) << w.object->path() << " lies under the countdown";
        }
        EXPECT_GT(panelWidgets, 0);
        setActive(g, panel, false);
    }
}

// The caption is centred, and wrapped, in the part of the dropdown left of its arrow, which
// sits in the square at the dropdown's right end; level 11 starts with the longest objective.
TEST(HudLayout, TheObjectiveCaptionStaysClearOfTheDropdownsArrow) {
    TestGame g;
    loadLevel(g, 11);
    Run::Scope scope(g.run());
    const Dropdown& list = *hudOf(g).ObjectiveList;
    const LayoutRect box = UIRect::rectOf(&list.gameObject());
    const LayoutRect caption = UIRect::rectOf(&list.captionText->gameObject());
    EXPECT_EQ(list.captionText->text, "Get the homework from the school bag");
    EXPECT_LE(caption.max().x, box.max().x - box.size.y);
    EXPECT_GE(caption.min.x, box.min.x);
}

// A toast of "Done: Go to Sam at his desk" (in the window's font about 730 wide with its
// rounded ends) leaves its usual place low in the middle when that covers a button: the menu's
// Exit, the homework's answers.
TEST(HudLayout, AToastCoversNoButton) {
    const Vec2 toast{730, 88};
    struct Case {
        const char* where;
        const char* coveredUsually;  // what its usual place would cover
    };
    for (const Case& c : {Case{"Menu", "Canvas/ExitButton"}, Case{"homework", "Level11/Homework/Panel/Answers/Answer3"}}) {
        SCOPED_TRACE(c.where);
        TestGame g;
        if (std::string(c.where) == "Menu") {
            std::string error;
            ASSERT_TRUE(g.tryLoad("Menu", &error)) << error;
            g.frames(2);
        } else {
            loadLevel(g, 11);
            setActive(g, *g.find("Level11/Homework"), true);
            g.frames(2);
        }
        Run::Scope scope(g.run());
        const UiFrame f = drawn(g);
        const SceneObject* covered = g.find(c.coveredUsually);
        ASSERT_NE(covered, nullptr);
        const LayoutRect usual{{(f.canvas.x - toast.x) / 2, f.canvas.y - 200 - toast.y / 2}, toast};
        ASSERT_TRUE(overlap(usual, UIRect::rectOf(covered)));
        const LayoutRect placed = toastRect(toast, f);
        for (const UiWidget& w : f.widgets) {
            if (!w.button) continue;
            EXPECT_FALSE(overlap(placed, w.rect)) << "the toast covers " << w.object->path();
        }
    }
}

// "Paused" and the pause popup's buttons lie under the settings panel, which is drawn over them
// and lets nothing through.
TEST(HudLayout, TheSettingsPanelHidesThePausePopupUnderIt) {
    TestGame g;
    loadLevel(g, 1);
    Run::Scope scope(g.run());
    HUD_PopupManager& hud = hudOf(g);
    hud.PopCanvas->setEnabled(true);
    hud.PausePopup->SetActive(true);
    g.call("GameManager/Settings", "Open");
    const UiFrame f = drawn(g);
    const SceneObject& panel = *g.find("GameManager/Settings/Panel");
    const int settings = drawnAt(f, panel);
    ASSERT_GE(settings, 0);
    const UiWidget& look = f.widgets[static_cast<size_t>(settings)];
    ASSERT_NE(look.image, nullptr);
    EXPECT_EQ(look.image->color.a, 1.0f);
    int paused = 0;
    for (size_t i = 0; i < f.widgets.size(); ++i) {
        const UiWidget& w = f.widgets[i];
        if (!within(*w.object, *hud.PausePopup)) continue;
        paused += w.text && w.text->text == "Paused";
        EXPECT_LT(static_cast<int>(i), settings) << w.object->path();
        EXPECT_TRUE(look.rect.contains(w.rect.min) && look.rect.contains(w.rect.max())) << w.object->path() << " shows beside the panel";
    }
    EXPECT_EQ(paused, 1);
}
