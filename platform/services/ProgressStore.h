#pragma once
// The player's saved progress: 32-bit integers by text key. A key with no value reads 0;
// HasKey tells "never written" from 0. Every write is on disk when SetInt returns.
#include <string>

// What a run provides behind the facade (the engine's SQLite store).
class ProgressStoreBackend {
public:
    virtual ~ProgressStoreBackend() = default;
    virtual bool hasKey(const std::string& key) = 0;
    virtual int getInt(const std::string& key) = 0;  // 0 when absent
    // False (after one error line) when the write could not be committed.
    virtual bool setInt(const std::string& key, int value) = 0;
    // Raises the value to `value` in one step that no other run's write can come between, and
    // never lowers it (a key with no value is below every value). True when it raised it.
    virtual bool raiseInt(const std::string& key, int value) = 0;
    virtual bool clear() = 0;
};

namespace ProgressStore {
int GetInt(const std::string& key);
void SetInt(const std::string& key, int value);
// Progress that only grows (the unlocked level): true when this raised it.
bool RaiseInt(const std::string& key, int value);
bool HasKey(const std::string& key);
}  // namespace ProgressStore
