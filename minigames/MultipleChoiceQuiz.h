#pragma once
// Ends the level on the multiple-choice quiz kit's outcome: it listens to the QuizKit on its
// own object and reports the game lost ("lost", then onFail) or won ("won", then onSuccess) to
// the level's game manager, once, when the kit's game is over. While the game is paused the
// kit's clock holds (its questions are timed); when the level ends, by this report or another,
// the kit's canvas closes, so its game takes no more answers.
#include "platform/Platform.h"

class GameManager;

class MultipleChoiceQuiz : public Component {
    BUSY_COMPONENT(MultipleChoiceQuiz)
public:
    Ref<GameManager> GM;  // on the object that carries the level's game manager

    void onCreate() override;
    void update() override;

private:
    void gameOver(bool won);
};
