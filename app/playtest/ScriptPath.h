#pragma once
// Paths of playtests and window scripts into the running scene (docs/playtest.md, "Paths"):
//   Root/Child      from a root object, by name
//   */Name          the one active object of that name
//   @Type           the one active component of that type, used as a path: its object
//   @Type.field[i]  the object that field (or that element of it) refers to
//   &TAG            the one active object with that tag
// then /Name, /#i and /.. steps. A path's form is checked when the script is read (a
// ScriptError); what it names is looked up in the running game (a LookupError).
#include <string>
#include <vector>

#include "app/playtest/ScriptWords.h"
#include "platform/core/Data.h"

class Component;
class Run;
class SceneObject;

// A path or field that the running game does not have: the check (or step) fails.
struct LookupError {
    std::string message;
};

// A field name with its list indexes: "others[1]" or "grid[0][2]".
struct FieldPath {
    std::string name;
    std::vector<size_t> indexes;
    std::string text() const;
};

struct ObjectPath {
    enum class Start { Root, Named, Type, Tag };
    struct Step {
        enum class Kind { Child, Index, Parent };
        Kind kind;
        std::string name;
        size_t index = 0;
    };
    std::string text;  // as written, for messages
    Start start = Start::Root;
    std::string name;  // the root's or object's name, the type or the tag
    bool viaField = false;  // @Type.field
    FieldPath field;
    std::vector<Step> steps;

    static ObjectPath parse(const std::string& text);
};

// A field or operation: "PATH:Component.name" or "@Type.name", indexes after the name where
// the command allows them.
struct MemberPath {
    std::string text;
    bool ofActiveType = false;  // @Type.name: no object path
    ObjectPath object;
    std::string type;
    FieldPath member;

    static MemberPath parse(const std::string& text);
};

// "PATH" or "PATH:Component".
struct TargetPath {
    ObjectPath object;
    std::string type;  // empty: no component named

    static TargetPath parse(const std::string& text);
};

// Walks paths in one running game; every miss is a LookupError that says what was missing.
class ScenePaths {
public:
    explicit ScenePaths(Run& run) : run_(run) {}

    SceneObject& object(const ObjectPath& path);
    struct Member {
        Component* component = nullptr;
        FieldPath name;
    };
    Member member(const MemberPath& path);
    // The one enabled component of that type on an active object.
    Component& theActive(const std::string& type);

    // The first component of that type on the object.
    static Component& componentOf(SceneObject& o, const std::string& type);
    // The field's value, stepped into its list elements.
    static Data fieldValue(Component& c, const FieldPath& field);

private:
    SceneObject& start(const ObjectPath& path);

    Run& run_;
};
