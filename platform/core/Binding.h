#pragma once
// A scene binding of a button or event to a component's named operation, with at most one
// argument. Checked at load: the target, its component and the operation must exist.
#include <string>

#include "platform/core/Reflect.h"

struct OperationBinding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    Data argument;
    bool hasArgument = false;

    // Runs the operation; a target that is gone does nothing.
    void invoke() const;
    std::string describe() const;
};

template <>
struct Codec<OperationBinding> {
    // {"target": "Path", "component": "Type", "operation": "Name", "argument": value}
    static OperationBinding read(const Data& d, Resolver& r);
    static Data write(const OperationBinding& b);
    static std::string typeName() { return "binding {target, component, operation, argument}"; }
};
