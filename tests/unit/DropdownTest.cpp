// Dropdowns: options, a selection that stays within them, the caption and the item template.
#include <gtest/gtest.h>

#include "platform/ui/Dropdown.h"
#include "tests/support/TestGame.h"

namespace {
// Exercises a Dropdown wired to a caption and an inactive item template, checking that options,
// selection and caption text stay in step. The fixture loads this scene anew for each test and
// keeps raw pointers to the list and its caption, which are good only while that scene is loaded.
const char* kScene = R"({"objects": [
  {"name": "List", "components": [{"type": "Dropdown", "options": ["old"], "captionText": "./Caption",
                                   "itemTemplate": "./Template", "itemText": "./Template/Item/Label"}],
   "children": [
    {"name": "Caption", "components": [{"type": "Text"}]},
    {"name": "Template", "active": false, "children": [
      {"name": "Item", "children": [
        {"name": "Background", "components": [{"type": "Image"}]},
        {"name": "Label", "components": [{"type": "Text"}]}]}]}]}]})";

struct DropdownFixture : ::testing::Test {
    TestGame g;
    Dropdown* list = nullptr;
    Text* caption = nullptr;
    void SetUp() override {
        g.load(kScene);
        list = g.component<Dropdown>("List");
        caption = g.component<Text>("List/Caption");
    }
};
}  // namespace

TEST_F(DropdownFixture, RebuildingTheOptionsAndStepwiseSelection) {
    // The caption shows the first option straight after loading, before any selection is made.
    EXPECT_EQ(caption->text, "old");
    list->ClearOptions();
    list->AddOptions({"A", "B", "C"});
    list->setSelectedIndex(0);
    list->setSelectedIndex(list->selectedIndex() + 1);
    list->setSelectedIndex(list->selectedIndex() + 1);
    EXPECT_EQ(list->options(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(caption->text, "C");
}

TEST_F(DropdownFixture, TheSelectionStaysWithinTheOptions) {
    list->ClearOptions();
    list->AddOptions({"A", "B"});
    struct Case {
        // An index out of range is clamped, not refused: with two options, -1 becomes 0, while 2
        // and 99 become 1.
        int asked, selected;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {99, 1}};
    for (auto c : cases) {
        list->setSelectedIndex(c.asked);
        EXPECT_EQ(list->selectedIndex(), c.selected) << c.asked;
    }
    list->ClearOptions();
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(caption->text, "");
    list->setSelectedIndex(list->selectedIndex() + 1);  // advancing an empty list keeps 0
    EXPECT_EQ(list->selectedIndex(), 0);
}

TEST_F(DropdownFixture, TheTemplateItemIsTheItemTextsParentAndItsFirstChildTheBackground) {
    Run::Scope s(g.run());
    EXPECT_EQ(list->templateItem().get(), g.find("List/Template/Item"));
    list->itemBackground()->sprite = Sprite{"objective"};
    EXPECT_EQ(g.component<Image>("List/Template/Item/Background")->sprite.name, "objective");
    // The item is found as the parent of itemText, so without that text there is no way to reach
    // the background, and using it throws.
    list->itemText = nullptr;
    EXPECT_THROW(list->itemBackground()->sprite = Sprite{"x"}, MissingReference);
}

TEST_F(DropdownFixture, TheListCollapsesWhenItsObjectIsDeactivated) {
    Run::Scope s(g.run());
    list->Show();
    EXPECT_TRUE(list->expanded());
    list->Hide();
    EXPECT_FALSE(list->expanded());
    list->Show();
    // The list is open again at this point; deactivating closes it, and reactivating must not
    // bring it back open.
    list->gameObject().SetActive(false);
    list->gameObject().SetActive(true);
    EXPECT_FALSE(list->expanded());
}
