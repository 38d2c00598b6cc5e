/*
 * Declares what words a script command takes and turns the words of a line into typed values. The
 * helpers in word build the specs of a command, and PlaytestCommands keeps the commands by name
 * and finds the one a line means. CommandWords then reads that line through the command's specs:
 * check() tests the count and form of the words before the run, and the readers hand out the
 * values during it. It holds references, so the command and the line must outlive it.
 */
#include "app/playtest/PlaytestCommand.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/JsonData.h"

namespace {
std::string choiceList(const std::vector<std::string>& choices) {
    std::string s;
    for (auto& c : choices) s += (s.empty() ? "" : "|") + c;
    return s;
}
}  // namespace

namespace word {
WordSpec text(const std::string& placeholder) { return {WordSpec::Kind::Text, placeholder}; }
WordSpec path(const std::string& placeholder) { return {WordSpec::Kind::Path, placeholder}; }
WordSpec member(const std::string& placeholder) { return {WordSpec::Kind::Member, placeholder}; }
WordSpec indexedMember(const std::string& placeholder) { return {WordSpec::Kind::IndexedMember, placeholder}; }
WordSpec target() { return {WordSpec::Kind::Target, "PATH[:Component]"}; }
WordSpec flag() { return {WordSpec::Kind::Flag, "true|false"}; }
WordSpec number(const std::string& placeholder, const NumberRange& range) {
    return {WordSpec::Kind::Number, placeholder, range};
}
WordSpec choice(const std::vector<std::string>& choices, const std::string& placeholder) {
    WordSpec w{WordSpec::Kind::Choice, placeholder};
    w.choices = choices;
    if (w.placeholder.empty()) w.placeholder = choiceList(choices);
    return w;
}
WordSpec key() { return {WordSpec::Kind::Key, "NAME"}; }
WordSpec value(const std::string& placeholder) { return {WordSpec::Kind::Value, placeholder}; }
WordSpec optional(WordSpec w) {
    w.optional = true;
    return w;
}
WordSpec repeated(WordSpec w) {
    w.repeated = true;
    return w;
}
}  // namespace word

std::string PlaytestCommand::usage() const {
    std::string u = name;
    for (const WordSpec& w : words) u += " " + (w.optional ? "[" + w.placeholder + "]" : w.placeholder) + (w.repeated ? "…" : "");
    return u;
}

// For "expect field" this is 2, so word 0 of the command is the third word of the line.
size_t PlaytestCommand::nameWords() const { return name.find(' ') == std::string::npos ? 1 : 2; }

CommandWords::CommandWords(const PlaytestCommand& command, const ScriptLine& line)
    : command_(command), line_(line), first_(command.nameWords()) {}

// back() needs at least one spec; check() sees to that by refusing extra words for a command that
// declares none.
const WordSpec& CommandWords::spec(size_t i) const {
    const auto& specs = command_.words;
    return i < specs.size() ? specs[i] : specs.back();  // past the end only for a repeated last word
}

void CommandWords::check() const {
    // `place` has four required words and an optional one, so four or five fit. A repeated last
    // word adds nothing to the least and lifts the upper limit.
    size_t least = 0;
    for (const WordSpec& w : command_.words) least += w.optional || w.repeated ? 0 : 1;
    bool open = !command_.words.empty() && command_.words.back().repeated;
    if (size() < least || (!open && size() > command_.words.size()))
        throw ScriptError{"wrong number of words for " + quoted(command_.name)};
    // Comes after the count, so that spec(i) has a spec for each word it is asked for.
    for (size_t i = 0; i < size(); ++i) checkWord(i);
}

// Path, Target, Number and Value words are tested by reading them and dropping the result, so the
// test and the run agree on what fits.
void CommandWords::checkWord(size_t i) const {
    const WordSpec& s = spec(i);
    const std::string& w = text(i);
    switch (s.kind) {
        case WordSpec::Kind::Text: return;
        case WordSpec::Kind::Path: path(i); return;
        case WordSpec::Kind::Member:
            // Both member kinds parse alike; an index is refused here because commands such as
            // `set` use only the name and would ignore it.
            if (!member(i).member.indexes.empty())
                throw ScriptError{"expected " + s.placeholder + " without [i], got " + quoted(w)};
            return;
        case WordSpec::Kind::IndexedMember: member(i); return;
        case WordSpec::Kind::Target: target(i); return;
        case WordSpec::Kind::Flag:
            if (w != "true" && w != "false") throw ScriptError{"expected true or false, got " + quoted(w)};
            return;
        case WordSpec::Kind::Number: number(i); return;
        case WordSpec::Kind::Choice:
            for (auto& c : s.choices)
                if (w == c) return;
            throw ScriptError{"expected " + choiceList(s.choices) + ", got " + quoted(w)};
        case WordSpec::Kind::Key:
            // key() dereferences the result of keyFromName without a test, so an unknown name has
            // to stop here.
            if (!keyFromName(w)) throw ScriptError{"unknown key " + quoted(w)};
            return;
        case WordSpec::Kind::Value: value(i); return;
    }
}

