/*
 * Plays a script of commands against the running window, a step at a time. Reading it checks the
 * words of every line first, so a mistake in the last line is reported before the first command
 * runs. After that, step starts lines one after another until one has to wait; startCommand notes
 * what it waits for in wait_ and the fields beside it, and later steps test that before going on.
 * Keys and clicks are pushed into SDL's event queue, and a press is let go in a later step than
 * the one that made it. A failure is kept as text with the file and line.
 */
#include "app/playtest/WindowScript.h"

#include <SDL.h>

#include <cstdio>

#include "app/playtest/ScriptFileEdit.h"
#include "app/playtest/ScriptPath.h"
#include "app/playtest/ScriptWords.h"
#include "app/playtest/ViewChecks.h"
#include "engine/ui/AdScreen.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiScene.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/run/Run.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"

namespace {
// Seconds an await line keeps trying when it gives no number of its own.
constexpr double kDefaultAwait = 20;

// Positions for click and pick are given in the UI's reference size, not in window pixels;
// host.windowPoint converts them before a mouse event is pushed.
constexpr NumberRange kLayoutX{0, UIRect::kReferenceSize.x};
constexpr NumberRange kLayoutY{0, UIRect::kReferenceSize.y};

// "" when the word is a number of that range; `usage` when it is no number at all.
std::string numberCheck(const std::string& w, const NumberRange& range, const std::string& usage) {
    if (!numberOf(w)) return usage;
    try {
        // Called for its throw alone. The value is dropped here, and startCommand reads the word
        // again with the same range, so the ranges in checkLine and startCommand have to agree.
        numberIn(w, range);
        return "";
    } catch (const ScriptError& e) {
        return e.message;
    }
}

// Judges the form of the path, not whether such an object exists: the scene it belongs to may not
// be loaded until later in the script.
std::string pathCheck(const std::string& w) {
    try {
        ObjectPath::parse(w);
        return "";
    } catch (const ScriptError& e) {
        return e.message;
    }
}

// The digit and letter ranges are mapped by offset, which needs Key to list 0 to 9 and A to Z
// without gaps, as SDL's codes do. For example, Key::D lies 3 after Key::A and gives SDLK_a + 3,
// which is SDLK_d. A key missing from the switch still makes an event, but with SDLK_UNKNOWN, so a
// newly named key needs a case here.
SDL_Keycode sdlKey(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::Digit0 && k <= Key::Digit9) return SDLK_0 + (i - static_cast<int>(Key::Digit0));
    if (k >= Key::A && k <= Key::Z) return SDLK_a + (i - static_cast<int>(Key::A));
    switch (k) {
        case Key::Escape: return SDLK_ESCAPE;
        case Key::Space: return SDLK_SPACE;
        case Key::Enter: return SDLK_RETURN;
        case Key::Up: return SDLK_UP;
        case Key::Down: return SDLK_DOWN;
        case Key::Left: return SDLK_LEFT;
        case Key::Right: return SDLK_RIGHT;
        case Key::F1: return SDLK_F1;
        case Key::F2: return SDLK_F2;
        case Key::F11: return SDLK_F11;
        case Key::Tab: return SDLK_TAB;
        default: return SDLK_UNKNOWN;
    }
}

// The name must be one keyFromName knows, as the result is dereferenced untested; checkLine makes
// sure of that for key and hold. SDL copies the event into its queue, so a local one will do.
void pushKey(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdlKey(*keyFromName(name));
    SDL_PushEvent(&e);
}

// Takes window coordinates and cuts them to whole pixels, so 12.7 becomes 12. Motion and button
// events use different members of SDL's event union, hence the two branches; button is ignored for
// motion.
void pushMouse(Uint32 type, Vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
    } else {
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&e);
}

