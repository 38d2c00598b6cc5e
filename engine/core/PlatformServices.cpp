/*
 * Makes the run's services, offers each to game code under its backend interface, and adds the
 * advertisement and device services to the engine as stages.
 */
#include "engine/core/PlatformServices.h"

PlatformServices::PlatformServices(Engine& engine, const std::string& dataDir, const std::vector<int>& rewardedAvailable) {
    Run& run = engine.run();
    // The callback holds the run by reference, so the run must outlive any error report.
    store = std::make_shared<SqliteProgressStore>(dataDir, [&run](const std::string& line) { run.log().error(line); });
    settings = std::make_shared<SettingsFile>(dataDir, [&run](const std::string& line) { run.log().error(line); });
    ads = std::make_shared<LocalAdService>();
    for (int p : rewardedAvailable) ads->setRewardedAvailable(p, true);
    audio = std::make_shared<RecordingAudio>();
    device = std::make_shared<DeviceService>();
    run.services().provide<ProgressStoreBackend>(store);
    run.services().provide<PlayerSettingsBackend>(settings);
    // One settings object serves both interfaces.
    run.services().provide<ControlBindingsBackend>(settings);
    run.services().provide<Bindings>(settings->runBindings());
    run.services().provide<AdBackend>(ads);
    run.services().provide<AudioBackend>(audio);
    run.services().provide<DeviceBackend>(device);
    // Passed as a raw pointer; the shared pointers here keep ownership.
    engine.addStage(ads.get());
    engine.addStage(device.get());
}
