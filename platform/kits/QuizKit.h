#pragma once
// The multiple-choice quiz kit: a bank of questions, each with two to four answers, asked one
// after another on the kit's canvas. Every question has its own time, drawn as a bar; a wrong
// answer or a question left until its time runs out costs a life, a right one scores. Each
// answer shows right or wrong for a moment with its sound, then the next question comes. The
// game ends when the lives are gone (lost) or the last question is answered (won): the end
// panel shows for the closing delay, then the kit reports the outcome once to its listeners.
//
// The game starts when the kit first runs, so a scene keeps the kit's object inactive until the
// quiz should begin. Answers come from the answer buttons (bound to `Answer` with the answer's
// position) and from the keys 1 to 4, which the kit takes for itself while its game runs.
// While `held` is set (the game is paused) its clock stands still and it takes no answer.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct QuizQuestion {
    static constexpr size_t kMinAnswers = 2, kMaxAnswers = 4;
    std::string question;
    std::vector<std::string> answers;
    int right = 0;  // position of the right answer
};

// In data: {"question": "…", "answers": ["…", "…"], "right": 0}; two to four answers, and
// `right` one of their positions.
template <>
struct Codec<QuizQuestion> {
    static QuizQuestion read(const Data& d, Resolver& r);
    static Data write(const QuizQuestion& q);
    static std::string typeName() { return "question {question, answers (2 to 4 texts), right (position)}"; }
};

enum class QuizState { Waiting, Asking, Answered, Closing, Over };
BUSY_ENUM(QuizState, "Waiting", "Asking", "Answered", "Closing", "Over");

class QuizKit : public Component {
    BUSY_COMPONENT(QuizKit)
public:
    static constexpr size_t kAnswerSlots = QuizQuestion::kMaxAnswers;

    std::vector<QuizQuestion> questions;
    float secondsPerQuestion = 12;  // 0: no time limit
    int lives = 3;
    float answerSeconds = 1.5f;     // how long right or wrong shows before the next question
    float closingDelay = 3;         // how long the end panel shows before the report

    // The canvas.
    Ref<SceneObject> questionPanel;
    Ref<Text> questionText;
    Ref<Text> progressText;                // "Question 2 of 5"
    std::vector<Ref<Button>> answerButtons;  // four: answer 1 to 4
    std::vector<Ref<Text>> answerLabels;     // the text on each answer button
    Ref<Image> timerBar;                     // filled by the time left
    Ref<Text> livesText;
    Ref<Text> scoreText;
    Ref<Text> feedbackText;
    Ref<SceneObject> endPanel;
    Ref<Text> endText;
    Ref<AudioSource> sound;
    SoundClip correct;
    SoundClip wrong;
    Color rightColor{0.30f, 0.75f, 0.35f, 1};
    Color wrongColor{0.90f, 0.30f, 0.30f, 1};

    // The game as it stands.
    QuizState state = QuizState::Waiting;
    int current = 0;  // position of the question asked
    int livesLeft = 0;
    int score = 0;
    float timeLeft = 0;  // seconds until the question, the answer shown or the end panel is over
    bool held = false;   // the game is paused: the clock holds, answers are not taken

    // `report` runs once, with true for a game won, at the end; nothing once `owner` is gone.
    void AddEndListener(Component& owner, std::function<void(bool won)> report);
    // The player picks answer `choice` (from 0) of the question asked; at any other time, or
    // for a position the question has no answer at, nothing happens.
    void Answer(int choice);

    void start() override;
    void update() override;

private:
    void takeAnswerKeys();
    void ask(int question);
    void answered(int choice);  // -1: the time ran out
    void close(bool won);
    void report();
    void showStatus();
    bool won() const { return livesLeft > 0; }
    void runFor(double seconds);
    float questionSeconds() const;
    bool timeIsUp();

    struct EndListener {
        LifeHandle owner;
        std::function<void(bool)> report;
    };
    std::vector<EndListener> listeners_;
    std::vector<Color> buttonColors_;  // as the scene drew them
    double endsAt_ = 0;                // scaled time at which the present state is over
};
