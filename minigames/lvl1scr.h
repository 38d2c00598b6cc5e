#pragma once
// Dresses level 1 when it starts: each listed material takes the texture at the same position.
// Materials are shared, so every object drawn with one of them changes.
#include <vector>

#include "platform/Platform.h"
#include "platform/core/MaterialFields.h"

class lvl1scr : public Component {
    BUSY_COMPONENT(lvl1scr)
public:
    std::vector<Material> chmats;  // the materials to change
    std::vector<Texture> chtexts;  // the new main texture of the material at the same position

    void start() override;
};
