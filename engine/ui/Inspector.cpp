/*
 * Shows the running scene in an ImGui window built afresh at each paint, and changes its fields
 * while it runs. The key and the right click come in through handle, which picks with the display
 * size that the last paint stored. A selection is held both as a reference and as a path, so that
 * paint can find it again. An edit goes from field to apply, which sets it in the live component
 * and notes it in edits_, where it waits until writeBack puts it in a file.
 */
#include "engine/ui/Inspector.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/core/FieldFromText.h"
#include "engine/render/WindowView.h"
#include "engine/ui/ViewRay.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Bindings.h"
#include "platform/run/Run.h"

namespace {
const ImVec4 kSceneField{0.55f, 0.85f, 1, 1};
const ImVec4 kRuntimeField{0.85f, 0.85f, 0.6f, 1};
const ImVec4 kInactive{0.55f, 0.55f, 0.55f, 1};

std::string trimmed(const std::string& s) {
    // Text of blanks alone finds no first character and gives "" before the length is worked out.
    // For "  1 2 " from is 2 and to is 4, so three characters are kept: "1 2".
    const size_t from = s.find_first_not_of(" \t\r\n"), to = s.find_last_not_of(" \t\r\n");
    return from == std::string::npos ? "" : s.substr(from, to - from + 1);
}

ImVec2 im(Vec2 v) { return {v.x, v.y}; }
}  // namespace

