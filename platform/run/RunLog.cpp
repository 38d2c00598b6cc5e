/*
 * Stores each line after echoing it, since storing moves it away.
 */
#include "platform/run/RunLog.h"

void RunLog::write(std::string line) {
    if (echo_) echo_(line);
    lines_.push_back(std::move(line));
}
