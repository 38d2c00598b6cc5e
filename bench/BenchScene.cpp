/*
 * Makes a temporary folder, writes generated scene files into it and removes it with its contents
 * on destruction.
 */
#include "bench/BenchScene.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

BenchSceneFolder::BenchSceneFolder() {
    // `mkdtemp` replaces the six X in place, so the string then holds the real folder name.
    std::string tmpl = (fs::temp_directory_path() / "busyday-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary scene folder");
    dir_ = tmpl;
}

BenchSceneFolder::~BenchSceneFolder() {
    std::error_code ec;
    // The `error_code` form reports failure without a filesystem exception, which must not leave a
    // destructor.
    fs::remove_all(dir_, ec);
}

namespace {
// Leaves the object's brace open so the caller can add children. Index 20 gives position 3, 0, 7.
void object(std::string& out, const std::string& name, const std::string& groupPath, int index) {
    out += "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(index % 17) + ", 0, " +
           std::to_string(index % 13) + "], \"components\": [{\"type\": \"BenchTicker\", \"label\": \"" + name +
           "\", \"speed\": 1.5, \"group\": \"" + groupPath + "\"}]";
}
}  // namespace

// Each root brings 1 + 9 + 9 * 10 = 100 objects, so 2 roots make 200. A leaf's `group` is its
// parent's path.
void BenchSceneFolder::writeGrid(const std::string& name, int roots) {
    std::string out = "{\"objects\": [\n";
    int index = 0;
    for (int r = 0; r < roots; ++r) {
        std::string root = "Root" + std::to_string(r);
        if (r) out += ",\n";
        object(out, root, root, index++);
        out += ", \"children\": [";
        for (int g = 0; g < 9; ++g) {
            std::string group = "Group" + std::to_string(g);
            std::string groupPath = root + "/" + group;
            out += g ? ",\n  " : "\n  ";
            object(out, group, groupPath, index++);
            out += ", \"children\": [";
            for (int l = 0; l < 10; ++l) {
                out += l ? ",\n    " : "\n    ";
                object(out, "Leaf" + std::to_string(l), groupPath, index++);
                out += "}";
            }
            out += "]}";
        }
        out += "]}";
    }
    out += "\n]}\n";
    // The temporary stream closes at the end of this statement, so the file is flushed before the
    // method returns.
    std::ofstream(dir_ / (name + ".json")) << out;
}
