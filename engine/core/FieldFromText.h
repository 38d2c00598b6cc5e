#pragma once
// A scene data field of a running component set from text written as scene data writes it
// (`[0, 1.5, 0]`, `"./Child"`): the inspector's live edit, read by the field's own table.
#include <string>

#include "platform/core/Reflect.h"

class Run;
class SceneObject;

// "" when set; else why, with the field as it was.
std::string setFieldFromText(Run& run, SceneObject& object, Component& component, const FieldInfo& field, const std::string& text);
