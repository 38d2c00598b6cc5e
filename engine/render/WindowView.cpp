/*
 * Turns SDL events into the player's input between frames, and draws each frame from the back
 * forward: scene, minimaps, UI, captions, advertisement, error screen, panels, debug overlay. An
 * event is offered to the gamepads, ImGui and the panels before it is read as a key, mouse or
 * finger, and a showing error screen or advertisement then takes it ahead of the game.
 * beginFrame() sets the clock and the UI canvas before the run's frame; draw() collects the scene
 * and the widgets from the run and paints them. The finished picture stays in the back buffer
 * until the next draw() swaps it.
 */
#include "engine/render/WindowView.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/GamePaths.h"
#include "engine/render/GoalPointerPaint.h"
#include "engine/text/ShownText.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Bindings.h"
#include "platform/ui/UIFocus.h"
#include "platform/run/Run.h"
#include "platform/view/Camera.h"
#include "platform/view/Environment.h"

namespace {
constexpr float kMapHeight = 40;    // metres above the player
constexpr float kMapHalfSize = 10;  // metres from the map's centre to its top edge
// The smallest target a finger takes, in window points (CSS pixels in a browser): about 9 mm.
constexpr float kFingerReach = 48;
glm::vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// Copied field by field: a field added to SceneLight keeps its default until it is copied here
// too.
SceneLight lightOf(const Lighting& l) {
    SceneLight s;
    s.sunTravel = {l.sunTravel.x, l.sunTravel.y, l.sunTravel.z};
    s.sunColor = rgb(l.sun);
    s.skyAmbient = rgb(l.skyAmbient);
    s.groundAmbient = rgb(l.groundAmbient);
    s.horizon = rgb(l.horizon);
    s.zenith = rgb(l.zenith);
    s.fogColor = rgb(l.fog);
    s.fogDensity = l.fogDensity;
    return s;
}

// The run's own bindings, read between frames (outside the run's scope).
const Bindings& bindingsOf(Run& run) {
    // A run that was given no bindings plays by the defaults.
    const Bindings* given = run.services().get<Bindings>();
    return given ? *given : Bindings::defaults();
}
}  // namespace

std::optional<Key> keyOf(SDL_Keycode k) {
    // Digits and letters map by offset, so Key must keep them contiguous and in order: SDLK_3 is 3
    // past SDLK_0 and becomes Digit0 + 3.
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_ESCAPE:
        // Android's back button arrives as this key and acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F11: return Key::F11;
        case SDLK_TAB: return Key::Tab;
        default: return std::nullopt;
    }
}

// Members are built in the header's order, not this list's: sprites_ has to stay declared before
// painter_, which takes it. The renderer needs a current OpenGL context, so the window must have
// made one already. The window, run, services and art are held by reference and must outlive the
// view.
WindowView::WindowView(GlWindow& window, Run& run, LocalAdService& ads, DeviceService& device, PlayerInput& input, bool live,
                       PlayerSettingsBackend& settings, const ArtCatalogue& art)
    : window_(window),
      run_(run),
      device_(device),
      input_(input),
      settings_(settings),
      live_(live),
      renderer_(art),
      imgui_(window.sdl(), window.glContext()),
      sprites_(art),
      painter_(sprites_),
      ad_(ads, [this] { send(InputEvent::Kind::AdClosed); }),
      languages_(shippedScenesFolder() + "/lang", systemLanguage(), [&run](const std::string& line) { run.log().error(line); }) {
    device_.applyToWindow();
}

void WindowView::send(InputEvent::Kind kind, Vec2 at, Key key) {
    InputEvent e;
    e.kind = kind;
    e.at = at;
    e.key = key;
    send(e);
}

// While a replay feeds the input, events stop here; padEvent makes the same check itself because
// it applies its event directly.
void WindowView::send(InputEvent e) {
    if (live_) input_.apply(e);
}

// Measured in SDL's window size, the units mouse events use, which can differ from the
// framebuffer's size.
Vec2 WindowView::windowPoint(Vec2 layout) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    return LayoutFit::of(static_cast<float>(w), static_cast<float>(h)).toWindow(layout);
}

