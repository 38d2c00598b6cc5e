#pragma once
// Tells which files of a few folders were written since it was last asked: what live reload
// needs to see a level designer's save. On the desktop the kernel reports the writes (inotify:
// a file closed after writing, or renamed into place as many editors save); in a browser there
// is no folder anyone edits, and it never reports anything.
#include <memory>
#include <string>
#include <vector>

class FileWatch {
public:
    // Watches these folders (not their sub-folders). A folder that cannot be watched is left
    // out, with the reason in `why` ("" when all are watched).
    static std::unique_ptr<FileWatch> open(const std::vector<std::string>& folders, std::string& why);
    virtual ~FileWatch() = default;

    // The paths ("FOLDER/NAME") written since the last call, each once, in the order first seen.
    virtual std::vector<std::string> changed() = 0;
};
