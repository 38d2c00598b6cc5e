/*
 * Hands the arguments to `busydayMain`, whose result is the exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return busydayMain(argc, argv, nullptr); }
