/*
 * Runs a quiz as a small state machine and converts its questions to and from data. start checks
 * the setup and asks the first question; update then moves from Asking to Answered, on to the next
 * question or to Closing, and finally to Over, when the listeners hear the outcome. Each timed
 * state begins with runFor and is polled with timeIsUp, which share endsAt_. Buttons and keys both
 * go through Answer, while a timeout calls answered directly with -1.
 */
#include "platform/kits/QuizKit.h"

#include <algorithm>

#include "platform/input/Bindings.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/PlayerSettings.h"

// Fields may come in any order, and a repeated one overwrites the earlier value. The checks wait
// until the loop is done because `right` can only be judged against the complete list of answers.
QuizQuestion Codec<QuizQuestion>::read(const Data& d, Resolver& r) {
    if (d.kind != Data::Kind::Object) reflectdetail::fail("expected {question, answers, right}, got " + d.toText());
    QuizQuestion q;
    bool hasRight = false;
    for (auto& [key, value] : d.members) {
        try {
            if (key == "question") {
                q.question = Codec<std::string>::read(value, r);
            } else if (key == "answers") {
                q.answers = Codec<std::vector<std::string>>::read(value, r);
            } else if (key == "right") {
                q.right = Codec<int>::read(value, r);
                // Tracked apart from the value, since the default of 0 is itself a valid position
                // and would hide a missing field.
                hasRight = true;
            } else {
                reflectdetail::fail("unknown question field " + key);
            }
        } catch (DataError& e) {
            // Puts the field's name in front, so an error deep inside a value still tells where it
            // came from, then passes the same exception on.
            e.message = key + ": " + e.message;
            throw;
        }
    }
    if (q.question.empty()) reflectdetail::fail("a question needs its text");
    // Must come before the check of `right`, whose message computes size() - 1 and would wrap
    // round for an empty list.
    if (q.answers.size() < QuizQuestion::kMinAnswers || q.answers.size() > QuizQuestion::kMaxAnswers)
        reflectdetail::fail("\"" + q.question + "\" has " + std::to_string(q.answers.size()) + " answers; a question has 2 to 4");
    if (!hasRight || q.right < 0 || q.right >= static_cast<int>(q.answers.size()))
        reflectdetail::fail("\"" + q.question + "\" needs \"right\": the position of its right answer, 0 to " +
                            std::to_string(q.answers.size() - 1));
    return q;
}

Data Codec<QuizQuestion>::write(const QuizQuestion& q) {
    Data d = Data::object();
    d.members.emplace_back("question", Data::ofString(q.question));
    d.members.emplace_back("answers", Codec<std::vector<std::string>>::write(q.answers));
    // Written even when it is 0, because read refuses a question without it.
    d.members.emplace_back("right", Data::ofNumber(q.right));
    return d;
}

void QuizKit::describe(Describe<QuizKit>& d) {
    d.field("questions", &QuizKit::questions, "the question bank, asked in order")
        .field("secondsPerQuestion", &QuizKit::secondsPerQuestion, "time for each question; 0 for no limit")
        .field("lives", &QuizKit::lives, "wrong answers and questions left too long that the player may have")
        .field("answerSeconds", &QuizKit::answerSeconds, "how long right or wrong shows before the next question")
        .field("closingDelay", &QuizKit::closingDelay, "how long the end panel shows before the report")
        .field("questionPanel", &QuizKit::questionPanel, "the panel of the questions, hidden at the end")
        .field("questionText", &QuizKit::questionText, "the question asked")
        .field("progressText", &QuizKit::progressText, "which question of how many")
        .field("answerButtons", &QuizKit::answerButtons, "the four answer buttons; those a question does not use are hidden")
        .field("answerLabels", &QuizKit::answerLabels, "the text of each answer button")
        .field("timerBar", &QuizKit::timerBar, "the bar filled by the question's time left")
        .field("livesText", &QuizKit::livesText, "the lives left")
        .field("scoreText", &QuizKit::scoreText, "the right answers so far")
        .field("feedbackText", &QuizKit::feedbackText, "right or wrong, after an answer")
        .field("endPanel", &QuizKit::endPanel, "shown for the closing delay when the game is over")
        .field("endText", &QuizKit::endText, "the outcome and the tally on the end panel")
        .field("sound", &QuizKit::sound, "the source the answer sounds play on")
        .field("correct", &QuizKit::correct, "sound of a right answer")
        .field("wrong", &QuizKit::wrong, "sound of a wrong answer or of the time running out")
        .field("rightColor", &QuizKit::rightColor, "the right answer's button and text after an answer")
        .field("wrongColor", &QuizKit::wrongColor, "a wrong pick's button and text")
        .state("state", &QuizKit::state, "where the game stands")
        .state("current", &QuizKit::current, "position of the question asked")
        .state("livesLeft", &QuizKit::livesLeft, "lives left")
        .state("score", &QuizKit::score, "right answers so far")
        .state("timeLeft", &QuizKit::timeLeft, "seconds until the question, the answer shown or the end panel is over")
        .state("held", &QuizKit::held, "the game is paused: the clock holds and no answer is taken")
        .op("Answer", &QuizKit::Answer, "picks the answer at that position (from 0) of the question asked");
}

