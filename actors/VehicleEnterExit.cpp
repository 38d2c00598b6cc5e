/*
 * Moves the player between walking and driving by switching a set of shared things together:
 * camera, player state, canvases, minimap and dashboard. Act checks whether seating is allowed and
 * calls GetIn, which does the switching in one go; GetOutofCar starts the way back and leaves the
 * rest to GetOut a second later. Two flags follow this: `opened` falls at the get-out press,
 * `isPlayerIn` when the player is actually put out. `temp` blocks both directions while the lock
 * after getting in runs. The references these steps use are collected in onCreate.
 */
#include "actors/VehicleEnterExit.h"

#include <memory>

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/services/Device.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarDashboard.h"
#include "platform/vehicle/VehicleKitSettings.h"

namespace {
constexpr float kGetOutSpeed = 0.1f;   // the get-out button: slower than this
const Vec3 kGetOutPlace{-1.5f, 0, 0};  // on the car's left
}  // namespace

void VehicleEnterExit::describe(Describe<VehicleEnterExit>& d) {
    d.internal("carController", &VehicleEnterExit::carController, "this car's controller, taken when created")
        .internal("carCamera", &VehicleEnterExit::carCamera, "the object of the level's car camera, found when created")
        .state("player", &VehicleEnterExit::player, "the player being seated or seated")
        .internal("dashboard", &VehicleEnterExit::dashboard, "the scene's dashboard, found when created; may be absent")
        .field("getOutPosition", &VehicleEnterExit::getOutPosition, "where the player is put on getting out; made 1.5 to the car's left when unset")
        .field("Driver", &VehicleEnterExit::Driver, "a driver figure shown while the player is inside")
        .internal("gameManager", &VehicleEnterExit::gameManager, "the game manager, found by tag when created")
        .internal("GetOutCar", &VehicleEnterExit::GetOutCar, "the HUD's get-out button")
        .state("isPlayerIn", &VehicleEnterExit::isPlayerIn, "the player sits in this car")
        .state("opened", &VehicleEnterExit::opened, "this car holds the player, from getting in to the get-out press")
        .field("waitTime", &VehicleEnterExit::waitTime, "seconds after getting in during which getting out is refused")
        .state("temp", &VehicleEnterExit::temp, "the lock period after getting in is running")
        .field("sitInObjectiveName", &VehicleEnterExit::sitInObjectiveName, "the objective reported on getting in")
        .field("GetOutObjectiveName", &VehicleEnterExit::GetOutObjectiveName, "the objective reported on getting out")
        .op("Act", &VehicleEnterExit::Act, "seats the player (the message Act), then refuses getting out for waitTime")
        .op("GetIn", &VehicleEnterExit::GetIn, "seats the player: camera, state, layers, minimap, report, engine")
        .op("GetOutofCar", &VehicleEnterExit::GetOutofCar, "the get-out button: switches back under a fade, the player out a second later")
        .op("GetOut", &VehicleEnterExit::GetOut, "puts the player out at getOutPosition, upright")
        .op("DisableDashboard", &VehicleEnterExit::DisableDashboard, "hides the dashboard at the end of the first frame");
}

void VehicleEnterExit::onCreate() {
    carController = GetComponent<CarController>();
    if (CarCamera* camera = CarCamera::find(gameObject())) carCamera = &camera->gameObject();
    if (SceneObject* game = FindWithTag("GameManager")) {
        gameManager = game->GetComponent<GameManager>();
        if (auto* popups = game->GetComponent<HUD_PopupManager>()) GetOutCar = popups->GetOutOfCar.get();
    }
    // Each car with this component adds its own listener to the one HUD button, so a press reaches
    // all of them; the test of `opened` in GetOutofCar makes the cars that do not hold the player
    // ignore it.
    if (GetOutCar) GetOutCar->AddListener(*this, [this] { GetOutofCar(); });
    if (CarDashboard* d = CarDashboard::find()) dashboard = &d->gameObject();
    if (!getOutPosition) {
        auto place = std::make_unique<SceneObject>("Get Out Position");
        // The plain pointer is taken before the move, because `place` is empty once the car owns
        // the new object.
        SceneObject* made = place.get();
        gameObject().addChild(std::move(place));
        made->setLocalPosition(kGetOutPlace);
        made->setLocalRotation({});
        getOutPosition = made;
    }
}