// Checks each command's words before anything runs; "" when the line is well formed.
std::string checkLine(const WindowScriptLine& l) {
    const auto& w = l.words;
    const std::string& c = w[0];
    // Counts the words after the command itself: "frames 3" has two words, so count(1, 1) holds.
    // The line must have at least one word, or the unsigned subtraction would wrap.
    auto count = [&](size_t lo, size_t hi) { return w.size() - 1 >= lo && w.size() - 1 <= hi; };
    if (c == "frames" || c == "wait") {
        std::string usage = c + " needs one number";
        return count(1, 1) ? numberCheck(w[1], c == "frames" ? kCountRange : kSecondsRange, usage) : usage;
    }
    if (c == "await") {
        // Tested before the general form below, which knows just scene and shown and would answer
        // a good reload line with the usage text. A reload line with a wrong third word falls
        // through to that text on purpose.
        if (count(2, 3) && w[1] == "reload" && (w[2] == "ok" || w[2] == "error"))
            return w.size() == 3 ? "" : numberCheck(w[3], kSecondsRange, "expected seconds, got " + quoted(w[3]));
        if (!count(2, 3) || (w[1] != "scene" && w[1] != "shown"))
            return "expected await scene NAME [SECONDS], await shown TARGET [SECONDS] or await reload ok|error [SECONDS]";
        if (w[1] == "shown")
            if (std::string why = pathCheck(w[2]); !why.empty()) return why;
        return w.size() == 3 ? "" : numberCheck(w[3], kSecondsRange, "expected seconds, got " + quoted(w[3]));
    }
    // A form accepted here also needs its own branch in startCommand, ahead of the last expect
    // branch there, which compares the third word with the scene's name.
    if (c == "expect") {
        if (count(1, 2) && w[1] == "camera-clear")
            return w.size() == 2 ? "" : numberCheck(w[2], kToleranceRange, "expected expect camera-clear [METRES]");
        if (count(2, 2) && w[1] == "in-view") return pathCheck(w[2]);
        if (count(2, 2) && w[1] == "reload-error") return "";
        if (count(2, 2) && w[1] == "inspected") return "";
        return (count(2, 2) && w[1] == "scene") || (count(3, 3) && w[1] == "text") ||
                       (count(3, 3) && w[1] == "shown" && (w[3] == "true" || w[3] == "false")) ||
                       (count(2, 2) && w[1] == "ad" && (w[2] == "shown" || w[2] == "none"))
                   ? ""
                   : "expected expect scene NAME, expect text TARGET \"TEXT\", expect shown TARGET true|false, expect ad shown|none, "
                     "expect camera-clear [METRES], expect in-view TARGET or expect reload-error \"PART\"|none";
    }
    if (c == "store") {
        const std::string usage = "expected store set KEY N";
        return count(3, 3) && w[1] == "set" ? numberCheck(w[3], kInt32Range, usage) : usage;
    }
    if (c == "load") return count(1, 1) ? "" : "expected load SCENE";
    // An empty FIND is refused before the path is looked at, so a line with both mistakes reports
    // the empty FIND.
    if (c == "edit") return !count(3, 3) ? "expected edit FILE \"FIND\" \"REPLACE\"" : w[2].empty() ? "edit: FIND is empty" : editPathCheck(w[1]);
    if (c == "place") {
        const std::string usage = "expected place TARGET X Y Z [YAW]";
        if (!count(4, 5)) return usage;
        if (std::string why = pathCheck(w[1]); !why.empty()) return why;
        // Starts at 2, after the command and the target, and so covers X, Y, Z and the YAW when
        // there is one.
        for (size_t i = 2; i < w.size(); ++i)
            if (std::string why = numberCheck(w[i], kFloatRange, usage); !why.empty()) return why;
        return "";
    }
    if (c == "click") {
        const std::string usage = "expected click TARGET or click X Y";
        if (count(1, 1)) return pathCheck(w[1]);
        if (!count(2, 2)) return usage;
        std::string why = numberCheck(w[1], kLayoutX, usage);
        return why.empty() ? numberCheck(w[2], kLayoutY, usage) : why;
    }
    if (c == "pick") {
        const std::string usage = "expected pick X Y";
        if (!count(2, 2)) return usage;
        std::string why = numberCheck(w[1], kLayoutX, usage);
        return why.empty() ? numberCheck(w[2], kLayoutY, usage) : why;
    }
    if (c == "key") return count(1, 1) && keyFromName(w[1]) ? "" : "expected key NAME (0…9, a…z, escape, space, enter, up, …)";
    if (c == "hold") {
        const std::string usage = "expected hold NAME SECONDS";
        // An unknown key name gets the same usage text as a wrong count of words; the seconds are
        // judged once the name is known.
        return count(2, 2) && keyFromName(w[1]) ? numberCheck(w[2], kSecondsRange, usage) : usage;
    }
    if (c == "pad") {
        const std::string usage = "expected pad plug, pad unplug, pad press BUTTON or pad axis AXIS VALUE";
        if (count(1, 1) && (w[1] == "plug" || w[1] == "unplug")) return "";
        if (count(2, 2) && w[1] == "press") return padButtonFromName(w[2]) ? "" : "unknown pad button " + quoted(w[2]);
        // The same -1 to 1 range is used again when startCommand sets the axis.
        if (count(3, 3) && w[1] == "axis")
            return padAxisFromName(w[2]) ? numberCheck(w[3], {-1, 1}, usage) : "unknown pad axis " + quoted(w[2]);
        return usage;
    }
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "../a".
    if (c == "screenshot")
        return count(1, 1) && !w[1].empty() && w[1].find('/') == std::string::npos && w[1].find("..") == std::string::npos
                   ? ""
                   : "expected screenshot NAME (a plain file name)";
    if (c == "measure") return count(1, 1) && (w[1] == "start" || w[1] == "stop") ? "" : "expected measure start|stop";
    if (c == "close") return count(1, 1) && w[1] == "ad" ? "" : "expected close ad";
    if (c == "quit") return count(0, 0) ? "" : "quit takes no words";
    return "unknown command " + quoted(c);
}
}  // namespace

