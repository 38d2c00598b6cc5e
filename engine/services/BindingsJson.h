#pragma once
// The player's remapped keys and pad buttons as the "bindings" section of the settings file:
//   "bindings": {"Use": {"keys": ["q"], "buttons": ["west"]}, …}
// Only the actions that differ from the game's keys are written; an action that is not named
// keeps the game's. The sticks' and triggers' directions are not remapped and are not written.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/input/Bindings.h"

nlohmann::json bindingsJson(const Bindings& b);
// Nothing, with the reason, for a section that is not bindings (an unknown action or key, a key
// that clashes, a value of the wrong kind).
std::optional<Bindings> bindingsFromJson(const nlohmann::json& j, std::string& why);
