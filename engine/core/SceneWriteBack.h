#pragma once
// The inspector's write-back: a field edited in the running game goes into the file that gives
// that component its data — the scene file, or the template file the object comes from — as
// the one key changed (JsonPatch), through a temporary file renamed over it. The file is always
// one the scene was loaded from, found through the scene library, never a path the data names.
#include <string>

#include "engine/core/SceneLibrary.h"

struct FieldEdit {
    std::string objectPath;     // in the running scene, "Level1/Player"
    std::string componentType;  // "LevelManager"
    int typeIndex = 0;          // which of that type on the object, counting from 0
    std::string key;            // the field
    std::string value;          // its JSON text
};

struct WriteBack {
    bool ok = false;
    std::string file;  // the file written (or that would have been)
    std::string why;   // when not ok
};

// The key goes into the object's own data: its node in the file that places it, or the body of
// a template that only it instantiates (a level's template). A component that a shared
// template gives (every checkpoint's collider) is overridden on this object alone: the node gets
// a component entry of that type holding only the key.
WriteBack writeFieldBack(const SceneLibrary& library, const std::string& scene, const FieldEdit& edit);
