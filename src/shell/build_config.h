#pragma once

#include "platform/input/device_services.h"

namespace dotori::build_config {

// Settings of the build: where the outbound buttons lead. The game opens them only by key,
// through the device services' table.
inline constexpr const char* kOpenChatLinkKey = "openchat";
inline constexpr const char* kVideoLinkKey = "video";
inline constexpr const char* kStoreLinkKey = "store";

// The app's package identifier, from which its store page is built.
inline constexpr const char* kPackageId = "com.example.dotori";
inline constexpr const char* kOpenChatLink = "https://example.com/dotori/community";
inline constexpr const char* kVideoLink = "https://example.com/dotori/video";
inline constexpr const char* kStoreLinkBase = "https://play.google.com/store/apps/details?id=";

// The rewarded-video service's app and ad unit identifiers. The local stand-in needs only that
// the unit is named.
inline constexpr const char* kAdsAppId = "dotori-local-app";
inline constexpr const char* kRewardedVideoUnitId = "dotori-local-rewarded-video";

// The table the app hands to its device services.
engine::LinkTable OutboundLinks();

}  // namespace dotori::build_config
