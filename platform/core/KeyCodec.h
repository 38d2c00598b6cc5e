#pragma once
// A keyboard key as a scene field, written by its playtest name ("f", "space", "up").
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"

template <>
struct Codec<Key> {
    static Key read(const Data& d, Resolver&);
    static Data write(Key k);
    static std::string typeName() { return "key name"; }
};
