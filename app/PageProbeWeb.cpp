/*
 * Answers the page's questions about the running window in JSON. The page calls busyday_probe,
 * which passes the text to answer() for the host that the living PageProbe registered; the first
 * word picks the branch and the rest is its argument. A question that is unknown or lacks its
 * target falls through to the error at the end. Points on the canvas go through host.windowPoint,
 * while the player's position goes out unconverted.
 */
#include "app/PageProbe.h"

#include <emscripten.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/AdScreen.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"
#include "platform/services/Device.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"
#include "platform/vehicle/CarControls.h"

namespace {
// Null while no PageProbe lives; busyday_probe then answers with an error.
WindowScript::Host* answering = nullptr;

nlohmann::json pointAnswer(Vec2 window) { return {{"x", window.x}, {"y", window.y}}; }

nlohmann::json answer(WindowScript::Host& host, const std::string& question) {
    // Calls below such as FindWithTag and ProgressStore::GetInt are given no run, so the host's
    // must be current for them.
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
    if (verb == "store" && !rest.empty()) {
        // "store KEY VALUE" sets the key first, as a playtest's store line does (to open a level).
        const size_t gap = rest.find(' ');
        const std::string key = rest.substr(0, gap);
        if (gap != std::string::npos) {
            int value = 0;
            const std::string text = rest.substr(gap + 1);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be the number: "12" is stored, while "12x" stops from_chars
            // short of the end and is refused before the store is touched.
            if (ec != std::errc() || end != text.data() + text.size()) return {{"error", "store " + key + ": not a whole number: " + text}};
            host.storeInt(key, value);
        }
        // Read after the write above. "has" tells a stored 0 from a key that is not there.
        return {{"has", ProgressStore::HasKey(key)}, {"value", ProgressStore::GetInt(key)}};
    }
    if (verb == "rect" && !rest.empty()) {
        std::string why;
        SceneObject* o = WindowScript::resolve(host.run(), rest, why);
        if (!o) return {{"error", why}};
        const LayoutRect r = UIRect::rectOf(o);
        // Both corners are converted first, so width and height come out in window units too.
        const Vec2 a = host.windowPoint(r.min), b = host.windowPoint(r.max());
        return {{"x", a.x}, {"y", a.y}, {"width", b.x - a.x}, {"height", b.y - a.y}, {"shown", isShown(*o)}};
    }
    if (verb == "player") {
        const SceneObject* player = FindWithTag("Player");
        if (!player) return {{"error", "no player in this scene"}};
        const Vec3 at = player->position();
        return {{"x", at.x}, {"y", at.y}, {"z", at.z}};
    }
    if (verb == "drive") {
        const CarControls* c = FindObjectOfType<CarControls>();
        if (!c || !isShown(*c)) return {{"error", "no vehicle controls show"}};
        const DriverInput in = c->read();
        return {{"throttle", in.throttle}, {"steer", in.steer}};
    }
    return {{"error", "expected scene, point TARGET, rect TARGET, ad, store KEY [VALUE], player or drive, got \"" + question + "\""}};
}
}  // namespace

PageProbe::PageProbe(WindowScript::Host& host) { answering = &host; }

PageProbe::~PageProbe() { answering = nullptr; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* busyday_probe(const char* question) {
    // Static, so the pointer stays valid after the return; the next call overwrites the text, so
    // the caller must copy it before then.
    static std::string said;
    said = (answering ? answer(*answering, question ? question : "") : nlohmann::json{{"error", "no window runs"}}).dump();
    return said.c_str();
}