std::optional<WindowScript> WindowScript::read(const std::string& file, std::string& error) {
    return fromScript(readScript(file), error);
}

// On failure error holds the reason and nothing is returned; on success error is left as it was,
// so callers should go by the returned value. Reading stops at the first bad line.
std::optional<WindowScript> WindowScript::fromScript(const Script& script, std::string& error) {
    const std::string& file = script.file;
    if (!script.error.empty()) {
        error = script.error;
        return std::nullopt;
    }
    WindowScript s;
    s.file_ = file;
    for (const ScriptLine& line : script.lines) {
        WindowScriptLine l{line.number, {}};
        for (const ScriptWord& w : line.words) l.words.push_back(w.text);
        if (std::string why = checkLine(l); !why.empty()) {
            error = file + ":" + std::to_string(l.number) + ": " + why;
            return std::nullopt;
        }
        s.lines_.push_back(std::move(l));
    }
    return s;
}

// Returns null and fills why both for an object that is not found and for a path that does not
// parse. The pointer is looked up afresh at each use rather than kept between steps, as a scene
// load may come in between.
SceneObject* WindowScript::resolve(Run& run, const std::string& target, std::string& why) {
    try {
        return &ScenePaths(run).object(ObjectPath::parse(target));
    } catch (const LookupError& e) {
        why = e.message;
    } catch (const ScriptError& e) {
        why = e.message;
    }
    return nullptr;
}

// Gives the middle of the target's rectangle in layout units. A target with a Button is also
// hit-tested there against the UI as it stands now; one without a Button gets its middle with no
// such test. The caller opens the Run::Scope.
std::optional<Vec2> WindowScript::clickPoint(Run& run, const std::string& target, std::string& why) {
    SceneObject* o = resolve(run, target, why);
    if (!o) return std::nullopt;
    const Vec2 at = UIRect::rectOf(o).centre();
    // The click must land on the button it aims at, as a person's would.
    if (auto* b = o->GetComponent<Button>()) {
        UiFrame ui;
        collectUi(run, ui);
        UiPointer::Target t = UiPointer::hit(at, ui);
        // Both tests are needed: the topmost button at the point must be this very one, and it
        // must also accept a press. The message below names the second reason first when both
        // apply.
        if (t.button != b || !b->canPress()) {
            why = target + " cannot be clicked: " +
                  (!b->canPress() ? std::string("it is hidden or not interactable")
                                  : t.button ? "another button is on top (" + t.button->gameObject().path() + ")"
                                             : std::string("something else is on top"));
            return std::nullopt;
        }
    }
    return at;
}

// Records the message but stops nothing by itself: step returns the Status it gives, while
// startCommand drops it and returns false.
WindowScript::Status WindowScript::fail(const WindowScriptLine& l, const std::string& why) {
    failure_ = file_ + ":" + std::to_string(l.number) + ": " + why;
    return Status::Failed;
}