void QuizKit::AddEndListener(Component& owner, std::function<void(bool)> report) {
    // The handle, not the component, is kept, so report can tell that an owner is gone. A listener
    // added after the report has run is not called.
    listeners_.push_back({LifeHandle(owner.lifeToken()), std::move(report)});
}

void QuizKit::start() {
    const std::string where = "QuizKit on " + gameObject().path() + ": ";
    size_t most = 0;
    // The largest answer count in the bank sets how many buttons are needed. Each failed check
    // below returns with the state still Waiting, so update asks nothing and leaves the answer
    // keys to others.
    for (const QuizQuestion& q : questions) most = std::max(most, q.answers.size());
    if (questions.empty()) {
        LogError(where + "no questions; the quiz does not start");
        return;
    }
    // The game is lost when livesLeft is exactly 0; starting from 0, the first wrong answer would
    // make it -1 and step past that test.
    if (lives < 1) {
        LogError(where + "lives is " + std::to_string(lives) + "; the quiz does not start");
        return;
    }
    // Spare buttons are fine, as ask hides them, but labels must match buttons one for one because
    // both are indexed by the same position.
    if (answerButtons.size() < most || answerLabels.size() != answerButtons.size()) {
        LogError(where + "a question has " + std::to_string(most) + " answers for " + std::to_string(answerButtons.size()) +
                 " answer buttons and " + std::to_string(answerLabels.size()) + " labels; the quiz does not start");
        return;
    }
    buttonColors_.clear();
    // Remembers the scene's colours before answered paints over them. A button without an image
    // still gets an entry, which keeps the positions in line with answerButtons.
    for (auto& b : answerButtons) buttonColors_.push_back(b->image() ? b->image()->color : Color{});
    // Lives and score are set before ask, which displays them.
    livesLeft = lives;
    score = 0;
    endPanel->SetActive(false);
    questionPanel->SetActive(true);
    ask(0);
}

void QuizKit::update() {
    if (held) {
        // Moves the end along with the clock, so the time left stays the same: an end at 112 held
        // for 2 seconds becomes 114.
        endsAt_ += Time::deltaTime();
        return;
    }
    // Keys are taken before the clock is checked, so an answer pressed in the frame the time runs
    // out still counts; the switch then already sees Answered.
    takeAnswerKeys();
    switch (state) {
    case QuizState::Asking: {
        // Without a limit the end set by ask is never looked at, and the question waits for an
        // answer.
        if (secondsPerQuestion <= 0) return;
        const bool up = timeIsUp();
        // timeIsUp has just refreshed timeLeft; with 9 of 12 seconds left the bar stands at 0.75.
        timerBar->setFillAmount(timeLeft / questionSeconds());
        if (up) answered(-1);
        return;
    }
    case QuizState::Answered:
        if (!timeIsUp()) return;
        // Lives are tested first, so losing the last one on the last question is a loss. A wrong
        // last answer with a life to spare still wins.
        if (livesLeft == 0)
            close(false);
        else if (current + 1 < static_cast<int>(questions.size()))
            ask(current + 1);
        else
            close(true);
        return;
    case QuizState::Closing:
        if (timeIsUp()) report();
        return;
    case QuizState::Waiting:
    case QuizState::Over:
        return;
    }
}

// While its game runs the quiz owns the answer keys, even those the question has no answer
// for, so that none of them does something else on its release.
void QuizKit::takeAnswerKeys() {
    if (state == QuizState::Waiting || state == QuizState::Over) return;
    // choiceAction counts from 1 and Answer from 0, so the third key picks position 2. Keys taken
    // while an answer or the end panel shows are used up, and Answer ignores them.
    for (size_t k = 0; k < kAnswerSlots; ++k)
        if (Input::TakeActionDown(choiceAction(static_cast<int>(k) + 1))) Answer(static_cast<int>(k));
}

