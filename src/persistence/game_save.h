#pragma once

namespace dotori {

// GameManager's SaveAllData, which most code calls to keep everything; the settings holder's
// own when the scene has no GameManager.
void GameSaveAllData();

}  // namespace dotori
