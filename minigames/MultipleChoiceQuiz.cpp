/*
 * Links the quiz kit on the same object to the level's game manager: the kit's end event becomes a
 * win or a fail, and each frame the manager's pause state is passed back to the kit.
 */
#include "minigames/MultipleChoiceQuiz.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/kits/QuizKit.h"

void MultipleChoiceQuiz::describe(Describe<MultipleChoiceQuiz>& d) {
    d.field("GM", &MultipleChoiceQuiz::GM, "the level's game manager, told once whether the quiz was won or lost");
}

void MultipleChoiceQuiz::onCreate() {
    QuizKit* kit = GetComponent<QuizKit>();
    if (!kit) {
        LogError("MultipleChoiceQuiz on " + gameObject().path() + ": no QuizKit on the same object; no outcome will be reported");
        return;
    }
    kit->AddEndListener(*this, [this](bool won) { gameOver(won); });
}

// The kit runs before this on the object, so it holds from the frame after the pause on.
void MultipleChoiceQuiz::update() {
    // Checked before the pause state, so a level ended by any cause closes the quiz.
    if (GM->levelEnded()) {
        gameObject().SetActive(false);
        return;
    }
    if (QuizKit* kit = GetComponent<QuizKit>()) kit->held = GM->paused();
}

void MultipleChoiceQuiz::gameOver(bool won) {
    // An outcome that arrives after the level has ended is dropped, so it cannot add a second
    // result.
    if (GM->levelEnded()) return;
    if (won) {
        Log("won");
        GM->onSuccess();
    } else {
        Log("lost");
        HUD_PopupManager::failBecause("Too many wrong answers!");
        GM->onFail();
    }
}
