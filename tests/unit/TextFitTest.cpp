// Every text of the shipped screens has a key and fits its rectangle in the test language, whose words are
// twice as long as English's, in a 1280 x 720 and a 960 x 720 window: set as the painter sets
// it (wrapped at spaces, smaller down to half its size at most, never cut in a word). The texts
// the game puts into a label (a level's description, the objectives, the quiz's questions and
// answers, the settings' values, the fail reasons) are tried in the label they go to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/text/Languages.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiScene.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/kits/QuizKit.h"
#include "platform/kits/ReadingPanel.h"
#include "platform/kits/RelaxedModeNote.h"
#include "platform/kits/SettingsPanel.h"
#include "platform/ui/Dropdown.h"
#include "platform/vehicle/CarDashboard.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {
// What the game writes into a label besides the text the scene gives it.
using Said = std::map<const Text*, std::vector<std::string>>;

void each(SceneObject& o, const std::function<void(SceneObject&)>& f) {
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) each(*o.child(i), f);
}

void say(Said& said, const Ref<Text>& t, std::initializer_list<std::string> texts) {
    if (t) said[t.get()].insert(said[t.get()].end(), texts);
}

// The longest answer of a question, as the kit's feedback names it.
std::string longest(const std::vector<std::string>& v) {
    std::string l;
    for (const std::string& s : v) l = s.size() > l.size() ? s : l;
    return l;
}

void gather(SceneObject& o, Said& said) {
    if (auto* m = o.GetComponent<LevelManager>(); m && m->hudPopupManager)
        say(said, m->hudPopupManager->LevelDescptionT, {m->LevelDescription});
    if (auto* hud = o.GetComponent<HUD_PopupManager>()) {
        say(said, hud->FailReasonText,
            {"Time is up!", "Someone else got there first!", "Too many wrong answers!", "Out of lives!", "A wrong answer, twice!",
             "You got out of the car on the road!"});
        say(said, hud->VideoSkipNote,
            {"No video just now, so nothing was skipped.", "Watch the video to the end to skip this level."});
        say(said, hud->TimeLeftText, {"Time left: 10:00"});
    }
    if (auto* q = o.GetComponent<QuizKit>()) {
        for (const QuizQuestion& question : q->questions) {
            say(said, q->questionText, {question.question});
            say(said, q->feedbackText,
                {"Time's up! The answer is " + longest(question.answers) + ".",
                 "Not quite! The answer is " + longest(question.answers) + "."});
            for (const Ref<Text>& label : q->answerLabels) say(said, label, {longest(question.answers)});
        }
        say(said, q->progressText, {"Question 10 of 10"});
        say(said, q->endText, {"Out of lives! 10 of 10 right", "Well done! 10 of 10 right"});
        say(said, q->livesText, {"Lives 3"});
        say(said, q->scoreText, {"Score 10"});
    }
    if (auto* d = o.GetComponent<Dropdown>())
        for (const std::string& option : d->options()) say(said, d->captionText, {option});
    if (auto* p = o.GetComponent<SettingsPanel>()) {
        say(said, p->musicText, {"Music 100%"});
        say(said, p->soundText, {"Sound 100%"});
        say(said, p->fullscreenText, {"Fullscreen: off", "Fullscreen: on"});
    }
    if (auto* p = o.GetComponent<ReadingPanel>()) {
        for (const LanguageChoice& c : kLanguageChoices) say(said, p->languageText, {std::string("Language: ") + c.name});
        for (const TextSizeChoice& c : kTextSizes) say(said, p->textSizeText, {std::string("Text size: ") + c.name});
        say(said, p->relaxedText, {"Relaxed mode: off", "Relaxed mode: on"});
        say(said, p->captionsText, {"Captions: off", "Captions: on"});
        say(said, p->marksText, {"Colour marks: off", "Colour marks: on"});
        say(said, p->motionText, {"Reduced motion: off", "Reduced motion: on"});
        say(said, p->holdsText, {"Pedals: hold", "Pedals: press to toggle"});
    }
    if (o.GetComponent<RelaxedModeNote>())
        if (auto* t = o.GetComponent<Text>()) said[t].push_back(RelaxedModeNote::kNote);
    if (auto* c = o.GetComponent<CarDashboard>()) {
        say(said, c->speedText, {"120 km/h"});
        say(said, c->engineText, {"Engine off", "Engine on"});
    }
    if (o.name() == "Message" && o.parent() && o.parent()->name() == "HUD")
        if (auto* t = o.GetComponent<Text>())
            said[t].insert(said[t].end(), {"you need to be out of your vehicle", "you need to be in the vehicle"});
    if (o.name() == "Unlock")
        if (auto* t = o.GetComponent<Text>()) said[t].push_back("Win level 12 to unlock");
}

struct TextFit : ::testing::Test {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
    const Languages languages{(fs::path(BUSYDAY_SOURCE_DIR) / "scenes" / "lang").string(), "en",
                              [](const std::string& e) { FAIL() << e; }};

