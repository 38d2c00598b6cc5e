#pragma once
// Where a run's log goes besides the run itself: a file that gets every line, written afresh
// by each run (a window run's busyday.log in the data folder), and the terminal, which gets every line or, by default for a
// window, only the warnings and errors. In the file a line repeated on the lines after it (a
// log line of every frame) is written once, then how many more times it came when another line
// comes or the run ends; the terminal gets every line as it is (tests compare it).
#include <fstream>
#include <optional>
#include <string>

class LogSink {
public:
    enum class Terminal { Everything, Problems, Nothing };
    LogSink(const std::string& file, Terminal terminal);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;
    void write(const std::string& line);
    bool fileOpen() const { return file_.is_open(); }

private:
    void writeRepeats();

    std::ofstream file_;
    Terminal terminal_;
    std::optional<std::string> last_;  // the line the file got last
    long long repeats_ = 0;            // times it came again since
};

// While it lives, what the process writes to stderr goes nowhere: a library's chatter that no
// setting silences (the audio back end's, with no sound card), kept out of the terminal and
// out of the game's own log.
class SilencedStderr {
public:
    SilencedStderr();
    ~SilencedStderr();
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

private:
    int saved_ = -1;
};
