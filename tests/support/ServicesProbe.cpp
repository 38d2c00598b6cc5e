/*
 * Registers the probe's fields and operations under text names and defines the operations that
 * reach the ad service and the device. Scene data fills the fields and calls find the operations
 * through those names, so renaming one here breaks scenes and playtests while the C++ still
 * compiles. What the probe learns comes out as log lines that start with label; the show, link,
 * share and quit operations only pass the request on and log nothing here.
 */
#include "tests/support/ServicesProbe.h"

#include "platform/services/AdService.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void ServicesProbe::describe(Describe<ServicesProbe>& d) {
    d.field("label", &ServicesProbe::label, "starts each of its log lines")
        .field("animator", &ServicesProbe::animator, "the controller it drives")
        .field("state", &ServicesProbe::state, "the state PlayState and CrossFadeState go to")
        .field("layer", &ServicesProbe::layer, "the layer of that state")
        .field("fadeSeconds", &ServicesProbe::fadeSeconds, "length of CrossFadeState")
        .field("parameter", &ServicesProbe::parameter, "the parameter the setters write");
    d.op("PlayState", &ServicesProbe::PlayState, "plays state on layer")
        .op("CrossFadeState", &ServicesProbe::CrossFadeState, "cross-fades to state over fadeSeconds")
        .op("SetInt", &ServicesProbe::SetInt, "sets the integer parameter")
        .op("SetBool", &ServicesProbe::SetBool, "sets the bool parameter")
        .op("SetFloat", &ServicesProbe::SetFloat, "sets the float parameter")
        .op("SubscribeCompleted", &ServicesProbe::SubscribeCompleted, "logs every completed rewarded video from now on")
        .op("AskRewarded", &ServicesProbe::AskRewarded, "logs whether this rewarded placement is available")
        .op("ShowRewarded", &ServicesProbe::ShowRewarded, "shows this rewarded placement")
        .op("ShowInterstitial", &ServicesProbe::ShowInterstitial, "shows this interstitial placement")
        .op("OpenStorePage", &ServicesProbe::OpenStorePage, "opens the store page link")
        .op("ShareStorePage", &ServicesProbe::ShareStorePage, "shares the store page link")
        .op("Quit", &ServicesProbe::Quit, "quits");
}

void ServicesProbe::SubscribeCompleted() {
    // label is copied when the subscription is made, so changing it later does not alter the line.
    // Each call adds another subscription: after two calls, one completed video logs two lines.
    AdService::subscribeRewardedCompleted([name = label] { Log(name + " saw a completed video"); });
}

void ServicesProbe::AskRewarded(int placement) {
    // With label "shop" and placement 3 this logs "shop rewarded 3 available" or "shop rewarded 3
    // unavailable"; the placement goes to the service as given, without a range check here.
    Log(label + " rewarded " + std::to_string(placement) + (AdService::isRewardedAvailable(placement) ? " available" : " unavailable"));
}

void ServicesProbe::ShowRewarded(int placement) { AdService::showRewarded(placement); }
void ServicesProbe::ShowInterstitial(int placement) { AdService::showInterstitial(placement); }
void ServicesProbe::OpenStorePage() { Device::OpenLink(Settings::StorePageLink); }
void ServicesProbe::ShareStorePage() { Device::Share("Hi Guys Download This Game At", Settings::StorePageLink); }
void ServicesProbe::Quit() { Device::Quit(); }
