/*
 * Checks which headers the source files of the game folders include and gathers every breach as a
 * line of text. For each file, the includes are read by a regular expression, resolved to
 * repository paths and judged by their top folder. A platform header is also followed through what
 * it includes, to find forbidden or third-party headers behind it. Uses that a folder states are
 * compared with those found, in both directions. Parsed includes and finished walks are cached for
 * the length of one check.
 */
#include "tests/includes/IncludeCheck.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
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
// isStandard() uses a binary search, which needs sorted names; an entry added out of order stops
// the build here.
static_assert(std::is_sorted(std::begin(kStandardHeaders), std::end(kStandardHeaders)));

// Out of bounds for game code, directly or through any header it includes.
constexpr std::array<std::string_view, 3> kForbidden{"engine/", "app/", "platform/run/"};

constexpr std::array<std::string_view, 5> kSourceExtensions{".h", ".hpp", ".inl", ".cpp", ".cc"};

bool isStandard(std::string_view header) {
    return std::binary_search(std::begin(kStandardHeaders), std::end(kStandardHeaders), header);
}

// The prefixes end in a slash, so "app/Main.h" matches but "apple/Main.h" does not.
bool isForbidden(std::string_view repoPath) {
    return std::any_of(kForbidden.begin(), kForbidden.end(), [&](auto p) { return repoPath.starts_with(p); });
}

// "cars/ui/Panel.h" gives "cars". A path without a slash comes back whole, because substr() then
// takes everything.
std::string topFolder(const std::string& repoPath) { return repoPath.substr(0, repoPath.find('/')); }

struct Include {
    int line = 0;
    bool angled = false;
    std::string name;
    std::string written() const { return angled ? "<" + name + ">" : "\"" + name + "\""; }
};

// Something a header reached that game code must not see, and the headers on the way to it.
struct Reach {
    std::string target;  // a repository path, or an include as written when it is not in the repository
    std::vector<std::string> chain;
};

// Holds the caches of a single check, which assume that the files do not change meanwhile. Both
// caches hand out references into a std::map, which stay valid while further entries are added;
// checkFile() depends on this, as it loops over one file's includes while reachedFrom() adds
// others.
class Checker {
public:
    // The root is made canonical so that paths built from it can be compared with it by text in
    // resolve(). A root that is no folder throws.
    Checker(const fs::path& root, const std::vector<GameFolder>& folders) : root_(fs::weakly_canonical(root)) {
        if (!fs::is_directory(root_)) throw std::runtime_error("no such folder: " + root.string());
        // Stores the address of the caller's element, so the vector must outlive the checker and
        // must not be resized meanwhile.
        for (auto& f : folders) folders_[f.name] = &f;
    }

