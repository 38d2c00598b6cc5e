/*
 * Runs playtest scripts against a real Game and reports what failed. runPlaytests gives each file
 * its own Playtest; run() checks the form of all lines, starts the game, then executes the lines
 * one at a time through the command table. Commands call back into the Playtest to step frames, to
 * find objects, components and field values by address, and to record results with check(). A
 * target that can't be found throws LookupError, which run() turns into a failed check.
 */
#include "app/Playtest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/JsonData.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneResolver.h"

namespace fs = std::filesystem;

// Looks a line up by its first word, or by its first two after "expect", and sets nameWords to how
// many words the name took. An empty line returns null with nameWords left alone.
const PlaytestCommand* PlaytestCommands::find(const ScriptLine& line, size_t& nameWords) const {
    if (line.words.empty()) return nullptr;
    const std::string& first = line.words[0].text;
    if (first == "expect" && line.words.size() > 1) {
        auto it = table_.find("expect " + line.words[1].text);
        nameWords = 2;
        return it == table_.end() ? nullptr : &it->second;
    }
    auto it = table_.find(first);
    nameWords = 1;
    return it == table_.end() ? nullptr : &it->second;
}

const PlaytestCommands& playtestCommands() {
    static const PlaytestCommands table = [] {
        PlaytestCommands t;
        addCoreCommands(t);
        addLogCommands(t);
        addUICommands(t);
        addServicesCommands(t);
        addPhysicsCommands(t);
        return t;
    }();
    return table;
}

Playtest::Playtest(const Script& script, const PlaytestOptions& options) : script_(script), options_(options) {}

Playtest::~Playtest() {
    // The game goes first, since its progress store uses the folder removed below.
    game_.reset();
    // Only a folder made by startRun is deleted; one given in the options stays. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    if (ownDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

void Playtest::startRun() {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "busyday-play-XXXXXX").string();
        // mkdtemp writes the generated name over the XXXXXX in place, hence the writable buffer.
        // If it fails, dataDir_ stays empty and the progress is kept in memory.
        if (char* made = mkdtemp(tmpl.data())) {
            dataDir_ = made;
            ownDataDir_ = true;
        }
    }
    GameOptions g;
    g.sceneFolders = options_.sceneFolders;
    g.dataDir = dataDir_;
    g.rewardedAvailable = options_.rewardedAvailable;
    g.echoLog = options_.echoLog;
    g.extraTypes = options_.extraTypes;
    game_ = std::make_unique<Game>(g);
}

// Returns 2 for a script that is malformed or raises ScriptError, 1 when a check failed and 0
// otherwise.
int Playtest::run() {
    if (!script_.error.empty()) {
        std::printf("%s\n", script_.error.c_str());
        return 2;
    }
    // Check every line's form before anything runs.
    const PlaytestCommands& table = playtestCommands();
    for (auto& l : script_.lines) {
        size_t nameWords = 0;
        const PlaytestCommand* c = table.find(l, nameWords);
        std::string where = script_.file + ":" + std::to_string(l.number) + ": ";
        if (!c) {
            std::string name = l.words[0].text + (l.words[0].text == "expect" && l.words.size() > 1 ? " " + l.words[1].text : "");
            std::printf("%sunknown command \"%s\"\n", where.c_str(), name.c_str());
            return 2;
        }
        // Arguments only: "expect log-containing done" has 3 words, 2 of them the name, so n is 1.
        size_t n = l.words.size() - nameWords;
        if (n < c->minWords || n > c->maxWords) {
            std::printf("%swrong number of words for \"%s\"\n", where.c_str(), l.words[0].text.c_str());
            return 2;
        }
        if (c->validate) {
            std::string err = c->validate(l);
            if (!err.empty()) {
                std::printf("%s%s\n", where.c_str(), err.c_str());
                return 2;
            }
        }
    }
    startRun();
    // Setup commands may come before the game starts; then the first other command decides
    // whether the run opens the way the game does or with its own `load`.
    auto isSetup = [](const ScriptLine& l) {
        const std::string& w = l.words[0].text;
        return w == "seed" || w == "dt" || w == "store" || w == "ads";
    };
    size_t firstAction = 0;
    while (firstAction < script_.lines.size() && isSetup(script_.lines[firstAction])) ++firstAction;
    // With the lines seed, store, load, firstAction is 2 and the script's own load opens the run;
    // with seed, enter, the game's first scene is loaded before enter runs.
    bool startsWithLoad = firstAction < script_.lines.size() && script_.lines[firstAction].words[0].text == "load";
    bool started = false;
    auto startGame = [&] {
        if (started) return;
        started = true;
        if (startsWithLoad) return;
        std::string err;
        // Counted here and not through check(), whose message would carry the number of an earlier
        // line, or 0: line_ is set only after this call. The script still goes on.
        if (!game_->engine().loadScene(Game::kFirstScene, &err)) {
            ++failed_;
            std::string msg = script_.file + ": expected the game to start, got " + err;
            failures_.push_back(msg);
            std::printf("%s\n", msg.c_str());
        }
    };
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        const ScriptLine& l = script_.lines[i];
        // Setup lines before firstAction run with no scene loaded yet; from there on startGame
        // acts once and later calls do nothing.
        if (i >= firstAction) startGame();
        line_ = &l;
        size_t nameWords = 0;
        const PlaytestCommand* c = table.find(l, nameWords);
        try {
            Run::Scope scope(game_->run());
            c->run(*this, l);
        } catch (const ScriptError& e) {
            std::printf("%s:%d: %s\n", script_.file.c_str(), l.number, e.message.c_str());
            // A script error ends the whole script, while the lookup and data errors below count
            // as one failed check and the next line still runs.
            return 2;
        } catch (const LookupError& e) {
            check(false, "a valid target", e.message);
        } catch (const DataError& e) {
            check(false, "a valid value", e.message);
        }
    }
    // Has work left to do only when the script holds nothing but setup lines, or no lines.
    startGame();
    return failed_ ? 1 : 0;
}

