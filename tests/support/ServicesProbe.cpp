#include "tests/support/ServicesProbe.h"

#include "platform/services/AdService.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void ServicesProbe::describe(Describe<ServicesProbe>& d) {
    d.field("label", &ServicesProbe::label)
        .field("animator", &ServicesProbe::animator)
        .field("state", &ServicesProbe::state)
        .field("layer", &ServicesProbe::layer)
        .field("fadeSeconds", &ServicesProbe::fadeSeconds)
        .field("parameter", &ServicesProbe::parameter);
    d.op("PlayState", &ServicesProbe::PlayState)
        .op("CrossFadeState", &ServicesProbe::CrossFadeState)
        .op("SetInt", &ServicesProbe::SetInt)
        .op("SetBool", &ServicesProbe::SetBool)
        .op("SetFloat", &ServicesProbe::SetFloat)
        .op("SubscribeCompleted", &ServicesProbe::SubscribeCompleted)
        .op("AskRewarded", &ServicesProbe::AskRewarded)
        .op("ShowRewarded", &ServicesProbe::ShowRewarded)
        .op("ShowInterstitial", &ServicesProbe::ShowInterstitial)
        .op("OpenStorePage", &ServicesProbe::OpenStorePage)
        .op("ShareStorePage", &ServicesProbe::ShareStorePage)
        .op("Quit", &ServicesProbe::Quit);
}

void ServicesProbe::SubscribeCompleted() {
    AdService::subscribeRewardedCompleted([name = label] { Log(name + " saw a completed video"); });
}

void ServicesProbe::AskRewarded(int placement) {
    Log(label + " rewarded " + std::to_string(placement) + (AdService::isRewardedAvailable(placement) ? " available" : " unavailable"));
}

void ServicesProbe::ShowRewarded(int placement) { AdService::showRewarded(placement); }
void ServicesProbe::ShowInterstitial(int placement) { AdService::showInterstitial(placement); }
void ServicesProbe::OpenStorePage() { Device::OpenLink(Settings::StorePageLink); }
void ServicesProbe::ShareStorePage() { Device::Share("Hi Guys Download This Game At", Settings::StorePageLink); }
void ServicesProbe::Quit() { Device::Quit(); }
