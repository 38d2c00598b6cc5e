// Links in a browser: a new tab, cut off from this page once open; a browser that blocks it (a
// pop-up blocker) answers at once with no tab, so there is nothing to wait for.
#include <emscripten.h>

#include "engine/services/DeviceService.h"

namespace {
// "noopener" would hide whether the tab opened, so the new tab's hold on this page is cut by hand.
EM_JS(int, openTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
}  // namespace

const char* const DeviceService::kWindowOpener = "the browser";

void DeviceService::launch(const std::string& url) {
    if (openTab(url.c_str()))
        showToast("Opened in your browser");
    else
        notOpened(url, "the browser would not open a new tab");
}

void DeviceService::uiEvents() {}
