#pragma once
// Dresses a level when it starts: each listed material takes the texture at the same position.
// Materials are shared, so every object drawn with one of them changes. The run keeps its
// materials across scene loads, so the textures they had go back when the level's scene goes:
// the next level, or this one restarted, starts as it would in a fresh run.
#include <vector>

#include "platform/Platform.h"
#include "platform/core/MaterialFields.h"

class lvl1scr : public Component {
    BUSY_COMPONENT(lvl1scr)
public:
    std::vector<Material> chmats;  // the materials to change
    std::vector<Texture> chtexts;  // the new main texture of the material at the same position

    void start() override;
    void onRemove() override;

private:
    std::vector<Texture> before_;  // each changed material's texture before the change
};
