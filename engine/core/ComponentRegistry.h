#pragma once
// The component types the scene loader can create, by type name.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflect.h"

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(std::initializer_list<const TypeInfo*> types) {
        for (auto* t : types) add(*t);
    }
    void add(const TypeInfo& t) { byName_[t.name] = &t; }
    void addAll(const ComponentRegistry& o) {
        for (auto& [n, t] : o.byName_) byName_[n] = t;
    }
    const TypeInfo* find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (auto& [n, t] : byName_) v.push_back(n);
        return v;
    }

private:
    std::unordered_map<std::string, const TypeInfo*> byName_;
};
