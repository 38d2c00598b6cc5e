#pragma once
// Saving what the window shows: the bound framebuffer's pixels as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

struct Pixels {
    int width = 0, height = 0;
    int channels = 3;          // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> rgb;  // rows from the top, `channels` bytes a pixel
};

// Reads the current framebuffer (call after drawing, before the swap).
Pixels readFramebuffer(int width, int height);
// False, with the reason in `why`, when the file cannot be written.
bool writePng(const Pixels& p, const std::string& path, std::string& why);
