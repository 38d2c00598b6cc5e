/*
 * Turns a scene's binding data into a checked pointer to a component and its operation, and runs
 * it later. read() resolves target, component and operation in that order and fails with a message
 * at the first that does not fit. invoke() decodes the stored argument against the current run at
 * the time of the call.
 */
#include "platform/core/Binding.h"

#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"

void OperationBinding::invoke() const {
    Component* c = target.get();
    if (!c || !op) return;
    Run& run = Run::current();
    SceneResolver resolver(run);
    run.log().guarded([&] {
        try {
            // The argument is still raw data here, as read() checks only that it is present. A
            // value the operation cannot take therefore shows up on the call, as a DataError
            // logged with the binding's description.
            op->invoke(*c, hasArgument ? &argument : nullptr, &resolver);
        } catch (const DataError& e) {
            run.log().error(describe() + ": " + e.message);
        }
    });
}

std::string OperationBinding::describe() const {
    Component* c = target.get();
    return c ? c->typeName() + "." + (op ? op->name : "?") + " on " + c->gameObject().path() : "a removed target";
}

OperationBinding Codec<OperationBinding>::read(const Data& d, Resolver& r) {
    if (d.kind != Data::Kind::Object) reflectdetail::fail("expected a binding {target, component, operation}");
    auto textOf = [&](const char* key) -> std::string {
        const Data* v = d.find(key);
        if (!v || v->kind != Data::Kind::String) reflectdetail::fail(std::string("binding needs a text \"") + key + "\"");
        return v->text;
    };
    SceneObject* o = r.object(textOf("target"));
    std::string type = textOf("component"), opName = textOf("operation");
    Component* comp = nullptr;
    // With two components of the same type on the object, the first in its list is bound.
    for (auto& c : o->components())
        if (c->typeName() == type) { comp = c.get(); break; }
    if (!comp) reflectdetail::fail("binding: " + o->path() + " has no " + type);
    const OpInfo* op = comp->typeInfo().op(opName);
    if (!op) reflectdetail::fail("binding: " + type + " has no operation " + opName);
    OperationBinding b;
    b.target = comp;
    // The binding points at the type's own operation entry and does not own it.
    b.op = op;
    if (const Data* a = d.find("argument")) {
        b.argument = *a;
        b.hasArgument = true;
    }
    // Presence is what counts: "argument": null still sets hasArgument, so it is refused for an
    // operation that takes none.
    if (op->takesArgument != b.hasArgument)
        reflectdetail::fail("binding: " + type + "." + opName + (op->takesArgument ? " needs an argument" : " takes no argument"));
    // Extra keys are errors, so a misspelt "arg" on an operation without argument is reported and
    // not silently dropped.
    for (auto& [k, v] : d.members)
        if (k != "target" && k != "component" && k != "operation" && k != "argument")
            reflectdetail::fail("binding: unknown key " + k);
    return b;
}

Data Codec<OperationBinding>::write(const OperationBinding& b) {
    Data d = Data::object();
    if (Component* c = b.target.get()) {
        d.members.emplace_back("target", Data::ofString(c->gameObject().path()));
        d.members.emplace_back("component", Data::ofString(c->typeName()));
    }
    if (b.op) d.members.emplace_back("operation", Data::ofString(b.op->name));
    if (b.hasArgument) d.members.emplace_back("argument", b.argument);
    return d;
}
