#pragma once
// The inspector (F2, with --debug-keys): a developer's window beside the debug overlay. It shows
// the running scene's object tree, and for the selected object its components with every field
// of their field tables, its value and its help. Scene data fields can be edited while the game
// runs (the text is read as the scene file would read it) and the edits written back to the
// scene's files, only the changed keys touched. A right click in the view selects the object
// whose shape lies under the pointer (the left button stays the game's). It can draw the
// active checkpoint and the navigation mesh over the view.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LiveReload.h"
#include "engine/core/SceneWriteBack.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/WindowPanel.h"
#include "platform/core/Ref.h"

class Inspector : public WindowPanel {
public:
    // `reload` (may be null) is told of the inspector's own writes, which need no reload.
    Inspector(Engine& engine, const NavWorld& navigation, LiveReload* reload)
        : engine_(engine), navigation_(navigation), reload_(reload) {}

    bool handle(const SDL_Event& e, bool imguiWants) override;
    void paint(ImDrawList* dl, ImFont* font, ImVec2 display) override;

    // The selected object's path ("" for none).
    std::string selectedPath() const { return selected_ ? selected_->path() : ""; }

private:
    void tree(SceneObject& o);
    void components(SceneObject& o);
    void field(SceneObject& o, Component& c, int typeIndex, const FieldInfo& f);
    void apply(SceneObject& o, Component& c, int typeIndex, const FieldInfo& f, const std::string& text);
    void writeBack();
    void drawOverView(ImDrawList* dl, ImFont* font, ImVec2 display);
    void select(SceneObject* o);

    Engine& engine_;
    const NavWorld& navigation_;
    LiveReload* reload_;
    bool shown_ = false;
    bool showCheckpoint_ = true;
    bool showNavMesh_ = false;
    Ref<SceneObject> selected_;
    std::string selectedPath_;  // found again after a reload replaced the objects
    bool reveal_ = false;       // open the tree down to a picked object
    std::string scene_;         // the scene the edits are for
    std::map<std::string, FieldEdit> edits_;  // not yet written, by object, component and field
    std::string editing_;       // the field whose text box has the keyboard
    std::vector<char> buffer_ = std::vector<char>(4096);   // its text
    std::vector<char> scratch_ = std::vector<char>(4096);  // another field's value, shown
    std::string status_;
    ImVec2 display_{0, 0};
};
