/*
 * Passes requests about the device to the run's backend, fetched on every call so that no pointer
 * is kept here. Without a backend a request does nothing.
 */
#include "platform/services/Device.h"

#include "platform/core/Services.h"

const char* orientationName(ScreenOrientation o) {
    // Every value other than Portrait gives "landscape-left".
    return o == ScreenOrientation::Portrait ? "portrait" : "landscape-left";
}

namespace {
DeviceBackend* device() { return Services::Require<DeviceBackend>("device"); }
}  // namespace

namespace Device {
void SetTouchesAsMouse(bool on) {
    if (auto* d = device()) d->setTouchesAsMouse(on);
}
void SetOrientation(ScreenOrientation o) {
    if (auto* d = device()) d->setOrientation(o);
}
void SetCursorVisible(bool visible) {
    if (auto* d = device()) d->setCursorVisible(visible);
}
void SetCursorLocked(bool locked) {
    if (auto* d = device()) d->setCursorLocked(locked);
}
void OpenLink(const std::string& url) {
    if (auto* d = device()) d->openLink(url);
}
void Share(const std::string& subject, const std::string& link) {
    if (auto* d = device()) d->share(subject, link);
}
void ShowToast(const std::string& text) {
    if (auto* d = device()) d->showToast(text);
}
// With no device the answer is false, so the game counts as being in the foreground.
bool InBackground() {
    auto* d = device();
    return d && d->inBackground();
}
void Quit() {
    if (auto* d = device()) d->quit();
}
}  // namespace Device
