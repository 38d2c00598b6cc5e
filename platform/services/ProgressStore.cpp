#include "platform/services/ProgressStore.h"

#include "platform/run/Run.h"

namespace {
ProgressStoreBackend* store() {
    Run& run = Run::current();
    auto* s = run.services().get<ProgressStoreBackend>();
    if (!s) run.log().error("no progress store in this run");
    return s;
}
}  // namespace

namespace ProgressStore {
int GetInt(const std::string& key) {
    auto* s = store();
    return s ? s->getInt(key) : 0;
}
void SetInt(const std::string& key, int value) {
    if (auto* s = store()) s->setInt(key, value);
}
bool RaiseInt(const std::string& key, int value) {
    auto* s = store();
    return s && s->raiseInt(key, value);
}
bool HasKey(const std::string& key) {
    auto* s = store();
    return s && s->hasKey(key);
}
}  // namespace ProgressStore
