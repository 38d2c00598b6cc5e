/*
 * Plays a script of window commands against a running game, pushing SDL events for input and
 * reading the run's objects for checks. The whole file is parsed and checked first, so the code
 * that runs a line relies on its word count and numbers being right. The host then calls step once
 * per frame, before it polls events. Each call settles the pending wait, if there is one, then
 * starts commands until one has to wait, the script ends or a check fails. Targets are looked up
 * when a command or wait needs them, so no object pointer is kept between frames.
 */
#include "app/WindowScript.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/ui/AdScreen.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiScene.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"

namespace {
// Seconds an await lasts when its line gives no limit of its own.
constexpr double kDefaultAwait = 20;

// The whole word must be the number: "12px" leaves end at 'p' and is refused. An empty word needs
// its own test, because strtod would leave end on the terminator there too.
bool isNumber(const std::string& w, double& v) {
    char* end = nullptr;
    v = std::strtod(w.c_str(), &end);
    return !w.empty() && *end == '\0';
}

// Digits and letters are mapped by offset, which needs Key to keep 0 to 9 and A to Z in unbroken
// order, as SDL does: Digit3 lies 3 past Digit0 and gives SDLK_0 + 3, which is SDLK_3. A key with
// no case below becomes SDLK_UNKNOWN.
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
        default: return SDLK_UNKNOWN;
    }
}

void pushKey(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The name has a key because checkLine refused the lines where keyFromName found none.
    e.key.keysym.sym = sdlKey(*keyFromName(name));
    SDL_PushEvent(&e);
}

// The type decides which member of the event union is filled: motion carries only a position, a
// button event also the left button and its state. The casts drop fractions, so x 412.7 becomes
// 412.
void pushMouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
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
    double v = 0;
    // Counts the words after the command, so "hold space 2" counts as 2. It stands first in each
    // condition, because && then stops before a missing word is read.
    auto count = [&](size_t lo, size_t hi) { return w.size() - 1 >= lo && w.size() - 1 <= hi; };
    if (c == "frames" || c == "wait") return count(1, 1) && isNumber(w[1], v) && v >= 0 ? "" : c + " needs one number";
    if (c == "await") {
        if (!count(2, 3) || (w[1] != "scene" && w[1] != "shown")) return "expected await scene NAME [SECONDS] or await shown TARGET [SECONDS]";
        return w.size() == 3 || isNumber(w[3], v) ? "" : "expected seconds, got \"" + w[3] + "\"";
    }
    if (c == "expect") return count(2, 2) && w[1] == "scene" ? "" : "expected expect scene NAME";
    if (c == "click") {
        if (count(1, 1)) return "";
        double y = 0;
        return count(2, 2) && isNumber(w[1], v) && isNumber(w[2], y) ? "" : "expected click TARGET or click X Y";
    }
    if (c == "key") return count(1, 1) && keyFromName(w[1]) ? "" : "expected key NAME (0…9, a…z, escape, space, enter, up, …)";
    if (c == "hold") return count(2, 2) && keyFromName(w[1]) && isNumber(w[2], v) && v >= 0 ? "" : "expected hold NAME SECONDS";
    // The host joins the name to its screenshot folder and adds ".png", so a slash or ".." would
    // lead out of that folder.
    if (c == "screenshot") return count(1, 1) && w[1].find('/') == std::string::npos && w[1].find("..") == std::string::npos
                                      ? ""
                                      : "expected screenshot NAME (a plain file name)";
    if (c == "measure") return count(1, 1) && (w[1] == "start" || w[1] == "stop") ? "" : "expected measure start|stop";
    if (c == "close") return count(1, 1) && w[1] == "ad" ? "" : "expected close ad";
    if (c == "quit") return count(0, 0) ? "" : "quit takes no words";
    return "unknown command \"" + c + "\"";
}

