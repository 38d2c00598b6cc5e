/*
 * Passes the command line to busydayMain and returns what leaveMain makes of its result.
 */
#include "app/Cli.h"
#include "engine/core/MainLoop.h"

int main(int argc, char** argv) { return leaveMain(busydayMain(argc, argv, nullptr)); }
