#include "minigames/Lvl3scr.h"

#include "actors/LevelStartCutscene.h"

void Lvl3scr::describe(Describe<Lvl3scr>& d) {
    d.field("quizgame", &Lvl3scr::quizgame).field("teacher", &Lvl3scr::teacher).field("cam", &Lvl3scr::cam);
}

void Lvl3scr::start() { StartSequence(ShowQuiz()); }

TimedSequence Lvl3scr::ShowQuiz() {
    co_await Wait(kQuizAfterSeconds);
    teacher->setEnabled(false);
    quizgame->SetActive(true);
    cam->setEnabled(true);
}
