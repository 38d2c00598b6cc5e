// The one list of every component type a scene can name, platform kits and game alike.
#include "app/ComponentTypes.h"

const ComponentRegistry& gameComponentTypes() {
    static const ComponentRegistry types{
    };
    return types;
}
