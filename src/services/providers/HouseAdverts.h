#pragma once

#include "services/providers/LocalConsent.h"
#include "shell/Sounds.h"

namespace nimbo {

/// Our own adverts, shown on the sheet `advert` until it is closed. A rewarded one pays when its
/// countdown runs out. They run on timers, so they work while the frame rate is 0.
class HouseAdverts : public AdvertService {
 public:
  HouseAdverts(HostRoot& host, Storage& storage, Sounds& sounds, const LocalConsent& consent)
      : host_(host),
        storage_(storage),
        sounds_(sounds),
        consent_(consent),
        scope_(host.stage()),
        sheetScope_(host.stage()) {}

  Advert& interstitial(const std::string& /*unit*/) override { return interstitial_; }
  Advert& rewardedVideo(const std::string& /*unit*/) override { return video_; }
  void setMuted(bool muted) override { muted_ = muted; }

  /// Closes the advert on show, as its close button does (the back key); false when none shows.
  bool close();

 private:
  class Slot : public Advert {
   public:
    explicit Slot(HouseAdverts& owner) : owner_(owner) {}

    void load() override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

   private:
    HouseAdverts& owner_;
    bool loaded_ = false;
  };

  void open(Slot& slot);
  void countDown(int seconds);
  /// The posters take turns; with consent the turn is remembered from run to run.
  int nextPoster(int count);

  HostRoot& host_;
  Storage& storage_;
  Sounds& sounds_;
  const LocalConsent& consent_;
  Scope scope_;
  Scope sheetScope_;
  ClipPtr sheet_;
  Slot* showing_ = nullptr;  ///< Whose advert the sheet shows.
  Slot interstitial_{*this};
  Slot video_{*this};
  bool muted_ = false;
  unsigned postersShown_ = 0;
};

}  // namespace nimbo