    void SetUp() override {
        const char* file = uiFontFile();
        if (!file) GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
        font = atlas.AddFontFromFileTTF(file, kUiFontPixels, nullptr, uiGlyphRanges());
        ASSERT_TRUE(font && atlas.Build());
    }

    // Each shown text of the scene (its own, and what the game writes into it) that does not
    // fit its rectangle in `code` at each window size, its size times `scale` (the player's
    // text size), with where and why.
    std::vector<std::string> overflowing(const std::string& scene, const std::string& code, float scale = 1) {
        TestGame g;
        std::string error;
        EXPECT_TRUE(g.tryLoad(scene, &error)) << error;
        g.frames(1);
        Run::Scope scope(g.run());
        Said said;
        for (const auto& root : g.run().scene().all()) each(*root, [&](SceneObject& o) { gather(o, said); });
        for (const auto& root : g.run().scene().all())
            each(*root, [&](SceneObject& o) {
                if (Text* t = o.GetComponent<Text>(); t && !t->text.empty()) said[t].push_back(t->text);
            });
        const StringTable* table = languages.table(code);
        const StringTable* keys = languages.table(Languages::kTest);  // made from every English key
        std::vector<std::string> out;
        for (const auto& [text, englishTexts] : said)
            for (const std::string& e : englishTexts)
                if (e.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos && !keys->covers(e))
                    out.push_back(text->gameObject().path() + ": no key for \"" + e + "\"");
        for (const Vec2 window : {Vec2{1280, 720}, Vec2{960, 720}}) {
            const LayoutFit fit = LayoutFit::of(window.x, window.y);
            UIRect::setCanvas(fit.canvas);
            for (const auto& [text, englishTexts] : said) {
                const LayoutRect r = UIRect::rectOf(&text->gameObject());
                for (const std::string& english : englishTexts) {
                    const std::string shown = table ? table->shown(english) : english;
                    const TextLayout set =
                        TextLayout::of(font, shown, text->fontSize * scale * fit.scale, {r.size.x * fit.scale, r.size.y * fit.scale});
                    if (!set.fits)
                        out.push_back(text->gameObject().path() + " at " + std::to_string(int(window.x)) + "x" +
                                      std::to_string(int(window.y)) + ": \"" + shown + "\" sets " +
                                      std::to_string(int(set.extent.x)) + " x " + std::to_string(int(set.extent.y)) + " in " +
                                      std::to_string(int(r.size.x * fit.scale)) + " x " +
                                      std::to_string(int(r.size.y * fit.scale)));
                }
            }
        }
        return out;
    }
};

std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
}
}  // namespace

TEST_F(TextFit, EveryShippedScreensTextsFitInTheDoubleLengthLanguage) {
    for (const char* scene : {"Menu", "levelselecion", "Loading", "1"}) {
        const std::vector<std::string> out = overflowing(scene, Languages::kTest);
        EXPECT_TRUE(out.empty()) << scene << ": " << out.size() << " texts do not fit:" << lines(out);
    }
}

// The largest text size in English, German and Spanish: every text still fits, and one with
// room to spare (the menu's Play) is set larger for it.
TEST_F(TextFit, TheLargestTextSizeStillFitsInEachLanguage) {
    const float largest = kTextSizes[kTextSizeCount - 1].scale;
    for (const char* code : {"en", "de", "es"})
        for (const char* scene : {"Menu", "levelselecion", "Loading", "1"}) {
            const std::vector<std::string> out = overflowing(scene, code, largest);
            EXPECT_TRUE(out.empty()) << code << ", " << scene << ": " << out.size() << " texts do not fit:" << lines(out);
        }
    const TextLayout normal = TextLayout::of(font, "Play", 56, {347, 107});
    const TextLayout large = TextLayout::of(font, "Play", 56 * largest, {347, 107});
    EXPECT_FLOAT_EQ(large.size, normal.size * largest);
}

// A word too long for its line is set smaller, never cut; past half its size it does not fit.
TEST_F(TextFit, ALongWordShrinksWholeAndOneTooLongForHalfTheSizeDoesNotFit) {
    const float width = font->CalcTextSizeA(40, 1e9f, 0, "Einstellungen").x;
    TextLayout set = TextLayout::of(font, "Einstellungen", 40, {width * 0.8f, 100});
    ASSERT_EQ(set.lines.size(), 1u);
    EXPECT_EQ(set.lines[0].text, "Einstellungen");
    EXPECT_TRUE(set.fits);
    EXPECT_LT(set.size, 40);
    EXPECT_GE(set.size, 40 * TextLayout::kSmallest);
    set = TextLayout::of(font, "Einstellungen", 40, {width * 0.4f, 100});
    EXPECT_FALSE(set.fits);
    EXPECT_EQ(set.lines[0].text, "Einstellungen");
    set = TextLayout::of(font, "Play the game", 40, {width * 3, 45});
    EXPECT_TRUE(set.fits);
    EXPECT_EQ(set.size, 40) << "a text that fits keeps its size";
    EXPECT_EQ(set.lines.size(), 1u);
}
