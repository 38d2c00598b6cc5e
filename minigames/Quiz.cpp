/*
 * Runs a two-turn question game over one set of shape objects, whose active state holds the right
 * answer. popstart draws a shape, shows it and asks for its name; a right name swaps the shape
 * panel for the colour panel, and a right colour leads through repeatQuestion to the next turn or
 * to success. Both kinds of answer are judged by isRight, which also counts misses and ends the
 * quiz on the second one. The reported_ flag, together with the level's own end, closes popstart
 * and the answers.
 */
#include "minigames/Quiz.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "minigames/Menus.h"

void Quiz::describe(Describe<Quiz>& d) {
    d.field("CircleBtn", &Quiz::CircleBtn, "the circle's shape object")
        .field("PentagonBtn", &Quiz::PentagonBtn, "the pentagon's shape object")
        .field("SaqureBtn", &Quiz::SaqureBtn, "the square's shape object; no shape code shows it")
        .field("RectangleBtn", &Quiz::RectangleBtn, "the rectangle's shape object")
        .field("TriangleBtn", &Quiz::TriangleBtn, "the triangle's shape object")
        .field("HexagonBtn", &Quiz::HexagonBtn, "the hexagon's shape object")
        .field("ShapePanel", &Quiz::ShapePanel, "the panel of the shape answer buttons; the shape objects lie outside it")
        .field("ShapeAsk", &Quiz::ShapeAsk, "the prompt of the shape question")
        .field("ColorPanel", &Quiz::ColorPanel, "the panel of the colour answer buttons")
        .field("ColorAsk", &Quiz::ColorAsk, "the prompt of the colour question")
        .field("MessagePanel", &Quiz::MessagePanel, "the message of a wrong answer")
        .field("MessagePanelRight", &Quiz::MessagePanelRight, "the message of a right answer")
        .field("QuizPanel", &Quiz::QuizPanel, "the whole quiz panel, hidden when the quiz fails")
        .field("GM", &Quiz::GM, "the GameManager told of the outcome")
        .field("VehicleCanvas", &Quiz::VehicleCanvas, "the vehicle controls layer, kept off")
        .field("PlayerControls", &Quiz::PlayerControls, "the on-foot controls layer, kept off")
        .field("HudNavigation", &Quiz::HudNavigation, "the minimap display, kept hidden")
        .field("ControlActiveBool", &Quiz::ControlActiveBool, "keep the controls hidden every frame; cleared, only when a turn starts")
        .state("picker", &Quiz::picker, "the latest draw made while a later turn chooses its shape")
        .state("p", &Quiz::p, "the asked shape: 0 before the first turn, then 1 circle, 2 hexagon, 3 pentagon, 4 rectangle, 5 triangle")
        .state("CounterShape", &Quiz::CounterShape, "wrong answers to this turn's shape question")
        .state("CounterColor", &Quiz::CounterColor, "wrong answers to this turn's colour question")
        .state("repeator", &Quiz::repeator, "turns started")
        .op("popstart", &Quiz::popstart, "starts a turn: counters cleared, a shape drawn and shown, the shape question asked")
        .op("repeatQuestion", &Quiz::repeatQuestion, "after a right colour: the second turn, or success after it")
        .op("onHideHUD", &Quiz::onHideHUD, "disables both control layers and hides the minimap")
        .op("HideMessagePanel", &Quiz::HideMessagePanel, "hides the message of a wrong answer")
        .op("HideMessagePanelRught", &Quiz::HideMessagePanelRught, "hides the message of a right answer")
        .op("CircleShape", &Quiz::CircleShape, "answers the shape question: circle")
        .op("PentagonShape", &Quiz::PentagonShape, "answers the shape question: pentagon")
        .op("HexagonShape", &Quiz::HexagonShape, "answers the shape question: hexagon")
        .op("TriangleShape", &Quiz::TriangleShape, "answers the shape question: triangle")
        .op("SaqureShape", &Quiz::SaqureShape, "answers the shape question: square (always wrong)")
        .op("RectangleShape", &Quiz::RectangleShape, "answers the shape question: rectangle")
        .op("CircleColor", &Quiz::CircleColor, "answers the colour question with the circle's colour")
        .op("PentagonColor", &Quiz::PentagonColor, "answers the colour question with the pentagon's colour")
        .op("HexagonColor", &Quiz::HexagonColor, "answers the colour question with the hexagon's colour")
        .op("TriangleColor", &Quiz::TriangleColor, "answers the colour question with the triangle's colour")
        .op("SaqureColor", &Quiz::SaqureColor, "answers the colour question with the square's colour (always wrong)")
        .op("RectangleColor", &Quiz::RectangleColor, "answers the colour question with the rectangle's colour");
}

