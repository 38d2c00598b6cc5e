#include "engine/services/DataFolderSync.h"

#include <emscripten.h>

// The page mounts the data folder on IndexedDB and copies it there (web/page/index.html): a
// copy already on its way is followed by one more, and a store the browser refuses is said once.
void dataFolderWritten() { emscripten_run_script("Module.busydayDataWritten && Module.busydayDataWritten()"); }
