#pragma once
// What a developer asks of a run on its command line, for testing: the debug keys (releasing 0
// fails the level, 1 wins it). A player's run has none of them, so its digit keys are only what
// the screen says they are (a level's number, a homework answer).
struct DeveloperOptions {
    bool debugKeys = false;
};

namespace Developer {
// Off when the run was given no developer options.
bool DebugKeys();
}  // namespace Developer
