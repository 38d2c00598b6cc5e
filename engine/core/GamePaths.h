#pragma once
// Where the game's own files are: beside the executable, as an install lays them out
// (PREFIX/bin/busyday and PREFIX/share/busyday/), so a copied or installed game finds them
// wherever it was put. A build tree mirrors that layout with a link to the source scenes.
#include <string>

// PREFIX/share/busyday for the executable in PREFIX/bin (or in any other folder of PREFIX).
std::string gameDataFolder();
// The scenes and templates the game ships: gameDataFolder()/scenes.
std::string shippedScenesFolder();

// Whether a window run keeps its log and recording in the data folder. In a browser that folder
// lives in the page's store, which would carry them with the progress at every save, and no one
// could open them there: the browser's console has the log.
#ifdef __EMSCRIPTEN__
inline constexpr bool kRunFilesInDataFolder = false;
#else
inline constexpr bool kRunFilesInDataFolder = true;
#endif

// Whether `folder` is a folder whose files can be listed, without throwing: a symlink loop or a
// folder that cannot be searched is Unreadable, with the system's reason.
struct FolderCheck {
    enum Result { Ok, Missing, Unreadable } result = Ok;
    std::string why;
};
FolderCheck checkFolder(const std::string& folder);
