// include_check ROOT [--folder NAME=USED,USED…]…
// Checks the game folders under ROOT against the layer rules; each --folder names a game folder
// and the other game folders it uses. Prints one line per problem; exits 1 when there is any,
// 2 when the arguments or the tree are wrong.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tests/includes/IncludeCheck.h"

namespace {
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    for (size_t from = 0; from < text.size();) {
        size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) parts.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return parts;
}

int usage(const char* why) {
    std::fprintf(stderr, "include_check: %s\nusage: include_check ROOT [--folder NAME=USED,USED...]...\n", why);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("no root folder");
    std::vector<GameFolder> folders;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg != "--folder" || i + 1 == argc) return usage(("unexpected argument " + arg).c_str());
        std::string spec = argv[++i];
        size_t eq = spec.find('=');
        if (eq == 0 || eq == std::string::npos) return usage(("--folder wants NAME=USED,..., got " + spec).c_str());
        folders.push_back({spec.substr(0, eq), splitCommas(spec.substr(eq + 1))});
    }
    if (folders.empty()) return usage("no game folders named");
    try {
        IncludeReport report = checkIncludes(argv[1], folders);
        // A tree with no game files is a wrong root, not a clean one.
        if (report.filesChecked == 0) return usage(("no game files under " + std::string(argv[1])).c_str());
        for (auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::printf("include check: %d game files, %zu problems\n", report.filesChecked, report.problems.size());
        return report.problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        return usage(e.what());
    }
}