void QuizKit::Answer(int choice) {
    // The first pick changes the state to Answered, so a second press on the same question can
    // neither score nor cost a life.
    if (state != QuizState::Asking || held) return;
    if (choice < 0 || choice >= static_cast<int>(questions[static_cast<size_t>(current)].answers.size())) return;
    answered(choice);
}

// Relaxed mode gives each question longer.
float QuizKit::questionSeconds() const { return Preferences::Get().reading.countdown(secondsPerQuestion); }

void QuizKit::ask(int question) {
    const QuizQuestion& q = questions[static_cast<size_t>(question)];
    current = question;
    state = QuizState::Asking;
    runFor(questionSeconds());
    questionText->text = q.question;
    progressText->text = "Question " + std::to_string(question + 1) + " of " + std::to_string(questions.size());
    for (size_t i = 0; i < answerButtons.size(); ++i) {
        Button& b = *answerButtons[i];
        const bool used = i < q.answers.size();
        b.gameObject().SetActive(used);
        b.interactable = true;
        // Undoes the green or red that the previous question's answer left on the button.
        if (b.image()) b.image()->color = buttonColors_[i];
        answerLabels[i]->text = used ? q.answers[i] : std::string();
    }
    feedbackText->text.clear();
    timerBar->gameObject().SetActive(secondsPerQuestion > 0);
    timerBar->setFillAmount(1);
    showStatus();
}

void QuizKit::answered(int choice) {
    const QuizQuestion& q = questions[static_cast<size_t>(current)];
    // A timeout's -1 never equals `right`, which read keeps at 0 or above, so it takes the
    // wrong-answer path and matches no button below.
    const bool right = choice == q.right;
    if (right) {
        ++score;
        feedbackText->text = "Right!";
        feedbackText->color = rightColor;
    } else {
        --livesLeft;
        const std::string was = "The answer is " + q.answers[static_cast<size_t>(q.right)] + ".";
        feedbackText->text = (choice < 0 ? "Time's up! " : "Not quite! ") + was;
        feedbackText->color = wrongColor;
    }
    // The right answer lights up, a wrong pick shows red, the others fade.
    for (size_t i = 0; i < q.answers.size(); ++i) {
        // With the right answer at 2 and a pick of 0, button 2 turns rightColor, button 0
        // wrongColor, and the rest stop being interactable.
        Button& b = *answerButtons[i];
        const bool isRight = static_cast<int>(i) == q.right, picked = static_cast<int>(i) == choice;
        b.interactable = isRight || picked;
        if (b.image() && isRight) b.image()->color = rightColor;
        if (b.image() && picked && !isRight) b.image()->color = wrongColor;
    }
    sound->PlayOneShot(right ? correct : wrong);
    state = QuizState::Answered;
    runFor(answerSeconds);
    showStatus();
}

void QuizKit::close(bool wonGame) {
    state = QuizState::Closing;
    runFor(closingDelay);
    questionPanel->SetActive(false);
    endPanel->SetActive(true);
    const std::string tally = std::to_string(score) + " of " + std::to_string(questions.size()) + " right";
    endText->text = (wonGame ? "Well done! " : "Out of lives! ") + tally;
}

void QuizKit::report() {
    // Set before the listeners run, so they find the game over and the next update cannot report
    // again.
    state = QuizState::Over;
    endPanel->SetActive(false);
    const bool wonGame = won();
    // A copy: a listener may add another while it runs.
    std::vector<EndListener> now = listeners_;
    // The owner is checked right before its call, because an earlier listener may have destroyed
    // it.
    for (auto& l : now)
        if (l.owner.alive()) l.report(wonGame);
}

// States end at a point of scaled time, as a delayed call would: a frozen game holds them.
void QuizKit::runFor(double seconds) {
    endsAt_ = Time::time() + seconds;
    // Filled in at once, so timeLeft is right before the first timeIsUp of the new state.
    timeLeft = static_cast<float>(seconds);
}

bool QuizKit::timeIsUp() {
    // Stops at 0 when a frame passes the end, which keeps the bar's fill from going negative.
    timeLeft = static_cast<float>(std::max(0.0, endsAt_ - Time::time()));
    return Time::time() >= endsAt_;
}

void QuizKit::showStatus() {
    livesText->text = "Lives " + std::to_string(livesLeft);
    scoreText->text = "Score " + std::to_string(score);
}