bool WindowView::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        send(InputEvent::Kind::FocusLost);
        return true;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        send(InputEvent::Kind::FocusGained);
        return true;
    }
    // The pads come first, so an event they take reaches neither ImGui nor the panels.
    if (pads_.handle(e, [this](const InputEvent& in) { padEvent(in); })) return true;
    // ImGui gets the event before the panels do, and its answer is passed to them; it also gates
    // the keys and the mouse below.
    const bool imguiWants = imgui_.handle(e);
    for (WindowPanel* p : panels_)
        if (p->handle(e, imguiWants)) return true;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        if (!imguiWants) keyEvent(e);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) {
        // SDL also plays the first finger as the mouse: the finger's own events act for it.
        const bool fromFinger = (e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID;
        // While the input holds a capture the mouse passes even if ImGui wants it, so a drag begun
        // in the game still gets its release.
        if (!fromFinger && (!imguiWants || input_.anyCaptures())) pointerEvent(e);
    } else if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION) {
        // SDL can also play the mouse as a touch; those events are skipped so one click does not
        // act twice.
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) fingerEvent(e);
    }
    return true;
}

void WindowView::keyEvent(const SDL_Event& e) {
    const bool down = e.type == SDL_KEYDOWN;
    // Only the first press counts: repeats of a held fullscreen key would flip the window back and
    // forth.
    if (e.key.repeat) return;
    std::optional<Key> k = keyOf(e.key.keysym.sym);
    if (!k) return;
    const Bindings& bindings = bindingsOf(run_);
    // The window's own keys: fullscreen never reaches the game, the debug overlay does.
    if (down && bindings.bound(Action::Fullscreen, *k)) {
        PlayerSettings s = settings_.settings();
        s.fullscreen = !s.fullscreen;
        settings_.change(s);  // the loop applies it
        return;
    }
    if (down && bindings.bound(Action::DebugOverlay, *k)) overlay_.toggle();
    if (error_.showing()) {
        // Only Confirm and Back act on the error screen; other keys are swallowed with no effect.
        if (down && live_ && (bindings.bound(Action::Confirm, *k) || bindings.bound(Action::Back, *k))) take(error_.key());
        return;
    }
    // The advertisement covers the game (or has just gone by itself): a key's press closes it and
    // reaches nothing else, but a key held on is held (a pedal held through the ad drives once it
    // is gone); what was held goes up as usual.
    if (ad_.takesInput()) {
        if (down && live_) ad_.dismiss();
        send(down ? InputEvent::Kind::KeyHeld : InputEvent::Kind::KeyUp, {}, *k);
        return;
    }
    send(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, *k);
}

// Taken by value because the kind may be rewritten below. Under an advertisement only presses are
// changed; releases and other pad events pass on as they are.
void WindowView::padEvent(InputEvent e) {
    if (!live_) return;
    const bool down = e.kind == InputEvent::Kind::ButtonDown;
    if (error_.showing()) {
        const Bindings& bindings = bindingsOf(run_);
        if (down && (bindings.bound(Action::Confirm, e.button) || bindings.bound(Action::Back, e.button))) take(error_.key());
        return;
    }
    // As with a key: a press closes the advertisement and goes no further, a button held on is held.
    if (ad_.takesInput() && down) {
        ad_.dismiss();
        e.kind = InputEvent::Kind::ButtonHeld;
    }
    input_.apply(e);
}

void WindowView::pointerEvent(const SDL_Event& e) {
    Vec2 at;
    if (e.type == SDL_MOUSEMOTION)
        at = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
    else
        at = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
    // A motion event has no button field to read, so its type is tested first.
    const bool left = e.type != SDL_MOUSEMOTION && e.button.button == SDL_BUTTON_LEFT;
    if (error_.showing() || ad_.takesInput()) {
        // The advertisement closes on any button's release, the error screen's buttons on the left's.
        const bool released = e.type == SDL_MOUSEBUTTONUP && (left || !error_.showing());
        // The mouse is pointer 0; touches are numbered from 1, so the two never share a number.
        coveredPointer(0, at, released);
        return;
    }
    // Motion passes with no button down as well, while presses and releases of the other buttons
    // are dropped.
    if (e.type != SDL_MOUSEMOTION && !left) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    const Vec2 p = LayoutFit::of(static_cast<float>(w), static_cast<float>(h)).toLayout(at);
    if (e.type == SDL_MOUSEBUTTONDOWN) send(InputEvent::Kind::PointerDown, p);
    else if (e.type == SDL_MOUSEBUTTONUP) send(InputEvent::Kind::PointerUp, p);
    else send(InputEvent::Kind::PointerMove, p);
}

