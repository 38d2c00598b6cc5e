/*
 * Keeps track of which named state each layer is in and holds the typed parameters, without
 * drawing or moving anything itself. Play() and CrossFadeInFixedTime() both go through layerFor(),
 * which checks the names and creates the runtime entries; lateUpdate() then carries running fades
 * to their end. The reading methods use layerAt() instead, which neither warns nor creates
 * anything. Parameters live in one list as doubles, and the setters and getters reach them through
 * typed(), which insists on the declared type.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
// The enum value is the index into the names, so the names must stay in the order of the
// enumerators.
const char* typeWord(AnimatorParameterType t) { return EnumNames<AnimatorParameterType>::names[static_cast<size_t>(t)].data(); }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

AnimatorParameter Codec<AnimatorParameter>::read(const Data& d, Resolver& r) {
    if (d.kind != Data::Kind::Object) reflectdetail::fail("expected a parameter {name, type, value}, got " + d.toText());
    AnimatorParameter p;
    const Data* name = d.find("name");
    const Data* type = d.find("type");
    if (!name || !type) reflectdetail::fail("a parameter needs a \"name\" and a \"type\"");
    // Unknown keys are refused so that a misspelt "value" is reported rather than quietly leaving
    // the parameter at 0.
    for (auto& [key, v] : d.members)
        if (key != "name" && key != "type" && key != "value") reflectdetail::fail("unknown parameter key " + key);
    p.name = reflectdetail::text(*name);
    if (type->kind != Data::Kind::String) reflectdetail::fail("parameter type: expected bool, int or float, got " + type->toText());
    // The type has to be read before the value, because it decides which codec reads the value.
    p.type = Codec<AnimatorParameterType>::read(*type, r);
    if (const Data* v = d.find("value")) {
        try {
            switch (p.type) {
                case AnimatorParameterType::Bool: p.value = Codec<bool>::read(*v, r) ? 1 : 0; break;
                case AnimatorParameterType::Int: p.value = Codec<int>::read(*v, r); break;
                case AnimatorParameterType::Float: p.value = Codec<float>::read(*v, r); break;
            }
        } catch (DataError& e) {
            // The exception is caught by reference, so the added parameter name travels on with
            // the rethrow.
            e.message = "parameter " + p.name + ": " + e.message;
            throw;
        }
    }
    return p;
}

Data Codec<AnimatorParameter>::write(const AnimatorParameter& p) {
    Data d = Data::object();
    d.members.emplace_back("name", Data::ofString(p.name));
    d.members.emplace_back("type", Data::ofString(typeWord(p.type)));
    // A bool goes out as a real bool rather than 0 or 1, matching the codec that read() picks for
    // that type.
    d.members.emplace_back("value", p.type == AnimatorParameterType::Bool ? Data::ofBool(p.value != 0) : Data::ofNumber(p.value));
    return d;
}

void Animator::describe(Describe<Animator>& d) {
    d.field("layers", &Animator::layers, "the layers by index from 0, each with its named states")
        .field("parameters", &Animator::parameters, "parameters by name with their type and start value");
}

std::string Animator::where() const { return "Animator on " + gameObject().path(); }

// ---- states ------------------------------------------------------------------------------
Animator::LayerState* Animator::layerFor(int layer, const std::string& state, size_t& stateIndex) {
    if (layer < 0 || layer >= layerCount()) {
        LogWarning(where() + ": no layer " + std::to_string(layer) + " (it has " + std::to_string(layers.size()) + ")");
        return nullptr;
    }
    const auto& states = layers[static_cast<size_t>(layer)].states;
    auto it = std::find(states.begin(), states.end(), state);
    if (it == states.end()) {
        LogWarning(where() + ": no state " + quoted(state) + " on layer " + std::to_string(layer));
        return nullptr;
    }
    stateIndex = static_cast<size_t>(it - states.begin());
    // Runtime entries appear the first time a valid state is requested, all starting at state 0
    // with no fade. A resize can move them, so the returned pointer is for immediate use only.
    if (runtime_.size() != layers.size()) runtime_.resize(layers.size());
    return &runtime_[static_cast<size_t>(layer)];
}

const Animator::LayerState* Animator::layerAt(int layer) const {
    // Stands in for a layer that has no runtime entry yet, so that reading it reports its first
    // state and no fade.
    static const LayerState fresh{};
    if (layer < 0 || layer >= layerCount()) return nullptr;
    return static_cast<size_t>(layer) < runtime_.size() ? &runtime_[static_cast<size_t>(layer)] : &fresh;
}

void Animator::Play(const std::string& state, int layer) {
    size_t index = 0;
    LayerState* l = layerFor(layer, state, index);
    // Replacing the whole entry below also resets the target, so a running fade is dropped.
    if (!l) return;
    *l = LayerState{index};
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer) {
    size_t index = 0;
    LayerState* l = layerFor(layer, state, index);
    if (!l) return;
    // A zero or negative duration switches at once. This also keeps fadeSeconds above zero
    // whenever a target is set, which crossFadeProgress() relies on for its division.
    if (seconds <= 0) {
        *l = LayerState{index};
        return;
    }
    // current is left alone. If a fade from Idle to Walk is interrupted by one to Run, the layer
    // still reports Idle, with Run as the target and progress back at 0.
    l->target = index;
    l->fadeSeconds = seconds;
    l->fadeElapsed = 0;
}

void Animator::lateUpdate() {
    const float dt = Time::deltaTime();
    for (auto& l : runtime_) {
        if (l.target == kNone) continue;
        l.fadeElapsed += dt;
        // A fade of 0.25 seconds with frames of 0.1 ends on the third frame, at about 0.3; the
        // time left over is discarded. The fresh entry makes the target current and clears the
        // fade.
        if (l.fadeElapsed >= l.fadeSeconds) l = LayerState{l.target};
    }
}

std::string Animator::currentState(int layer) const {
    const LayerState* l = layerAt(layer);
    // The conditional produces a temporary list, which the const reference keeps alive until the
    // function returns. The index check that follows covers a layer without states.
    const auto& states = l ? layers[static_cast<size_t>(layer)].states : std::vector<std::string>{};
    return l && l->current < states.size() ? states[l->current] : std::string();
}

std::string Animator::crossFadeTarget(int layer) const {
    const LayerState* l = layerAt(layer);
    if (!l || l->target == kNone) return {};
    const auto& states = layers[static_cast<size_t>(layer)].states;
    return l->target < states.size() ? states[l->target] : std::string();
}

float Animator::crossFadeProgress(int layer) const {
    const LayerState* l = layerAt(layer);
    if (!l || l->target == kNone) return 0;
    // 0.1 seconds into a fade of 0.25 gives 0.4.
    return std::clamp(l->fadeElapsed / l->fadeSeconds, 0.0f, 1.0f);
}

// ---- parameters ----------------------------------------------------------------------------
const AnimatorParameter* Animator::parameter(const std::string& name) const {
    // If two parameters share a name, the first in the list is the one found.
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::typed(const std::string& name, AnimatorParameterType type) const {
    const AnimatorParameter* p = parameter(name);
    if (!p) {
        LogWarning(where() + ": no parameter " + quoted(name));
        return nullptr;
    }
    // There is no conversion between types: GetFloat() on an int parameter warns and returns 0.
    if (p->type != type) {
        LogWarning(where() + ": parameter " + quoted(name) + " is " + typeWord(p->type) + ", not " + typeWord(type));
        return nullptr;
    }
    return p;
}

void Animator::SetBool(const std::string& name, bool value) {
    // typed() is const so that the getters can share it. Casting the const away is sound here
    // because the setters are not const and the parameter belongs to this object.
    if (auto* p = const_cast<AnimatorParameter*>(typed(name, AnimatorParameterType::Bool))) p->value = value ? 1 : 0;
}
bool Animator::GetBool(const std::string& name) const {
    const AnimatorParameter* p = typed(name, AnimatorParameterType::Bool);
    return p && p->value != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    // A double holds every 32-bit int exactly, so GetInteger() gets back the same number.
    if (auto* p = const_cast<AnimatorParameter*>(typed(name, AnimatorParameterType::Int))) p->value = value;
}
int Animator::GetInteger(const std::string& name) const {
    const AnimatorParameter* p = typed(name, AnimatorParameterType::Int);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = const_cast<AnimatorParameter*>(typed(name, AnimatorParameterType::Float))) p->value = value;
}
float Animator::GetFloat(const std::string& name) const {
    const AnimatorParameter* p = typed(name, AnimatorParameterType::Float);
    return p ? static_cast<float>(p->value) : 0.0f;
}
