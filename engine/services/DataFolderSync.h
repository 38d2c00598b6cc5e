#pragma once
// After the game has written a player's file in the data folder (a committed progress write, a
// changed setting): in a browser the data folder is the page's, in memory, and this hands what
// changed to the browser's own store (IndexedDB), which keeps it across reloads and closed
// tabs; on the desktop the file system already holds it.
void dataFolderWritten();