// Any event of a covered pointer, even a move, cancels that pointer in the game, so a press begun
// before the cover appeared does not end as a click. Returns true when the event is used up.
bool WindowView::coveredPointer(uint8_t finger, Vec2 windowAt, bool released) {
    if (!error_.showing() && !ad_.takesInput()) return false;
    InputEvent cancel;
    cancel.kind = InputEvent::Kind::PointerCancel;
    cancel.finger = finger;
    send(cancel);
    // During a replay the cover still swallows the pointer, but its buttons do nothing.
    if (!released || !live_) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    const LayoutFit fit = LayoutFit::of(static_cast<float>(w), static_cast<float>(h));
    // The error screen is asked first because it is painted over the advertisement.
    if (error_.showing()) take(error_.click(fit.toLayout(windowAt), fit.canvas));
    else ad_.dismiss();
    return true;
}

void WindowView::fingerEvent(const SDL_Event& e) {
    // Numbered from 1 while down, the lowest number free: a browser's ids can be any number.
    uint8_t finger = 0;
    // A known finger keeps its number from press to release.
    if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        finger = it->second;
    } else {
        if (e.type != SDL_FINGERDOWN) return;  // went down before the window saw it
        // Takes the lowest number not in use: with 1 and 3 down, the next finger becomes 2. The
        // loop ends as soon as one is found.
        for (uint8_t n = 1; n <= kMaxFingers && !finger; ++n) {
            bool taken = false;
            for (const auto& [id, number] : fingers_) taken = taken || number == n;
            if (!taken) finger = n;
        }
        if (!finger) return;  // more fingers than any control needs
        fingers_[e.tfinger.fingerId] = finger;
    }
    // Freed before the cover is checked, so a release taken by the advertisement also gives its
    // number back; the local copy still names the finger for this event.
    if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    // SDL gives touch positions as fractions of the window: 0.5 across a window 800 wide is 400.
    const Vec2 at{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
    if (coveredPointer(finger, at, e.type == SDL_FINGERUP)) return;
    const LayoutFit fit = LayoutFit::of(static_cast<float>(w), static_cast<float>(h));
    InputEvent f;
    f.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
             : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                      : InputEvent::Kind::PointerMove;
    f.at = fit.toLayout(at);
    f.finger = finger;
    // Divided by the scale so the reach keeps its size on the screen: at scale 2 it is 24 layout
    // units. Only a press carries it.
    if (f.kind == InputEvent::Kind::PointerDown) f.reach = kFingerReach / fit.scale;
    send(f);
}

void WindowView::sceneRefused(const std::string& scene, const std::string& why) { error_.show(scene, why); }

// Going back to the menu travels as an input event and so is dropped during a replay; quitting
// goes straight to the device. Other actions do nothing.
void WindowView::take(ErrorScreen::Action a) {
    if (a == ErrorScreen::Action::BackToMenu) send(InputEvent::Kind::BackToMenu);
    if (a == ErrorScreen::Action::Quit) device_.quit();
}

// Call it before the run's frame: the advertisement's countdown moves here, and the canvas is
// fitted to the window's present size, so a resize counts from the next frame.
void WindowView::beginFrame(float realSeconds, double realNow) {
    overlay_.frameTime(realSeconds);
    now_ = realNow;
    ad_.tick(now_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    // The canvas is set with this run in scope, since events and this call come between its
    // frames.
    Run::Scope scope(run_);
    UIRect::setCanvas(LayoutFit::of(static_cast<float>(w), static_cast<float>(h)).canvas);
}

SceneLight WindowView::lightInEffect() { return lightOf(Lighting::inEffect()); }

// With no active camera the defaults of ViewCamera stand. The clip distances and the perspective
// view are the defaults in either case.
ViewCamera WindowView::activeCamera() const {
    ViewCamera v;
    if (const Camera* c = Camera::view()) {
        const SceneObject& o = c->gameObject();
        v.position = o.position();
        v.rotation = o.rotation();
        v.fieldOfView = c->fieldOfView;
    }
    return v;
}

void WindowView::drawMinimaps() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    // A window with no area would make the divisions below divide by zero.
    if (w <= 0 || h <= 0) return;
    const LayoutFit fit = LayoutFit::of(static_cast<float>(w), static_cast<float>(h));
    // From window points to framebuffer pixels: a window 800 wide with a framebuffer of 1600 gives
    // 2.
    const float sx = static_cast<float>(window_.width()) / static_cast<float>(w);
    const float sy = static_cast<float>(window_.height()) / static_cast<float>(h);
    for (const UiWidget& u : ui_.widgets) {
        if (!u.minimap) continue;
        const SceneObject* player = u.minimap->playerTransform.get();
        if (!player) continue;
        ViewCamera map;
        map.position = player->position() + Vec3{0, kMapHeight, 0};
        // A pitch of 90 looks straight down, and the heading turns the map about the vertical.
        map.rotation = Quat::euler({90, mapHeading(*u.minimap), 0});
        map.orthographicSize = kMapHalfSize;
        map.nearClip = 1;
        // From 40 metres up, a range of 80 reaches 40 metres below the player.
        map.farClip = kMapHeight * 2;
        const Vec2 a = fit.toWindow(u.rect.min), b = fit.toWindow(u.rect.max());
        const int x0 = static_cast<int>(a.x * sx), x1 = static_cast<int>(b.x * sx);
        const int y0 = static_cast<int>(a.y * sy), y1 = static_cast<int>(b.y * sy);
        // The inset is placed from the bottom left, while the UI counts from the top: in a
        // framebuffer 720 high, a rectangle whose lower edge is at 200 starts at 520.
        renderer_.renderInset(map, x0, window_.height() - y1, x1 - x0, y1 - y0);
    }
}

