/*
 * Parses a table of folder layers, then scans source files as text and reports the #include lines
 * that break the table's rules. The reader turns words into layers and doors and checks little
 * more than their form; whether the named folders exist as layers is judged later, once the whole
 * table is known. A checker made for one call validates the table, walks the layers' files in
 * order, and resolves what they include to paths relative to the root. Along the way it notes
 * which uses and doors were needed, so the reports on idle ones must come after the files they
 * concern. Parsed files and reached headers are cached for the length of that call.
 */
#include "tests/includes/IncludeCheck.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The C++ standard library; anything else in angle brackets is a third-party header.
constexpr std::string_view kStandardHeaders[] = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
    "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
    "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal",
    "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
    "cwctype", "deque", "exception", "execution", "expected", "filesystem", "flat_map", "flat_set",
    "format", "forward_list", "fstream", "functional", "future", "generator", "initializer_list",
    "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "latch", "limits", "list",
    "locale", "map", "mdspan", "memory", "memory_resource", "mutex", "new", "numbers", "numeric",
    "optional", "ostream", "print", "queue", "random", "ranges", "ratio", "regex",
    "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "spanstream",
    "sstream", "stack", "stacktrace", "stdexcept", "stop_token", "streambuf", "string",
    "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex",
    "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
    "version"};
// The lookup below is a binary search, so a header added out of order stops the build here instead
// of being missed at run time.
static_assert(std::is_sorted(std::begin(kStandardHeaders), std::end(kStandardHeaders)));

constexpr std::array<std::string_view, 5> kSourceExtensions{".h", ".hpp", ".inl", ".cpp", ".cc"};

// Names match exactly: "cstdio" is in the table, while C's own spelling "stdio.h" is not and so
// counts as third-party.
bool isStandard(std::string_view header) {
    return std::binary_search(std::begin(kStandardHeaders), std::end(kStandardHeaders), header);
}

bool isSource(const fs::path& p) {
    return std::find(kSourceExtensions.begin(), kSourceExtensions.end(), p.extension().string()) != kSourceExtensions.end();
}

// The slash test keeps whole folder names apart: "platform/kits" holds "platform/kits/A.h" but not
// "platform/kitsch/A.h". A folder does not hold itself.
bool inFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

struct Include {
    int line = 0;
    bool angled = false;
    std::string name;
    std::string written() const { return angled ? "<" + name + ">" : "\"" + name + "\""; }
};

// A third-party header that a file reaches through the repository's headers, and the way there.
struct Reach {
    // Written with its brackets or quotes, as it stands in the including file; the chain ends with
    // this same text.
    std::string target;
    std::vector<std::string> chain;
};

std::string joined(const std::vector<std::string>& parts, const char* between) {
    std::string s;
    for (auto& p : parts) s += (s.empty() ? "" : between) + p;
    return s;
}

class Checker {
public:
    // The root is made canonical once because later paths are made relative to it by comparing
    // their text alone.
    Checker(const fs::path& root, const LayerTable& table) : root_(fs::weakly_canonical(root)), table_(table) {
        if (!fs::is_directory(root_)) throw std::runtime_error("no such folder: " + root.string());
    }

    IncludeReport run() {
        IncludeReport report;
        checkTable(report.problems);
        for (const Layer& layer : table_.layers) {
            // Holds the uses as the table spells them, gathered over all files of this layer, so
            // one include in one file is enough to justify a use.
            std::set<std::string> used;
            for (auto& file : filesOf(layer)) {
                ++report.filesChecked;
                checkFile(layer, file, used, report.problems);
            }
            // Such a layer leaves checkFile before its uses are recorded, so every use it states
            // would otherwise be reported as idle.
            if (layer.any) continue;
            for (auto& u : layer.uses)
                if (!used.count(u)) report.problems.push_back(layer.folder + ": states that it uses " + u + ", but includes nothing from it");
        }
        // Has to follow the loop over the layers, since checkFile fills doorsUsed_.
        for (const Door& door : table_.doors)
            for (auto& file : door.files)
                if (!doorsUsed_.count(door.folder + "/" + file))
                    report.problems.push_back("door " + door.folder + " " + door.target + ": " + door.folder + "/" + file +
                                              (fs::is_regular_file(root_ / door.folder / file) ? " includes nothing from it" : " is no file"));
        return report;
    }

private:
    const Layer* layerByFolder(const std::string& folder) const {
        for (auto& l : table_.layers)
            if (l.folder == folder) return &l;
        return nullptr;
    }