// Called over and over by the host. Running means call again later, and the caller should stop at
// Done or Failed, since a further call could start the next line. Lines that need no wait run one
// after another within the same call, so no frame passes between them.
WindowScript::Status WindowScript::step(Host& host) {
    for (;;) {
        if (wait_ != Wait::None) {
            // next_ was moved on when the line started, so the waiting line is the one before it;
            // messages need its number.
            const WindowScriptLine& l = lines_[next_ - 1];
            switch (wait_) {
                case Wait::Frames:
                    // For "frames 3" startCommand stores 2 and that step returns Running. The next
                    // two steps find 2 and 1 and return Running, and the one after finds 0 and
                    // goes on, so three frames have passed.
                    if (framesLeft_-- > 0) return Status::Running;
                    break;
                case Wait::Until:
                    if (host.realTime() < until_) return Status::Running;
                    break;
                case Wait::Scene:
                    // The scene is compared before the clock, so one that arrives in the very step
                    // the time runs out still passes. The two waits below keep the same order.
                    if (host.run().scene().name() != scene_) {
                        if (host.realTime() >= until_)
                            return fail(l, "expected scene " + quoted(scene_) + ", got " + quoted(host.run().scene().name()));
                        return Status::Running;
                    }
                    break;
                // scene_ holds the target's path here, not a scene's name. An object that does not
                // exist yet counts as not shown, so the wait goes on until it appears or time runs
                // out. A button must be ready to press, so that a click on the next line can land;
                // other objects need just be shown.
                case Wait::Shown: {
                    Run::Scope scope(host.run());
                    std::string why;
                    SceneObject* o = resolve(host.run(), scene_, why);
                    const Button* b = o ? o->GetComponent<Button>() : nullptr;
                    if (!o || !(b ? b->canPress() : isShown(*o))) {
                        if (host.realTime() >= until_) return fail(l, "expected " + scene_ + " shown, got " + (o ? "hidden" : why));
                        return Status::Running;
                    }
                    break;
                }
                case Wait::Reload:
                    // Any change from the count taken when the await started ends the wait. Done
                    // and refused reloads are counted apart, so a refused one does not satisfy
                    // "await reload ok"; that line runs into its time limit.
                    if (host.reloads(reloadRefused_) == reloadsBefore_) {
                        if (host.realTime() >= until_)
                            return fail(l, std::string("expected a live reload ") + (reloadRefused_ ? "refused" : "done") + ", got none");
                        return Status::Running;
                    }
                    std::printf("live reload %s %.3f s after the edit\n", reloadRefused_ ? "refused" : "done", host.realTime() - editedAt_);
                    break;
                case Wait::Release:
                    // An until_ of 0 has passed by the next step, so a plain press is let go one
                    // step after it was made, and the frame between them sees it held.
                    if (host.realTime() < until_) return Status::Running;
                    // The order decides what is let go: a pad button first, then the mouse when no
                    // key is named, else the key. Whoever starts a press must therefore clear the
                    // fields tested before its own, or an earlier press would be released instead.
                    if (releaseButton_)
                        pad_.set(*releaseButton_, false);
                    else if (releaseKey_.empty())
                        pushMouse(SDL_MOUSEBUTTONUP, releaseAt_);
                    else
                        pushKey(releaseKey_, false);
                    break;
                case Wait::None: break;
            }
            wait_ = Wait::None;
            if (!failure_.empty()) return Status::Failed;
        }
        // Reached after any wait has ended, so a key held by the last line is released before the
        // script is Done.
        if (next_ >= lines_.size()) return Status::Done;
        const WindowScriptLine& l = lines_[next_++];
        if (l.words[0] == "quit") return Status::Done;
        if (!startCommand(host, l)) return Status::Failed;
        if (wait_ != Wait::None) return Status::Running;
    }
}

