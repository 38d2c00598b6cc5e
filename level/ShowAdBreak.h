#pragma once
// Advertisement breaks of the level flow. A break never waits for the advertisement: the
// caller's next steps run at once. A rewarded video shown here grants nothing.

// Rewarded placement 2, else 3, else 4 (the first available), else interstitial placement n.
void ShowAdBreak(int n);

// The video-skip action's longer chain: rewarded placements 0 to 4, the first available one,
// else interstitial placement 1. True when a rewarded video was shown.
bool ShowVideoSkipAdBreak();
