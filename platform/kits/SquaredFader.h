#pragma once
// The screen fader: a full-screen square of `color` whose alpha covers the view. A fade-in
// covers the screen (alpha to 1), a fade-out uncovers it (alpha to 0), each over the given
// seconds of scaled game time. Requests queue and run one after another in the order made; a
// request whose end state already holds when its turn comes finishes at once. With reduced
// motion in the player's settings a fade lasts a quarter second at most.
#include <deque>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/Template.h"

class SquaredFader : public Component {
    BUSY_COMPONENT(SquaredFader)
public:
    Color color{0, 0, 0, 1};
    float alpha = 0;  // 0 clear, 1 covered; the scene gives the starting value

    void FadeIn(float seconds) { request(1, seconds); }
    void FadeOut(float seconds) { request(0, seconds); }
    bool fading() const { return active_ || !queue_.empty(); }

    // The first fader of the scene's active objects, in scene order, or null.
    static SquaredFader* find();
    // That fader, or else the one in a new copy of `faderTemplate` (null after an error line
    // when the template is empty or holds no fader).
    static SquaredFader* findOrCreate(const Template& faderTemplate);

    void update() override { advance(); }

private:
    struct Request {
        float target;
        float seconds;
    };
    void request(float target, float seconds);
    void advance();

    std::deque<Request> queue_;
    bool active_ = false;
    Request current_{};
    float from_ = 0;
    double startedAt_ = 0;
};
