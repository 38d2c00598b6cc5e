/*
 * Finds the font on disk and names the characters to load from it.
 */
#include "engine/ui/UiFont.h"

#include <filesystem>

const char* uiFontFile() {
    static const char* const kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                         "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
    for (const char* path : kFonts) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return nullptr;
}

const ImWchar* uiGlyphRanges() {
    // Inclusive first and last pairs ended by zero; static because the atlas keeps the pointer
    // until it is built.
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x2010, 0x2027, 0};
    return ranges;
}