// The first step of a target: the object it starts from.
SceneObject* startOf(Run& run, const std::string& head, std::string& why) {
    std::function<void(SceneObject&, const std::function<void(SceneObject&)>&)> each =
        [&](SceneObject& o, const std::function<void(SceneObject&)>& f) {
            // Returning here skips the children as well, since nothing below an inactive object is
            // active in the hierarchy.
            if (!o.activeInHierarchy()) return;
            f(o);
            for (size_t i = 0; i < o.childCount(); ++i) each(*o.child(i), f);
        };
    auto everyActive = [&](const std::function<void(SceneObject&)>& f) {
        for (auto& r : run.roots()) each(*r, f);
    };
    if (head.rfind("@", 0) == 0) {
        size_t dot = head.find('.');
        // For "@Menu.start" the dot is at 5, so 4 characters from index 1 give "Menu", and the
        // field name is what follows the dot.
        std::string type = head.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
        std::vector<Component*> found;
        everyActive([&](SceneObject& o) {
            for (auto& c : o.components())
                if (c->typeName() == type && c->enabled()) found.push_back(c.get());
        });
        if (found.size() != 1) {
            why = "@" + type + ": " + std::to_string(found.size()) + " active components of that type";
            return nullptr;
        }
        if (dot == std::string::npos) return &found[0]->gameObject();
        const FieldInfo* f = found[0]->typeInfo().field(head.substr(dot + 1));
        if (!f) {
            why = type + " has no field " + head.substr(dot + 1);
            return nullptr;
        }
        // The field is followed through its written form: an object reference is expected to come
        // out as a string holding a path, which is looked up in the run. Another kind of value
        // counts as no object.
        Data d = f->write(*found[0]);
        SceneObject* o = d.kind == Data::Kind::String ? run.findPath(d.text) : nullptr;
        if (!o) why = head + " refers to no object";
        return o;
    }
    if (head.rfind("*", 0) == 0) {
        std::vector<SceneObject*> found;
        everyActive([&](SceneObject& o) {
            if (o.name() == head.substr(1)) found.push_back(&o);
        });
        if (found.size() != 1) why = "*/" + head.substr(1) + ": " + std::to_string(found.size()) + " active objects of that name";
        return found.size() == 1 ? found[0] : nullptr;
    }
    for (auto& r : run.roots())
        if (r->name() == head) return r.get();
    why = "no root object " + head;
    return nullptr;
}
}  // namespace

// One bad line refuses the whole file, so a typing error near the end shows before the first
// command runs. Blank lines are skipped but still numbered, which keeps the reported number equal
// to the line in the file.
std::optional<WindowScript> WindowScript::read(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read";
        return std::nullopt;
    }
    WindowScript s;
    s.file_ = file;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        WindowScriptLine l{number, {}};
        std::istringstream words(text);
        for (std::string w; words >> w;) l.words.push_back(w);
        if (l.words.empty()) continue;
        if (std::string why = checkLine(l); !why.empty()) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        s.lines_.push_back(std::move(l));
    }
    return s;
}

SceneObject* WindowScript::resolve(Run& run, const std::string& target, std::string& why) {
    // "*/Name" keeps its slash; other targets split at the first '/'.
    std::string t = target.rfind("*/", 0) == 0 ? "*" + target.substr(2) : target;
    size_t slash = t.find('/');
    SceneObject* at = startOf(run, t.substr(0, slash), why);
    std::string rest = slash == std::string::npos ? "" : t.substr(slash + 1);
    while (at && !rest.empty()) {
        size_t next = rest.find('/');
        std::string step = rest.substr(0, next);
        rest = next == std::string::npos ? "" : rest.substr(next + 1);
        if (step == "..") at = at->parent();
        else if (step.rfind("#", 0) == 0) at = at->child(std::strtoul(step.c_str() + 1, nullptr, 10));
        else at = at->findChild(step);
        if (!at) why = "no object at " + target;
    }
    return at;
}

// Returns Failed so that a wait can hand it straight on; startCommand ignores the result and
// returns false instead.
WindowScript::Status WindowScript::fail(const WindowScriptLine& l, const std::string& why) {
    failure_ = file_ + ":" + std::to_string(l.number) + ": " + why;
    return Status::Failed;
}

// The loop lets commands that need no wait run together in one call. Running asks the host for
// another frame. On Done or Failed the window loop ends without drawing the frame it was about to
// start.
WindowScript::Status WindowScript::step(Host& host) {
    for (;;) {
        if (wait_ != Wait::None) {
            // next_ moved on when the command started, so the line being waited for is the one
            // before it.
            const WindowScriptLine& l = lines_[next_ - 1];
            switch (wait_) {
                case Wait::Frames:
                    if (framesLeft_-- > 0) return Status::Running;
                    break;
                case Wait::Until:
                    if (host.realTime() < until_) return Status::Running;
                    break;
                case Wait::Scene:
                    // The scene is tested before the deadline, so one that arrives in the very
                    // step where time runs out still passes.
                    if (host.run().sceneName != scene_) {
                        if (host.realTime() >= until_)
                            return fail(l, "expected scene \"" + scene_ + "\", got \"" + host.run().sceneName + "\"");
                        return Status::Running;
                    }
                    break;
                // A button has to be pressable, not just visible, so that a click on the next line
                // can work. The target is resolved afresh each frame, as it may not exist yet when
                // the wait begins.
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
                // The second half of click, close, key and hold. It runs in a later step than the
                // press, so the game gets at least one frame with the button or key down.
                case Wait::Release:
                    if (host.realTime() < until_) return Status::Running;
                    if (releaseKey_.empty())
                        pushMouse(SDL_MOUSEBUTTONUP, releaseAt_);
                    else
                        pushKey(releaseKey_, false);
                    break;
                case Wait::None: break;
            }
            // Cleared before the next command starts, because startCommand sets a wait only when
            // it needs one.
            wait_ = Wait::None;
            if (!failure_.empty()) return Status::Failed;
        }
        if (next_ >= lines_.size()) return Status::Done;
        const WindowScriptLine& l = lines_[next_++];
        if (l.words[0] == "quit") return Status::Done;
        if (!startCommand(host, l)) return Status::Failed;
        if (wait_ != Wait::None) return Status::Running;
    }
}