    IncludeReport run(const std::vector<GameFolder>& folders) {
        IncludeReport report;
        for (auto& folder : folders) {
            std::set<std::string> used;
            for (auto& file : filesUnder(folder.name)) {
                ++report.filesChecked;
                checkFile(folder, file, used, report.problems);
            }
            // Runs after all files of the folder, when `used` is complete. A folder without source
            // files therefore gets a problem for each use it states.
            for (auto& u : folder.uses)
                if (!used.count(u))
                    report.problems.push_back(folder.name + ": states that it uses " + u + ", but includes nothing from it");
        }
        return report;
    }

private:
    std::vector<std::string> filesUnder(const std::string& folder) const {
        std::vector<std::string> files;
        if (!fs::is_directory(root_ / folder)) return files;  // a folder still to come
        for (auto& entry : fs::recursive_directory_iterator(root_ / folder)) {
            auto ext = entry.path().extension().string();
            if (entry.is_regular_file() &&
                std::find(kSourceExtensions.begin(), kSourceExtensions.end(), ext) != kSourceExtensions.end())
                files.push_back(entry.path().lexically_relative(root_).generic_string());
        }
        // Directory iteration has no set order; sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Judges each include of one file, adding to `used` the other game folders it draws on. The
    // cases run from unresolvable to forbidden to platform to another game folder, and an include
    // from the file's own folder passes without a word.
    void checkFile(const GameFolder& folder, const std::string& file, std::set<std::string>& used,
                   std::vector<std::string>& problems) {
        for (auto& inc : includesOf(file)) {
            const std::string at = file + ":" + std::to_string(inc.line) + ": includes " + inc.written();
            if (inc.angled) {
                if (!isStandard(inc.name)) problems.push_back(at + ", a third-party header (game code uses the standard library only)");
                continue;
            }
            auto path = resolve(file, inc.name);
            if (!path) {
                problems.push_back(at + ", which is no file of the repository (a third-party header?)");
                continue;
            }
            const std::string top = topFolder(*path);
            // The resolved path is added to the message only when it differs from the text in the
            // source, as with a relative include.
            const std::string named = *path == inc.name ? "" : " (" + *path + ")";
            // The forbidden test has to precede the platform branch, since "platform/run/" also
            // has "platform" as its top folder.
            if (isForbidden(*path) || (top != "platform" && !folders_.count(top))) {
                problems.push_back(at + named +
                                   ", out of bounds: game code includes only platform/ (not platform/run/), "
                                   "the game folders and the standard library");
            } else if (top == "platform") {
                for (auto& r : reachedFrom(*path))
                    problems.push_back(at + ", which reaches " + r.target + ": " + joined(r.chain));
            } else if (top != folder.name) {
                // Recorded even when the use is not stated, so `used` reflects what the files
                // really include.
                used.insert(top);
                if (std::find(folder.uses.begin(), folder.uses.end(), top) == folder.uses.end())
                    problems.push_back(at + ", but " + folder.name + " does not state that it uses " + top +
                                       " (busyday_game in CMakeLists.txt)");
            }
        }
    }

    // Walks the headers of the repository that `start` includes, breadth first so that each
    // forbidden thing is named with its shortest chain. Game headers are checked on their own.
    const std::vector<Reach>& reachedFrom(const std::string& start) {
        if (auto it = reached_.find(start); it != reached_.end()) return it->second;
        std::vector<Reach> found;
        // `seen` keeps a header from being queued twice, which also ends include cycles; `named`
        // limits each target to one entry.
        std::set<std::string> seen{start}, named;
        std::map<std::string, std::string> cameFrom;
        std::deque<std::string> queue{start};
        auto chainTo = [&](std::string at, const std::string& last) {
            std::vector<std::string> chain{last};
            // Goes back from the includer to the start by cameFrom, putting each header in front.
            // If A.h includes B.h and B.h includes <zlib.h>, the chain from A.h reads A.h, B.h,
            // <zlib.h>.
            for (; at != start; at = cameFrom[at]) chain.insert(chain.begin(), at);
            chain.insert(chain.begin(), start);
            return chain;
        };
        auto note = [&](const std::string& at, const std::string& target) {
            if (named.insert(target).second) found.push_back({target, chainTo(at, target)});
        };
        while (!queue.empty()) {
            std::string at = queue.front();
            queue.pop_front();
            for (auto& inc : includesOf(at)) {
                if (inc.angled) {
                    if (!isStandard(inc.name)) note(at, inc.written());
                    continue;
                }
                auto path = resolve(at, inc.name);
                if (!path) {
                    note(at, inc.written());
                } else if (isForbidden(*path)) {
                    // A forbidden header is noted but not entered, so what it includes in turn is
                    // not listed.
                    note(at, *path);
                } else if (!folders_.count(topFolder(*path)) && seen.insert(*path).second) {
                    // Set once for each header, when it is first reached, so the chain built from
                    // it is a shortest one.
                    cameFrom[*path] = at;
                    queue.push_back(*path);
                }
            }
        }
        // An empty result is stored too, so a header with nothing to report is also walked only
        // once.
        return reached_[start] = std::move(found);
    }

    // As the compiler finds a quoted include: beside the includer first, then from the root.
    std::optional<std::string> resolve(const std::string& includer, const std::string& name) const {
        for (const fs::path& base : {root_ / fs::path(includer).parent_path(), root_}) {
            // Folding ".." first lets "../ui/Panel.h" in cars/logic/Car.cpp become
            // cars/ui/Panel.h, the form that the folder tests need.
            fs::path candidate = (base / name).lexically_normal();
            fs::path inRepo = candidate.lexically_relative(root_);
            // A path that leaves the root is not accepted from this base, but the next base is
            // still tried.
            if (inRepo.empty() || *inRepo.begin() == "..") continue;
            if (fs::is_regular_file(candidate)) return inRepo.generic_string();
        }
        return std::nullopt;
    }

    const std::vector<Include>& includesOf(const std::string& repoPath) {
        if (auto it = includes_.find(repoPath); it != includes_.end()) return it->second;
        // Matches line by line without preprocessing: an include in an inactive #if branch counts,
        // one behind // does not, and one whose name comes from a macro is not matched.
        static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::ifstream in(root_ / repoPath);
        // The exception ends the whole check, so an unreadable file cannot pass as one without
        // includes.
        if (!in) throw std::runtime_error("cannot read " + (root_ / repoPath).string());
        std::vector<Include> found;
        std::string text;
        std::smatch m;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, m, directive)) found.push_back({line, m[1] == "<", m[2]});
        return includes_[repoPath] = std::move(found);
    }

    static std::string joined(const std::vector<std::string>& chain) {
        std::string s;
        for (auto& c : chain) s += (s.empty() ? "" : " -> ") + c;
        return s;
    }

    fs::path root_;
    std::map<std::string, const GameFolder*> folders_;
    std::map<std::string, std::vector<Include>> includes_;
    std::map<std::string, std::vector<Reach>> reached_;
};

}  // namespace

// Each call builds its own Checker, so nothing cached carries over to the next. The same vector
// goes to constructor and run(), which keeps the stored folder addresses valid throughout.
IncludeReport checkIncludes(const fs::path& root, const std::vector<GameFolder>& folders) {
    return Checker(root, folders).run(folders);
}
