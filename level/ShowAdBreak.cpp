/*
 * Tries rewarded placements in the order given and falls back to one interstitial when none is
 * available.
 */
#include "level/ShowAdBreak.h"

#include <initializer_list>

#include "platform/services/AdService.h"

namespace {
// Availability is asked only until the first available placement.
bool showFirstRewarded(std::initializer_list<int> placements) {
    for (int p : placements)
        if (AdService::isRewardedAvailable(p)) {
            AdService::showRewarded(p);
            return true;
        }
    return false;
}
}  // namespace

void ShowAdBreak(int n) {
    if (!showFirstRewarded({2, 3, 4})) AdService::showInterstitial(n);
}

bool ShowVideoSkipAdBreak() {
    // The order is the preference: with 1 and 3 available, 1 is shown and 3 is not asked.
    if (showFirstRewarded({0, 1, 2, 3, 4})) return true;
    AdService::showInterstitial(1);
    return false;
}
