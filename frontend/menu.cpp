#include "frontend/menu.h"

#include "platform/services/AdService.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void menu::describe(Describe<menu>& d) {
    d.field("exitpopup", &menu::exitpopup)
        .op("play", &menu::play)
        .op("rateus", &menu::rateus)
        .op("exit", &menu::exit)
        .op("exityes", &menu::exityes)
        .op("exitno", &menu::exitno);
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
