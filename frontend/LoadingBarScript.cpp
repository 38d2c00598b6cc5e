/*
 * Runs the background load as a coroutine that both start and LoadButton launch. Each run keeps
 * its own load handle and copies that load's progress to the bar once a frame until the load is
 * done.
 */
#include "frontend/LoadingBarScript.h"

#include <charconv>
#include <string>

void LoadingBarScript::describe(Describe<LoadingBarScript>& d) {
    d.field("m_Text", &LoadingBarScript::m_Text, "the screen's text, left as the scene gives it")
        .field("loadingbar", &LoadingBarScript::loadingbar, "the bar whose fill amount follows the load")
        .op("LoadButton", &LoadingBarScript::LoadButton, "starts another background load of the play scene");
}

namespace {
// The shortest decimal form that reads back as the same float: 0, 0.09, 1.
std::string decimal(float value) {
    char text[32];
    // to_chars writes no terminator, so the string is cut at the returned end; 32 characters hold
    // any float's shortest form.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
}  // namespace

void LoadingBarScript::start() { StartSequence(LoadScene()); }

void LoadingBarScript::LoadButton() { StartSequence(LoadScene()); }

TimedSequence LoadingBarScript::LoadScene() {
    co_await NextFrame{};
    SceneLoadHandle load = Scenes::LoadInBackground("1");
    Log("Pro :" + decimal(load.progress()));
    while (!load.isDone()) {
        loadingbar->setFillAmount(load.progress());
        co_await NextFrame{};
    }
}
