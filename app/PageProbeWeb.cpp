#include "app/PageProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/AdScreen.h"
#include "platform/run/Run.h"
#include "platform/services/Device.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/UIRect.h"

namespace {
WindowScript::Host* answering = nullptr;

nlohmann::json pointAnswer(Vec2 window) { return {{"x", window.x}, {"y", window.y}}; }

nlohmann::json answer(WindowScript::Host& host, const std::string& question) {
    Run::Scope scope(host.run());
    const size_t space = question.find(' ');
    const std::string verb = question.substr(0, space), rest = space == std::string::npos ? "" : question.substr(space + 1);
    if (verb == "scene") return {{"scene", host.run().scene().name()}, {"background", Device::InBackground()}};
    if (verb == "point" && !rest.empty()) {
        std::string why;
        if (std::optional<Vec2> at = WindowScript::clickPoint(host.run(), rest, why)) return pointAnswer(host.windowPoint(*at));
        return {{"error", why}};
    }
    if (verb == "ad") {
        if (!host.adShowing()) return {{"ad", false}};
        nlohmann::json a = pointAnswer(host.windowPoint(AdScreen::closeMark(UIRect::canvas()).centre()));
        a["ad"] = true;
        return a;
    }
    if (verb == "store" && !rest.empty()) return {{"has", ProgressStore::HasKey(rest)}, {"value", ProgressStore::GetInt(rest)}};
    return {{"error", "expected scene, point TARGET, ad or store KEY, got \"" + question + "\""}};
}
}  // namespace

PageProbe::PageProbe(WindowScript::Host& host) { answering = &host; }

PageProbe::~PageProbe() { answering = nullptr; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* busyday_probe(const char* question) {
    static std::string said;
    said = (answering ? answer(*answering, question ? question : "") : nlohmann::json{{"error", "no window runs"}}).dump();
    return said.c_str();
}
