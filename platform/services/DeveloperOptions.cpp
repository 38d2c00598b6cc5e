#include "platform/services/DeveloperOptions.h"

#include "platform/run/Run.h"

namespace Developer {
bool DebugKeys() {
    const DeveloperOptions* o = Run::current().services().get<DeveloperOptions>();
    return o && o->debugKeys;
}
}  // namespace Developer
