/*
 * Turns fade requests into alpha, moved on by every update and also within the request itself. One
 * request is active at a time and runs linearly from the alpha it found to its target. Start times
 * chain from one fade's computed end to the next, so frames that come late do not lengthen a
 * sequence.
 */
#include "platform/kits/SquaredFader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/PlayerSettings.h"

namespace {
constexpr double kTimeSlack = 1e-6;  // frame times add up in floats
}  // namespace

void SquaredFader::describe(Describe<SquaredFader>& d) {
    d.field("color", &SquaredFader::color, "colour of the full-screen square")
        .field("alpha", &SquaredFader::alpha, "how much it covers, 0 clear to 1 covered; the scene gives the start")
        .op("FadeIn", &SquaredFader::FadeIn, "covers the screen over these seconds, after the fades already asked for")
        .op("FadeOut", &SquaredFader::FadeOut, "uncovers the screen over these seconds, after the fades already asked for");
}

void SquaredFader::request(float target, float seconds) {
    // The limit applies when the fade is asked for, so fades already queued keep their length if
    // the setting changes.
    if (Preferences::Get().reading.reducedMotion) seconds = std::min(seconds, ReadingSettings::kShortFade);
    // Read before the push, since a queued request already counts as fading.
    bool idle = !fading();
    queue_.push_back({target, seconds});
    // An idle fader starts now; a queued request starts when the one before it ends.
    if (idle) startedAt_ = Time::time();
    advance();
}

void SquaredFader::advance() {
    double now = Time::time();
    for (;;) {
        if (!active_) {
            if (queue_.empty()) return;
            current_ = queue_.front();
            queue_.pop_front();
            if (alpha == current_.target) continue;  // already there: done at once
            active_ = true;
            from_ = alpha;
        }
        double end = startedAt_ + current_.seconds;
        // Testing for zero or negative seconds first keeps the division below from a zero divisor;
        // such a fade takes its target at once.
        if (current_.seconds <= 0 || now >= end - kTimeSlack) {
            alpha = current_.target;
            active_ = false;
            // Fades of 1 s and 2 s asked for at time 10: a frame at 11.02 ends the first, and the
            // second, started at 11, is already 0.01 of its way.
            startedAt_ = current_.seconds > 0 ? end : startedAt_;  // the next one starts where this one ended
            continue;
        }
        float t = static_cast<float>((now - startedAt_) / current_.seconds);
        alpha = from_ + (current_.target - from_) * t;
        return;
    }
}

SquaredFader* SquaredFader::find() { return FindObjectOfType<SquaredFader>(); }

SquaredFader* SquaredFader::findOrCreate(const Template& faderTemplate) {
    if (SquaredFader* f = find()) return f;
    SceneObject* made = Instantiate(faderTemplate, {}, {});
    if (!made) return nullptr;
    SquaredFader* f = made->GetComponentInChildren<SquaredFader>(true);
    if (!f) LogError("fader template " + faderTemplate.name() + " holds no SquaredFader");
    return f;
}
