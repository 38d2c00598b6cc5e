#pragma once
// The language and the text size the window draws its texts in. Every text on screen goes
// through here as it is drawn, so the game's own texts stay English and their sizes as the
// scene gives them.
#include <string>

#include "engine/text/StringTable.h"

// A null table shows the texts as the game wrote them (English); `scale` multiplies every
// text's size (the player's text size setting).
void showTexts(const StringTable* table, float scale);
std::string shownText(const std::string& english);
float shownTextScale();
