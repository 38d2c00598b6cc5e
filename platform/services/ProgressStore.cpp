/*
 * Hands progress reads and writes to the run's store, fetched on each call.
 */
#include "platform/services/ProgressStore.h"

#include "platform/core/Services.h"

namespace {
ProgressStoreBackend* store() { return Services::Require<ProgressStoreBackend>("progress store"); }
}  // namespace

namespace ProgressStore {
// A 0 can mean a stored 0, an absent key or no store at all.
int GetInt(const std::string& key) {
    auto* s = store();
    return s ? s->getInt(key) : 0;
}
void SetInt(const std::string& key, int value) {
    if (auto* s = store()) s->setInt(key, value);
}
// False when there is no store too.
bool RaiseInt(const std::string& key, int value) {
    auto* s = store();
    return s && s->raiseInt(key, value);
}
bool HasKey(const std::string& key) {
    auto* s = store();
    return s && s->hasKey(key);
}
}  // namespace ProgressStore
