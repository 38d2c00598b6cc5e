// Writes the game's icon as a PNG: game_icon FILE SIZE (the build makes the installed one).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/GameArt.h"
#include "engine/ui/GameIcon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: game_icon FILE SIZE (16 to 1024 pixels)\n");
        return 2;
    }
    std::string why;
    if (!writePng(drawGameIcon(gameArt(), size), argv[1], why)) {
        std::fprintf(stderr, "game_icon: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
