// The command line of busyday: in a window when there is a display, else headless; --play runs
// playtest scripts, --autoplay the autoplay, --replay a recording.
#include "app/Cli.h"

#include <cstdio>
#include <filesystem>

#include "app/CliModes.h"
#include "app/session/ComponentTypes.h"
#include "engine/core/GamePaths.h"

int busydayMain(int argc, char** argv, const ComponentRegistry* extraTypes) {
    // A type list with two types under one name is refused before anything starts.
    try {
        componentTypesWith(extraTypes);
    } catch (const DuplicateComponentType& e) {
        std::fprintf(stderr, "busyday: %s\n", e.what());
        return 2;
    }
    CliOptions o;
    o.game.extraTypes = extraTypes;
    if (std::optional<int> status = parseCommandLine(argc, argv, o)) return *status;
    const std::string shipped = shippedScenesFolder();
    const FolderCheck scenes = checkFolder(shipped);
    if (scenes.result == FolderCheck::Missing) {
        std::fprintf(stderr, "busyday: the game's scenes are missing: no folder %s (is the game installed whole?)\n", shipped.c_str());
        return 2;
    }
    if (scenes.result == FolderCheck::Unreadable) {
        std::fprintf(stderr, "busyday: the game's scenes cannot be read: %s (%s)\n", shipped.c_str(), scenes.why.c_str());
        return 2;
    }
    if (o.check) return checkMode(o);
    if (!o.playFiles.empty()) return playtestMode(o);
    if (o.autoplay) return autoplayMode(o);
    if (!o.replayFile.empty()) return replayMode(o);
    return playMode(o);
}
