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
constexpr float kGetOutSpeed = 0.1f;     // the get-out button: slower than this
constexpr float kKeyGetOutSpeed = 0.5f;  // the enter/exit key: slower than this
const Vec3 kGetOutPlace{-1.5f, 0, 0};    // on the car's left
}  // namespace

void VehicleEnterExit::describe(Describe<VehicleEnterExit>& d) {
    d.field("carController", &VehicleEnterExit::carController)
        .field("carCamera", &VehicleEnterExit::carCamera)
        .field("player", &VehicleEnterExit::player)
        .field("dashboard", &VehicleEnterExit::dashboard)
        .field("getOutPosition", &VehicleEnterExit::getOutPosition)
        .field("Driver", &VehicleEnterExit::Driver)
        .field("gameManager", &VehicleEnterExit::gameManager)
        .field("GetOutCar", &VehicleEnterExit::GetOutCar)
        .field("isPlayerIn", &VehicleEnterExit::isPlayerIn)
        .field("opened", &VehicleEnterExit::opened)
        .field("waitTime", &VehicleEnterExit::waitTime)
        .field("temp", &VehicleEnterExit::temp)
        .field("sitInObjectiveName", &VehicleEnterExit::sitInObjectiveName)
        .field("GetOutObjectiveName", &VehicleEnterExit::GetOutObjectiveName)
        .op("Act", &VehicleEnterExit::Act)
        .op("GetIn", &VehicleEnterExit::GetIn)
        .op("GetOutofCar", &VehicleEnterExit::GetOutofCar)
        .op("GetOut", &VehicleEnterExit::GetOut)
        .op("DisableDashboard", &VehicleEnterExit::DisableDashboard);
}

void VehicleEnterExit::onCreate() {
    carController = GetComponent<CarController>();
    if (CarCamera* camera = CarCamera::find(gameObject())) carCamera = &camera->gameObject();
    if (SceneObject* game = FindWithTag("GameManager")) {
        gameManager = game->GetComponent<GameManager>();
        if (auto* popups = game->GetComponent<HUD_PopupManager>()) GetOutCar = popups->GetOutOfCar.get();
    }
    if (GetOutCar) GetOutCar->AddListener(*this, [this] { GetOutofCar(); });
    if (CarDashboard* d = CarDashboard::find()) dashboard = &d->gameObject();
    if (!getOutPosition) {
        auto place = std::make_unique<SceneObject>("Get Out Position");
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
    // A level that starts in this car has seated the player by now: the dashboard stays.
    if (dashboard && !isPlayerIn) dashboard->SetActive(false);
}

void VehicleEnterExit::update() {
    const float speed = carController->speed;
    if (Input::GetKeyDown(VehicleKitSettings::current().enterExitKey) && opened && !temp && speed < kKeyGetOutSpeed) {
        GetOut();
        temp = false;
        opened = false;
    }
    if (GetOutCar) GetOutCar->gameObject().SetActive(speed < kGetOutSpeed && opened);
    if (!isPlayerIn) carController->canControl = false;
}

TimedSequence VehicleEnterExit::Act(Ref<SceneObject> fpsplayer) {
    if (fpsplayer) player = fpsplayer;
    if (!player) player = levelManager().Player;
    if (opened || temp) co_return;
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
    if (SceneObject* first = gameObject().child(0)) first->SetActive(false);
    SceneObject& seated = *player;
    seated.setParent(&gameObject());
    seated.setLocalPosition({});
    seated.setLocalRotation({});
    seated.SetActive(false);
    carController->canControl = true;
    if (Driver) Driver->SetActive(true);
    hud().VehicleCanvas->setEnabled(true);
    pointMinimapAt(levelManager().VehiclesCamera.get(), true);
    levelManager().TaskCompleted(sitInObjectiveName);
    if (dashboard) {
        dashboard->SetActive(true);
        if (auto* d = dashboard->GetComponent<CarDashboard>()) d->TakeVehicle(&gameObject());
    }
    if (!carController->engineRunning) gameObject().SendMessage("StartEngine");
    Device::SetCursorLocked(false);
}

void VehicleEnterExit::GetOutofCar() {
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
    // Out into the world the car stands in.
    out.setParent(gameObject().parent());
    out.setPositionAndRotation(getOutPosition->position(), getOutPosition->rotation());
    if (Driver) Driver->SetActive(false);
    out.setRotation(Quat::euler({0, out.eulerAngles().y, 0}));
    carCamera->SetActive(false);
    out.SetActive(true);
    carController->canControl = false;
    if (!VehicleKitSettings::current().keepEnginesAlive) carController->engineRunning = false;
    if (dashboard) dashboard->SetActive(false);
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

LevelManager& VehicleEnterExit::levelManager() { return *gameManager->levelManager; }

HUD_PopupManager& VehicleEnterExit::hud() {
    HUD_PopupManager* popups = gameManager->GetComponent<HUD_PopupManager>();
    if (!popups) throw MissingReference("VehicleEnterExit: the GameManager's object has no HUD_PopupManager");
    return *popups;
}
