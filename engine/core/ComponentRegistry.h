#pragma once
// The component types the scene loader can create, by type name. A name belongs to one type:
// a second registration under it is a fault of the build, refused when the registry is made.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflect.h"

class DuplicateComponentType : public std::runtime_error {
public:
    explicit DuplicateComponentType(const std::string& name)
        : std::runtime_error("component type \"" + name + "\" is registered twice") {}
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(std::initializer_list<const TypeInfo*> types) {
        for (auto* t : types) add(*t);
    }
    // Throws DuplicateComponentType when the name is taken.
    void add(const TypeInfo& t) {
        if (!byName_.emplace(t.name, &t).second) throw DuplicateComponentType(t.name);
    }
    void addAll(const ComponentRegistry& o) {
        for (auto& [n, t] : o.byName_) add(*t);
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