// Starts one line and returns false once fail has recorded why it cannot go on. Words are indexed
// and names dereferenced without tests because checkLine has passed the line. Special forms of
// await and expect must stand before the general branches for the same command, which would
// otherwise take them.
bool WindowScript::startCommand(Host& host, const WindowScriptLine& l) {
    const auto& w = l.words;
    const std::string& c = w[0];
    if (c == "frames") {
        // The frame after this step is the first of them.
        framesLeft_ = static_cast<long long>(numberIn(w[1], kCountRange)) - 1;
        // A count of 0 leaves -1 and sets no wait, so the next line runs in this same step.
        if (framesLeft_ >= 0) wait_ = Wait::Frames;
    } else if (c == "wait") {
        wait_ = Wait::Until;
        until_ = host.realTime() + numberIn(w[1], kSecondsRange);
    } else if (c == "await" && w[1] == "reload") {
        wait_ = Wait::Reload;
        reloadRefused_ = w[2] == "error";
        // The count is taken now, so a reload that finished before this line does not count. Put
        // the await straight after its edit: both then run in one step, with no frame between them
        // for the reload to slip into.
        reloadsBefore_ = host.reloads(reloadRefused_);
        until_ = host.realTime() + (w.size() > 3 ? numberIn(w[3], kSecondsRange) : kDefaultAwait);
    } else if (c == "edit") {
        if (host.sceneFolder().empty()) {
            fail(l, "edit needs a scene folder given with --scenes (it never edits the game's own)");
            return false;
        }
        if (std::string why = editSceneFile(host.sceneFolder(), w[1], w[2], w[3]); !why.empty()) {
            fail(l, why);
            return false;
        }
        // Taken after the file is written, so the time printed when the reload comes leaves out
        // the writing.
        editedAt_ = host.realTime();
    } else if (c == "await") {
        wait_ = w[1] == "scene" ? Wait::Scene : Wait::Shown;
        scene_ = w[2];
        until_ = host.realTime() + (w.size() > 3 ? numberIn(w[3], kSecondsRange) : kDefaultAwait);
    } else if (c == "expect" && w[1] == "text") {
        Run::Scope scope(host.run());
        std::string why;
        SceneObject* o = resolve(host.run(), w[2], why);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        if (!t) {
            fail(l, o ? w[2] + " has no text" : why);
            return false;
        }
        if (t->text != w[3]) {
            fail(l, "expected " + w[2] + " to read " + quoted(w[3]) + ", got " + quoted(t->text));
            return false;
        }
    } else if (c == "expect" && w[1] == "shown") {
        Run::Scope scope(host.run());
        std::string why;
        SceneObject* o = resolve(host.run(), w[2], why);
        // A missing object counts as not shown, so "expect shown TARGET false" passes for it; with
        // true, the lookup's reason goes into the message. Unlike await shown, a button is judged
        // by isShown alone.
        const bool shown = o && isShown(*o);
        if (shown != (w[3] == "true")) {
            fail(l, "expected " + w[2] + (shown ? " hidden, got shown" : " shown, got " + (o ? std::string("hidden") : why)));
            return false;
        }
    } else if (c == "expect" && w[1] == "reload-error") {
        const std::string shown = host.reloadError();
        // The word none asks for no error. Otherwise there must be an error that contains the
        // words; its emptiness is tested apart because an empty search text would be found even in
        // an empty string.
        const bool ok = w[2] == "none" ? shown.empty() : !shown.empty() && shown.find(w[2]) != std::string::npos;
        if (!ok) {
            fail(l, "expected the live reload's error " + (w[2] == "none" ? std::string("gone") : "to hold " + quoted(w[2])) + ", got " +
                        (shown.empty() ? std::string("none") : quoted(shown)));
            return false;
        }
    } else if (c == "expect" && w[1] == "inspected") {
        if (host.inspected() != w[2]) {
            fail(l, "expected the inspector on " + quoted(w[2]) + ", got " + quoted(host.inspected()));
            return false;
        }
    } else if (c == "pick") {
        // Both the press and the release of the right button are queued in this step, so pick
        // needs no Release wait and leaves the other release fields alone.
        releaseAt_ = host.windowPoint({static_cast<float>(numberIn(w[1], kLayoutX)), static_cast<float>(numberIn(w[2], kLayoutY))});
        pushMouse(SDL_MOUSEMOTION, releaseAt_);
        pushMouse(SDL_MOUSEBUTTONDOWN, releaseAt_, SDL_BUTTON_RIGHT);
        pushMouse(SDL_MOUSEBUTTONUP, releaseAt_, SDL_BUTTON_RIGHT);
        wait_ = Wait::Frames;  // picked in the next frame's events
        framesLeft_ = 0;
    } else if (c == "expect" && w[1] == "ad") {
        if (host.adShowing() != (w[2] == "shown")) {
            fail(l, host.adShowing() ? "expected no advertisement on screen, got one" : "expected an advertisement on screen, got none");
            return false;
        }
    } else if (c == "expect" && (w[1] == "camera-clear" || w[1] == "in-view")) {
        Run::Scope scope(host.run());
        std::string wrong;
        if (w[1] == "camera-clear") {
            wrong = ViewChecks::cameraClear(host.run(), w.size() > 2 ? static_cast<float>(numberIn(w[2], kToleranceRange)) : -1);
        } else if (SceneObject* o = resolve(host.run(), w[2], wrong)) {
            wrong = ViewChecks::inView(host.run(), *o);
        }
        if (!wrong.empty()) {
            fail(l, "expected " + (w[1] == "in-view" ? w[2] + " in view" : std::string("the camera clear of walls and bodies")) + ", got " +
                        wrong);
            return false;
        }
    } else if (c == "expect") {
        if (host.run().scene().name() != w[2]) {
            fail(l, "expected scene " + quoted(w[2]) + ", got " + quoted(host.run().scene().name()));
            return false;
        }
    } else if (c == "click") {
        Run& run = host.run();
        Run::Scope scope(run);
        Vec2 at;
        // Three words mean a bare position, which is clicked whatever lies there; a named target
        // goes through clickPoint and its test for what is on top.
        if (w.size() == 3) {
            at = {static_cast<float>(numberIn(w[1], kLayoutX)), static_cast<float>(numberIn(w[2], kLayoutY))};
        } else {
            std::string why;
            std::optional<Vec2> target = clickPoint(run, w[1], why);
            if (!target) {
                fail(l, why);
                return false;
            }
            at = *target;
        }
        releaseAt_ = host.windowPoint(at);
        // Clearing the key and the pad button makes the Release wait send a mouse button up.
        releaseKey_.clear();
        releaseButton_.reset();
        pushMouse(SDL_MOUSEMOTION, releaseAt_);
        pushMouse(SDL_MOUSEBUTTONDOWN, releaseAt_);
        wait_ = Wait::Release;
        until_ = 0;
    } else if (c == "close") {
        if (!host.adShowing()) {
            fail(l, "expected an advertisement on screen, got none");
            return false;
        }
        Run::Scope scope(host.run());
        // The mark's place is worked out from the current canvas, inside the run's scope, and then
        // converted like a click's.
        releaseAt_ = host.windowPoint(AdScreen::closeMark(UIRect::canvas()).centre());
        releaseKey_.clear();
        releaseButton_.reset();
        pushMouse(SDL_MOUSEBUTTONDOWN, releaseAt_);
        wait_ = Wait::Release;
        until_ = 0;
    } else if (c == "pad") {
        std::string why;
        if (w[1] == "plug" && !pad_.plug(why)) {
            fail(l, why);
            return false;
        }
        if (w[1] == "unplug") pad_.unplug();
        // Press and axis need a pad from an earlier "pad plug"; plug and unplug are past this
        // test.
        if ((w[1] == "press" || w[1] == "axis") && !pad_.plugged()) {
            fail(l, "no pad plugged in (pad plug first)");
            return false;
        }
        if (w[1] == "press") {
            releaseButton_ = padButtonFromName(w[2]);
            pad_.set(*releaseButton_, true);
            wait_ = Wait::Release;
            until_ = 0;
        } else if (w[1] == "axis") {
            // Sets no wait and no release: the axis keeps this value until a later line changes
            // it.
            pad_.set(*padAxisFromName(w[2]), static_cast<float>(numberIn(w[3], {-1, 1})));
        } else {
            // The window opens a pad that comes (and lets go of one that goes) as its events arrive.
            wait_ = Wait::Frames;
            // One more than the single frame a screenshot waits: this step and the next return
            // Running, and the following line starts in the one after, as with "frames 2".
            framesLeft_ = 1;
        }
    } else if (c == "key" || c == "hold") {
        // Without this, a button left from an earlier "pad press" would be released in place of
        // the key.
        releaseButton_.reset();
        releaseKey_ = w[1];
        pushKey(w[1], true);
        wait_ = Wait::Release;
        until_ = c == "hold" ? host.realTime() + numberIn(w[2], kSecondsRange) : 0;
    } else if (c == "screenshot") {
        host.screenshot(w[1]);
        wait_ = Wait::Frames;  // saved once the next frame is drawn
        framesLeft_ = 0;
    } else if (c == "store") {
        host.storeInt(w[2], static_cast<int>(numberIn(w[3], kInt32Range)));
    } else if (c == "load") {
        // Nothing waits for the load here. A line straight after it runs in the same step, still
        // in the old scene, so "await scene NAME" should come between.
        host.run().requests().loadAtNextFrame(w[1]);
    } else if (c == "place") {
        Run::Scope scope(host.run());
        std::string why;
        SceneObject* o = resolve(host.run(), w[1], why);
        if (!o) {
            fail(l, why);
            return false;
        }
        auto at = [&](size_t i) { return static_cast<float>(numberIn(w[i], kFloatRange)); };
        o->setPosition({at(2), at(3), at(4)});
        // A sixth word is the YAW. It replaces the whole rotation with a turn about Y, so any tilt
        // the object had is lost; without it the rotation stays as it was.
        if (w.size() > 5) o->setRotation(Quat::euler({0, at(5), 0}));
    } else if (c == "measure") {
        host.measure(w[1] == "start");
    }
    return true;
}
