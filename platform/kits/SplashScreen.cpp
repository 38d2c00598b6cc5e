/*
 * Initialises the ad service and then asks for the next scene, in that order, when the component
 * first runs.
 */
#include "platform/kits/SplashScreen.h"

#include "platform/core/Scenes.h"
#include "platform/services/AdService.h"

void SplashScreen::describe(Describe<SplashScreen>& d) {
    d.field("nextScene", &SplashScreen::nextScene, "the scene it opens once the ad service is initialised");
}

void SplashScreen::start() {
    AdService::initialise(true, true, true);
    Scenes::Load(nextScene);
}
