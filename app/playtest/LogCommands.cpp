// The log checks: a line by its whole text or by a part of it, for lines that carry what a
// script cannot spell out in full (an absolute scene path in a load error, say). `expect log…`
// moves past the line it finds, so later checks search after it; `expect no-log…` searches
// from there on.
#include "app/playtest/Playtest.h"
#include "platform/run/Run.h"

namespace {
// Where the next log check starts searching, one per script.
struct LogCursor {
    size_t next = 0;
};

enum class Match { Whole, Part };

struct LogCheck {
    const char* name;
    Match match;
    bool wanted;  // expect log… (true) or expect no-log… (false)
    const char* what;  // the expectation, before the quoted text
    const char* placeholder;
};

const LogCheck kChecks[] = {
    {"expect log", Match::Whole, true, "log line ", "\"LINE\""},
    {"expect log-containing", Match::Part, true, "a log line containing ", "\"PART\""},
    {"expect no-log", Match::Whole, false, "no log line ", "\"LINE\""},
    {"expect no-log-containing", Match::Part, false, "no log line containing ", "\"PART\""},
};

// The first line from `from` on that matches, or log.size().
size_t findLine(const std::vector<std::string>& log, size_t from, Match match, const std::string& text) {
    for (size_t i = from; i < log.size(); ++i)
        if (match == Match::Whole ? log[i] == text : log[i].find(text) != std::string::npos) return i;
    return log.size();
}

void runCheck(const LogCheck& c, Playtest& p, const std::string& text) {
    const auto& log = p.gameRun().log().lines();
    size_t& cursor = p.state<LogCursor>().next;
    size_t at = findLine(log, cursor, c.match, text);
    std::string expected = c.what + quoted(text);
    if (c.wanted) {
        if (at < log.size()) cursor = at + 1;
        p.check(at < log.size(), expected, log.empty() ? "an empty log" : "last line " + quoted(log.back()));
    } else {
        p.check(at == log.size(), expected, quoted(at < log.size() ? log[at] : "") + " as line " + std::to_string(at + 1));
    }
}
}  // namespace

void addLogCommands(PlaytestCommands& t) {
    for (const LogCheck& c : kChecks)
        t.add({c.name, {word::text(c.placeholder)}, 0, [&c](Playtest& p, const CommandWords& w) { runCheck(c, p, w.text(0)); }});
}
