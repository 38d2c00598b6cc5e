// The one list of every component type a scene can name, platform kits and game alike.
#include "app/ComponentTypes.h"

#include "actors/CutSceneManager.h"
#include "actors/DialogueManager.h"
#include "actors/EventCamera.h"
#include "actors/LevelStartCutscene.h"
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
#include "level/ControlObjectives.h"
#include "level/ControlsShift.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/MinimapKit.h"
#include "platform/kits/MovementStick.h"
#include "platform/kits/SplashScreen.h"
#include "platform/kits/SquaredFader.h"
#include "platform/kits/TouchJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"
#include "platform/view/Camera.h"
#include "platform/view/ParticleEffect.h"

// Built on the first call and then shared: a static local is initialised once, even when threads
// race to it, and does not depend on the order in which other files' globals are set up. The
// registry is const, so a caller with more types does not add them here; the test runner passes
// its own registry to busydayMain as `extraTypes`, and componentTypesWith refuses a name that
// turns up twice.
const ComponentRegistry& gameComponentTypes() {
    // A new component needs its header included above and an entry here. Each entry is the address
    // of the type's TypeInfo, not a copy, so what typeInfoOf returns has to live as long as this
    // list. Case matters: LevelManager (level/) and levelmanager (frontend/) are two types, and
    // both belong here. The order of the entries does not show in the components document, because
    // componentsDoc sorts by folder and name.
    static const ComponentRegistry types{
        &typeInfoOf<Animator>(),
        &typeInfoOf<AudioSource>(),
        &typeInfoOf<LegacyAnimation>(),
        &typeInfoOf<SplashScreen>(),
        &typeInfoOf<UILayer>(),
        &typeInfoOf<UIRect>(),
        &typeInfoOf<Text>(),
        &typeInfoOf<Image>(),
        &typeInfoOf<Button>(),
        &typeInfoOf<Dropdown>(),
        &typeInfoOf<SquaredFader>(),
        &typeInfoOf<TouchJoystick>(),
        &typeInfoOf<MovementStick>(),
        &typeInfoOf<Camera>(),
        &typeInfoOf<MinimapKit>(),
        &typeInfoOf<BoxCollider>(),
        &typeInfoOf<SphereCollider>(),
        &typeInfoOf<CapsuleCollider>(),
        &typeInfoOf<CharacterMover>(),
        &typeInfoOf<Rigidbody>(),
        &typeInfoOf<ParticleEffect>(),
        &typeInfoOf<levelmanager>(),
        &typeInfoOf<lvl>(),
        &typeInfoOf<menu>(),
        &typeInfoOf<LoadingBarScript>(),
        &typeInfoOf<share>(),
        &typeInfoOf<SettingManager>(),
        &typeInfoOf<ObjectiveManager>(),
        &typeInfoOf<AudioManager>(),
        &typeInfoOf<LevelManager>(),
        &typeInfoOf<GameManager>(),
        &typeInfoOf<HUD_PopupManager>(),
        &typeInfoOf<ControlsShift>(),
        &typeInfoOf<ControlObjectives>(),
        &typeInfoOf<LevelStartCutscene>(),
        &typeInfoOf<EventCamera>(),
        &typeInfoOf<CutSceneManager>(),
        &typeInfoOf<DialogueManager>(),
        &typeInfoOf<CheckPointSystem>(),
        &typeInfoOf<SimpleCheckpoint>(),
        &typeInfoOf<ObjectiveComplete>(),
        &typeInfoOf<Transponder>(),
        &typeInfoOf<RaceDestination>(),
        &typeInfoOf<changeenv>(),
        &typeInfoOf<GarageDoorController>(),
        &typeInfoOf<MainDoor>(),
    };
    // The reference stays good until static objects are destroyed at exit, so callers may keep it
    // but must not delete it or use it from the destructor of a global that outlives it.
    return types;
}