void WindowView::draw() {
    window_.setPortrait(device_.orientation() == ScreenOrientation::Portrait);

    // The poser gets the frame's time first, because collecting the draw list asks it for poses.
    poser_.beginFrame(run_.clock().time(), run_.clock().frame());
    collectDrawList(run_, drawList_, [this](const SceneObject& o, PoseOffset& off) { return poser_.pose(o, off); });
    renderer_.render(drawList_, activeCamera(), lightInEffect(), window_.width(), window_.height(),
                     [this] { showLastFrame(); });
    // Collected before the minimaps, which find their rectangles in these widgets, and they follow
    // render() because an inset draws the last rendered list again.
    collectUi(run_, ui_);
    drawMinimaps();

    const ReadingSettings& reading = settings_.settings().reading;
    // The language table and text size are set before any of the frame's text is painted.
    showTexts(languages_.table(languages_.chosen(reading.language)), reading.textScale());
    imgui_.beginFrame();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // ImGui draws this list behind its own windows, so the debug overlay stays on top. Within it,
    // later calls paint over earlier ones.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    UiLook look;
    look.hovered = input_.pointer().hovered(ui_);
    look.pressed = input_.pressedLook(ui_);
    look.focused = UIFocus::current().focused();
    look.time = run_.clock().unscaledTime();
    look.colourMarks = reading.colourMarks;
    const LayoutFit fit = LayoutFit::of(display.x, display.y);
    painter_.paint(dl, imgui_.font(), ui_, fit, look);
    paintGoalPointers(dl, fit);
    // Only the newest toast is shown. Its age is counted in unscaled time, so it runs on when the
    // game's time is slowed or held.
    if (const auto& toasts = device_.toasts(); !toasts.empty())
        UiPainter::paintToast(dl, imgui_.font(), toasts.back().text, run_.clock().unscaledTime() - toasts.back().shownAt, fit, ui_);
    // The run's audio records the cues it plays (it is the engine's own, so the cast holds).
    if (auto* heard = dynamic_cast<const RecordingAudio*>(run_.services().get<AudioBackend>()))
        captions_.follow(heard->oneShots(), reading.captions, run_.clock().unscaledTime());
    captions_.paint(dl, imgui_.font(), fit, run_.clock().unscaledTime());
    ad_.paint(dl, imgui_.font(), display, sprites_);
    error_.paint(dl, imgui_.font(), display, sprites_);
    for (WindowPanel* p : panels_) p->paint(dl, imgui_.font(), display);
    OverlayFacts facts = DebugOverlay::factsOf(run_);
    facts.drawn = renderer_.stats().instances;
    facts.drawCalls = renderer_.stats().drawCalls;
    overlay_.build(facts);
    imgui_.endFrame();
    // No swap here: showLastFrame() does it during the next draw.
    unshown_ = true;
}

// Runs inside render(), before the new view is drawn, while the back buffer still holds the last
// picture. The flag makes each drawn frame swap once and skips the first call, when there is
// nothing to show.
void WindowView::showLastFrame() {
    if (!unshown_) return;
    window_.swap();
    unshown_ = false;
}
