#pragma once
// Reads a whole text file from outside the game (a scene, a template, a script): only a regular
// file, only up to a size limit, and without blocking on a FIFO or a device.
#include <cstddef>
#include <string>

enum class FileRead { Ok, Missing, Refused };

// Ok with the bytes in `text`; Missing when nothing is at the path; Refused with the reason in
// `why` ("is a directory", "is not a regular file (a FIFO)", "is larger than 64 MB", …).
FileRead readTextFile(const std::string& path, std::size_t limit, std::string& text, std::string& why);
