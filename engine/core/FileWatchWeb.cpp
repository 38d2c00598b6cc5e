#include "engine/core/FileWatch.h"

namespace {
// The page's scene files come packed with the game: nobody saves over them while it runs.
class NoWatch : public FileWatch {
public:
    std::vector<std::string> changed() override { return {}; }
};
}  // namespace

std::unique_ptr<FileWatch> FileWatch::open(const std::vector<std::string>&, std::string& why) {
    why.clear();
    return std::make_unique<NoWatch>();
}
