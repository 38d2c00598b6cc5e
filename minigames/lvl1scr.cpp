#include "minigames/lvl1scr.h"

void lvl1scr::describe(Describe<lvl1scr>& d) {
    d.field("chmats", &lvl1scr::chmats, "the materials that take a new main texture at start")
        .field("chtexts", &lvl1scr::chtexts, "the texture of the material at the same position; at least as many");
}

void lvl1scr::start() {
    // Half a swap would leave the level dressed in a mix: refuse the whole list instead.
    if (chtexts.size() < chmats.size()) {
        LogError("lvl1scr on " + gameObject().path() + ": chtexts has " + std::to_string(chtexts.size()) +
                 " textures for " + std::to_string(chmats.size()) + " materials; nothing changed");
        return;
    }
    before_.clear();
    for (size_t i = 0; i < chmats.size(); ++i) {
        before_.push_back(chmats[i].mainTexture());
        chmats[i].setMainTexture(chtexts[i]);
    }
}

// Backwards, so a material listed twice gets the texture it had before the first change.
void lvl1scr::onRemove() {
    for (size_t i = before_.size(); i-- > 0;) chmats[i].setMainTexture(before_[i]);
}
