/*
 * Starts one delayed sequence that switches the scene from the teacher to the quiz.
 */
#include "minigames/Lvl3scr.h"

#include "level/LevelStartCutscene.h"

void Lvl3scr::describe(Describe<Lvl3scr>& d) {
    d.field("quizgame", &Lvl3scr::quizgame, "the level's quiz, shown 12 s into the level")
        .field("teacher", &Lvl3scr::teacher, "the teacher's animation controller, switched off then")
        .field("cam", &Lvl3scr::cam, "the quiz camera, whose level-start motion is enabled then");
}

void Lvl3scr::start() { StartSequence(ShowQuiz()); }

TimedSequence Lvl3scr::ShowQuiz() {
    // Only this sequence waits. The three references below are used unchecked, so they must be set
    // by then.
    co_await Wait(kQuizAfterSeconds);
    teacher->setEnabled(false);
    quizgame->SetActive(true);
    cam->setEnabled(true);
}
