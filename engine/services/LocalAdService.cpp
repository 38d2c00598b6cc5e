/*
 * Plays the part of an ad service in memory: calls are recorded as text, and the advertisement on
 * screen is a single optional value. Closing a rewarded one through finishShowing counts a
 * completion as due, and uiEvents later runs the subscribers once for each completion due. Keeping
 * the count apart from the callbacks means they run in the UI-event step, not inside the call that
 * closed the advertisement.
 */
#include "engine/services/LocalAdService.h"

#include <utility>

#include "platform/core/Data.h"
#include "platform/core/Time.h"
#include "platform/run/Run.h"

namespace {
std::string flag(bool b) { return b ? "true" : "false"; }
}  // namespace

void LocalAdService::initialise(bool userConsent, bool ccpaApplies, bool permissionRequired) {
    record("initialise " + flag(userConsent) + " " + flag(ccpaApplies) + " " + flag(permissionRequired));
}

void LocalAdService::loadRewarded(int placement) { record("load rewarded " + std::to_string(placement)); }

bool LocalAdService::isRewardedAvailable(int placement) {
    record("available rewarded " + std::to_string(placement));
    return available_.count(placement) != 0;
}

void LocalAdService::showRewarded(int placement) {
    record("show rewarded " + std::to_string(placement));
    // Availability is not looked at here, and an advertisement still showing is replaced without
    // being completed.
    showing_ = Shown{true, placement};
}

void LocalAdService::showInterstitial(int placement) {
    record("show interstitial " + std::to_string(placement));
    if (interstitialGap_ > 0) {
        const double now = Time::unscaledTime();
        // Returns before the time is stored, so a refused request does not lengthen the wait. With
        // a gap of 180, one shown at 0 refuses a request at 100 and lets one at 190 through.
        if (lastInterstitialAt_ && now - *lastInterstitialAt_ < interstitialGap_) return;
        lastInterstitialAt_ = now;
    }
    showing_ = Shown{false, placement};
}

void LocalAdService::subscribeRewardedCompleted(std::function<void()> callback) {
    record("subscribe completed");
    subscribers_.push_back(std::move(callback));
}

void LocalAdService::setRewardedAvailable(int placement, bool available) {
    if (available)
        available_.insert(placement);
    else
        available_.erase(placement);
}

void LocalAdService::finishShowing() {
    // An interstitial ends without a completion, and a call with nothing showing does nothing.
    if (showing_ && showing_->rewarded) reportRewardedCompleted();
    showing_.reset();
}

void LocalAdService::uiEvents() {
    if (completionsDue_ == 0) return;
    Run& run = Run::current();
    // Completions reported from inside a callback wait for the next frame.
    for (int due = std::exchange(completionsDue_, 0); due > 0; --due) {
        // Subscriptions made by a callback here count from the next completion on.
        const size_t count = subscribers_.size();
        for (size_t i = 0; i < count; ++i) {
            // A copy: the callback may subscribe again and grow the list.
            std::function<void()> callback = subscribers_[i];
            // Caught for each callback, so one that fails does not keep the later subscribers from
            // their completion.
            try {
                run.log().guarded(callback);
            } catch (const DataError& e) {
                run.log().error("rewarded-video callback: " + e.message);
            } catch (...) {
                run.log().error("rewarded-video callback failed");
            }
        }
    }
}
