#pragma once
// The advertisement service of this build: a local stand-in with no network and no tracking.
// It records every call the game makes, answers availability of rewarded placements from its
// settings (all unavailable at start; set by a playtest or --ads-available), and announces a
// completed rewarded video to every subscription in the next frame's UI-event step.
// Showing does not use up a placement: it stays as available as it was set. Like a real
// service it caps how often interstitials show: one asked for within the gap after the last
// one shown is recorded and shows nothing.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/services/AdService.h"

class LocalAdService : public AdBackend, public FrameStage {
public:
    // AdBackend
    void initialise(bool userConsent, bool ccpaApplies, bool permissionRequired) override;
    void loadRewarded(int placement) override;
    bool isRewardedAvailable(int placement) override;
    void showRewarded(int placement) override;
    void showInterstitial(int placement) override;
    void subscribeRewardedCompleted(std::function<void()> callback) override;

    void setRewardedAvailable(int placement, bool available);
    // The least time between two interstitials shown, in seconds of the run's unscaled clock;
    // 0 (the default) shows every one asked for.
    void setInterstitialGap(double seconds) { interstitialGap_ = seconds; }
    double interstitialGap() const { return interstitialGap_; }
    // The gap where a player plays: a few minutes, as ad services cap interstitials.
    static constexpr double kPlayersGap = 180;
    // Every call so far, written "initialise true true true", "load rewarded 2",
    // "available rewarded 2", "show rewarded 2", "show interstitial 1", "subscribe completed".
    const std::vector<std::string>& calls() const { return calls_; }
    size_t subscriptions() const { return subscribers_.size(); }

    // For a window: the advertisement on screen now (the renderer draws a full-screen
    // placeholder while there is one) and its end.
    struct Shown {
        bool rewarded = false;
        int placement = 0;
    };
    const std::optional<Shown>& showing() const { return showing_; }
    // The viewer closed the advertisement; a rewarded video watched to its end is completed.
    void finishShowing();
    // A rewarded video was completed: each subscription runs in the next UI-event step.
    void reportRewardedCompleted() { ++completionsDue_; }

    // FrameStage
    void uiEvents() override;

private:
    void record(std::string call) { calls_.push_back(std::move(call)); }

    std::vector<std::string> calls_;
    std::set<int> available_;
    std::vector<std::function<void()>> subscribers_;
    std::optional<Shown> showing_;
    int completionsDue_ = 0;
    double interstitialGap_ = 0;
    std::optional<double> lastInterstitialAt_;
};
