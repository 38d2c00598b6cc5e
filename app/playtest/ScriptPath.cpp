/*
 * Turns the text of a path into a structure, then follows that structure through the running
 * scene. The parse functions look at the text alone and throw ScriptError for a bad form; the
 * ScenePaths methods need a Run and throw LookupError for what the scene lacks. A member lookup
 * goes through object(), which gets its first object from start() and then applies the steps in
 * order. A path that begins with @Type.field goes through theActive() and fieldValue() first, and
 * the string found there is looked up as a scene path of its own.
 */
#include "app/playtest/ScriptPath.h"

#include <functional>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

namespace {
// Being noreturn, it lets callers end on it without a return value, as the catch in indexIn does.
[[noreturn]] void badForm(const std::string& text, const std::string& why) {
    throw ScriptError{"bad path " + quoted(text) + ": " + why};
}

// The digits test has to come first, as numberIn alone would also take "+1", "1.0" and "1e2" as
// whole numbers.
size_t indexIn(const std::string& digits, const std::string& text) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        badForm(text, "expected a number in " + quoted(digits));
    // numberIn's message names the digits alone, so it is thrown again with the whole path around
    // it. An index of 2147483648 ends here, being one above kCountRange.
    try {
        return static_cast<size_t>(numberIn(digits, kCountRange));
    } catch (const ScriptError& e) {
        badForm(text, e.message);
    }
}

// "name[i][j]…" of `text`.
FieldPath fieldIn(const std::string& spec, const std::string& text) {
    FieldPath f;
    // For "grid[0][2]" this is 4 and the name "grid"; the loop then reads 0, moves to the bracket
    // at 7, reads 2 and stops at 10, the length. Without a bracket substr takes the whole spec and
    // the loop is skipped.
    size_t at = spec.find('[');
    f.name = spec.substr(0, at);
    if (f.name.empty()) badForm(text, "expected a field name");
    while (at != std::string::npos) {
        size_t close = spec.find(']', at);
        if (close == std::string::npos) badForm(text, "unclosed [");
        f.indexes.push_back(indexIn(spec.substr(at + 1, close - at - 1), text));
        at = close + 1;
        // The end is tested before spec[at] is read; what follows a ] must open another index, so
        // "a[1]b" is refused.
        if (at == spec.size()) break;
        if (spec[at] != '[') badForm(text, "expected [ after ]");
    }
    return f;
}

// Goes depth first, a parent before its children and children in index order. An inactive object
// ends its branch, so nothing below it is visited.
void visitActive(Run& run, const std::function<void(SceneObject&)>& visit) {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        visit(o);
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    for (auto& r : run.scene().all()) walk(*r);
}

// Goes on counting after the first match, so that the message can tell none from several; an
// ambiguous path fails rather than picking one.
SceneObject& theOneActive(Run& run, const ObjectPath& path, const std::string& what,
                          const std::function<bool(const SceneObject&)>& matches) {
    SceneObject* found = nullptr;
    int count = 0;
    visitActive(run, [&](SceneObject& o) {
        if (!matches(o)) return;
        if (!found) found = &o;
        ++count;
    });
    if (count != 1) throw LookupError{path.text + ": " + std::to_string(count) + " active objects " + what};
    return *found;
}
}  // namespace

// Writes back the form fieldIn reads, with indexes as plain numbers: "a[007]" comes out as "a[7]".
std::string FieldPath::text() const {
    std::string s = name;
    for (size_t i : indexes) s += "[" + std::to_string(i) + "]";
    return s;
}

// For "@Door.targets[1]/../#0" the start is Type, the name "Door", the field "targets" with index
// 1, and the steps are Parent and Index 0.
ObjectPath ObjectPath::parse(const std::string& text) {
    ObjectPath p;
    p.text = text;
    size_t from = 0;
    if (text.rfind("*/", 0) == 0) {
        p.start = Start::Named;
        from = 2;
    } else if (text.rfind("@", 0) == 0) {
        p.start = Start::Type;
        from = 1;
    } else if (text.rfind("&", 0) == 0) {
        p.start = Start::Tag;
        from = 1;
    }
    size_t slash = text.find('/', from);
    std::string head = text.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    // A dot splits the head after @ alone; in a root's name, an object's name or a tag it is an
    // ordinary character.
    if (p.start == Start::Type) {
        size_t dot = head.find('.');
        if (dot != std::string::npos) {
            p.viaField = true;
            p.field = fieldIn(head.substr(dot + 1), text);
            head.resize(dot);
        }
    }
    if (head.empty()) badForm(text, "expected a name at its start");
    p.name = head;
    // slash stands on the separator before the step being read, so a trailing or doubled slash
    // gives an empty step and is refused.
    while (slash != std::string::npos) {
        size_t next = text.find('/', slash + 1);
        std::string step = text.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        slash = next;
        if (step.empty()) badForm(text, "an empty step");
        // These forms win over names: a child whose name begins with # cannot be written as a name
        // step, but can be reached by its index.
        if (step == "..")
            p.steps.push_back({Step::Kind::Parent, {}, 0});
        else if (step[0] == '#')
            p.steps.push_back({Step::Kind::Index, {}, indexIn(step.substr(1), text)});
        else
            p.steps.push_back({Step::Kind::Child, step, 0});
    }
    return p;
}

