// The one list of every component type a scene can name, platform kits and game alike.
#include "app/session/ComponentTypes.h"

#include "actors/ArrowPointer.h"
#include "actors/Bullet.h"
#include "actors/CameraFollow.h"
#include "actors/CursorLockHide.h"
#include "actors/EventCamera.h"
#include "actors/LookAtCamera.h"
#include "actors/Lookat.h"
#include "actors/Movement.h"
#include "actors/NM_MoveToDes.h"
#include "actors/NM_Patrol.h"
#include "actors/PlayerController.h"
#include "actors/PlayerEnterExit.h"
#include "actors/RoadRescue.h"
#include "actors/VehicleEnterExit.h"
#include "actors/Walk.h"
#include "actors/startNavmesh.h"
#include "checkpoints/CheckPointSystem.h"
#include "checkpoints/GarageDoorController.h"
#include "checkpoints/MainDoor.h"
#include "checkpoints/ObjectiveComplete.h"
#include "checkpoints/RaceDestination.h"
#include "checkpoints/SimpleCheckpoint.h"
#include "checkpoints/Transponder.h"
#include "checkpoints/changeenv.h"
#include "frontend/LoadingBarScript.h"
#include "frontend/SettingManager.h"
#include "frontend/levelmanager.h"
#include "frontend/lvl.h"
#include "frontend/menu.h"
#include "frontend/share.h"
#include "level/AudioManager.h"
#include "level/ClosingScreen.h"
#include "level/ControlObjectives.h"
#include "level/ControlsShift.h"
#include "level/CutSceneManager.h"
#include "level/DialogueManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/LevelStartCutscene.h"
#include "level/ObjectiveManager.h"
#include "minigames/Forfunctioncalling.h"
#include "minigames/Hide.h"
#include "minigames/Level1.h"
#include "minigames/Lvl3scr.h"
#include "minigames/Lvl4scr.h"
#include "minigames/Lvl6scr.h"
#include "minigames/Lvl7scr.h"
#include "minigames/MultipleChoiceQuiz.h"
#include "minigames/OnclickBoutton.h"
#include "minigames/PopMenuForKitchien.h"
#include "minigames/PopMenuForShopping.h"
#include "minigames/PopMenuFroKitcheinMilk.h"
#include "minigames/Quiz.h"
#include "minigames/TwoArrays.h"
#include "minigames/carstop.h"
#include "minigames/changehouse.h"
#include "minigames/lvl1scr.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/MovementStick.h"
#include "platform/kits/PauseOnReturn.h"
#include "platform/kits/QuizKit.h"
#include "platform/kits/ControlsPage.h"
#include "platform/kits/ReadingPanel.h"
#include "platform/kits/RelaxedModeNote.h"
#include "platform/kits/SettingsPanel.h"
#include "platform/kits/SplashScreen.h"
#include "platform/kits/SquaredFader.h"
#include "platform/kits/TouchJoystick.h"
#include "platform/nav/AutoplayRoute.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/ActionPrompt.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColourMark.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/CarDashboard.h"
#include "platform/vehicle/CarPedal.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "platform/view/Camera.h"
#include "platform/view/Environment.h"
#include "platform/view/GoalPointer.h"
#include "platform/view/MinimapKit.h"
#include "platform/view/ParticleEffect.h"
#include "platform/view/ThirdPersonCamera.h"

