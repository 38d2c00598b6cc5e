#pragma once
// Resolves paths against the running scene, for bindings, messages and playtests.
#include "platform/core/Reflect.h"

class Run;

class SceneResolver : public Resolver {
public:
    explicit SceneResolver(Run& run) : run_(run) {}
    SceneObject* object(const std::string& path) override;
    Template templateNamed(const std::string& name) override;
    // Set by the engine: finds templates of the loaded scene library.
    static inline Template (*templateLookup)(Run&, const std::string&) = nullptr;

private:
    Run& run_;
};
