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
glm::vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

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
    const Bindings* given = run.services().get<Bindings>();
    return given ? *given : Bindings::defaults();
}
}  // namespace

std::optional<Key> keyOf(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_ESCAPE:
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
    if (!live_) return;
    InputEvent e;
    e.kind = kind;
    e.at = at;
    e.key = key;
    input_.apply(e);
}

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
    if (pads_.handle(e, [this](const InputEvent& in) { padEvent(in); })) return true;
    const bool imguiWants = imgui_.handle(e);
    for (WindowPanel* p : panels_)
        if (p->handle(e, imguiWants)) return true;
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        if (!imguiWants) keyEvent(e);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) {
        if (!imguiWants || input_.pointer().captures()) pointerEvent(e);
    }
    return true;
}

void WindowView::keyEvent(const SDL_Event& e) {
    const bool down = e.type == SDL_KEYDOWN;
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
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    if (error_.showing()) {
        send(InputEvent::Kind::PointerCancel);
        const LayoutFit fit = LayoutFit::of(static_cast<float>(w), static_cast<float>(h));
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && live_) take(error_.click(fit.toLayout(at), fit.canvas));
        return;
    }
    if (ad_.takesInput()) {
        send(InputEvent::Kind::PointerCancel);
        if (e.type == SDL_MOUSEBUTTONUP && live_) ad_.dismiss();
        return;
    }
    if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 p = LayoutFit::of(static_cast<float>(w), static_cast<float>(h)).toLayout(at);
    if (e.type == SDL_MOUSEBUTTONDOWN) send(InputEvent::Kind::PointerDown, p);
    else if (e.type == SDL_MOUSEBUTTONUP) send(InputEvent::Kind::PointerUp, p);
    else send(InputEvent::Kind::PointerMove, p);
}

void WindowView::sceneRefused(const std::string& scene, const std::string& why) { error_.show(scene, why); }

void WindowView::take(ErrorScreen::Action a) {
    if (a == ErrorScreen::Action::BackToMenu) send(InputEvent::Kind::BackToMenu);
    if (a == ErrorScreen::Action::Quit) device_.quit();
}

void WindowView::beginFrame(float realSeconds, double realNow) {
    overlay_.frameTime(realSeconds);
    now_ = realNow;
    ad_.tick(now_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.sdl(), &w, &h);
    Run::Scope scope(run_);
    UIRect::setCanvas(LayoutFit::of(static_cast<float>(w), static_cast<float>(h)).canvas);
}

SceneLight WindowView::lightInEffect() { return lightOf(Lighting::inEffect()); }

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
    if (w <= 0 || h <= 0) return;
    const LayoutFit fit = LayoutFit::of(static_cast<float>(w), static_cast<float>(h));
    const float sx = static_cast<float>(window_.width()) / static_cast<float>(w);
    const float sy = static_cast<float>(window_.height()) / static_cast<float>(h);
    for (const UiWidget& u : ui_.widgets) {
        if (!u.minimap) continue;
        const SceneObject* player = u.minimap->playerTransform.get();
        if (!player) continue;
        ViewCamera map;
        map.position = player->position() + Vec3{0, kMapHeight, 0};
        map.rotation = Quat::euler({90, mapHeading(*u.minimap), 0});
        map.orthographicSize = kMapHalfSize;
        map.nearClip = 1;
        map.farClip = kMapHeight * 2;
        const Vec2 a = fit.toWindow(u.rect.min), b = fit.toWindow(u.rect.max());
        const int x0 = static_cast<int>(a.x * sx), x1 = static_cast<int>(b.x * sx);
        const int y0 = static_cast<int>(a.y * sy), y1 = static_cast<int>(b.y * sy);
        renderer_.renderInset(map, x0, window_.height() - y1, x1 - x0, y1 - y0);
    }
}

void WindowView::draw() {
    window_.setPortrait(device_.orientation() == ScreenOrientation::Portrait);

    poser_.beginFrame(run_.clock().time(), run_.clock().frame());
    collectDrawList(run_, drawList_, [this](const SceneObject& o, PoseOffset& off) { return poser_.pose(o, off); });
    renderer_.render(drawList_, activeCamera(), lightInEffect(), window_.width(), window_.height(),
                     [this] { showLastFrame(); });
    collectUi(run_, ui_);
    drawMinimaps();

    const ReadingSettings& reading = settings_.settings().reading;
    showTexts(languages_.table(languages_.chosen(reading.language)), reading.textScale());
    imgui_.beginFrame();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    UiLook look;
    look.hovered = input_.pointer().hovered(ui_);
    look.pressed = input_.pointer().pressedLook(ui_);
    look.focused = UIFocus::current().focused();
    look.time = run_.clock().unscaledTime();
    look.colourMarks = reading.colourMarks;
    const LayoutFit fit = LayoutFit::of(display.x, display.y);
    painter_.paint(dl, imgui_.font(), ui_, fit, look);
    paintGoalPointers(dl, fit);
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
    unshown_ = true;
}

void WindowView::showLastFrame() {
    if (!unshown_) return;
    window_.swap();
    unshown_ = false;
}
