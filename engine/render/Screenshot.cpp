/*
 * Copies the bound framebuffer into memory with the top row first, and encodes such a picture as a
 * PNG through stb_image_write, whose implementation is compiled privately into this unit. The two
 * steps share only the Pixels value.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/Gl.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

Pixels readFramebuffer(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    std::vector<uint8_t> upsideDown(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // OpenGL pads rows to four bytes by default. The buffer has no padding: at width 5 a row is 15
    // bytes, and padded rows of 16 would overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
    p.rgb.resize(upsideDown.size());
    const size_t row = static_cast<size_t>(width) * 3;
    // OpenGL's first row is the bottom one, so with height 4, y = 0 takes row 3.
    for (int y = 0; y < height; ++y)
        std::memcpy(p.rgb.data() + static_cast<size_t>(y) * row, upsideDown.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return p;
}

bool writePng(const Pixels& p, const std::string& path, std::string& why) {
    if (p.width <= 0 || p.height <= 0) {
        why = "nothing to save";
        return false;
    }
    // The last argument is the bytes from one row to the next; rows are tightly packed.
    if (!stbi_write_png(path.c_str(), p.width, p.height, p.channels, p.rgb.data(), p.width * p.channels)) {
        why = "cannot write " + path;
        return false;
    }
    return true;
}
