/*
 * Keeps the table and scale last given to showTexts; the table is only pointed to, so it must
 * outlive its use.
 */
#include "engine/text/ShownText.h"

namespace {
// One window draws at a time.
const StringTable* shownTable = nullptr;
float shownScale = 1;
}  // namespace

void showTexts(const StringTable* table, float scale) {
    shownTable = table;
    shownScale = scale;
}
std::string shownText(const std::string& english) { return shownTable ? shownTable->shown(english) : english; }
float shownTextScale() { return shownScale; }
