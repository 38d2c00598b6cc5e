// include_check ROOT [--table FILE]
// Checks every #include of the tree under ROOT against its layer table (ROOT/layers.txt unless
// --table names another). Prints one line per problem; exits 1 when there is any, 2 when the
// arguments, the table or the tree are wrong. The build runs it before it compiles a library.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/includes/IncludeCheck.h"

namespace {
int usage(const std::string& why) {
    std::fprintf(stderr, "include_check: %s\nusage: include_check ROOT [--table FILE]\n", why.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("no root folder");
    const std::string root = argv[1];
    std::string table = root + "/layers.txt";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "--table" || i + 1 == argc) return usage("unexpected argument " + arg);
        table = argv[++i];
    }
    if (!std::filesystem::is_directory(root)) return usage("no such folder: " + root);
    try {
        IncludeReport report = checkIncludes(root, readLayerTable(table));
        // A tree with no files in any layer is a wrong root, not a clean one.
        if (report.filesChecked == 0) return usage("no files of any layer under " + root);
        for (auto& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
        std::printf("include check: %d files, %zu problems\n", report.filesChecked, report.problems.size());
        return report.problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        return usage(e.what());
    }
}
