#pragma once
// The play scene's on-screen interface: HUD layer, the two control layers, the popup layer and
// its popups, objective dropdown, timer, description and message lines, start and skip buttons,
// and the screen fader. This is the one definition of what each show and hide operation touches.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/kits/SquaredFader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayer.h"

class AudioManager;
class MovementStick;
class TouchJoystick;

class HUD_PopupManager : public Component {
    BUSY_COMPONENT(HUD_PopupManager)
public:
    // The HUD of the running play scene, for checkpoints and mini-game menus.
    static inline RunStatic<Ref<HUD_PopupManager>> InstanceHUD;

    Ref<UILayer> HUD;
    Ref<UILayer> VehicleCanvas;
    // Child 0 carries the touch joystick; child 1 of child 3 carries the movement stick.
    Ref<UILayer> PlayerControls;
    Ref<SceneObject> Minimap;  // carries the minimap kit
    Ref<Text> ScoreText;
    Ref<Text> TimeText;        // its parent is the timer panel
    Ref<Button> PauseButton;
    Ref<Button> SitInCar;
    Ref<Button> GetOutOfCar;
    Ref<Button> ActionButton;
    Ref<UILayer> PopCanvas;
    Ref<SceneObject> PausePopup;
    Ref<SceneObject> LevelUpPopup;
    Ref<SceneObject> LevelFailPopup;
    Ref<SceneObject> RateUsPopup;
    Ref<Button> StartOKButton;
    Ref<Text> LevelDescptionT;
    Template faderTemplate;    // used when the scene holds no fader
    Ref<SquaredFader> fader;   // found or made at start
    Ref<Dropdown> ObjectiveList;
    Ref<Button> CutSceneSkip;
    Ref<SceneObject> PopUpBath;
    Ref<SceneObject> PopUpKitchenForDinner;
    Ref<SceneObject> PopUpKitchenForMilk;
    Ref<SceneObject> PopUpShoping;
    Ref<SceneObject> PopUpQuiz;
    // Optional lines of the end popups: why the level was lost, the time a won time trial had
    // left, and what the fail popup's video skip gives.
    Ref<Text> FailReasonText;
    Ref<Text> TimeLeftText;
    Ref<Text> VideoSkipNote;

    void start() override;

    void onHideHUD();
    void onShowHUD();
    void onhideControl();
    void onshowcontrol();
    // Replaces the dropdown's options with `l` and selects `Val`.
    void setObjectiveList(const std::vector<std::string>& l, int Val);
    // Shows the message line and hides it `time` scaled seconds later; a later message does not
    // cancel an earlier hide.
    void ShowMessage(const std::string& Message, float time);
    // Sets the message text only.
    void ShowMessage(const std::string& Message);
    void HideMessage();
    // What the fail popup gives as the reason; the path that fails the level says it first.
    void setFailReason(const std::string& reason);
    // The same on the running play scene's HUD, if one is published (a mini-game's test scene
    // may have none).
    static void failBecause(const std::string& reason);
    // The won popup's time-left line: shown with the time for a time trial, hidden otherwise.
    void showTimeLeft(bool timed, float secondsLeft);
    void setVideoSkipNote(const std::string& note);
    // The level has ended: the mini-game popups, the pause popup and the objective popup close,
    // so that nothing under the end popup takes input and no popup stays over it.
    void closeLevelPanels();

private:
    bool playerRides();
    MovementStick& movementStick();
    TouchJoystick& touchJoystick();

    Ref<Text> SpecialMessage;
    Ref<AudioManager> AM;
    std::vector<std::string> ml;
};