    // The layer of the longest folder that holds the file.
    const Layer* layerOf(const std::string& path) const {
        // With layers "platform" and "platform/kits", the file "platform/kits/A.h" goes to the
        // second. Callers compare the returned pointer with the address of a layer, so it must
        // point into the table and not at a copy.
        const Layer* best = nullptr;
        for (auto& l : table_.layers)
            if (inFolder(path, l.folder) && (!best || l.folder.size() > best->folder.size())) best = &l;
        return best;
    }

    // The use of `from` that reaches `to`, if any.
    const std::string* useReaching(const Layer& from, const Layer& to) const {
        // The first matching use wins and gets the credit. If a layer states "platform" and then
        // "platform/kits", an include from an unsealed "platform/kits" is credited to "platform",
        // and the longer use is not marked by it.
        for (auto& u : from.uses)
            if (to.folder == u || (!to.sealed && inFolder(to.folder, u))) return &u;
        return nullptr;
    }

    // Every use names a layer or a folder of layers; and the uses run one way.
    void checkTable(std::vector<std::string>& problems) const {
        // A use may name a folder that is no layer itself, provided some layer lies under it.
        for (auto& l : table_.layers)
            for (auto& u : l.uses)
                if (!layerByFolder(u) && std::none_of(table_.layers.begin(), table_.layers.end(), [&](const Layer& o) { return inFolder(o.folder, u); }))
                    problems.push_back("layers: " + l.folder + " uses " + u + ", which is no layer");
        // Both ends must be layers by exact name. Doors take no part in the search for circles
        // below, which follows uses alone.
        for (auto& d : table_.doors)
            if (!layerByFolder(d.folder) || !layerByFolder(d.target))
                problems.push_back("layers: the door from " + d.folder + " to " + d.target + " joins no two layers");
        // Depth first over the uses; a layer met again on the way down closes a circle.
        std::map<const Layer*, int> state;  // 1: on the way down, 2: done
        std::vector<const Layer*> path;
        std::function<void(const Layer&)> visit = [&](const Layer& l) {
            state[&l] = 1;
            path.push_back(&l);
            for (auto& other : table_.layers) {
                // A use of a parent folder can reach the layer that states it: "platform/kits"
                // using "platform" covers itself, which is no circle.
                if (&other == &l || !useReaching(l, other)) continue;
                if (state[&other] == 1) {
                    std::vector<std::string> circle;
                    // The circle starts where the layer was first met, not at the start of the
                    // path: with a, b, c on the path and c using b, the report reads "b -> c ->
                    // b".
                    auto from = std::find(path.begin(), path.end(), &other);
                    for (auto it = from; it != path.end(); ++it) circle.push_back((*it)->folder);
                    circle.push_back(other.folder);
                    problems.push_back("layers: the uses run in a circle: " + joined(circle, " -> "));
                } else if (state[&other] == 0) {
                    visit(other);
                }
            }
            path.pop_back();
            // Marked done only after all its uses are followed, so a layer reached by two separate
            // routes is neither visited again nor taken for a circle.
            state[&l] = 2;
        };
        // Started from each unvisited layer, because a circle may be out of reach of the first
        // one.
        for (auto& l : table_.layers)
            if (!state[&l]) visit(l);
    }

