#pragma once
// How checkpoints and zone triggers find the running level's manager.
class LevelManager;

// The LevelManager on the active object tagged "LevelManager" (the level root), or null.
LevelManager* LevelManagerTaggedLevelManager();
// Through the active object tagged "GameManager": a LevelManager on it, or else the one its
// GameManager serves (the level manager hooks itself in when its level starts); or null.
LevelManager* LevelManagerTaggedGameManager();
