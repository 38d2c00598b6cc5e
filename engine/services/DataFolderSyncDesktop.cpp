#include "engine/services/DataFolderSync.h"

// Each write is on the disk when it returns (the store commits with a full sync).
void dataFolderWritten() {}
