// Playtest commands for the UI widgets and the screen kits.
//   press PATH                          the button must be shown and interactable (a check); the
//                                       press is queued and one frame runs to deliver it
//   expect text PATH "TEXT"             the text label on PATH
//   expect enabled PATH[:Component] B   without a component: the UI layer on PATH; with one:
//                                       that component's own enabled flag
//   expect interactable PATH B          the button (or dropdown) on PATH
//   expect shown PATH B                 the widgets on PATH show: active, every enclosing layer on
//   expect fill PATH VALUE              the image's fill amount
//   expect sprite PATH NAME             the image's sprite ("" for none)
//   expect options PATH "A" "B"…        the dropdown's options, exactly and in order
//   expect selected PATH N              the dropdown's selected index
//   expect expanded PATH B              the dropdown's list is open
//   expect view PATH                    the renderer draws through the camera on PATH
#include <cstdlib>

#include "app/Playtest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayer.h"
#include "platform/view/Camera.h"

namespace {
std::string quote(const std::string& s) { return "\"" + s + "\""; }
const char* onOff(bool b) { return b ? "true" : "false"; }

std::string boolLast(const ScriptLine& l) {
    const std::string& w = l.words.back().text;
    return w == "true" || w == "false" ? "" : "expected true or false, got " + quote(w);
}
bool wantTrue(const ScriptLine& l) { return l.words.back().text == "true"; }

std::string numberAt(const ScriptLine& l, size_t i) {
    char* end = nullptr;
    std::strtod(l.words[i].text.c_str(), &end);
    return !l.words[i].text.empty() && *end == '\0' ? "" : "expected a number, got " + quote(l.words[i].text);
}
double numberOf(const ScriptWord& w) { return std::strtod(w.text.c_str(), nullptr); }

// Puts the wanted flag into the message and the real one beside it: "Menu shown true" against
// "false".
void checkFlag(Playtest& p, const std::string& what, bool is, bool want) {
    p.check(is == want, what + " " + onOff(want), onOff(is));
}

std::string optionList(const std::vector<std::string>& options) {
    std::string s = "[";
    for (size_t i = 0; i < options.size(); ++i) s += (i ? ", " : "") + quote(options[i]);
    return s + "]";
}
}  // namespace

void addUICommands(PlaytestCommands& t) {
    t.add("press", {1, 1, [](Playtest& p, const ScriptLine& l) {
                        const std::string& path = l.words[1].text;
                        Button* b = p.component<Button>(path);
                        if (!b->canPress()) {
                            p.check(false, path + " shown and interactable", isShown(*b) ? "not interactable" : "not shown");
                            return;
                        }
                        b->Press();
                        p.check(true, "", "");
                        p.frames(1);
                    }});
    t.add("expect text", {2, 2, [](Playtest& p, const ScriptLine& l) {
                              const std::string& is = p.component<Text>(l.words[2].text)->text;
                              p.check(is == l.words[3].text, l.words[2].text + " text " + quote(l.words[3].text), quote(is));
                          }});
    t.add("expect enabled", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                 const std::string& address = l.words[2].text;
                                 size_t colon = address.rfind(':');
                                 Component* c = nullptr;
                                 if (colon == std::string::npos)
                                     c = p.component<UILayer>(address);
                                 else
                                     c = p.componentByType(*p.object(address.substr(0, colon)), address.substr(colon + 1));
                                 checkFlag(p, address + " enabled", c->enabled(), wantTrue(l));
                             }, boolLast});
    t.add("expect interactable", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                      SceneObject* o = p.object(l.words[2].text);
                                      bool is = false;
                                      if (auto* b = o->GetComponent<Button>())
                                          is = b->interactable;
                                      else if (auto* d = o->GetComponent<Dropdown>())
                                          is = d->interactable;
                                      else
                                          throw LookupError{l.words[2].text + " has no Button"};
                                      checkFlag(p, l.words[2].text + " interactable", is, wantTrue(l));
                                  }, boolLast});
    t.add("expect shown", {2, 2, [](Playtest& p, const ScriptLine& l) {
                               bool is = false;
                               try {
                                   is = isShown(*p.object(l.words[2].text));
                               } catch (const LookupError&) {
                                   // Nothing there is nothing shown.
                               }
                               checkFlag(p, l.words[2].text + " shown", is, wantTrue(l));
                           }, boolLast});
    t.add("expect fill", {2, 2, [](Playtest& p, const ScriptLine& l) {
                              double is = p.component<Image>(l.words[2].text)->fillAmount();
                              Data got = Data::ofNumber(is);
                              p.check(got.matches(Data::ofNumber(numberOf(l.words[3]))), l.words[2].text + " fill " + l.words[3].text,
                                      got.toText());
                          }, [](const ScriptLine& l) { return numberAt(l, 3); }});
    t.add("expect sprite", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                const std::string& is = p.component<Image>(l.words[2].text)->sprite.name;
                                p.check(is == l.words[3].text, l.words[2].text + " sprite " + quote(l.words[3].text), quote(is));
                            }});
    t.add("expect options", {1, 1000, [](Playtest& p, const ScriptLine& l) {
                                 std::vector<std::string> want;
                                 for (size_t i = 3; i < l.words.size(); ++i) want.push_back(l.words[i].text);
                                 const auto& is = p.component<Dropdown>(l.words[2].text)->options();
                                 p.check(is == want, l.words[2].text + " options " + optionList(want), optionList(is));
                             }});
    t.add("expect selected", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                  int is = p.component<Dropdown>(l.words[2].text)->selectedIndex();
                                  int want = static_cast<int>(numberOf(l.words[3]));
                                  p.check(is == want, l.words[2].text + " selected " + l.words[3].text, std::to_string(is));
                              }, [](const ScriptLine& l) { return numberAt(l, 3); }});
    t.add("expect expanded", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                  checkFlag(p, l.words[2].text + " expanded", p.component<Dropdown>(l.words[2].text)->expanded(),
                                            wantTrue(l));
                              }, boolLast});
    t.add("expect view", {1, 1, [](Playtest& p, const ScriptLine& l) {
                              SceneObject* want = p.object(l.words[2].text);
                              Camera* is = Camera::view();
                              p.check(is && &is->gameObject() == want, "view through " + want->path(),
                                      is ? is->gameObject().path() : std::string("no camera"));
                          }});
}
