/*
 * Looks ahead of the player on each update and turns what it finds into a ride. The look decides
 * whether the HUD's sit-in button shows, and its hit stays in `hit2` for the button's handler. A
 * press runs Sitin, then the sequence SitCar, then sendAct, which hands over to the car by the
 * message "Act"; startSitIn goes straight to sendAct, without fade or delay. The game manager
 * leads to the HUD, so start() looks it up before it asks for the button, and Sitin and startSitIn
 * look again if it is still unset.
 */
#include "actors/PlayerEnterExit.h"

#include "actors/VehicleEnterExit.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKitSettings.h"

void PlayerEnterExit::describe(Describe<PlayerEnterExit>& d) {
    d.field("playerType", &PlayerEnterExit::playerType, "first or third person: the height of the look ahead")
        .field("rootOfPlayer", &PlayerEnterExit::rootOfPlayer, "the object a car takes in; the root of this hierarchy when unset")
        .field("maxRayDistance", &PlayerEnterExit::maxRayDistance, "how far ahead a car is offered, in metres")
        .field("rayHeight", &PlayerEnterExit::rayHeight, "third person: the look ahead's height above the player")
        .field("TPSCamera", &PlayerEnterExit::TPSCamera, "the player's third-person camera, shown while this is enabled")
        .field("gameManager", &PlayerEnterExit::gameManager, "the game manager; found by tag when unset")
        .internal("SitInCar", &PlayerEnterExit::SitInCar, "the HUD's sit-in button")
        .op("Sitin", &PlayerEnterExit::Sitin, "the sit-in button: gets into the car ahead")
        .op("SitCar", &PlayerEnterExit::SitCar, "fades, switches the on-foot controls off and a second later gets into the car")
        .op("startSitIn", &PlayerEnterExit::startSitIn, "seats the player in that car at once");
}

void PlayerEnterExit::onEnable() {
    if (TPSCamera) TPSCamera->SetActive(true);
}

void PlayerEnterExit::onDisable() {
    if (TPSCamera) TPSCamera->SetActive(false);
}

void PlayerEnterExit::start() {
    if (!gameManager) findGameManager();
    if (!rootOfPlayer) {
        SceneObject* root = &gameObject();
        while (root->parent()) root = root->parent();
        rootOfPlayer = root;
    }
    // The player starts on foot.
    if (CarCamera* camera = CarCamera::find(gameObject())) camera->gameObject().SetActive(false);
    HUD_PopupManager* popups = gameManager->GetComponent<HUD_PopupManager>();
    SitInCar = popups ? popups->SitInCar.get() : nullptr;
    if (SitInCar)
        SitInCar->AddListener(*this, [this] { Sitin(); });
    else
        Log("no button");
}

void PlayerEnterExit::update() {
    const SceneObject& self = gameObject();
    // In first person the ray leaves from the object's own position; in third person, with
    // `rayHeight` 1 and the player at height 2, it leaves from height 3.
    const Vec3 from = self.position() + Vec3{0, playerType == PlayerType::TPS ? rayHeight : 0, 0};
    RaycastHit hit;
    Physics::Raycast(from, self.forward(), maxRayDistance, hit);
    // Stored on a miss too, so that a press acts on the latest look and not on a car the player
    // has since turned away from.
    hit2 = hit;
    const VehicleEnterExit* car = hit.collider ? hit.collider->gameObject().GetComponentInParent<VehicleEnterExit>() : nullptr;
    if (car) {
        if (SitInCar && !SitInCar->gameObject().activeSelf() && !car->isPlayerIn) SitInCar->gameObject().SetActive(true);
        if (Input::GetActionDown(Action::EnterExit)) {
            // The key is the sit-in button's shortcut: the press counts only while the button
            // can be pressed, and gets in as the button does. Without the button, at once.
            if (SitInCar)
                SitInCar->Press();
            else
                sendAct(hit.collider->gameObject());
        }
    } else if (SitInCar && SitInCar->gameObject().activeSelf()) {
        SitInCar->gameObject().SetActive(false);
    }
}

void PlayerEnterExit::Sitin() {
    if (!gameManager) findGameManager();
    Collider* facing = hit2.collider.get();
    StartSequence(SitCar(facing ? &facing->gameObject() : nullptr));
    Log(gameManager->gameObject().name());
}

// The car is fixed when the sequence starts: turning to another car during the one-second wait
// does not change which one is entered. The HUD is fetched first, so a missing HUD_PopupManager
// throws before any control is switched off.
TimedSequence PlayerEnterExit::SitCar(Ref<SceneObject> car) {
    HUD_PopupManager& popups = hud();
    popups.fader->FadeIn(1);
    popups.fader->FadeOut(2);
    popups.PlayerControls->setEnabled(false);
    co_await Wait(1);
    if (car) sendAct(*car);
    // Getting in has switched this player off by now; the rest of this step still runs.
    if (SitInCar) SitInCar->gameObject().SetActive(false);
}

void PlayerEnterExit::startSitIn(Ref<SceneObject> Mycar) {
    if (!gameManager) findGameManager();
    sendAct(*Mycar);
}

void PlayerEnterExit::sendAct(const SceneObject& part) {
    // The ray may have hit any collider of the car, such as one on a child part, so the controller
    // is searched for from that part upwards.
    CarController* controller = part.GetComponentInParent<CarController>();
    if (!controller) return;
    // The player travels as the path of its root object. With no root set the argument is empty,
    // and VehicleEnterExit::Act has its own fallbacks for a null player.
    const Data who = rootOfPlayer ? Data::ofString(rootOfPlayer->path()) : Data{};
    controller->gameObject().SendMessage("Act", &who);
}

void PlayerEnterExit::findGameManager() {
    SceneObject* game = FindWithTag("GameManager");
    gameManager = game ? game->GetComponent<GameManager>() : nullptr;
}

HUD_PopupManager& PlayerEnterExit::hud() {
    HUD_PopupManager* popups = gameManager->GetComponent<HUD_PopupManager>();
    if (!popups) throw MissingReference("PlayerEnterExit: the GameManager's object has no HUD_PopupManager");
    return *popups;
}
