#pragma once
// The pieces of the recording file format (app/Recording.h) that its writer and its reader
// share: the first line, each line's checksum, the text of numbers and of inputs, and the
// bounds on a file that may come from anywhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/PlayerInput.h"

namespace recording {
inline constexpr const char* kMagic = "busyday-recording";
inline constexpr int kFormat = 1;
// Hours of play fit well inside these.
inline constexpr unsigned long long kMaxFileBytes = 512ull << 20;
inline constexpr size_t kMaxLineBytes = 64 << 10;  // the checksum included
// The start holds a few fixed lines, the scene folders, the ads and the saved keys: a real
// one is a dozen lines long.
inline constexpr int kMaxStartLines = 1000;
inline constexpr double kMaxFrameTime = 3600;
inline constexpr float kMaxCoordinate = 1e6f;

// The CRC-32 (the zlib one) of `bytes` continuing from `crc`.
uint32_t crc32(uint32_t crc, std::string_view bytes);
// The checksum that closes a line: the CRC of the file so far, the line's own newline included.
uint32_t crcAfterLine(uint32_t crcBefore, std::string_view body);
std::string hex(uint32_t v);

// Numbers as their shortest exact text: read back, they are the same float or double.
std::string number(double v);
std::string number(float v);
// A number as number() writes it, the whole of `s` and finite; false for anything else.
bool readNumber(std::string_view s, double& v);
bool readNumber(std::string_view s, float& v);

// One input as a word of a frame line ("kd:w", "pd:960,540", "fd:1,960,540,133", "fl", "bd:south",
// "ax:left-x=-0.5", …) and back. The finger's and pad's words came later: a recording without them
// reads as before.
std::string token(const InputEvent& e);
std::optional<InputEvent> readToken(std::string_view t);

// A version or a scene name from a file that may come from anywhere: printable, one word, no
// folder in it (the scene is looked up by name in the scene folders).
bool plainName(std::string_view s);
}  // namespace recording
