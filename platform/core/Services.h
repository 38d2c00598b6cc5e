#pragma once
// The run's services (store, ads, device, audio, physics, …) as the platform's kits reach them:
// one of each type, found by the type the engine provided it as.
#include <typeindex>
#include <typeinfo>

namespace servicedetail {
void* find(std::type_index type);
void* require(std::type_index type, const char* what);
}  // namespace servicedetail

namespace Services {
// The service, or null when the run has none (or no run is going).
template <class S>
S* Find() {
    return static_cast<S*>(servicedetail::find(std::type_index(typeid(S))));
}
// The same for a service the caller cannot do without: a run that lacks it says so once, with
// the error line "no WHAT in this run".
template <class S>
S* Require(const char* what) {
    return static_cast<S*>(servicedetail::require(std::type_index(typeid(S)), what));
}
}  // namespace Services
