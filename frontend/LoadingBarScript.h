#pragma once
// The loading screen of scene "Loading": loads the play scene "1" in the background and shows
// its progress on a bar; the play scene replaces this one as soon as it is loaded.
#include "platform/Platform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadingBarScript : public Component {
    BUSY_COMPONENT(LoadingBarScript)
public:
    Ref<Text> m_Text;        // the screen's text; left as the scene gives it
    Ref<Image> loadingbar;   // fill amount follows the load progress

    void start() override;
    // Starts another load of the play scene beside any running one.
    void LoadButton();

private:
    TimedSequence LoadScene();
};