void Quiz::start() { instanseQuiz.get() = this; }

void Quiz::update() {
    if (ControlActiveBool) onHideHUD();
}

void Quiz::popstart() {
    if (over()) return;
    // Misses are not carried over: each question of the new turn again forgives one wrong answer.
    CounterShape = 0;
    CounterColor = 0;
    ++repeator;
    if (p == 0) {
        // The upper bound is excluded, so the draw gives 1 to 5, the codes shapeOf knows.
        p = Random::Range(1, 6);
    } else {
        // Up to five draws for a shape unlike the last; five repeats keep it.
        for (int draw = 0; draw < 5; ++draw) {
            // With p at 3, draws of 3, 3, 5 end the loop at the third and leave p at 5.
            picker = Random::Range(1, 6);
            if (picker != p) {
                p = picker;
                break;
            }
        }
    }
    onHideHUD();
    ColorPanel->SetActive(false);
    // This only adds a shape. The one from the turn before must be hidden by now, as
    // repeatQuestion does, or both would pass as right answers.
    shapeOf(p).SetActive(true);
    ShapeAsk->SetActive(true);
}

SceneObject& Quiz::shapeOf(int code) {
    switch (code) {
        case 1: return *CircleBtn;
        case 2: return *HexagonBtn;
        case 3: return *PentagonBtn;
        case 4: return *RectangleBtn;
        case 5: return *TriangleBtn;
        default: break;
    }
    // The draws leave p within 1…5 whatever the scene started it at.
    throw MissingReference("Quiz on " + gameObject().path() + ": no shape has the code " + std::to_string(code));
}

void Quiz::answerShape(const Ref<SceneObject>& named) {
    // over() is tested first, so a press after the end shows no message and counts no miss.
    if (over() || !isRight(named, CounterShape)) return;
    // Only the answer buttons go; the shape object stays active because the colour answer is
    // checked against it.
    ShapePanel->SetActive(false);
    ShapeAsk->SetActive(false);
    ColorPanel->SetActive(true);
    ColorAsk->SetActive(true);
}

void Quiz::answerColor(const Ref<SceneObject>& named) {
    if (over() || !isRight(named, CounterColor)) return;
    ColorPanel->SetActive(false);
    ColorAsk->SetActive(false);
    // The shape buttons must come back here, since popstart shows the prompt but not their panel.
    ShapePanel->SetActive(true);
    repeatQuestion();
}

bool Quiz::isRight(const Ref<SceneObject>& named, int& misses) {
    // The whole parent chain counts: under a hidden parent even the asked shape would be judged
    // wrong.
    if (named->activeInHierarchy()) {
        MessagePanelRight->SetActive(true);
        return true;
    }
    // misses is the caller's counter for this question. The first wrong answer finds 0, raises it
    // to 1 and shows the message; the second finds 1 and fails the level.
    if (misses > 0) {
        QuizPanel->SetActive(false);
        // Set before the GameManager is called, so that anything its call leads back to here
        // already finds the quiz over.
        reported_ = true;
        HUD_PopupManager::failBecause("A wrong answer, twice!");
        GM->onFail();
    } else {
        ++misses;
        MessagePanel->SetActive(true);
    }
    return false;
}

void Quiz::repeatQuestion() {
    // repeator counts started turns: it is 1 at the first right colour, which starts turn two and
    // makes it 2, and the next right colour then reports success.
    if (repeator <= 1) {
        // All shapes are hidden before popstart shows the new one, so exactly the asked shape can
        // match.
        for (Ref<SceneObject>* shape : {&CircleBtn, &RectangleBtn, &SaqureBtn, &TriangleBtn, &HexagonBtn, &PentagonBtn})
            (*shape)->SetActive(false);
        popstart();
    } else if (repeator == 2 && !over()) {
        // The over() test above matters because this operation can also be called directly, not
        // just through answerColor.
        reported_ = true;
        GM->onSuccess();
    }
}

// A reported outcome settles it without asking the GameManager.
bool Quiz::over() { return reported_ || GM->levelEnded(); }

void Quiz::onHideHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, false); }

void Quiz::HideMessagePanel() { MessagePanel->SetActive(false); }
void Quiz::HideMessagePanelRught() { MessagePanelRight->SetActive(false); }
