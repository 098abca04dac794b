/*
 * Turns the events of banner, interstitial and rewarded video handles into short text entries, so
 * a test can compare a whole sequence at once. The Listen overloads subscribe callbacks that
 * append to one shared list, so events of different handles interleave in the order they fire, and
 * Take hands that list over.
 */
#pragma once
// Listens to every event of the stand-in's ad handles and writes them down in order.
#include <string>
#include <vector>

#include "stand_ins/ads/ad_network.h"

namespace SdkTest {

struct AdEventsRecorder {
  std::vector<std::string> Events;

  // The callbacks hold this recorder's address, so it must stay in place and outlive the events; a
  // copy would not receive them.
  void Listen(Sdk::BannerAd& banner) {
    banner.OnAdLoaded.Add([this] { Events.push_back("banner loaded"); });
    banner.OnAdFailedToLoad.Add([this](const std::string& why) { Events.push_back("banner failed: " + why); });
  }
  void Listen(Sdk::InterstitialAd& ad) {
    ad.OnAdLoaded.Add([this] { Events.push_back("interstitial loaded"); });
    ad.OnAdFailedToLoad.Add([this](const std::string& why) { Events.push_back("interstitial failed: " + why); });
    ad.OnAdOpening.Add([this] { Events.push_back("interstitial opening"); });
    ad.OnAdClosed.Add([this] { Events.push_back("interstitial closed"); });
  }
  void Listen(Sdk::RewardedVideoAd& ad) {
    ad.OnAdLoaded.Add([this] { Events.push_back("video loaded"); });
    ad.OnAdFailedToLoad.Add([this](const std::string& why) { Events.push_back("video failed: " + why); });
    ad.OnAdOpening.Add([this] { Events.push_back("video opening"); });
    ad.OnAdStarted.Add([this] { Events.push_back("video started"); });
    ad.OnAdRewarded.Add([this](const Sdk::AdReward&) { Events.push_back("video rewarded"); });
    ad.OnAdClosed.Add([this] { Events.push_back("video closed"); });
  }
  // Leaves the list empty, so the next Take holds only what happened since this one.
  std::vector<std::string> Take() { return std::exchange(Events, {}); }
};

}  // namespace SdkTest
