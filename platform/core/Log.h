#pragma once
// The platform log: plain lines from the game; engine errors and warnings carry a prefix.
#include <functional>
#include <string>

void Log(const std::string& line);
void LogWarning(const std::string& line);  // "warning: " + line
void LogError(const std::string& line);    // "error: " + line
// Runs one call into game code (a listener, a callback): a dead reference or another fault
// stops only this call, with one error line in the log.
void RunGuarded(const std::function<void()>& call);
