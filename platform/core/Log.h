#pragma once
// The platform log: plain lines from the game; engine errors and warnings carry a prefix.
#include <string>

void Log(const std::string& line);
void LogWarning(const std::string& line);  // "warning: " + line
void LogError(const std::string& line);    // "error: " + line
