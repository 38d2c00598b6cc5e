#pragma once
// The settings' controls page: every action with its keys and pad buttons, a page of rows at a
// time. A row's change button takes the next key or pad button pressed as that action's one
// binding (a key for the keys, a pad button for the pad's); one that an action used alongside
// it has already is refused, saying which; nothing pressed within five seconds changes nothing.
// Each change is kept at once in the player's settings; the reset brings back the game's keys.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Text.h"

class ControlsPage : public Component {
    BUSY_COMPONENT(ControlsPage)
public:
    std::vector<Ref<Text>> rows;  // scene data: one line an action, "Action button   Space, E   A"
    Ref<Text> message;            // what the last change did, or what it waits for
    Ref<Text> pageText;           // "Page 2 of 6"
    int page = 0;                 // runtime state
    int listeningTo = -1;         // the action taking a new binding, or -1

    void onEnable() override;
    void update() override;
    void Open();
    void Close();
    void NextPage();
    void PreviousPage();
    void Change(int row);  // the action on that row of the page takes the next press
    void ResetToDefaults();

private:
    void show();
    void take(Action a, const std::variant<Key, PadButton>& pressed);
    int pageCount() const;
    double listenSince_ = 0;
};
