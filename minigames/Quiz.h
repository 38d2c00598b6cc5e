#pragma once
// The shapes and colours quiz of the teacher's level: one shape is shown, the player names the
// shape and then its colour, for two turns. Each question forgives one wrong answer; a second
// one fails the level, a right colour answer in the second turn wins it. The outcome goes
// straight to the GameManager, once: a quiz that has ended, or whose level has, takes no more
// answers. The quiz reports no objective.
#include "platform/Platform.h"

class GameManager;

class Quiz : public Component {
    BUSY_COMPONENT(Quiz)
public:
    // The running quiz, set when it first runs; the checkpoints start a turn through it.
    static inline RunStatic<Ref<Quiz>> instanseQuiz;

    // The shape objects: the one shown is the asked shape, in its own colour. They lie outside
    // ShapePanel, since the colour question looks at them while that panel is hidden.
    Ref<SceneObject> CircleBtn;
    Ref<SceneObject> PentagonBtn;
    Ref<SceneObject> SaqureBtn;  // never shown: no shape code selects the square
    Ref<SceneObject> RectangleBtn;
    Ref<SceneObject> TriangleBtn;
    Ref<SceneObject> HexagonBtn;
    Ref<SceneObject> ShapePanel;  // the shape answer buttons
    Ref<SceneObject> ShapeAsk;
    Ref<SceneObject> ColorPanel;  // the colour answer buttons
    Ref<SceneObject> ColorAsk;
    Ref<SceneObject> MessagePanel;       // "wrong"
    Ref<SceneObject> MessagePanelRight;  // "right"
    Ref<SceneObject> QuizPanel;          // hidden when the quiz fails
    Ref<GameManager> GM;
    Ref<UILayer> VehicleCanvas;
    Ref<UILayer> PlayerControls;
    Ref<SceneObject> HudNavigation;
    bool ControlActiveBool = true;  // keep the controls hidden every frame
    int picker = 0;                 // the latest draw of a later turn
    int p = 0;                      // the asked shape: 0 before the first turn, then 1…5
    int CounterShape = 0;           // wrong answers to this turn's shape question
    int CounterColor = 0;           // wrong answers to this turn's colour question
    int repeator = 0;               // turns started

    void start() override;
    void update() override;

    void popstart();
    void repeatQuestion();
    void onHideHUD();
    void HideMessagePanel();
    void HideMessagePanelRught();

    void CircleShape() { answerShape(CircleBtn); }
    void PentagonShape() { answerShape(PentagonBtn); }
    void HexagonShape() { answerShape(HexagonBtn); }
    void TriangleShape() { answerShape(TriangleBtn); }
    void SaqureShape() { answerShape(SaqureBtn); }
    void RectangleShape() { answerShape(RectangleBtn); }
    void CircleColor() { answerColor(CircleBtn); }
    void PentagonColor() { answerColor(PentagonBtn); }
    void HexagonColor() { answerColor(HexagonBtn); }
    void TriangleColor() { answerColor(TriangleBtn); }
    void SaqureColor() { answerColor(SaqureBtn); }
    void RectangleColor() { answerColor(RectangleBtn); }

private:
    // Right when the named shape object is the one shown.
    void answerShape(const Ref<SceneObject>& named);
    void answerColor(const Ref<SceneObject>& named);
    // Shows the message of a right answer; on a wrong one, a second miss of the question fails
    // the quiz and the first shows the other message.
    bool isRight(const Ref<SceneObject>& named, int& misses);
    SceneObject& shapeOf(int code);
    bool over();  // the quiz has reported its outcome, or the level ended otherwise

    bool reported_ = false;
};
