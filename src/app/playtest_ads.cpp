// Playtest verbs that answer the adverts of the local ads service, as a player
// would, and check what the game asked for.
#include <string>

#include "app/playtest.h"
#include "platform/ads/house_advert.h"
#include "platform/ads/local_ads_service.h"
#include "platform/runtime/engine.h"

namespace ts {
namespace {

std::optional<AdKind> KindFromName(const std::string& name) {
  for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo})
    if (AdKindName(k) == name) return k;
  return std::nullopt;
}

}  // namespace

void Playtest::AddAdVerbs() {
  auto error = [](std::string message) {
    Outcome r;
    r.scriptError = true;
    r.message = std::move(message);
    return r;
  };
  auto fail = [](std::string expected, std::string found) {
    Outcome r;
    r.ok = false;
    r.expected = std::move(expected);
    r.found = std::move(found);
    return r;
  };
  auto local = [this]() { return dynamic_cast<LocalAdsService*>(&engine_.Ads()); };
  const std::string noLocal = "the adverts here do not come from the local ads service";
  const std::string noAdvert = "no advert is on screen";

  // ad-watch: watches the advert on screen: a video to its end, an
  // interstitial until its close button shows, then closes it.
  Add("ad-watch", 0, 0, [this, local, error, noLocal, noAdvert](const auto&) {
    LocalAdsService* ads = local();
    if (!ads) return error(noLocal);
    HouseAdvert* advert = ads->OpenAdvert();
    if (!advert) return error(noAdvert);
    Handle<HouseAdvert> watched(advert);
    for (int frame = 0; frame < 60 * 30 && watched && !watched->Answered(); ++frame) {
      if (watched->runSeconds <= 0 && watched->CloseShown()) {
        watched->Close();
        break;
      }
      Step(1);
    }
    if (watched && !watched->Answered()) return error("the advert did not end within 30 s");
    return Outcome{};
  });
  // ad-close: presses the advert's close button now (a video then reports
  // "not completed").
  Add("ad-close", 0, 0, [local, error, noLocal, noAdvert](const auto&) {
    LocalAdsService* ads = local();
    if (!ads) return error(noLocal);
    HouseAdvert* advert = ads->OpenAdvert();
    if (!advert) return error(noAdvert);
    if (!advert->CloseShown())
      return error("the advert's close button is not up yet (it shows after " +
                   std::to_string(advert->closeAfter) + " s)");
    advert->Close();
    return Outcome{};
  });
  // ad-ignore: the advert goes without ever answering, as a network that
  // never reports would leave it.
  Add("ad-ignore", 0, 0, [local, error, noLocal, noAdvert](const auto&) {
    LocalAdsService* ads = local();
    if (!ads) return error(noLocal);
    HouseAdvert* advert = ads->OpenAdvert();
    if (!advert) return error(noAdvert);
    advert->Abandon();
    return Outcome{};
  });

  // expect-ad-requests KIND N [ADVERTISER]: the game asked for N adverts of
  // the kind (banner, interstitial, rewarded) so far; expect-ad-shown: N of
  // them were shown.
  for (bool shown : {false, true}) {
    std::string name = shown ? "expect-ad-shown" : "expect-ad-requests";
    Add(name, 2, 3, [this, local, error, fail, noLocal, shown, name](const auto& a) {
      LocalAdsService* ads = local();
      if (!ads) return error(noLocal);
      auto kind = KindFromName(a[0]);
      if (!kind) return error(name + " wants banner, interstitial or rewarded, not " + a[0]);
      auto want = Number(a[1]);
      if (!want || *want < 0) return error(name + " wants a count, not " + a[1]);
      int n = 0;
      for (const AdRequest& r : ads->Requests())
        if (r.kind == *kind && (!shown || r.shown) && (a.size() < 3 || r.advertiser == a[2])) ++n;
      std::string what = a[0] + (a.size() > 2 ? " from " + a[2] : "");
      std::string verb = shown ? " shown" : " requested";
      if (n != static_cast<int>(*want))
        return fail(a[1] + " " + what + verb, std::to_string(n) + " " + what + verb);
      return Outcome{};
    });
  }
  // expect-ad-open KIND|none: which full-screen advert is up now.
  Add("expect-ad-open", 1, 1, [local, error, fail, noLocal](const auto& a) {
    LocalAdsService* ads = local();
    if (!ads) return error(noLocal);
    if (a[0] != "none" && a[0] != "interstitial" && a[0] != "rewarded")
      return error("expect-ad-open wants interstitial, rewarded or none, not " + a[0]);
    HouseAdvert* open = ads->OpenAdvert();
    std::string found = open ? std::string(AdKindName(open->kind)) : "none";
    if (found != a[0]) return fail(a[0] + " on screen", found + " on screen");
    return Outcome{};
  });
}

}  // namespace ts
