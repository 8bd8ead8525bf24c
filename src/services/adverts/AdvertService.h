#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Signal.h"

namespace nimbo {

/// One place for a full-screen advert: it is loaded, shown once, and loaded again. Its events always
/// come later, never from inside a call.
class Advert {
 public:
  virtual ~Advert() = default;

  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  Signal<> loaded;
  Signal<> loadFailed;
  Signal<> shown;
  Signal<> showFailed;
  Signal<> rewarded;  ///< A rewarded advert has been watched to its end.
  Signal<> dismissed;
};

/// A source of adverts. It owns the adverts that it hands out.
class AdvertService {
 public:
  virtual ~AdvertService() = default;

  virtual Advert& interstitial(const std::string& unit) = 0;
  virtual Advert& rewardedVideo(const std::string& unit) = 0;
  virtual void setMuted(bool muted) = 0;
};

enum class ConsentStatus : std::uint8_t { Unknown, NotRequired, Required, Obtained };

/// Asks for and remembers the player's choice about adverts. Answers always come later.
class ConsentService {
 public:
  using Answer = std::function<void(bool succeeded)>;

  virtual ~ConsentService() = default;

  virtual void requestUpdate(Answer answer) = 0;
  virtual ConsentStatus status() const = 0;
  virtual bool isFormAvailable() const = 0;
  virtual void loadForm(Answer answer) = 0;
  virtual void showForm(std::function<void()> dismissed) = 0;
};

}  // namespace nimbo
