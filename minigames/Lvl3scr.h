#pragma once
// The teacher's level: twelve seconds into the level the teacher stops, the quiz shows and the
// quiz camera starts its motion.
#include "platform/Platform.h"
#include "platform/animation/Animator.h"

class LevelStartCutscene;

class Lvl3scr : public Component {
    BUSY_COMPONENT(Lvl3scr)
public:
    Ref<SceneObject> quizgame;    // the level's quiz, shown when the wait is over
    Ref<Animator> teacher;        // the teacher's controller, switched off
    Ref<LevelStartCutscene> cam;  // its camera motion runs once enabled

    static constexpr double kQuizAfterSeconds = 12.0;

    void start() override;

private:
    TimedSequence ShowQuiz();
};
