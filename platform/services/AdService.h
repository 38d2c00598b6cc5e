#pragma once
// Full-screen advertisements: rewarded videos and interstitials, by placement number. The game
// only asks; the service decides what is shown. A completed rewarded video is announced to
// every subscription, in the order they were made. Subscriptions belong to the service, which
// lives as long as the run: one made in a scene outlives that scene.
#include <functional>

// What a run provides behind the facade (the local stand-in in the engine).
class AdBackend {
public:
    virtual ~AdBackend() = default;
    virtual void initialise(bool userConsent, bool ccpaApplies, bool permissionRequired) = 0;
    virtual void loadRewarded(int placement) = 0;
    virtual bool isRewardedAvailable(int placement) = 0;
    virtual void showRewarded(int placement) = 0;
    virtual void showInterstitial(int placement) = 0;
    virtual void subscribeRewardedCompleted(std::function<void()> callback) = 0;
};

namespace AdService {
void initialise(bool userConsent, bool ccpaApplies, bool permissionRequired);
void loadRewarded(int placement);
bool isRewardedAvailable(int placement);
void showRewarded(int placement);
void showInterstitial(int placement);
// The callback runs in the UI-event step of the frame after the completion; it must not rely
// on a scene object still existing (use checked references or plain values).
void subscribeRewardedCompleted(std::function<void()> callback);
}  // namespace AdService