void VehicleEnterExit::start() {
    if (dashboard) StartSequence(DisableDashboard());
}

TimedSequence VehicleEnterExit::DisableDashboard() {
    co_await EndOfFrame{};
    // A level that starts in a car has seated the player by now: the dashboard stays, also
    // when another car seated them.
    if (!dashboard || isPlayerIn) co_return;
    const CarDashboard* d = dashboard->GetComponent<CarDashboard>();
    // Hides a dashboard that has no vehicle yet or shows this car. One that shows another car is
    // left alone, since that car may be the one the player started in.
    if (!d || !d->vehicle || d->vehicle.get() == carController.get()) dashboard->SetActive(false);
}

void VehicleEnterExit::update() {
    if (opened && Input::GetActionDown(Action::EnterExit)) {
        // The key is the button's shortcut: the press counts only while the button can be
        // pressed, and does all the button does.
        if (GetOutCar)
            GetOutCar->Press();
        else
            GetOutofCar();
    }
    const bool show = opened && carController->speed < kGetOutSpeed;
    // Touches the button while this car shows it and for one more update afterwards, to hide it.
    // For example, when `opened` falls, `show` is false but `showsGetOut_` is still true, so the
    // button goes off once; from then on this car leaves it to the others.
    if (GetOutCar && (show || showsGetOut_)) GetOutCar->gameObject().SetActive(show);
    showsGetOut_ = show;
    // Repeated on every update, so a parked car does not keep control that something else has
    // given it.
    if (!isPlayerIn) carController->canControl = false;
}

// The player is chosen in order: the one passed in, the one remembered from before, the level
// manager's. Seating happens in the first step, before the wait; a second Act while the player is
// held or the lock runs ends without effect.
TimedSequence VehicleEnterExit::Act(Ref<SceneObject> fpsplayer) {
    if (fpsplayer) player = fpsplayer;
    if (!player) player = levelManager().Player;
    if (opened || temp) co_return;
    // GetIn makes the player a child of the car. If the player were the car itself or one of its
    // ancestors, the hierarchy would become a loop, so the walk up from the car refuses that.
    for (const SceneObject* at = &gameObject(); at; at = at->parent())
        if (at == player.get()) {
            LogError("VehicleEnterExit on " + gameObject().path() + ": " + at->path() + " holds the car and cannot get into it");
            co_return;
        }
    GetIn();
    temp = true;
    opened = true;
    co_await Wait(waitTime);
    temp = false;
}

void VehicleEnterExit::GetIn() {
    isPlayerIn = true;
    SceneObject& camera = *carCamera;
    if (CarCamera* follow = camera.GetComponent<CarCamera>()) follow->SetTarget(&gameObject());
    camera.SetActive(true);
    if (CarCamera* follow = camera.GetComponent<CarCamera>()) follow->SetDefaultMode();
    levelManager().SetPlayerState(PlayerState::onRide);
    // The car's first child is off during the ride, and GetOutofCar switches it on again. Both
    // find it by index, so the object at index 0 must be the same at both times.
    if (SceneObject* first = gameObject().child(0)) first->SetActive(false);
    SceneObject& seated = *player;
    // Must be read before the next line, which makes the car the parent; homeOutside needs the
    // earlier one.
    playerHome_ = seated.parent();
    seated.setParent(&gameObject());
    seated.setLocalPosition({});
    seated.setLocalRotation({});
    seated.SetActive(false);
    carController->canControl = true;
    if (Driver) Driver->SetActive(true);
    // Before the level's start button the HUD is off, and the button brings the controls.
    HUD_PopupManager& popups = hud();
    if (popups.HUD->enabled()) popups.VehicleCanvas->setEnabled(true);
    pointMinimapAt(levelManager().VehiclesCamera.get(), true);
    levelManager().TaskCompleted(sitInObjectiveName);
    if (dashboard) {
        dashboard->SetActive(true);
        if (auto* d = dashboard->GetComponent<CarDashboard>()) d->TakeVehicle(&gameObject());
    }
    // The engine may still be running from an earlier ride when the kit keeps engines alive, and
    // is then not started again.
    if (!carController->engineRunning) gameObject().SendMessage("StartEngine");
    Device::SetCursorLocked(false);
}

