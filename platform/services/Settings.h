#pragma once
// The game's few settings that are not scene data.
namespace Settings {
// The game's store page: opened by the rate-us buttons, sent by the share action.
inline constexpr const char* StorePageLink = "https://play.google.com/store/apps/details?id=org.busyday.game";
}  // namespace Settings