    std::vector<std::string> filesOf(const Layer& layer) const {
        std::vector<std::string> files;
        if (!fs::is_directory(root_ / layer.folder)) return files;  // a folder still to come
        for (auto& entry : fs::recursive_directory_iterator(root_ / layer.folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            std::string file = entry.path().lexically_relative(root_).generic_string();
            // The walk also enters the folders of nested layers; this test leaves their files to
            // them, so no file is checked twice.
            if (layerOf(file) == &layer) files.push_back(file);
        }
        // Directory iteration has no fixed order; sorting keeps the report the same from run to
        // run.
        std::sort(files.begin(), files.end());
        return files;
    }

    // The file must lie in the layer's folder, as the substr drops that folder and its slash:
    // "platform/core/Facades.cpp" is looked up as "Facades.cpp". Unlike a use, a door does not
    // extend to layers under its target.
    bool isDoor(const Layer& layer, const std::string& file, const Layer& target) const {
        for (auto& d : table_.doors)
            if (d.folder == layer.folder && d.target == target.folder &&
                std::find(d.files.begin(), d.files.end(), file.substr(layer.folder.size() + 1)) != d.files.end())
                return true;
        return false;
    }

    void checkFile(const Layer& layer, const std::string& file, std::set<std::string>& used, std::vector<std::string>& problems) {
        for (auto& inc : includesOf(file)) {
            const std::string at = file + ":" + std::to_string(inc.line) + ": includes " + inc.written();
            // An angled include is never looked up in the tree, so a repository header written in
            // angle brackets is treated as third-party.
            std::optional<std::string> path = inc.angled ? std::nullopt : resolve(file, inc.name);
            if (!path) {
                if (inc.angled && isStandard(inc.name)) continue;
                if (!layer.thirdParty && !layer.any)
                    problems.push_back(at + (inc.angled ? ", a third-party header (" + layer.folder + " may include only the repository's headers and the standard library)"
                                                        : ", which is no file of the repository (a third-party header?)"));
                continue;
            }
            const std::string named = *path == inc.name ? "" : " (" + *path + ")";
            const Layer* target = layerOf(*path);
            if (!target) {
                if (!layer.any) problems.push_back(at + named + ", which belongs to no layer (layers.txt)");
                continue;
            }
            if (target == &layer || layer.any) continue;
            // Uses are tried before doors, so an include that a use already allows does not count
            // towards a door.
            if (const std::string* use = useReaching(layer, *target)) {
                used.insert(*use);
            } else if (isDoor(layer, file, *target)) {
                doorsUsed_.insert(file);
            } else {
                problems.push_back(at + named + ", but " + layer.folder + " may not use " + target->folder + " (layers.txt)");
                continue;
            }
            // Reached only for an include that is itself allowed; a forbidden one is reported
            // once, without the headers behind it.
            if (!layer.thirdParty)
                for (auto& r : reachedFrom(*path, layer)) problems.push_back(at + ", which reaches " + r.target + ": " + joined(r.chain, " -> "));
        }
    }

    // The third-party headers that `start` reaches through the repository's headers, breadth
    // first so that each is named with its shortest chain. The walk leaves out the headers of
    // the includer's own layer: they are checked on their own.
    const std::vector<Reach>& reachedFrom(const std::string& start, const Layer& includer) {
        // The includer's layer is part of the key because the walk skips that layer's headers, so
        // the same start can give different results for two layers.
        const std::string key = includer.folder + ">" + start;
        if (auto it = reached_.find(key); it != reached_.end()) return it->second;
        std::vector<Reach> found;
        std::set<std::string> seen{start}, named;
        std::map<std::string, std::string> cameFrom;
        std::deque<std::string> queue{start};
        while (!queue.empty()) {
            std::string at = queue.front();
            queue.pop_front();
            for (auto& inc : includesOf(at)) {
                std::optional<std::string> path = inc.angled ? std::nullopt : resolve(at, inc.name);
                if (path) {
                    // Marking a header as seen when it is queued keeps the first way to it, which
                    // is the shortest in a breadth-first walk, and ends the walk when headers
                    // include each other.
                    if (layerOf(*path) != &includer && seen.insert(*path).second) {
                        cameFrom[*path] = at;
                        queue.push_back(*path);
                    }
                } else if (!(inc.angled && isStandard(inc.name)) && named.insert(inc.written()).second) {
                    std::vector<std::string> chain{inc.written()};
                    // Built backwards from the find: if a.h includes b.h and b.h includes <x.h>,
                    // the chain grows from "<x.h>" to "b.h, <x.h>", and the start a.h goes in
                    // front last. When the start itself holds the include, the loop does not run.
                    for (std::string back = at; back != start; back = cameFrom[back]) chain.insert(chain.begin(), back);
                    chain.insert(chain.begin(), start);
                    found.push_back({inc.written(), chain});
                }
            }
        }
        return reached_[key] = std::move(found);
    }

    // As the compiler finds a quoted include: beside the includer first, then from the root.
    std::optional<std::string> resolve(const std::string& includer, const std::string& name) const {
        for (const fs::path& base : {root_ / fs::path(includer).parent_path(), root_}) {
            fs::path candidate = (base / name).lexically_normal();
            fs::path inRepo = candidate.lexically_relative(root_);
            // A name that climbs out of the root with ".." is passed over, even if a file exists
            // there.
            if (inRepo.empty() || *inRepo.begin() == "..") continue;
            if (fs::is_regular_file(candidate)) return inRepo.generic_string();
        }
        return std::nullopt;
    }

    // Lines are matched as text, without preprocessing: an #include in an #if branch counts
    // whether or not that branch is compiled, and one behind "//" does not match. A file that
    // cannot be opened ends the whole check with an exception.
    const std::vector<Include>& includesOf(const std::string& repoPath) {
        if (auto it = includes_.find(repoPath); it != includes_.end()) return it->second;
        static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::ifstream in(root_ / repoPath);
        if (!in) throw std::runtime_error("cannot read " + (root_ / repoPath).string());
        std::vector<Include> found;
        std::string text;
        std::smatch m;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, m, directive)) found.push_back({line, m[1] == "<", m[2]});
        return includes_[repoPath] = std::move(found);
    }

    fs::path root_;
    // Held by reference, so the table must outlive the checker and stay unchanged during the run.
    const LayerTable& table_;
    // checkFile loops over one entry while reachedFrom adds others. That relies on std::map
    // leaving references to its elements valid on insertion; a container that moves its elements
    // would break the loop.
    std::map<std::string, std::vector<Include>> includes_;
    std::map<std::string, std::vector<Reach>> reached_;
    std::set<std::string> doorsUsed_;
};

}  // namespace

