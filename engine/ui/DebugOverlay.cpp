/*
 * Gathers a snapshot of a run into plain facts and prints them in a small ImGui window. Gathering
 * is static and separate from drawing, so build needs no Run; the only state kept between frames
 * is the visibility switch and the smoothed frame time.
 */
#include "engine/ui/DebugOverlay.h"

#include <imgui.h>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

OverlayFacts DebugOverlay::factsOf(const Run& run) {
    // The drawn and drawCalls counts are not set here and keep their zero defaults.
    OverlayFacts f;
    f.scene = run.scene().name();
    f.objects = run.lifecycle().objectCount();
    f.timeScale = run.clock().timeScale();
    if (SceneObject* cp = run.scene().findWithTag("CP")) f.checkpoint = cp->path();
    if (SceneObject* lm = run.scene().findWithTag("LevelManager"))
        for (auto& c : lm->components()) {
            if (c->typeName() != "LevelManager") continue;
            if (const FieldInfo* field = c->typeInfo().field("ObjectiveName")) {
                Data d = field->write(*c);
                f.objective = d.kind == Data::Kind::String ? d.text : d.toText();
            }
            // Only the first matching component counts, even when it has no such field.
            break;
        }
    return f;
}

// Zero means no sample yet, so the first frame is taken whole. After that a 36 ms frame moves an
// average of 16 ms only to 17 ms.
void DebugOverlay::frameTime(float seconds) { smoothed_ = smoothed_ == 0 ? seconds : smoothed_ * 0.95f + seconds * 0.05f; }

void DebugOverlay::build(const OverlayFacts& f) const {
    if (!shown_) return;
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.7f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("debug", nullptr, flags)) {
        ImGui::Text("frame %.2f ms (%.0f fps)", smoothed_ * 1000.0f, smoothed_ > 0 ? 1.0f / smoothed_ : 0.0f);
        ImGui::Text("scene %s", f.scene.c_str());
        ImGui::Text("objects %zu, drawn %zu in %d calls", f.objects, f.drawn, f.drawCalls);
        ImGui::Text("checkpoint %s", f.checkpoint.empty() ? "-" : f.checkpoint.c_str());
        ImGui::Text("objective %s", f.objective.empty() ? "-" : f.objective.c_str());
        ImGui::Text("time scale %g", static_cast<double>(f.timeScale));
    }
    // ImGui wants End after every Begin, even one that returned false, so it stays outside the if.
    ImGui::End();
}
