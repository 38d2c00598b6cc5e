#pragma once
// The platform services of one run, made with the run and living as long as it: the progress
// store, the player's settings, the advertisement service, the audio and the device. Game code reaches them through
// the platform facades; the app, the window and playtests hold them here.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Engine.h"
#include "engine/services/DeviceService.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/SettingsFile.h"
#include "engine/services/SqliteProgressStore.h"

struct PlatformServices {
    // `dataDir` holds the progress store (empty: in memory); `rewardedAvailable` lists the
    // rewarded placements the ad service offers from the start.
    PlatformServices(Engine& engine, const std::string& dataDir, const std::vector<int>& rewardedAvailable);

    std::shared_ptr<SqliteProgressStore> store;
    std::shared_ptr<SettingsFile> settings;
    std::shared_ptr<LocalAdService> ads;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<DeviceService> device;
};
