#pragma once
// The live reload's error over the game: one line across the top while a saved scene or
// template does not load, so the level designer sees why the game still shows the last good one.
#include "engine/core/LiveReload.h"
#include "engine/ui/WindowPanel.h"

class ReloadBanner : public WindowPanel {
public:
    explicit ReloadBanner(const LiveReload& reload) : reload_(reload) {}
    void paint(ImDrawList* dl, ImFont* font, ImVec2 display) override;

private:
    const LiveReload& reload_;
};
