/*
 * Stands between the game and the device's link opener and clipboard, and draws random numbers.
 * Links and copied text are recorded first, then handed to a hook if one is set. With no hook the
 * call still succeeds, and a paste returns the text last copied.
 */
#include "platform/device/device_services.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace ts {

std::string_view OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::LandscapeLeft:
      return "landscape-left";
    case ScreenOrientation::LandscapeRight:
      return "landscape-right";
    case ScreenOrientation::Portrait:
      return "portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "portrait-upside-down";
    case ScreenOrientation::AutoRotation:
      return "auto";
  }
  return "?";
}

// A seed of 0 draws one from random_device; any other makes the sequence repeatable.
DeviceServices::DeviceServices(unsigned long long seed)
    : rng_(seed ? seed : std::random_device{}()) {}

int DeviceServices::RandomInt(int lo, int hi) {
  // The distribution needs lo <= hi; both ends can come up, so RandomInt(6, 1) draws 1 to 6.
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

bool IsWebUrl(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  std::string_view rest;
  if (lower(url.substr(0, 7)) == "http://")
    rest = url.substr(7);
  else if (lower(url.substr(0, 8)) == "https://")
    rest = url.substr(8);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool DeviceServices::OpenUrl(std::string_view url) {
  if (!IsWebUrl(url)) {
    Log::Write("refused to open a link that is not http or https: " +
               std::string(url.substr(0, 200)));
    return false;
  }
  std::string u(url);
  // The latest links are enough to show what was opened; older ones go.
  if (opened_.size() >= kOpenedKept) opened_.erase(opened_.begin());
  // Recorded before the opener runs, so a link it fails to open is listed too.
  opened_.push_back(u);
  if (opener_) return opener_(u);
  Log::Write("open link: " + u);
  return true;
}

bool DeviceServices::CopyText(const std::string& text) {
  clipboard_ = text;
  return copy_ ? copy_(text) : true;
}

// A paste hook takes precedence over clipboard_, even right after CopyText.
std::string DeviceServices::PastedText() const { return paste_ ? paste_() : clipboard_; }

}  // namespace ts
