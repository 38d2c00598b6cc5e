#include "app/autoplay/AutoplayChaos.h"

#include <cmath>

#include "platform/run/Run.h"

namespace {
constexpr const char* kPlayScene = "1";
// The reference layout the pointer's points are in.
constexpr float kLayoutWidth = 1920, kLayoutHeight = 1080;
const char* const kNames[] = {"taps", "drags", "key presses", "pauses", "focus losses", "ad closes"};
}  // namespace

AutoplayChaos::AutoplayChaos(Run& run, PlayerInput& input, uint32_t seed, double rate)
    : run_(run), input_(input), random_(seed ^ 0x9e3779b9u), rate_(rate) {}

double AutoplayChaos::uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(random_()) / 4294967296.0);
}

int AutoplayChaos::between(int lo, int hi) { return lo + static_cast<int>(random_() % static_cast<uint32_t>(hi - lo + 1)); }

Vec2 AutoplayChaos::anywhere() {
    return {static_cast<float>(uniform(0, kLayoutWidth)), static_cast<float>(uniform(0, kLayoutHeight))};
}

void AutoplayChaos::send(InputEvent::Kind kind, Vec2 at, Key key) {
    InputEvent e;
    e.kind = kind;
    e.at = at;
    e.key = key;
    input_.apply(e);
}

void AutoplayChaos::beforeFrame(double dt) {
    // The next frame may start another scene: what the chaos does is for the play scene alone.
    const bool inPlay = run_.scene().name() == kPlayScene && !run_.requests().loading();
    if (busy_ && !inPlay) {
        end();
        return;
    }
    if (busy_) {
        if (kind_ == Drag) {
            // Straight on towards its end, a step a frame.
            at_ = at_ + (to_ - at_) / static_cast<float>(framesLeft_ + 1);
            send(InputEvent::Kind::PointerMove, at_);
        }
        if (--framesLeft_ <= 0) end();
        return;
    }
    // Episodes come as a Poisson stream.
    if (!inPlay || uniform(0, 1) >= 1 - std::exp(-rate_ * dt)) return;
    begin();
}

void AutoplayChaos::begin() {
    kind_ = static_cast<Kind>(between(0, Kinds - 1));
    // The pointer is one finger: while it holds something (the stick the autoplay pushes) a
    // tap or drag waits for a later episode, which a key press takes instead.
    if ((kind_ == Tap || kind_ == Drag) && input_.pointer().captures()) kind_ = KeyPress;
    ++count_[kind_];
    busy_ = true;
    switch (kind_) {
        case Tap:
            at_ = anywhere();
            framesLeft_ = between(1, 6);
            send(InputEvent::Kind::PointerDown, at_);
            break;
        case Drag:
            at_ = anywhere();
            to_ = anywhere();
            framesLeft_ = between(5, 40);
            send(InputEvent::Kind::PointerDown, at_);
            break;
        case KeyPress:
            // The keys up to F11, as its seeded runs have always drawn them.
            do key_ = static_cast<Key>(between(0, static_cast<int>(Key::F11)));
            while (spared(key_));
            framesLeft_ = between(1, 90);
            send(InputEvent::Kind::KeyDown, {}, key_);
            break;
        case Pause:
            key_ = Key::P;
            framesLeft_ = 1;
            send(InputEvent::Kind::KeyDown, {}, key_);
            break;
        case FocusLoss:
            framesLeft_ = between(12, 180);
            send(InputEvent::Kind::FocusLost);
            break;
        case AdClose:
            send(InputEvent::Kind::AdClosed);
            busy_ = false;
            break;
        case Kinds: break;
    }
}

void AutoplayChaos::end() {
    busy_ = false;
    switch (kind_) {
        case Tap:
        case Drag: send(InputEvent::Kind::PointerUp, at_); break;
        case KeyPress:
        case Pause: send(InputEvent::Kind::KeyUp, {}, key_); break;
        case FocusLoss: send(InputEvent::Kind::FocusGained); break;
        case AdClose:
        case Kinds: break;
    }
}

std::string AutoplayChaos::summary() const {
    long long all = 0;
    std::string each;
    for (int k = 0; k < Kinds; ++k) {
        all += count_[k];
        each += (k ? ", " : "") + std::to_string(count_[k]) + " " + kNames[k];
    }
    return "chaos: " + std::to_string(all) + " episodes mixed in (" + each + ")";
}
