// The one list of every component type a scene can name, platform kits and game alike.
#include "app/ComponentTypes.h"

#include "frontend/LoadingBarScript.h"
#include "frontend/SettingManager.h"
#include "frontend/levelmanager.h"
#include "frontend/lvl.h"
#include "frontend/menu.h"
#include "frontend/share.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/LegacyAnimation.h"
#include "platform/MinimapKit.h"
#include "platform/MovementStick.h"
#include "platform/SplashScreen.h"
#include "platform/SquaredFader.h"
#include "platform/Text.h"
#include "platform/TouchJoystick.h"
#include "platform/UILayer.h"
#include "platform/UIRect.h"

const ComponentRegistry& gameComponentTypes() {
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
        &typeInfoOf<levelmanager>(),
        &typeInfoOf<lvl>(),
        &typeInfoOf<menu>(),
        &typeInfoOf<LoadingBarScript>(),
        &typeInfoOf<share>(),
        &typeInfoOf<SettingManager>(),
    };
    return types;
}
