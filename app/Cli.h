#pragma once
#include "engine/core/ComponentRegistry.h"

// The command line of busyday; `extraTypes` lets the test runner add its test components.
int busydayMain(int argc, char** argv, const ComponentRegistry* extraTypes);
