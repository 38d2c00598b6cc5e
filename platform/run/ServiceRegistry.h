#pragma once
// The services a run is given (physics, store, ads, audio, device, …), one of each type,
// found by the type they were provided as.
#include <memory>
#include <typeindex>
#include <unordered_map>

class ServiceRegistry {
public:
    template <class S>
    void provide(std::shared_ptr<S> s) {
        services_[std::type_index(typeid(S))] = std::move(s);
    }
    // Null when the run has none.
    template <class S>
    S* get() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};
