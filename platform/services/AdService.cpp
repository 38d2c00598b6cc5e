/*
 * Passes each advertisement request to the run's backend, looked up afresh on every call. Without
 * a backend, requests do nothing and no rewarded video counts as available.
 */
#include "platform/services/AdService.h"

#include "platform/core/Services.h"

namespace {
AdBackend* ads() { return Services::Require<AdBackend>("ad service"); }
}  // namespace

namespace AdService {
void initialise(bool userConsent, bool ccpaApplies, bool permissionRequired) {
    if (auto* a = ads()) a->initialise(userConsent, ccpaApplies, permissionRequired);
}
void loadRewarded(int placement) {
    if (auto* a = ads()) a->loadRewarded(placement);
}
bool isRewardedAvailable(int placement) {
    auto* a = ads();
    return a && a->isRewardedAvailable(placement);
}
void showRewarded(int placement) {
    if (auto* a = ads()) a->showRewarded(placement);
}
void showInterstitial(int placement) {
    if (auto* a = ads()) a->showInterstitial(placement);
}
// With no backend the callback is dropped here, not kept for one provided later.
void subscribeRewardedCompleted(std::function<void()> callback) {
    if (auto* a = ads()) a->subscribeRewardedCompleted(std::move(callback));
}
}  // namespace AdService
