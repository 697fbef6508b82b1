/*
 * Gives advert kinds their log words and banner types their sizes. The returns after the switches
 * catch values outside the enums: "?" for a kind, 320 x 50 for a type.
 */
#include "platform/ads/ads_service.h"

namespace ts {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "rewarded";
  }
  return "?";
}

Vec2 BannerSize(BannerType type) {
  switch (type) {
    case BannerType::Banner:
      return {320, 50};
    case BannerType::LargeBanner:
      return {320, 100};
    case BannerType::MediumRectangle:
      return {300, 250};
    case BannerType::SmartBanner:
      return {0, 50};
  }
  return {320, 50};
}

}  // namespace ts
