#include "frontend/menu.h"

#include "platform/services/AdService.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void menu::describe(Describe<menu>& d) {
    d.field("exitpopup", &menu::exitpopup, "the exit confirmation popup")
        .op("play", &menu::play, "an interstitial, then the level select")
        .op("rateus", &menu::rateus, "opens the game's store page")
        .op("exit", &menu::exit, "an interstitial, then the exit popup")
        .op("exityes", &menu::exityes, "quits the game")
        .op("exitno", &menu::exitno, "hides the exit popup a second later");
}

void menu::start() {
    // Coming home from a failed level leaves play frozen; the menu's own waits need real time.
    Time::setTimeScale(1);
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
}

void menu::play() {
    AdService::showInterstitial(3);
    Scenes::Load("levelselecion");
}

void menu::rateus() { Device::OpenLink(Settings::StorePageLink); }

void menu::exit() {
    AdService::showInterstitial(0);
    exitpopup->SetActive(true);
}

void menu::exityes() { Device::Quit(); }

void menu::exitno() { StartSequence(closeexit()); }

// The popup stays up for a second after "no", so the press is seen.
TimedSequence menu::closeexit() {
    co_await Wait(1);
    exitpopup->SetActive(false);
}