bool Inspector::handle(const SDL_Event& e, bool imguiWants) {
    Run& run = engine_.run();
    // Repeats are left out, or a key held down would keep switching the window on and off.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const std::optional<Key> k = keyOf(e.key.keysym.sym);
        const Bindings* given = run.services().get<Bindings>();
        // Without a Bindings service in the run, the default bindings decide which key it is.
        if (k && (given ? *given : Bindings::defaults()).bound(Action::Inspector, *k)) {
            shown_ = !shown_;
            return true;
        }
    }
    // The click is used up even when there is no view to pick in. A pick that finds nothing hands
    // null to select, which clears the selection.
    if (shown_ && !imguiWants && e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_RIGHT) {
        Run::Scope scope(run);
        if (std::optional<ViewRay> view = ViewRay::ofView(display_.x, display_.y))
            select(view->pick(run, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        return true;
    }
    return false;
}

// Reference and path change together. If null left the old path behind, the next paint would find
// the object by it and select it again.
void Inspector::select(SceneObject* o) {
    selected_ = o;
    selectedPath_ = o ? o->path() : "";
    reveal_ = o != nullptr;
}

void Inspector::paint(ImDrawList* dl, ImFont* font, ImVec2 display) {
    display_ = display;
    if (!shown_) return;
    Run& run = engine_.run();
    // Edits name their objects by path within a scene, so another scene's name drops those not yet
    // written. A reload under the same name keeps them.
    if (scene_ != run.scene().name()) {
        scene_ = run.scene().name();
        edits_.clear();
    }
    // A reload made the objects anew: the selection is the object at the same path.
    if (!selected_ && !selectedPath_.empty()) selected_ = run.scene().findPath(selectedPath_);
    drawOverView(dl, font, display);

    const float width = std::max(360.0f, display.x * 0.34f);
    ImGui::SetNextWindowPos({display.x - width - 10, 10}, ImGuiCond_Appearing);
    ImGui::SetNextWindowSize({width, display.y - 20}, ImGuiCond_Appearing);
    ImGui::SetNextWindowBgAlpha(0.92f);
    // ImGui wants End after Begin even when Begin returns false, as it does for a collapsed
    // window. reveal_ then stays set until the tree is drawn again.
    if (!ImGui::Begin("Inspector", &shown_, ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return;
    }
    ImGui::Checkbox("Active checkpoint", &showCheckpoint_);
    ImGui::SameLine();
    ImGui::Checkbox("Navigation mesh", &showNavMesh_);
    ImGui::TextDisabled("Scene %s; right-click the view to pick", scene_.c_str());
    ImGui::BeginChild("tree", {0, ImGui::GetContentRegionAvail().y * 0.4f}, true);
    for (auto& root : run.scene().all()) tree(*root);
    // Opening and scrolling to a picked object happens in one drawing of the tree, after which its
    // branches can be closed again. A click in the tree sets reveal_ too, but it is cleared here
    // in the same paint.
    reveal_ = false;
    ImGui::EndChild();
    // A negative height leaves that much room below the child: 1.5 rows for the status, or 2.5
    // when the write button is there too.
    ImGui::BeginChild("fields", {0, -ImGui::GetFrameHeightWithSpacing() * (edits_.empty() ? 1.5f : 2.5f)}, false);
    if (SceneObject* o = selected_.get()) components(*o);
    ImGui::EndChild();
    if (!edits_.empty() && ImGui::Button(("Write " + std::to_string(edits_.size()) + " change(s) to the scene files").c_str())) writeBack();
    if (!status_.empty()) ImGui::TextWrapped("%s", status_.c_str());
    ImGui::End();
}

void Inspector::tree(SceneObject& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    SceneObject* picked = selected_.get();
    if (picked == &o) flags |= ImGuiTreeNodeFlags_Selected;
    // Opens the ancestors of the picked object, not the object itself. SetNextItemOpen acts on the
    // next item, so this has to come before TreeNodeEx.
    if (reveal_ && picked)
        for (SceneObject* up = picked->parent(); up; up = up->parent())
            if (up == &o) ImGui::SetNextItemOpen(true);
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
    // The object's address is the node's ID, so siblings of the same name open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name().c_str());
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the branch and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) select(&o);
    if (reveal_ && picked == &o) ImGui::SetScrollHereY();
    // Only an open node owes a TreePop, so a closed one returns before it.
    if (!open) return;
    for (size_t i = 0; i < o.childCount(); ++i) tree(*o.child(i));
    ImGui::TreePop();
}

void Inspector::components(SceneObject& o) {
    ImGui::TextUnformatted(o.path().c_str());
    if (!o.activeInHierarchy()) {
        ImGui::SameLine();
        ImGui::TextDisabled("(inactive)");
    }
    std::map<std::string, int> ofType;
    for (auto& c : o.components()) {
        // Counts components of the same type in their order on the object: types A, B, A get 0, 0,
        // 1. The count goes on when a header is closed, since edits use it to tell such components
        // apart.
        const int typeIndex = ofType[c->typeName()]++;
        ImGui::PushID(c.get());
        const std::string title = c->typeName() + (c->enabled() ? "" : " (disabled)");
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            for (const FieldInfo& f : c->typeInfo().fields) field(o, *c, typeIndex, f);
        ImGui::PopID();
    }
}

void Inspector::field(SceneObject& o, Component& c, int typeIndex, const FieldInfo& f) {
    ImGui::PushID(f.name.c_str());
    const bool scene = f.kind == FieldKind::Scene;
    ImGui::TextColored(scene ? kSceneField : kRuntimeField, "%s", f.name.c_str());
    if (!scene) {
        ImGui::SameLine();
        ImGui::TextDisabled("(%s)", kindName(f.kind));
    }
    std::string value;
    try {
        value = f.write(c).toText();
    } catch (const std::exception& e) {  // a reference to what is gone: said, never read
        value = std::string("(cannot be read: ") + e.what() + ")";
    }
    if (scene) {
        // The component's address is part of the key, so the same field on two components of one
        // type has two keys.
        const std::string key = std::to_string(reinterpret_cast<uintptr_t>(&c)) + "." + f.name;
        // The box that has the keyboard keeps its text across frames; the others show the value.
        std::vector<char>& shown = scratch_;
        const bool mine = editing_ == key;
        if (!mine) {
            // One place is kept for the terminator, so at most 4095 characters of the value are
            // shown.
            const size_t n = std::min(value.size(), shown.size() - 1);
            std::memcpy(shown.data(), value.data(), n);
            shown[n] = '\0';
        }
        char* text = mine ? buffer_.data() : shown.data();
        ImGui::SetNextItemWidth(-1);
        // Both buffers hold 4096 characters, and the copy below keeps that size, so buffer_.size()
        // fits whichever one text points to.
        const bool entered = ImGui::InputText("##value", text, buffer_.size(), ImGuiInputTextFlags_EnterReturnsTrue);
        // In this frame text still points to the scratch buffer. Its contents are copied because
        // the next field shown overwrites them; from the next frame on the box uses buffer_.
        if (ImGui::IsItemActivated()) {
            editing_ = key;
            buffer_ = shown;
        }
        // Enter ends the editing as well, so it is tested first. Leaving the box in another way
        // drops what was typed, and the live value is shown again.
        if (entered) {
            apply(o, c, typeIndex, f, text);
            editing_.clear();
        } else if (ImGui::IsItemDeactivated()) {
            editing_.clear();
        }
    } else {
        ImGui::TextWrapped("%s", value.c_str());
    }
    if (!f.help.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
        ImGui::TextWrapped("%s", f.help.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::PopID();
}

// The live component is set first, and the edit is noted only if that gave no reason against it. A
// refused text changes the status line and leaves an earlier edit of the field in place.
void Inspector::apply(SceneObject& o, Component& c, int typeIndex, const FieldInfo& f, const std::string& typed) {
    const std::string text = trimmed(typed);
    const std::string what = o.path() + ": " + c.typeName() + "." + f.name;
    if (std::string why = setFieldFromText(engine_.run(), o, c, f, text); !why.empty()) {
        status_ = what + ": " + why;
        return;
    }
    // The key is path:type#index.field, so setting a field twice keeps just the later text and the
    // button counts one change.
    edits_[o.path() + ":" + c.typeName() + "#" + std::to_string(typeIndex) + "." + f.name] =
        FieldEdit{o.path(), c.typeName(), typeIndex, f.name, text};
    status_ = what + " set to " + text + " (not written yet)";
}

void Inspector::writeBack() {
    std::set<std::string> files;
    std::string failed;
    // The iterator moves by hand because erase returns the next one. An edit that fails is stepped
    // over and stays in edits_, so the button can try it again.
    for (auto it = edits_.begin(); it != edits_.end();) {
        const WriteBack w = writeFieldBack(engine_.library(), scene_, it->second);
        if (!w.ok) {
            failed += (failed.empty() ? "" : "; ") + it->second.objectPath + " " + it->second.key + ": " + w.why;
            ++it;
            continue;
        }
        // What the game shows already has the edit: its save needs no reload.
        if (reload_) reload_->adopt(w.file);
        // A set, so a file that took several edits is named once in the status.
        files.insert(w.file);
        it = edits_.erase(it);
    }
    status_.clear();
    for (const std::string& f : files) status_ += (status_.empty() ? "Written: " : ", ") + f;
    if (!failed.empty()) status_ += (status_.empty() ? "" : ". ") + std::string("Not written: ") + failed;
}

void Inspector::drawOverView(ImDrawList* dl, ImFont* font, ImVec2 display) {
    const std::optional<ViewRay> view = ViewRay::ofView(display.x, display.y);
    if (!view) return;
    if (showNavMesh_)
        for (const auto& [a, b] : navigation_.meshLines()) {
            // Both ends are raised by 0.03 to lift the line off the surface. A line is left out
            // unless both ends have a place in the window.
            const auto pa = view->toWindow(a + Vec3{0, 0.03f, 0}), pb = view->toWindow(b + Vec3{0, 0.03f, 0});
            if (pa && pb) dl->AddLine(im(*pa), im(*pb), IM_COL32(40, 220, 255, 170), 1.5f);
        }
    Run& run = engine_.run();
    if (showCheckpoint_)
        if (SceneObject* cp = run.scene().findWithTag("CP"))
            if (const auto at = view->toWindow(cp->position())) {
                dl->AddCircle(im(*at), 22, IM_COL32(255, 220, 40, 255), 32, 4);
                const std::string label = "active checkpoint " + cp->path();
                dl->AddText(font, 18, {at->x + 28, at->y - 9}, IM_COL32(255, 230, 90, 255), label.c_str());
            }
    // An inactive object stays selected but is not marked. One without a shape gets half extents
    // of 0.25, so its box is 0.5 along each edge.
    if (SceneObject* o = selected_.get(); o && o->activeInHierarchy()) {
        // The picked shape's box, or a cross at an object without one.
        const Vec3 h = o->visual().shape == Visual::Shape::None ? Vec3{0.25f, 0.25f, 0.25f} : o->visual().size * 0.5f;
        // The corner's number holds its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
        // +x, -y, +z.
        std::optional<Vec2> c[8];
        for (int i = 0; i < 8; ++i)
            c[i] = view->toWindow(o->position() + o->rotation() * Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        // Joins each corner to those with one more bit set, which draws the twelve edges once
        // each: corner 1 goes to 3 and 5. An edge with an end that has no place in the window is
        // skipped.
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1)
                if (!(i & bit) && c[i] && c[i | bit]) dl->AddLine(im(*c[i]), im(*c[i | bit]), IM_COL32(255, 120, 40, 255), 2);
    }
}
