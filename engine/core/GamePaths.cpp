#include "engine/core/GamePaths.h"

#include <SDL.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string gameDataFolder() {
    // SDL knows the executable's own folder on every system it runs on; should it not, the
    // working folder stands in for it.
    char* base = SDL_GetBasePath();
    fs::path bin = (base ? fs::path(base) : fs::current_path()).lexically_normal();
    SDL_free(base);
    if (!bin.has_filename()) bin = bin.parent_path();  // "PREFIX/bin/" names PREFIX/bin
    return (bin.parent_path() / "share" / "busyday").string();
}

std::string shippedScenesFolder() { return (fs::path(gameDataFolder()) / "scenes").string(); }