void VehicleEnterExit::GetOutofCar() {
    // Refuses other cars' presses of the shared button, a press during the lock, and a car at 0.1
    // or faster. A second press during the fade is refused too, as `opened` is already false by
    // then.
    if (!opened || temp || carController->speed >= kGetOutSpeed) return;
    if (SceneObject* first = gameObject().child(0)) first->SetActive(true);
    HUD_PopupManager& popups = hud();
    popups.fader->FadeIn(1);
    levelManager().SetPlayerState(PlayerState::onFoot);
    popups.VehicleCanvas->setEnabled(false);
    pointMinimapAt(levelManager().PlayerCamera.get(), false);
    popups.fader->FadeOut(2);
    Invoke("GetOut", 1);
    temp = false;
    opened = false;
    popups.PlayerControls->setEnabled(true);
    levelManager().TaskCompleted(GetOutObjectiveName);
}

void VehicleEnterExit::GetOut() {
    isPlayerIn = false;
    SceneObject& out = *player;
    // The player leaves the car's hierarchy first and is then given its world pose, and becomes
    // active only after that, so it does not appear inside the car.
    out.setParent(homeOutside());
    out.setPositionAndRotation(getOutPosition->position(), getOutPosition->rotation());
    if (Driver) Driver->SetActive(false);
    // Keeps the heading alone: a car on a slope with angles (10, 90, 5) leaves the player at (0,
    // 90, 0), not leaning.
    out.setRotation(Quat::euler({0, out.eulerAngles().y, 0}));
    carCamera->SetActive(false);
    out.SetActive(true);
    carController->canControl = false;
    if (!VehicleKitSettings::current().keepEnginesAlive) carController->engineRunning = false;
    if (dashboard) dashboard->SetActive(false);
}

// Where the player stood in the scene before getting in; should that be gone or part of this
// car, the root of the car's hierarchy (its level). Never anything the car carries.
SceneObject* VehicleEnterExit::homeOutside() const {
    SceneObject* home = playerHome_.get();
    for (const SceneObject* at = home; at; at = at->parent())
        if (at == &gameObject()) home = nullptr;
    if (home) return home;
    // Starts at the car's parent, so the car itself cannot be the result; a car without a parent
    // gives null.
    SceneObject* root = gameObject().parent();
    while (root && root->parent()) root = root->parent();
    return root;
}

// The minimap follows the first camera on the rig or below it, and either that camera's
// object (riding) or the rig itself (on foot).
void VehicleEnterExit::pointMinimapAt(SceneObject* rig, bool atTheCamera) {
    if (!rig) throw MissingReference("VehicleEnterExit on " + gameObject().path() + ": the level manager has no camera rig for the minimap");
    MinimapKit* map = hud().Minimap->GetComponent<MinimapKit>();
    if (!map) throw MissingReference("VehicleEnterExit: the HUD's Minimap object has no MinimapKit");
    Camera* camera = rig->GetComponentInChildren<Camera>(true);
    map->playerCamera = camera;
    map->playerTransform = atTheCamera ? (camera ? &camera->gameObject() : nullptr) : rig;
}

// Relies on onCreate having found the game manager, and on that manager having its level manager
// set.
LevelManager& VehicleEnterExit::levelManager() { return *gameManager->levelManager; }

HUD_PopupManager& VehicleEnterExit::hud() {
    HUD_PopupManager* popups = gameManager->GetComponent<HUD_PopupManager>();
    if (!popups) throw MissingReference("VehicleEnterExit: the GameManager's object has no HUD_PopupManager");
    return *popups;
}