LayerTable readLayerTable(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw LayerTableError("cannot read " + file.string());
    LayerTable table;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const auto fail = [&](const std::string& why) { throw LayerTableError(file.string() + ":" + std::to_string(number) + ": " + why); };
        // Everything from '#' on is a comment; without one, find gives npos and the whole line
        // stays.
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        if (w.empty()) continue;
        // "door" as the first word is reserved, so no layer's folder can have that bare name. A
        // line such as "door platform/core platform/run Facades.cpp" gives one door with one file.
        if (w[0] == "door") {
            if (w.size() < 4) fail("a door wants FOLDER TARGET FILE...");
            table.doors.push_back({w[1], w[2], {w.begin() + 3, w.end()}});
            continue;
        }
        if (w.size() < 2) fail("a layer wants FOLDER LIBRARY [USES...] [+FLAGS]");
        Layer l{w[0], w[1]};
        // Folders must be unique: layerOf and layerByFolder would otherwise settle on the first of
        // two equal entries and ignore the other's rules.
        if (std::any_of(table.layers.begin(), table.layers.end(), [&](const Layer& o) { return o.folder == l.folder; }))
            fail("the layer " + l.folder + " comes twice");
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "+third-party") l.thirdParty = true;
            else if (w[i] == "+sealed") l.sealed = true;
            else if (w[i] == "+any") l.any = true;
            else if (w[i][0] == '+') fail("no flag " + w[i] + " (+third-party, +sealed, +any)");
            else l.uses.push_back(w[i]);
        }
        table.layers.push_back(std::move(l));
    }
    if (table.layers.empty()) throw LayerTableError(file.string() + ": no layers");
    return table;
}

// A new Checker for each call starts with empty caches and door marks, so nothing carries over
// from an earlier tree or table.
IncludeReport checkIncludes(const fs::path& root, const LayerTable& table) { return Checker(root, table).run(); }
