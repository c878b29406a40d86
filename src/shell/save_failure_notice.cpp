/*
 * Checks the save store each frame and opens the message dialog when it is behind, using
 * player_told to avoid repeating itself until the store catches up.
 */
#include "shell/save_failure_notice.h"

#include "persistence/save_storage.h"
#include "shell/popup_ui_manager.h"

namespace dotori {

void SaveFailureNotice::Update() {
  const bool behind = SaveStorage::HasStore() && SaveStorage::Store().Behind();
  if (!behind) {
    player_told = false;
    return;
  }
  if (player_told) return;
  PopupUiManager* popup = PopupUiManager::instance.get();
  // Leaves player_told false, so the notice is tried again next frame until a popup manager
  // exists.
  if (popup == nullptr) return;
  player_told = true;
  popup->SetDialogMsg(kMessage);
  popup->OpenMainDialog();
}

}  // namespace dotori
