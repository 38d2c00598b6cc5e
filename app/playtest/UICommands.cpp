// Playtest commands for the UI widgets and the screen kits; docs/playtest.md says what each does.
#include "app/playtest/Playtest.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UILayer.h"
#include "platform/view/Camera.h"

namespace {
using namespace word;

const char* onOff(bool b) { return b ? "true" : "false"; }

// Both values are put into the same words, so a failure shows "true" against "false" after the
// name of what was checked.
void checkFlag(Playtest& p, const std::string& what, bool is, bool want) {
    p.check(is == want, what + " " + onOff(want), onOff(is));
}

// Quotes around each option keep them apart in a message: a single option "a, b" does not look
// like two, and an empty one still shows.
std::string optionList(const std::vector<std::string>& options) {
    std::string s = "[";
    for (size_t i = 0; i < options.size(); ++i) s += (i ? ", " : "") + quoted(options[i]);
    return s + "]";
}

void addButtonCommands(PlaytestCommands& t) {
    t.add({"press", {path()}, 0, [](Playtest& p, const CommandWords& w) {
               Button& b = p.component<Button>(w.path(0));
               // Refuses before Press is called, so a button that cannot be pressed is a failed
               // check and no frame is run. isShown then picks the reason: a shown button must
               // have been refused for not being interactable.
               if (!b.canPress()) {
                   p.check(false, w.text(0) + " shown and interactable", isShown(b) ? "not interactable" : "not shown");
                   return;
               }
               b.Press();
               // Reports the press as a passed check, the counterpart of the failed one above; the
               // texts are empty as there is nothing to explain.
               p.check(true, "", "");
               // Gives the game a frame to act on the press before the next command looks at the
               // result.
               p.frames(1);
           }});
    t.add({"expect interactable", {path(), flag()}, 0, [](Playtest& p, const CommandWords& w) {
               SceneObject& o = p.object(w.path(0));
               bool is = false;
               // The Button is tried first, so on an object with both widgets its flag decides and
               // the Dropdown's is not read.
               if (auto* b = o.GetComponent<Button>())
                   is = b->interactable;
               else if (auto* d = o.GetComponent<Dropdown>())
                   is = d->interactable;
               else
                   throw LookupError{w.text(0) + " has no Button"};
               checkFlag(p, w.text(0) + " interactable", is, w.flag(1));
           }});
    t.add({"expect focus", {path()}, 0, [](Playtest& p, const CommandWords& w) {
               const Button& want = p.component<Button>(w.path(0));
               const Button* is = UIFocus::current().focused();
               // Compares addresses, so the focus must be on this very Button and not on another
               // with the same name. With no focus the pointer is null and the check fails.
               p.check(is == &want, "the focus on " + w.text(0), is ? is->gameObject().path() : "no button");
           }});
}

void addShowingCommands(PlaytestCommands& t) {
    t.add({"expect enabled", {target(), flag()}, 0, [](Playtest& p, const CommandWords& w) {
               // A target without a component means the object's UILayer; "PATH:Component" picks
               // another. A component that is missing is a LookupError, not a disabled one.
               TargetPath at = w.target(0);
               Component& c = at.type.empty() ? p.component<UILayer>(at.object)
                                              : ScenePaths::componentOf(p.object(at.object), at.type);
               checkFlag(p, w.text(0) + " enabled", c.enabled(), w.flag(1));
           }});
    t.add({"expect shown", {path(), flag()}, 0, [](Playtest& p, const CommandWords& w) {
               bool is = false;
               try {
                   is = isShown(p.object(w.path(0)));
               } catch (const LookupError&) {
                   // Nothing there is nothing shown.
               }
               checkFlag(p, w.text(0) + " shown", is, w.flag(1));
           }});
    t.add({"expect view", {path()}, 0, [](Playtest& p, const CommandWords& w) {
               SceneObject& want = p.object(w.path(0));
               Camera* is = Camera::view();
               // The null test comes first, so a scene without a view camera fails the check
               // instead of being dereferenced.
               p.check(is && &is->gameObject() == &want, "view through " + want.path(),
                       is ? is->gameObject().path() : std::string("no camera"));
           }});
    t.add({"expect texture", {path(), text("NAME")}, 0, [](Playtest& p, const CommandWords& w) {
               const Material& m = p.object(w.path(0)).visual().material;
               // The texture is compared by its name, not by its content.
               const std::string is(m.mainTexture().name());
               p.check(is == w.text(1), w.text(0) + " texture " + quoted(w.text(1)), quoted(is));
           }});
}

void addWidgetCommands(PlaytestCommands& t) {
    t.add({"expect text", {path(), text("\"TEXT\"")}, 0, [](Playtest& p, const CommandWords& w) {
               const std::string& is = p.component<Text>(w.path(0)).text;
               // The whole text has to be equal, with case and blanks; a part of it is not enough.
               p.check(is == w.text(1), w.text(0) + " text " + quoted(w.text(1)), quoted(is));
           }});
    t.add({"expect fill", {path(), number("VALUE", kAnyNumber)}, 0, [](Playtest& p, const CommandWords& w) {
               // Both numbers are wrapped as Data so that matches compares them, as it does in
               // `expect param`. The message repeats the wanted number as the script wrote it.
               Data is = Data::ofNumber(p.component<Image>(w.path(0)).fillAmount());
               p.check(is.matches(Data::ofNumber(w.number(1))), w.text(0) + " fill " + w.text(1), is.toText());
           }});
    t.add({"expect sprite", {path(), text("NAME")}, 0, [](Playtest& p, const CommandWords& w) {
               const std::string& is = p.component<Image>(w.path(0)).sprite.name;
               p.check(is == w.text(1), w.text(0) + " sprite " + quoted(w.text(1)), quoted(is));
           }});
    t.add({"expect options", {path(), repeated(text("\"OPTION\""))}, 0, [](Playtest& p, const CommandWords& w) {
               std::vector<std::string> want = w.texts(1);
               const auto& is = p.component<Dropdown>(w.path(0)).options();
               // The lists must agree in length and order, so a script names all the options.
               p.check(is == want, w.text(0) + " options " + optionList(want), optionList(is));
           }});
    // The range includes negative numbers, so a script can also expect an index such as -1.
    t.add({"expect selected", {path(), number("N", kInt32Range)}, 0, [](Playtest& p, const CommandWords& w) {
               int is = p.component<Dropdown>(w.path(0)).selectedIndex();
               p.check(is == w.integer(1), w.text(0) + " selected " + w.text(1), std::to_string(is));
           }});
    t.add({"expect expanded", {path(), flag()}, 0, [](Playtest& p, const CommandWords& w) {
               checkFlag(p, w.text(0) + " expanded", p.component<Dropdown>(w.path(0)).expanded(), w.flag(1));
           }});
}
}  // namespace

// Registers the three groups; a command added to one of them needs no change here, a new group
// does.
void addUICommands(PlaytestCommands& t) {
    addButtonCommands(t);
    addShowingCommands(t);
    addWidgetCommands(t);
}
