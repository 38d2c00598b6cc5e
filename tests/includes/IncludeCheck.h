#pragma once
// The layer table (layers.txt at the root of the tree) and the check of every #include line
// against it.
//
// A file belongs to the layer of the longest folder that holds it. It may include the standard
// library, its own layer and the layers its layer uses (a use reaches the layers under the
// folder it names, except sealed ones), third-party headers only when its layer allows them,
// and a door's target only from the files the door names. A layer without third-party headers
// must not reach one through the repository's headers it includes either. The table itself
// must run one way: no layer uses, through others, a layer that uses it.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct Layer {
    std::string folder;                  // "platform/kits"
    std::string library;                 // the library its sources go to ("-": none)
    std::vector<std::string> uses;       // folders it may include
    bool thirdParty = false;             // may include headers from outside the repository
    bool sealed = false;                 // reached only by a use that names it
    bool any = false;                    // tests and benchmarks: may include anything
};

struct Door {
    std::string folder;               // "platform/core"
    std::string target;               // "platform/run"
    std::vector<std::string> files;   // in `folder`: "Facades.cpp"
};

struct LayerTable {
    std::vector<Layer> layers;  // in the table's order
    std::vector<Door> doors;
};

// A line of the table that cannot be read, with its number.
class LayerTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

LayerTable readLayerTable(const std::filesystem::path& file);

struct IncludeReport {
    int filesChecked = 0;
    std::vector<std::string> problems;  // one line each: "level/Bad.h:4: includes …"
};

// Checks every source and header of every layer's folder under `root`, and the table.
IncludeReport checkIncludes(const std::filesystem::path& root, const LayerTable& table);