void Playtest::frames(int n) {
    for (int i = 0; i < n; ++i) game_->frame(dt_);
}

void Playtest::check(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    std::string msg = script_.file + ":" + std::to_string(line_ ? line_->number : 0) + ": expected " + expected + ", got " + got;
    failures_.push_back(msg);
    std::printf("%s\n", msg.c_str());
}

Component* Playtest::componentByType(SceneObject& o, const std::string& type) {
    for (auto& c : o.components())
        if (c->typeName() == type) return c.get();
    throw LookupError{o.path() + " has no " + type};
}

// Finds the one enabled component of the type among active objects. The walk goes on past the
// first match to count them all, so two candidates throw just as none does and a script can't
// depend on scene order.
Component* Playtest::theActive(const std::string& type) {
    Component* found = nullptr;
    int count = 0;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if (c->typeName() == type && c->enabled()) {
                if (!found) found = c.get();
                ++count;
            }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (auto& r : gameRun().roots()) visit(*r);
    if (count != 1) throw LookupError{"@" + type + ": " + std::to_string(count) + " active components of that type"};
    return found;
}

namespace {
// Splits "head/rest" at the first '/' that starts the steps.
std::pair<std::string, std::string> splitSteps(const std::string& p, size_t from) {
    size_t slash = p.find('/', from);
    if (slash == std::string::npos) return {p, ""};
    return {p.substr(0, slash), p.substr(slash + 1)};
}
}  // namespace

Data Playtest::fieldValue(Component& c, const std::string& spec, std::string& rest) {
    // spec: field[i][j]…
    size_t br = spec.find('[');
    std::string name = spec.substr(0, br);
    const FieldInfo* f = c.typeInfo().field(name);
    if (!f) throw LookupError{c.typeName() + " has no field " + name};
    // d is a separate value written out from the field, and the indexing below works on that. For
    // "items[2][0]" the name is "items", and the loop takes element 2, then element 0 of that.
    Data d = f->write(c);
    while (br != std::string::npos) {
        size_t close = spec.find(']', br);
        if (close == std::string::npos) throw LookupError{"unclosed [ in " + spec};
        size_t i = std::strtoul(spec.c_str() + br + 1, nullptr, 10);
        if (d.kind != Data::Kind::Array || i >= d.items.size())
            throw LookupError{c.typeName() + "." + spec + ": no element " + std::to_string(i)};
        d = d.items[i];
        br = spec.find('[', close);
    }
    rest.clear();
    return d;
}

