#pragma once
// The services a run is given (physics, store, ads, audio, device, …), one of each type,
// found by the type they were provided as.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

class ServiceRegistry {
public:
    template <class S>
    void provide(std::shared_ptr<S> s) {
        services_[std::type_index(typeid(S))] = std::move(s);
    }
    // Null when the run has none.
    template <class S>
    S* get() const {
        return static_cast<S*>(find(std::type_index(typeid(S))));
    }
    void* find(std::type_index type) const {
        auto it = services_.find(type);
        return it == services_.end() ? nullptr : it->second.get();
    }
    // True the first time it is asked about a type the run lacks: the run says so once.
    bool firstMiss(std::type_index type) { return missed_.insert(type).second; }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::unordered_set<std::type_index> missed_;
};
