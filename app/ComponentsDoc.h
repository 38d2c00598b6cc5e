#pragma once
// docs/components.md, written from the field tables: every component type with its fields (kind,
// type, default, help) and operations (argument, help), grouped by the folder that declares it,
// then the record types those fields hold.
#include <string>

#include "engine/core/ComponentRegistry.h"

std::string componentsDoc(const ComponentRegistry& types);
