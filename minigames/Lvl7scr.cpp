#include "minigames/Lvl7scr.h"

#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"

void Lvl7scr::describe(Describe<Lvl7scr>& d) {
    d.field("gamemanager", &Lvl7scr::gamemanager, "the object with the GameManager and HUD_PopupManager")
        .field("AM", &Lvl7scr::AM, "plays the correct and wrong clips")
        .field("buttons", &Lvl7scr::buttons, "the four dance buttons; button i calls dance i")
        .state("lives", &Lvl7scr::lives, "misses still allowed: 3 when the game starts")
        .state("score", &Lvl7scr::score, "right presses so far")
        .state("currentval", &Lvl7scr::currentval, "the lit button, 0 to 3")
        .state("canpress", &Lvl7scr::canpress, "a cue is open: the next press counts")
        .state("runonce", &Lvl7scr::runonce, "the outcome has been reported")
        .field("livesnscore", &Lvl7scr::livesnscore, "the labels of lives and score, in that order")
        .field("playeranimator", &Lvl7scr::playeranimator, "the player's animation controller, which dances on layer 5")
        .op("chooserand", &Lvl7scr::chooserand, "opens the next cue: a missed one costs a life, a random button lights")
        .op("dance0", &Lvl7scr::dance0, "a press of button 0")
        .op("dance1", &Lvl7scr::dance1, "a press of button 1")
        .op("dance2", &Lvl7scr::dance2, "a press of button 2")
        .op("dance3", &Lvl7scr::dance3, "a press of button 3");
}

void Lvl7scr::start() {
    // Positions 0…3 and 0…1 are used throughout: a scene with other counts would index past
    // its lists, so the game does not run and says why, once.
    if (buttons.size() != 4 || livesnscore.size() != 2) {
        // update, chooserand and dance each test this flag, since they can still be called after
        // start has returned early.
        broken_ = true;
        LogError("Lvl7scr on " + gameObject().path() + ": needs 4 buttons and 2 livesnscore labels, has " +
                 std::to_string(buttons.size()) + " and " + std::to_string(livesnscore.size()));
        return;
    }
    // Cues come 3 s after the start, then at 7 s, 11 s and so on. The string must match the name
    // registered in describe.
    InvokeRepeating("chooserand", kFirstCue, kCuePeriod);
    lives = kStartLives;
    light(-1);
    playeranimator->CrossFadeInFixedTime("dan", 0.1f, 5);
    playeranimator->Play("dan", 5);
}

void Lvl7scr::update() {
    if (broken_) return;
    livesnscore[0]->text = std::to_string(lives);
    livesnscore[1]->text = std::to_string(score);
    onGameManager<HUD_PopupManager>().HUD->gameObject().SetActive(false);
    if (over()) {
        // Its last score stays on the labels above; the panel goes with the level's end.
        canpress = false;
        gameObject().SetActive(false);
        return;
    }
    // One outcome: a frame that finds both the last life gone and the tenth point fails.
    if (lives <= 0) {
        HUD_PopupManager::failBecause("Out of lives!");
        runonce = true;
        onGameManager<GameManager>().onFail();
    } else if (score >= kWinningScore) {
        runonce = true;
        onGameManager<GameManager>().onSuccess();
    }
}

bool Lvl7scr::over() { return runonce || onGameManager<GameManager>().levelEnded(); }

// The repeating schedule has no end of its own; after the dance it finds nothing to do.
void Lvl7scr::chooserand() {
    if (broken_ || over()) return;
    if (canpress) {
        --lives;
        AM->PlaySound(AM->wrong);
    }
    light(-1);
    currentval = Random::Range(0, 4);
    light(currentval);
    canpress = true;
}

void Lvl7scr::dance(int i) {
    if (broken_ || over()) return;
    if (canpress) {
        if (currentval == i) {
            ++score;
            AM->PlaySound(AM->correct);
        } else {
            --lives;
            AM->PlaySound(AM->wrong);
        }
        canpress = false;
    }
    light(-1);
}

void Lvl7scr::light(int lit) {
    // No position equals -1, so that value dims all four. The colour stays white and only the
    // alpha differs: 1 when lit, about 0.47 when dim.
    for (int i = 0; i < 4; ++i) buttons[i]->image()->color = {1, 1, 1, i == lit ? kLitAlpha : kDimAlpha};
}

template <class T>
T& Lvl7scr::onGameManager() {
    T* c = gamemanager->GetComponent<T>();
    // A reference cannot be null, so a missing component throws, and the message names the type
    // and both objects.
    if (!c) throw MissingReference("Lvl7scr.gamemanager on " + gameObject().path() + ": " + gamemanager->path() + " has no " + T::kTypeName);
    return *c;
}
