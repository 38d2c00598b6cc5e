#pragma once
// The animation controller of a character or a prop: layers (by index from 0), each with its
// named states as scene data lists them (the first is the state a layer starts in), and
// parameters by name with a type and a start value. Scene data:
//   {"type": "Animator", "enabled": false,
//    "layers": [{"name": "Base", "states": ["Idle", "Walk"]}, …],
//    "parameters": [{"name": "door", "type": "int", "value": 0}, {"name": "x", "type": "float"}]}
// Play switches a layer at once; CrossFadeInFixedTime moves it over a duration in seconds of
// scaled game time (not a fraction of the state's length; a frozen game freezes the fade too),
// advanced after the frame's per-frame calls while the controller is enabled. During a fade
// the layer's current state is the one it leaves; the target becomes current when it ends.
// An unknown state, layer or parameter writes one warning line and changes nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

struct AnimatorLayer {
    static constexpr const char* kTypeName = "AnimatorLayer";
    std::string name;
    std::vector<std::string> states;
    static void describe(RecordTable<AnimatorLayer>& t) {
        t.field("name", &AnimatorLayer::name, "the layer's name, for the warning lines")
            .field("states", &AnimatorLayer::states, "its states by name; the first is where the layer starts");
    }
};

enum class AnimatorParameterType { Bool, Int, Float };
BUSY_ENUM(AnimatorParameterType, "bool", "int", "float");

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    double value = 0;  // the current value; a bool is 0 or 1, an int a whole number
};

// In data: {"name": N, "type": "bool"|"int"|"float", "value": V}; the value is optional (0).
template <>
struct Codec<AnimatorParameter> {
    static AnimatorParameter read(const Data& d, Resolver& r);
    static Data write(const AnimatorParameter& p);
    static std::string typeName() { return "parameter {name, type, value}"; }
};

class Animator : public Component {
    BUSY_COMPONENT(Animator)
public:
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;

    void Play(const std::string& state, int layer = 0);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = 0);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    const AnimatorParameter* parameter(const std::string& name) const;  // null when absent, no warning

    int layerCount() const { return static_cast<int>(layers.size()); }
    // "" for a layer without states or an unknown layer (no warning: these are for reading).
    std::string currentState(int layer) const;
    std::string crossFadeTarget(int layer) const;  // "" when the layer is not fading
    float crossFadeProgress(int layer) const;      // 0…1 of the running fade, 0 when none

    void lateUpdate() override;

private:
    struct LayerState {
        size_t current = 0;
        size_t target = kNone;
        float fadeSeconds = 0;
        float fadeElapsed = 0;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The layer's runtime state with the state's index, or null after one warning.
    LayerState* layerFor(int layer, const std::string& state, size_t& stateIndex);
    const LayerState* layerAt(int layer) const;  // null for an unknown layer
    // The parameter of that name and type, or null after one warning.
    const AnimatorParameter* typed(const std::string& name, AnimatorParameterType type) const;
    std::string where() const;

    std::vector<LayerState> runtime_;  // one per layer once a layer has been driven
};
