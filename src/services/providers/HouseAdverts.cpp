/*
 * Shows house posters on a sheet over the stage, for slots that are loaded and then shown. A
 * slot's calls answer later through its signals; show leads to open, which picks the poster and,
 * for the video slot, starts the countdown to the reward. The slots share one sheet, so a second
 * show fails while it is up.
 */
#include "services/providers/HouseAdverts.h"

#include <utility>

namespace nimbo {
namespace {

constexpr int kRewardSeconds = 5;
constexpr std::string_view kTurnFile = "adverts-seen";

enum RewardFrame { kCounting = 2, kPaid = 3 };

}  // namespace

void HouseAdverts::Slot::load() {
  owner_.scope_.after(0ms, [this] {
    loaded_ = true;
    loaded();
  });
}

void HouseAdverts::Slot::show() {
  // The loaded mark is used up at the call itself, so one load pays for one show, even a failed
  // one.
  owner_.scope_.after(0ms, [this, wasLoaded = std::exchange(loaded_, false)] {
    if (wasLoaded && !owner_.sheet_) {
      owner_.open(*this);
    } else {
      showFailed();
    }
  });
}

void HouseAdverts::open(Slot& slot) {
  sheet_ = host_.stage().root().add(host_.getClass("HouseAdvert"), "advert").ptr();
  Clip& poster = sheet_->at("poster");
  poster.gotoAndStop(nextPoster(poster.length()));
  showing_ = &slot;
  sheetScope_.on(sheet_->at("close"), Touch::Tap, [this] { close(); });
  if (&slot == &video_) countDown(kRewardSeconds);
  slot.shown();
  if (!muted_) sounds_.playEffect("levels", 0.4);
}

bool HouseAdverts::close() {
  if (!sheet_) return false;
  // Stops the countdown too, so closing early gives no reward. The sheet and slot are cleared
  // before `dismissed` is sent, so its listeners find no advert open.
  sheetScope_.reset();
  std::exchange(sheet_, nullptr)->remove();
  std::exchange(showing_, nullptr)->dismissed();
  return true;
}

void HouseAdverts::countDown(int seconds) {
  Clip& reward = sheet_->at("reward");
  reward.gotoAndStop(seconds > 0 ? kCounting : kPaid);
  reward.setArguments({std::to_string(seconds)});
  if (seconds > 0) {
    sheetScope_.after(1s, [this, seconds] { countDown(seconds - 1); });
  } else {
    video_.rewarded();
  }
}

int HouseAdverts::nextPoster(int count) {
  if (consent_.accepted()) {
    postersShown_ = Value(storage_.read(kTurnFile).value_or("")).toUnsigned();
    storage_.replace(kTurnFile, std::to_string(postersShown_ + 1));
  } else {
    storage_.remove(kTurnFile);
  }
  // With 3 posters and 4 stored, 4 % 3 + 1 shows frame 2.
  return static_cast<int>(postersShown_++ % count) + 1;
}

}  // namespace nimbo
