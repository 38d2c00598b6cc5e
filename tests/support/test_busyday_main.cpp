// busyday with the test components added, for playtests against the small test scenes.
#include "app/Cli.h"
#include "tests/support/TestComponents.h"

int main(int argc, char** argv) { return busydayMain(argc, argv, &testComponentTypes()); }
