#pragma once
// What a scene folder adds to a scene that another folder holds: ADDITIONS/NAME.json in any
// scene folder extends scene NAME without a copy of its file. It holds
//   {"objects": [ …more root objects… ],
//    "append": [{"object": "Path", "component": "Type", "field": "name", "items": [ … ]}]}
// (both optional): the objects go after the scene's own, the items at the end of a list field
// of a component that the scene's own data gives. A level folder adds its level this way: the
// level's template as an object and its root at the end of the level switch's list.
#include <string>

#include "platform/core/Data.h"

inline constexpr const char* kSceneAdditionsFolder = "additions";

// Applies `additions` (read from `file`) to the parsed scene; returns why it cannot, naming the
// file and the entry, or an empty string.
std::string applySceneAdditions(Data& scene, const Data& additions, const std::string& file);
