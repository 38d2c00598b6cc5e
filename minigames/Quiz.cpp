#include "minigames/Quiz.h"

#include "level/GameManager.h"
#include "minigames/Menus.h"

void Quiz::describe(Describe<Quiz>& d) {
    d.field("CircleBtn", &Quiz::CircleBtn)
        .field("PentagonBtn", &Quiz::PentagonBtn)
        .field("SaqureBtn", &Quiz::SaqureBtn)
        .field("RectangleBtn", &Quiz::RectangleBtn)
        .field("TriangleBtn", &Quiz::TriangleBtn)
        .field("HexagonBtn", &Quiz::HexagonBtn)
        .field("ShapePanel", &Quiz::ShapePanel)
        .field("ShapeAsk", &Quiz::ShapeAsk)
        .field("ColorPanel", &Quiz::ColorPanel)
        .field("ColorAsk", &Quiz::ColorAsk)
        .field("MessagePanel", &Quiz::MessagePanel)
        .field("MessagePanelRight", &Quiz::MessagePanelRight)
        .field("QuizPanel", &Quiz::QuizPanel)
        .field("GM", &Quiz::GM)
        .field("VehicleCanvas", &Quiz::VehicleCanvas)
        .field("PlayerControls", &Quiz::PlayerControls)
        .field("HudNavigation", &Quiz::HudNavigation)
        .field("ControlActiveBool", &Quiz::ControlActiveBool)
        .field("picker", &Quiz::picker)
        .field("p", &Quiz::p)
        .field("CounterShape", &Quiz::CounterShape)
        .field("CounterColor", &Quiz::CounterColor)
        .field("repeator", &Quiz::repeator)
        .op("popstart", &Quiz::popstart)
        .op("repeatQuestion", &Quiz::repeatQuestion)
        .op("onHideHUD", &Quiz::onHideHUD)
        .op("HideMessagePanel", &Quiz::HideMessagePanel)
        .op("HideMessagePanelRught", &Quiz::HideMessagePanelRught)
        .op("CircleShape", &Quiz::CircleShape)
        .op("PentagonShape", &Quiz::PentagonShape)
        .op("HexagonShape", &Quiz::HexagonShape)
        .op("TriangleShape", &Quiz::TriangleShape)
        .op("SaqureShape", &Quiz::SaqureShape)
        .op("RectangleShape", &Quiz::RectangleShape)
        .op("CircleColor", &Quiz::CircleColor)
        .op("PentagonColor", &Quiz::PentagonColor)
        .op("HexagonColor", &Quiz::HexagonColor)
        .op("TriangleColor", &Quiz::TriangleColor)
        .op("SaqureColor", &Quiz::SaqureColor)
        .op("RectangleColor", &Quiz::RectangleColor);
}

void Quiz::start() { instanseQuiz.get() = this; }

void Quiz::update() {
    if (ControlActiveBool) onHideHUD();
}

void Quiz::popstart() {
    CounterShape = 0;
    CounterColor = 0;
    ++repeator;
    if (p == 0) {
        p = Random::Range(1, 6);
    } else {
        // Up to five draws for a shape unlike the last; five repeats keep it.
        for (int draw = 0; draw < 5; ++draw) {
            picker = Random::Range(1, 6);
            if (picker != p) {
                p = picker;
                break;
            }
        }
    }
    onHideHUD();
    ColorPanel->SetActive(false);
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
    if (!isRight(named, CounterShape)) return;
    ShapePanel->SetActive(false);
    ShapeAsk->SetActive(false);
    ColorPanel->SetActive(true);
    ColorAsk->SetActive(true);
}

void Quiz::answerColor(const Ref<SceneObject>& named) {
    if (!isRight(named, CounterColor)) return;
    ColorPanel->SetActive(false);
    ColorAsk->SetActive(false);
    ShapePanel->SetActive(true);
    repeatQuestion();
}

bool Quiz::isRight(const Ref<SceneObject>& named, int& misses) {
    if (named->activeInHierarchy()) {
        MessagePanelRight->SetActive(true);
        return true;
    }
    if (misses > 0) {
        QuizPanel->SetActive(false);
        GM->onFail();
    } else {
        ++misses;
        MessagePanel->SetActive(true);
    }
    return false;
}

void Quiz::repeatQuestion() {
    if (repeator <= 1) {
        for (Ref<SceneObject>* shape : {&CircleBtn, &RectangleBtn, &SaqureBtn, &TriangleBtn, &HexagonBtn, &PentagonBtn})
            (*shape)->SetActive(false);
        popstart();
    } else if (repeator == 2) {
        GM->onSuccess();
    }
}

void Quiz::onHideHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, false); }

void Quiz::HideMessagePanel() { MessagePanel->SetActive(false); }
void Quiz::HideMessagePanelRught() { MessagePanelRight->SetActive(false); }