MemberPath MemberPath::parse(const std::string& text) {
    MemberPath m;
    m.text = text;
    std::string spec;
    // The last colon splits, so an object's name may hold one itself. It is looked for before the
    // @, which makes "@Door:Lock.open" a Lock on the Door's object, while "@Door.open" has no
    // object path.
    size_t colon = text.rfind(':');
    if (colon != std::string::npos) {
        m.object = ObjectPath::parse(text.substr(0, colon));
        spec = text.substr(colon + 1);
    } else if (text.rfind("@", 0) == 0) {
        m.ofActiveType = true;
        spec = text.substr(1);
    } else {
        throw ScriptError{"expected PATH:Component.name or @Type.name, got " + quoted(text)};
    }
    // A dot in front means an empty type and is refused here; an empty name after the dot is left
    // for fieldIn to refuse.
    size_t dot = spec.find('.');
    if (dot == std::string::npos || dot == 0)
        throw ScriptError{"expected " + std::string(m.ofActiveType ? "@Type.name" : "PATH:Component.name") + ", got " +
                          quoted(text)};
    m.type = spec.substr(0, dot);
    m.member = fieldIn(spec.substr(dot + 1), text);
    return m;
}

TargetPath TargetPath::parse(const std::string& text) {
    TargetPath t;
    size_t colon = text.rfind(':');
    // Without a colon substr gets npos as its length and takes the whole text, and the type stays
    // empty.
    t.object = ObjectPath::parse(text.substr(0, colon));
    if (colon != std::string::npos) {
        t.type = text.substr(colon + 1);
        if (t.type.empty()) throw ScriptError{"expected PATH:Component, got " + quoted(text)};
    }
    return t;
}

// A root is taken by name whether active or not, and the first of that name wins. The other starts
// need exactly one active match.
SceneObject& ScenePaths::start(const ObjectPath& path) {
    switch (path.start) {
        case ObjectPath::Start::Root:
            for (auto& r : run_.scene().all())
                if (r->name() == path.name) return *r;
            break;
        case ObjectPath::Start::Named:
            return theOneActive(run_, path, "named " + path.name, [&](const SceneObject& o) { return o.name() == path.name; });
        case ObjectPath::Start::Tag:
            return theOneActive(run_, path, "tagged " + path.name, [&](const SceneObject& o) { return o.tag() == path.name; });
        case ObjectPath::Start::Type: {
            Component& c = theActive(path.name);
            if (!path.viaField) return c.gameObject();
            // A reference is expected to come out as a string holding the object's scene path.
            // Another kind of value is reported with its content; a string that leads nowhere
            // falls through to the throw at the end.
            Data d = fieldValue(c, path.field);
            if (d.kind != Data::Kind::String)
                throw LookupError{"@" + path.name + "." + path.field.text() + " refers to no object (" + d.toText() + ")"};
            if (SceneObject* o = run_.scene().findPath(d.text)) return *o;
            break;
        }
    }
    throw LookupError{"no object at " + path.text};
}

SceneObject& ScenePaths::object(const ObjectPath& path) {
    // No step tests whether the object is active, so an inactive child can be reached through its
    // parent.
    SceneObject* at = &start(path);
    for (const ObjectPath::Step& step : path.steps) {
        switch (step.kind) {
            case ObjectPath::Step::Kind::Parent: at = at->parent(); break;
            case ObjectPath::Step::Kind::Index: at = at->child(step.index); break;
            case ObjectPath::Step::Kind::Child: at = at->findChild(step.name); break;
        }
        // Tested after each step, since the next one would go through the null pointer; ".." above
        // a root ends here.
        if (!at) throw LookupError{"no object at " + path.text};
    }
    return *at;
}

// The component is never null, as both lookups throw instead. The member's name is passed on
// without a look at whether the type has it.
ScenePaths::Member ScenePaths::member(const MemberPath& path) {
    Component& c = path.ofActiveType ? theActive(path.type) : componentOf(object(path.object), path.type);
    return {&c, path.member};
}

// Counts components, not objects: two enabled ones of the type on a single object are already too
// many.
Component& ScenePaths::theActive(const std::string& type) {
    Component* found = nullptr;
    int count = 0;
    visitActive(run_, [&](SceneObject& o) {
        for (auto& c : o.components())
            if (c->typeName() == type && c->enabled()) {
                if (!found) found = c.get();
                ++count;
            }
    });
    if (count != 1) throw LookupError{"@" + type + ": " + std::to_string(count) + " active components of that type"};
    return *found;
}

// Takes disabled components too, unlike theActive, which is what lets `expect enabled` look at
// one.
Component& ScenePaths::componentOf(SceneObject& o, const std::string& type) {
    for (auto& c : o.components())
        if (c->typeName() == type) return *c;
    throw LookupError{o.path() + " has no " + type};
}

Data ScenePaths::fieldValue(Component& c, const FieldPath& field) {
    const FieldInfo* f = c.typeInfo().field(field.name);
    if (!f) throw LookupError{c.typeName() + " has no field " + field.name};
    // The field is written out as Data, so the indexes step through that value and not through the
    // component itself.
    Data d = f->write(c);
    for (size_t i : field.indexes) {
        if (d.kind != Data::Kind::Array || i >= d.items.size())
            throw LookupError{c.typeName() + "." + field.text() + ": no element " + std::to_string(i)};
        // The element is moved out first because it lives inside d.items, which the assignment to
        // d replaces.
        Data item = std::move(d.items[i]);
        d = std::move(item);
    }
    return d;
}
