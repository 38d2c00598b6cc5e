// Log checks by part of a line, for lines that carry what a script cannot spell out in full
// (an absolute scene path in a load error, say).
#include "app/Playtest.h"

namespace {
std::string quote(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

void addLogCommands(PlaytestCommands& t) {
    t.add("expect log-containing", {1, 1, [](Playtest& p, const ScriptLine& l) {
                                        // Words 0 and 1 are the command's name, so the text to
                                        // look for is word 2.
                                        const std::string& part = l.words[2].text;
                                        auto& log = p.gameRun().logLines();
                                        size_t& at = p.logCursor();
                                        for (size_t i = at; i < log.size(); ++i)
                                            if (log[i].find(part) != std::string::npos) {
                                                // The next log check starts after this match, so
                                                // checks must follow the order of the log: a match
                                                // at index 3 leaves the cursor at 4. A failed check
                                                // leaves it where it was.
                                                at = i + 1;
                                                p.check(true, "", "");
                                                return;
                                            }
                                        // The line quoted is the log's last, even when the cursor
                                        // has already passed it.
                                        p.check(false, "a log line containing " + quote(part),
                                                log.empty() ? "an empty log" : "last line " + quote(log.back()));
                                    }});
    t.add("expect no-log-containing", {1, 1, [](Playtest& p, const ScriptLine& l) {
                                           const std::string& part = l.words[2].text;
                                           auto& log = p.gameRun().logLines();
                                           // Looks from the cursor to the end of the log without
                                           // moving it, so lines an earlier check passed over are
                                           // not searched, and the rest stay open to the next log
                                           // check.
                                           for (size_t i = p.logCursor(); i < log.size(); ++i)
                                               if (log[i].find(part) != std::string::npos) {
                                                   p.check(false, "no log line containing " + quote(part), quote(log[i]));
                                                   return;
                                               }
                                           p.check(true, "", "");
                                       }});
}
