#pragma once
// The commands of playtest scripts (docs/playtest.md): each names its words, what kind each is
// and its flags, so that every line is checked before the run and read the same way in it.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/playtest/ScriptPath.h"
#include "app/playtest/ScriptWords.h"
#include "platform/core/Data.h"
#include "platform/core/Input.h"

class Playtest;

struct WordSpec {
    enum class Kind { Text, Path, Member, IndexedMember, Target, Flag, Number, Choice, Key, Value };
    Kind kind = Kind::Text;
    std::string placeholder;  // as the usage shows it: PATH, N, down|up|tap
    NumberRange range = kAnyNumber;
    std::vector<std::string> choices;
    bool optional = false;  // may be left off; only the last words
    bool repeated = false;  // none or any number; only the last word
};

// The words of a command, by kind.
namespace word {
WordSpec text(const std::string& placeholder);
WordSpec path(const std::string& placeholder = "PATH");
WordSpec member(const std::string& placeholder);         // PATH:Component.name or @Type.name
WordSpec indexedMember(const std::string& placeholder);  // the same, [i] allowed after the name
WordSpec target();                                       // PATH or PATH:Component
WordSpec flag();                                         // true|false
WordSpec number(const std::string& placeholder, const NumberRange& range);
WordSpec choice(const std::vector<std::string>& choices, const std::string& placeholder = "");  // default a|b|c
WordSpec key();                                          // a key name of keyFromName
WordSpec value(const std::string& placeholder = "VALUE");  // true/false, null, a number, text, [..] or {..}
WordSpec optional(WordSpec w);
WordSpec repeated(WordSpec w);
}  // namespace word

enum CommandFlag : unsigned {
    // May come before the first scene load: the run does not open the game for it.
    kSetup = 1,
    // Opens a scene: when it is the first command after the setup, the run starts in that
    // scene instead of the game's own first one.
    kOpensScene = 2,
};

class CommandWords;

struct PlaytestCommand {
    std::string name;  // "frames", or two words: "expect field", "store set"
    std::vector<WordSpec> words;
    unsigned flags = 0;
    std::function<void(Playtest&, const CommandWords&)> run;

    std::string usage() const;  // "place PATH X Y Z [YAW]"
    size_t nameWords() const;
};

// The words of one line after the command's name, read by the kinds the command gave them.
// Lines are checked before the run, so reading a word in it does not fail.
class CommandWords {
public:
    CommandWords(const PlaytestCommand& command, const ScriptLine& line);
    // Throws a ScriptError for a word count or a word that does not fit.
    void check() const;

    size_t size() const { return line_.words.size() - first_; }
    bool has(size_t i) const { return i < size(); }
    const std::string& text(size_t i) const { return line_.words[first_ + i].text; }
    std::vector<std::string> texts(size_t from) const;
    double number(size_t i) const;
    int integer(size_t i) const;  // a whole number that fits an int
    bool flag(size_t i) const { return text(i) == "true"; }
    Key key(size_t i) const { return *keyFromName(text(i)); }
    ObjectPath path(size_t i) const { return ObjectPath::parse(text(i)); }
    MemberPath member(size_t i) const;
    TargetPath target(size_t i) const { return TargetPath::parse(text(i)); }
    Data value(size_t i) const;

private:
    const WordSpec& spec(size_t i) const;
    void checkWord(size_t i) const;

    const PlaytestCommand& command_;
    const ScriptLine& line_;
    size_t first_;
};

class PlaytestCommands {
public:
    void add(PlaytestCommand c);
    // The command a line names by its first two words, else by its first; null for none.
    const PlaytestCommand* find(const ScriptLine& line) const;
    // What the line names, for "unknown command" ("expect colour", "jump").
    std::string nameOf(const ScriptLine& line) const;
    const std::map<std::string, PlaytestCommand>& all() const { return table_; }

private:
    std::map<std::string, PlaytestCommand> table_;
    std::set<std::string> groups_;  // first words of two-word names
};

// Every command; each group registers itself (PlaytestCommand.cpp).
const PlaytestCommands& playtestCommands();
void addCoreCommands(PlaytestCommands& t);
void addLogCommands(PlaytestCommands& t);
void addUICommands(PlaytestCommands& t);
void addServicesCommands(PlaytestCommands& t);
void addPhysicsCommands(PlaytestCommands& t);
void addActorCommands(PlaytestCommands& t);
void addViewCommands(PlaytestCommands& t);
void addVehicleCommands(PlaytestCommands& t);
void addAutoplayCommands(PlaytestCommands& t);
