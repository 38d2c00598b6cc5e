#pragma once
// What the window shows and how it is played: a frame stage that draws the scene through the
// active camera (step 8), then the UI, the advertisement placeholder and the debug overlay;
// and the SDL events between frames: keys, gamepads, the mouse and each finger on a touch screen
// (buttons, sticks, dropdowns) to the player's input, F1 to the overlay, F11 to fullscreen (kept in the player's settings). A window that shows a replay takes
// no input of its own: the recording gives it. A refused scene file shows the error screen
// over everything until its button is taken. Its texts show in the player's language, with captions for the sound cues when the player asks for them. A shown minimap kit with a
// player transform gets a live view from above the player in its rectangle.
// A drawn frame is shown during the next one, once that frame's sun map is handed over: the
// software rasteriser finishes the last frame and fills the map while this thread runs the
// frame's logic and sets up its shadow casters, instead of one after the other.
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CharacterPose.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/DeviceService.h"
#include "engine/text/Languages.h"
#include "engine/ui/AdScreen.h"
#include "engine/ui/Captions.h"
#include "engine/ui/DebugOverlay.h"
#include "engine/ui/ErrorScreen.h"
#include "engine/ui/Gamepads.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/PlayerInput.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/WindowPanel.h"
#include "platform/services/PlayerSettings.h"

class WindowView : public FrameStage {
public:
    // `live`: the player's events go to `input` (false while a replay feeds it). What it draws
    // of the game's own (sprites, textures) comes from `art`.
    WindowView(GlWindow& window, Run& run, LocalAdService& ads, DeviceService& device, PlayerInput& input, bool live,
               PlayerSettingsBackend& settings, const ArtCatalogue& art);

    // One SDL event, between frames. Returns false for the window's close request.
    bool handle(const SDL_Event& e);
    // The real length of the frame about to run and the real clock, seconds; a rewarded
    // video whose countdown is over closes here, between frames like every input.
    void beginFrame(float realSeconds, double realNow);

    // An advertisement covers the game: the run's time holds, as a phone pauses the game.
    bool adCovering() const { return ad_.covering(); }

    // FrameStage
    void draw() override;  // the last frame is shown in it
    void sceneRefused(const std::string& scene, const std::string& why) override;

    const SceneRenderer::Stats& stats() const { return renderer_.stats(); }
    // What the last draw drew of the scene, through which camera and in which light.
    const DrawList& drawList() const { return drawList_; }
    ViewCamera activeCamera() const;
    static SceneLight lightInEffect();
    void setHandOver(const HandOver& h) { renderer_.setHandOver(h); }
    const HandOver& handOver() const { return renderer_.handOver(); }
    DebugOverlay& overlay() { return overlay_; }
    // A developer's panel over the game (not owned; it outlives the view's frames).
    void addPanel(WindowPanel* panel) { panels_.push_back(panel); }
    // Window pixels of a reference-layout point (scripted clicks aim with it).
    Vec2 windowPoint(Vec2 layout) const;

private:
    void send(InputEvent::Kind kind, Vec2 at = {}, Key key = Key::Escape);  // to the player's input, when live
    void send(InputEvent e);
    void pointerEvent(const SDL_Event& e);
    void fingerEvent(const SDL_Event& e);
    // Whether a pointer's event goes to the error screen or the advertisement instead (its
    // press or drag then ends); `released`: the pointer went up, which takes their buttons.
    bool coveredPointer(uint8_t finger, Vec2 windowAt, bool released);
    void take(ErrorScreen::Action a);
    void keyEvent(const SDL_Event& e);
    void padEvent(InputEvent e);
    void drawMinimaps();  // each shown minimap's view from above its player, in its rectangle
    void showLastFrame();

    GlWindow& window_;
    Run& run_;
    DeviceService& device_;
    PlayerInput& input_;
    PlayerSettingsBackend& settings_;
    bool live_;
    SceneRenderer renderer_;
    ImGuiLayer imgui_;
    Sprites sprites_;
    UiPainter painter_;
    AdScreen ad_;
    ErrorScreen error_;
    DebugOverlay overlay_;
    Gamepads pads_;
    Languages languages_;
    Captions captions_;
    CharacterPose poser_;
    DrawList drawList_;
    UiFrame ui_;
    std::map<SDL_FingerID, uint8_t> fingers_;  // SDL's ids of the fingers down, and their numbers
    double now_ = 0;
    bool unshown_ = false;  // a frame is drawn and waits to be shown
    std::vector<WindowPanel*> panels_;
};

// The game's key for an SDL key, if it has one.
std::optional<Key> keyOf(SDL_Keycode k);
