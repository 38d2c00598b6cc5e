#include "minigames/lvl1scr.h"

void lvl1scr::describe(Describe<lvl1scr>& d) { d.field("chmats", &lvl1scr::chmats).field("chtexts", &lvl1scr::chtexts); }

void lvl1scr::start() {
    // Half a swap would leave the level dressed in a mix: refuse the whole list instead.
    if (chtexts.size() < chmats.size()) {
        LogError("lvl1scr on " + gameObject().path() + ": chtexts has " + std::to_string(chtexts.size()) +
                 " textures for " + std::to_string(chmats.size()) + " materials; nothing changed");
        return;
    }
    for (size_t i = 0; i < chmats.size(); ++i) chmats[i].setMainTexture(chtexts[i]);
}
