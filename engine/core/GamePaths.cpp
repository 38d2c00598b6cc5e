#include "engine/core/GamePaths.h"

#include <SDL.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string gameDataFolder() {
    // SDL knows the executable's own folder on every system it runs on; should it not, the
    // working folder stands in for it.
    char* base = SDL_GetBasePath();
    std::error_code ec;
    fs::path bin = (base ? fs::path(base) : fs::current_path(ec)).lexically_normal();
    SDL_free(base);
    if (!bin.has_filename()) bin = bin.parent_path();  // "PREFIX/bin/" names PREFIX/bin
    return (bin.parent_path() / "share" / "busyday").string();
}

std::string shippedScenesFolder() { return (fs::path(gameDataFolder()) / "scenes").string(); }

FolderCheck checkFolder(const std::string& folder) {
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return {FolderCheck::Missing, ""};
    if (ec) return {FolderCheck::Unreadable, ec.message()};
    if (!fs::is_directory(st)) return {FolderCheck::Missing, ""};
    // Its files must be found in it too.
    fs::directory_iterator list(folder, ec);
    return ec ? FolderCheck{FolderCheck::Unreadable, ec.message()} : FolderCheck{};
}