// A component needs two things here before a scene can use it: its header among the includes and
// its own `&typeInfoOf<...>()` entry below. An entry whose type is not declared stops the build,
// but a header without an entry compiles, and the type is then missing from the registry with no
// word from the compiler. Case matters in these names: LevelManager from level/ and levelmanager
// from frontend/ are two separate types, and both need their entry.
const ComponentRegistry& gameComponentTypes() {
    // Built on the first call and kept until the program ends; later calls skip the list and get
    // the same object. C++ runs this initialisation once even when several threads arrive
    // together, and an exception thrown out of it leaves the registry unbuilt, so the next call
    // tries again. Being inside a function, it does not depend on the order in which other source
    // files set up their globals.
    static const ComponentRegistry types{
        // platform/: animation, sound, the kits, navigation, physics, UI widgets and the view.
        &typeInfoOf<Animator>(),
        &typeInfoOf<LegacyAnimation>(),
        &typeInfoOf<AudioSource>(),
        &typeInfoOf<MinimapKit>(),
        &typeInfoOf<MovementStick>(),
        &typeInfoOf<QuizKit>(),
        &typeInfoOf<SplashScreen>(),
        &typeInfoOf<SquaredFader>(),
        &typeInfoOf<TouchJoystick>(),
        &typeInfoOf<AutoplayRoute>(),
        &typeInfoOf<PauseOnReturn>(),
        &typeInfoOf<ControlsPage>(),
        &typeInfoOf<SettingsPanel>(),
        &typeInfoOf<ReadingPanel>(),
        &typeInfoOf<RelaxedModeNote>(),
        &typeInfoOf<ColourMark>(),
        &typeInfoOf<NavMeshAgent>(),
        &typeInfoOf<NavMeshObstacle>(),
        &typeInfoOf<NavMeshArea>(),
        &typeInfoOf<CarCamera>(),
        &typeInfoOf<CarControls>(),
        &typeInfoOf<CarController>(),
        &typeInfoOf<CarDashboard>(),
        &typeInfoOf<CarPedal>(),
        &typeInfoOf<VehicleKitSettings>(),
        &typeInfoOf<BoxCollider>(),
        &typeInfoOf<CapsuleCollider>(),
        &typeInfoOf<CharacterMover>(),
        &typeInfoOf<Rigidbody>(),
        &typeInfoOf<SphereCollider>(),
        &typeInfoOf<ActionPrompt>(),
        &typeInfoOf<Button>(),
        &typeInfoOf<Dropdown>(),
        &typeInfoOf<Image>(),
        &typeInfoOf<Text>(),
        &typeInfoOf<UILayer>(),
        &typeInfoOf<UIRect>(),
        &typeInfoOf<Camera>(),
        &typeInfoOf<ThirdPersonCamera>(),
        &typeInfoOf<Environment>(),
        &typeInfoOf<GoalPointer>(),
        &typeInfoOf<ParticleEffect>(),
        // level/: the level flow and its opening cutscene, the HUD and its popups.
        &typeInfoOf<AudioManager>(),
        &typeInfoOf<ClosingScreen>(),
        &typeInfoOf<ControlObjectives>(),
        &typeInfoOf<ControlsShift>(),
        &typeInfoOf<CutSceneManager>(),
        &typeInfoOf<DialogueManager>(),
        &typeInfoOf<LevelStartCutscene>(),
        &typeInfoOf<GameManager>(),
        &typeInfoOf<HUD_PopupManager>(),
        &typeInfoOf<LevelManager>(),
        &typeInfoOf<ObjectiveManager>(),
        // checkpoints/: checkpoints, zone triggers and doors.
        &typeInfoOf<CheckPointSystem>(),
        &typeInfoOf<GarageDoorController>(),
        &typeInfoOf<MainDoor>(),
        &typeInfoOf<ObjectiveComplete>(),
        &typeInfoOf<RaceDestination>(),
        &typeInfoOf<SimpleCheckpoint>(),
        &typeInfoOf<Transponder>(),
        &typeInfoOf<changeenv>(),
        // actors/: cameras, walking characters, player and camera helpers, getting in
        // and out of the car.
        &typeInfoOf<EventCamera>(),
        &typeInfoOf<NM_MoveToDes>(),
        &typeInfoOf<NM_Patrol>(),
        &typeInfoOf<startNavmesh>(),
        &typeInfoOf<Walk>(),
        &typeInfoOf<ArrowPointer>(),
        &typeInfoOf<Bullet>(),
        &typeInfoOf<CameraFollow>(),
        &typeInfoOf<CursorLockHide>(),
        &typeInfoOf<LookAtCamera>(),
        &typeInfoOf<Lookat>(),
        &typeInfoOf<Movement>(),
        &typeInfoOf<PlayerController>(),
        &typeInfoOf<PlayerEnterExit>(),
        &typeInfoOf<RoadRescue>(),
        &typeInfoOf<VehicleEnterExit>(),
        // frontend/: menu, level select, loading and sharing.
        &typeInfoOf<LoadingBarScript>(),
        &typeInfoOf<SettingManager>(),
        &typeInfoOf<levelmanager>(),
        &typeInfoOf<lvl>(),
        &typeInfoOf<menu>(),
        &typeInfoOf<share>(),
        // minigames/: the quiz, the kitchen, shop and bath menus, the dance game, the per-level
        // scripts and the quiz kit's report.
        &typeInfoOf<Forfunctioncalling>(),
        &typeInfoOf<Hide>(),
        &typeInfoOf<Level1>(),
        &typeInfoOf<Lvl3scr>(),
        &typeInfoOf<Lvl4scr>(),
        &typeInfoOf<Lvl6scr>(),
        &typeInfoOf<Lvl7scr>(),
        &typeInfoOf<MultipleChoiceQuiz>(),
        &typeInfoOf<OnclickBoutton>(),
        &typeInfoOf<PopMenuForKitchien>(),
        &typeInfoOf<PopMenuForShopping>(),
        &typeInfoOf<PopMenuFroKitcheinMilk>(),
        &typeInfoOf<Quiz>(),
        &typeInfoOf<TwoArrays>(),
        &typeInfoOf<carstop>(),
        &typeInfoOf<changehouse>(),
        &typeInfoOf<lvl1scr>(),
    };
    // The reference stays valid after the return because the registry is static. Callers share
    // this one object and get it const, so a run that needs further types builds a registry of its
    // own through componentTypesWith.
    return types;
}

// Game's constructor fills types_ from this and hands that to its Engine, so the merge is done
// before the engine exists. With a null `extra`, the default in GameOptions, the result holds the
// game's types alone. With a registry of one test type it holds those and that one; were the test
// type also named Button, the exception would leave through Game's constructor and there would be
// no Game.
ComponentRegistry componentTypesWith(const ComponentRegistry* extra) {
    // A new registry for each call leaves the shared static one unchanged, so two Games in one
    // process can have different extra types without seeing each other's.
    ComponentRegistry all;
    // The game's types go into a still empty registry, so a clash between one of them and an extra
    // type can come up only in the second addAll.
    all.addAll(gameComponentTypes());
    // Null has to be ruled out before the dereference, and it is the usual value for a run without
    // test components.
    if (extra) all.addAll(*extra);
    // Returned by value, since `all` ends with this call and a reference to it would dangle. The
    // caller must keep the result while anything refers to it: Game declares types_ before
    // engine_, so the engine is destroyed first.
    return all;
}
