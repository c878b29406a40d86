/*
 * Sends a save request through whichever single instance exists, the game manager first; with
 * neither, it does nothing.
 */
#include "persistence/game_save.h"

#include "persistence/prefs_database.h"
#include "shell/game_manager.h"

namespace dotori {

void GameSaveAllData() {
  if (GameManager* game = GameManager::instance.get()) {
    game->SaveAllData();
  } else if (PrefsDatabase* prefs = PrefsDatabase::instance.get()) {
    prefs->SaveAllData();
  }
}

}  // namespace dotori
