/*
 * Reads the debug-key switch from the run's options on each call.
 */
#include "platform/services/DeveloperOptions.h"

#include "platform/core/Services.h"

namespace Developer {
bool DebugKeys() {
    const DeveloperOptions* o = Services::Find<DeveloperOptions>();
    return o && o->debugKeys;
}
}  // namespace Developer
