#pragma once
// A generated scene of many objects, written to a temporary scene folder for the benchmarks.
#include <filesystem>
#include <string>

class BenchSceneFolder {
public:
    BenchSceneFolder();
    ~BenchSceneFolder();
    BenchSceneFolder(const BenchSceneFolder&) = delete;
    BenchSceneFolder& operator=(const BenchSceneFolder&) = delete;

    // Writes NAME.json: `roots` roots, each with 9 groups of 10 leaves (100 objects a root),
    // every object with a BenchTicker whose `group` refers to its group by path.
    void writeGrid(const std::string& name, int roots);
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};