SceneObject* Playtest::theOneActive(const std::string& path, const std::string& what,
                                    const std::function<bool(const SceneObject&)>& matches) {
    SceneObject* found = nullptr;
    int count = 0;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (matches(o)) {
            if (!found) found = &o;
            ++count;
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (auto& r : gameRun().roots()) visit(*r);
    if (count != 1) throw LookupError{path + ": " + std::to_string(count) + " active objects " + what};
    return found;
}

SceneObject* Playtest::object(const std::string& path) {
    Run& run = gameRun();
    SceneObject* at = nullptr;
    std::string steps;
    if (path.rfind("@", 0) == 0) {
        auto [head, rest] = splitSteps(path, 1);
        steps = rest;
        size_t dot = head.find('.');
        Component* c = theActive(head.substr(1, dot == std::string::npos ? std::string::npos : dot - 1));
        if (dot == std::string::npos) {
            at = &c->gameObject();
        } else {
            std::string unused;
            Data d = fieldValue(*c, head.substr(dot + 1), unused);
            if (d.kind != Data::Kind::String) throw LookupError{head + " refers to no object (" + d.toText() + ")"};
            at = run.findPath(d.text);
        }
    } else if (path.rfind("&", 0) == 0) {
        auto [head, rest] = splitSteps(path, 1);
        steps = rest;
        std::string tag = head.substr(1);
        at = theOneActive(path, "tagged " + tag, [&](const SceneObject& o) { return o.tag() == tag; });
    } else if (path.rfind("*/", 0) == 0) {
        auto [head, rest] = splitSteps(path, 2);
        steps = rest;
        std::string name = head.substr(2);
        at = theOneActive(path, "named " + name, [&](const SceneObject& o) { return o.name() == name; });
    } else {
        auto [head, rest] = splitSteps(path, 0);
        steps = rest;
        for (auto& r : run.roots())
            if (r->name() == head) { at = r.get(); break; }
    }
    while (at && !steps.empty()) {
        auto [step, rest] = splitSteps(steps, 0);
        // Each pass moves one level: ".." to the parent, "#1" to the second child, a name to that
        // child, so "Yard/#1/.." is back at Yard. Going above a root gives null, which ends the
        // loop and throws below.
        steps = rest;
        if (step == "..")
            at = at->parent();
        else if (step.rfind("#", 0) == 0)
            at = at->child(std::strtoul(step.c_str() + 1, nullptr, 10));
        else
            at = at->findChild(step);
    }
    if (!at) throw LookupError{"no object at " + path};
    return at;
}

Playtest::Member Playtest::member(const std::string& address) {
    // The last colon splits, so object names in the path may hold colons. "Yard/Gate:Door.open"
    // gives the component Door on Yard/Gate and the name open.
    size_t colon = address.rfind(':');
    if (colon != std::string::npos) {
        SceneObject* o = object(address.substr(0, colon));
        std::string spec = address.substr(colon + 1);
        size_t dot = spec.find('.');
        if (dot == std::string::npos) throw LookupError{address + ": expected Component.name after the colon"};
        return {componentByType(*o, spec.substr(0, dot)), spec.substr(dot + 1)};
    }
    if (address.rfind("@", 0) == 0) {
        size_t dot = address.find('.');
        if (dot == std::string::npos) throw LookupError{address + ": expected @Type.name"};
        return {theActive(address.substr(1, dot - 1)), address.substr(dot + 1)};
    }
    throw LookupError{address + ": expected PATH:Component.name or @Type.name"};
}

Data Playtest::value(const ScriptWord& w) {
    // Quoting decides: a bare [1,2] is parsed as JSON, and the same text in quotes goes on as a
    // word. Bad JSON is a ScriptError, so it stops the script with 2.
    if (!w.quoted && !w.text.empty() && (w.text[0] == '[' || w.text[0] == '{')) {
        JsonResult j = parseJson(w.text);
        if (!j.ok) throw ScriptError{"bad value " + w.text + ": " + j.error};
        return j.data;
    }
    return Data::fromWord(w.text, w.quoted);
}

int runPlaytests(const std::vector<std::string>& files, const PlaytestOptions& options) {
    int passed = 0, failed = 0, status = 0;
    for (auto& f : files) {
        Playtest p(readScript(f), options);
        int s = p.run();
        passed += p.passed();
        failed += p.failed();
        // The worst result wins: files returning 1, 2, 0 give 2. A 2 does not keep later files
        // from running.
        if (s == 2) status = 2;
        else if (s == 1 && status == 0) status = 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return status;
}
