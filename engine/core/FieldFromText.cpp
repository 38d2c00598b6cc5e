#include "engine/core/FieldFromText.h"

#include <exception>

#include "engine/core/JsonData.h"
#include "platform/core/SceneResolver.h"

std::string setFieldFromText(Run& run, SceneObject& object, Component& component, const FieldInfo& field, const std::string& text) {
    if (field.kind != FieldKind::Scene) return std::string("the field is ") + kindName(field.kind) + " and cannot be set in scene data";
    JsonResult j = parseJson(text);
    if (!j.ok) return j.error;
    SceneResolver resolver(run);
    resolver.self = &object;
    // A field reads its value whole before it takes it: a refused one leaves the field as it was.
    try {
        field.read(component, j.data, resolver);
        if (field.bind) field.bind(component);
        return "";
    } catch (const DataError& e) {
        return e.message;
    } catch (const std::exception& e) {  // what the component's own code refused (a dead reference)
        return e.what();
    }
}