// Starts one checked line. It may set wait_ and the fields that wait uses; if wait_ stays None,
// step goes straight on to the next line. False means failure_ has been filled in.
bool WindowScript::startCommand(Host& host, const WindowScriptLine& l) {
    const auto& w = l.words;
    const std::string& c = w[0];
    if (c == "frames") {
        // The frame after this step is the first of them.
        framesLeft_ = std::atoll(w[1].c_str()) - 1;
        if (framesLeft_ >= 0) wait_ = Wait::Frames;
    } else if (c == "wait") {
        wait_ = Wait::Until;
        until_ = host.realTime() + std::atof(w[1].c_str());
    } else if (c == "await") {
        wait_ = w[1] == "scene" ? Wait::Scene : Wait::Shown;
        scene_ = w[2];
        until_ = host.realTime() + (w.size() > 3 ? std::atof(w[3].c_str()) : kDefaultAwait);
    } else if (c == "expect") {
        if (host.run().sceneName != w[2]) {
            fail(l, "expected scene \"" + w[2] + "\", got \"" + host.run().sceneName + "\"");
            return false;
        }
    } else if (c == "click") {
        Run& run = host.run();
        Run::Scope scope(run);
        Vec2 at;
        if (w.size() == 3) {
            // Given coordinates are layout positions, like the centre of a target's rectangle, and
            // are converted to window points below. They skip the button check.
            at = {static_cast<float>(std::atof(w[1].c_str())), static_cast<float>(std::atof(w[2].c_str()))};
        } else {
            std::string why;
            SceneObject* o = resolve(run, w[1], why);
            if (!o) {
                fail(l, why);
                return false;
            }
            at = UIRect::rectOf(o).centre();
            // The click must land on the button it aims at, as a person's would.
            if (auto* b = o->GetComponent<Button>()) {
                // The UI is collected now and hit-tested at the click point, so a button covered
                // by another fails here with the name of what is on top, where it is a button.
                UiFrame ui;
                collectUi(run, ui);
                UiPointer::Target t = UiPointer::hit(at, ui);
                if (t.button != b || !b->canPress()) {
                    fail(l, w[1] + " cannot be clicked: " +
                                (!b->canPress() ? std::string("it is hidden or not interactable")
                                                : t.button ? "another button is on top (" + t.button->gameObject().path() + ")"
                                                           : std::string("something else is on top")));
                    return false;
                }
            }
        }
        releaseAt_ = host.windowPoint(at);
        releaseKey_.clear();
        pushMouse(SDL_MOUSEMOTION, releaseAt_);
        pushMouse(SDL_MOUSEBUTTONDOWN, releaseAt_);
        wait_ = Wait::Release;
        // The host's clock counts up from zero, so a deadline of 0 has already passed and the
        // release goes out in the next step.
        until_ = 0;
    } else if (c == "close") {
        if (!host.adShowing()) {
            fail(l, "expected an advertisement on screen, got none");
            return false;
        }
        releaseAt_ = host.windowPoint(AdScreen::kCloseButton.centre());
        releaseKey_.clear();
        pushMouse(SDL_MOUSEBUTTONDOWN, releaseAt_);
        wait_ = Wait::Release;
        until_ = 0;
    } else if (c == "key" || c == "hold") {
        releaseKey_ = w[1];
        pushKey(w[1], true);
        wait_ = Wait::Release;
        // With "hold space 1.5" started at 4.0 seconds, the release goes out in the first step at
        // or after 5.5.
        until_ = c == "hold" ? host.realTime() + std::atof(w[2].c_str()) : 0;
    } else if (c == "screenshot") {
        // The host only queues the name and saves after drawing. Without the one-frame wait, a
        // script ending here would return Done and stop the run before the picture was taken.
        host.screenshot(w[1]);
        wait_ = Wait::Frames;  // saved once the next frame is drawn
        framesLeft_ = 0;
    } else if (c == "measure") {
        // Takes effect from the frame about to run, with no wait: "measure start", "frames 60",
        // "measure stop" records 60 frame times.
        host.measure(w[1] == "start");
    }
    return true;
}
