/*
 * Sets up the ad service first and then moves straight on to nextScene.
 */
#include "platform/SplashScreen.h"

#include "platform/AdService.h"
#include "platform/Scenes.h"

void SplashScreen::describe(Describe<SplashScreen>& d) { d.field("nextScene", &SplashScreen::nextScene); }

void SplashScreen::start() {
    AdService::initialise(true, true, true);
    Scenes::Load(nextScene);
}
