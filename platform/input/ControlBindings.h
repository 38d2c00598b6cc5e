#pragma once
// The player's own key and pad bindings, kept with their settings (the engine's settings file
// holds them in a section of their own). The run reads them as its Bindings service.
#include "platform/input/Bindings.h"

class ControlBindingsBackend {
public:
    virtual ~ControlBindingsBackend() = default;
    virtual const Bindings& bindings() const = 0;
    virtual void change(const Bindings& b) = 0;  // kept at once, and in force from the next frame
};