std::vector<std::string> CommandWords::texts(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < size(); ++i) out.push_back(text(i));
    return out;
}

double CommandWords::number(size_t i) const { return numberIn(text(i), spec(i).range); }

int CommandWords::integer(size_t i) const {
    const NumberRange& r = spec(i).range;
    // This marks a command declared without a whole, int-sized range, not a bad script, hence a
    // logic_error, which run() does not catch. The bounds keep the cast below defined.
    if (!r.whole || r.lo < -2147483648.0 || r.hi > 2147483647.0) throw std::logic_error(command_.name + ": not an int word");
    return static_cast<int>(number(i));
}

MemberPath CommandWords::member(size_t i) const { return MemberPath::parse(text(i)); }

// A word as data: quoted text is text; true, false, null and numbers are themselves; [..] and
// {..} are JSON; any other word is text.
Data CommandWords::value(size_t i) const {
    // Takes the whole ScriptWord, since text() would lose the quoted mark that keeps a quoted
    // "true" a string.
    const ScriptWord& w = line_.words[first_ + i];
    if (w.quoted) return Data::ofString(w.text);
    if (w.text == "true" || w.text == "false") return Data::ofBool(w.text == "true");
    if (w.text == "null") return {};
    if (!w.text.empty() && (w.text[0] == '[' || w.text[0] == '{')) {
        JsonResult j = parseJson(w.text);
        if (!j.ok) throw ScriptError{"bad value " + (w.text.size() > 60 ? w.text.substr(0, 60) + "…" : w.text) + ": " + j.error};
        return j.data;
    }
    if (numberOf(w.text)) return Data::ofNumber(numberIn(w.text, kAnyNumber));
    return Data::ofString(w.text);
}

// With "pad button" in the table, a plain "pad" is refused, and the other way round, while "pad
// axis" may join the group. Both tests are needed because either name may be added first.
void PlaytestCommands::add(PlaytestCommand c) {
    size_t space = c.name.find(' ');
    std::string first = c.name.substr(0, space);
    // A one-word name that begins a two-word one would hide it.
    if (space == std::string::npos ? groups_.count(first) > 0 : table_.count(first) > 0)
        throw std::logic_error("playtest command " + c.name + " clashes with another");
    if (space != std::string::npos) groups_.insert(first);
    // Copied because c is moved from in the next line, while the message may still need the name.
    std::string name = c.name;
    if (!table_.emplace(name, std::move(c)).second) throw std::logic_error("playtest command " + name + " added twice");
}

const PlaytestCommand* PlaytestCommands::find(const ScriptLine& line) const {
    // nameOf reads the first word without a test, so an empty line must leave here.
    if (line.words.empty()) return nullptr;
    auto it = table_.find(nameOf(line));
    return it == table_.end() ? nullptr : &it->second;
}

std::string PlaytestCommands::nameOf(const ScriptLine& line) const {
    const std::string& first = line.words[0].text;
    // A lone `expect` gives "expect", which finds nothing, as add() lets no command share the name
    // of a group.
    return groups_.count(first) && line.words.size() > 1 ? first + " " + line.words[1].text : first;
}

// Built on the first call and not changed after, so the pointers find() gives out, such as those
// in a Playtest's commands_, stay good from script to script.
const PlaytestCommands& playtestCommands() {
    static const PlaytestCommands table = [] {
        PlaytestCommands t;
        addCoreCommands(t);
        addLogCommands(t);
        addUICommands(t);
        addServicesCommands(t);
        addPhysicsCommands(t);
        addActorCommands(t);
        addViewCommands(t);
        addVehicleCommands(t);
        addAutoplayCommands(t);
        return t;
    }();
    return table;
}
