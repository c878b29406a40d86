/*
 * Builds the outbound link table, joining the store address from its base and the package
 * identifier.
 */
#include "shell/build_config.h"

#include <string>

namespace dotori::build_config {

engine::LinkTable OutboundLinks() {
  return {{kOpenChatLinkKey, kOpenChatLink},
          {kVideoLinkKey, kVideoLink},
          {kStoreLinkKey, std::string(kStoreLinkBase) + kPackageId}};
}

}  // namespace dotori::build_config
