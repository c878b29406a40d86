#include "shell/ads_reload.h"

#include "platform/core/log.h"

namespace dotori {

void AdsReload::OnEnable() {
  // A listener's failure must not keep the dialog from showing.
  try {
    AdsLoad.Raise();
  } catch (...) {
    engine::Log("ads: a handler of AdsLoad failed; ignored");
  }
}

}  // namespace dotori
