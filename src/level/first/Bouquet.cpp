/*
 * Drives the bouquet's clip along the labels "a1" to "a7", one for each stage. At each label
 * reach() either jumps on, if the save has the stage as done, or sets up what the player has to do
 * there. Dropped trimmings come in through uses() and add(), which records them in the save and
 * lets the clip play on once the stage is complete.
 */
#include "level/first/Bouquet.h"

namespace nimbo::first {
namespace {

constexpr std::array kStages{Awaits::Flowers, Awaits::Tap,   Awaits::Wrapper, Awaits::Ribbon,
                             Awaits::Water,   Awaits::Gifts, Awaits::PickUp};
/// The flowers that the pictures `n1` to `n5` show.
constexpr std::array kLaidOut{4, 2, 5, 1, 3};
constexpr int kHolderFilled = 12;

// Rests on the order of the enumerators: Flowers has the value 1 and gives "a1", PickUp has 7 and
// gives "a7".
std::string labelOf(Awaits stage) { return "a" + std::to_string(static_cast<int>(stage)); }

// Must not be called for PickUp, which has no successor; reach() returns before that can happen.
Awaits after(Awaits stage) { return static_cast<Awaits>(static_cast<int>(stage) + 1); }

}  // namespace

Bouquet::Bouquet(Scenes& scenes, LevelSave& save, const LevelSounds& sounds, Primitives& primitives)
    : scenes_(scenes), save_(save), sounds_(sounds), primitives_(primitives) {}

void Bouquet::enter() {
  Clip& clip = imc2();
  for (const Awaits stage : kStages) scenes_.stopAt(clip, labelOf(stage), [this, stage] { reach(stage); });
  for (const char* label : {"m1", "m2", "m3", "m4", "m5"}) {
    scenes_.scope().onFrame(clip, label, [this] { sounds_.playsound("flower"); });
  }
  for (const char* label : {"t1", "t2"}) {
    scenes_.scope().onFrame(clip, label, [this] { sounds_.playsound("spray"); });
  }
  // Comes last, because the handlers have to be in place before the script of the current frame is
  // run.
  clip.runFrameScript();
}

Awaits Bouquet::awaits() const {
  if (scenes_.label() != kBouquetScene) return Awaits::Nothing;
  const Clip& clip = imc2();
  const auto found = std::ranges::find_if(
      kStages, [&](Awaits stage) { return clip.frameOf(labelOf(stage)) == clip.frame(); });
  // The frame alone is not enough: a clip that has just been set playing can still be on the
  // label's frame.
  return found != kStages.end() && !clip.playing() ? *found : Awaits::Nothing;
}

bool Bouquet::passed(Awaits stage) const {
  if (stage == Awaits::Flowers) return allTaken(save_, kFlowers);
  if (stage == Awaits::Tap) return save_.flag(kGathered);
  // Gifts needs both of its flags, the other trimming stages one each. PickUp matches no trimming
  // and so counts as passed.
  return std::ranges::all_of(kTrimmings, [&](const Trimming& trimming) {
    return trimming.stage != stage || save_.flag(trimming.key);
  });
}

void Bouquet::reach(Awaits stage) {
  if (stage == Awaits::PickUp) return primitives_.object_takenfun(imc2().at(clipOf(kBouquet)), kBouquet);
  // The jump lands on another watched label, so finished stages are skipped in a chain: with the
  // flowers taken and gathered but no wrapper yet, "a1" leads to "a2" and on to "a3".
  if (passed(stage)) return imc2().gotoAndStop(labelOf(after(stage)));
  if (stage == Awaits::Flowers) showFlowers();
  if (stage == Awaits::Tap) primitives_.Click_Movefun(imc2(), kGathered, labelOf(stage));
  if (stage == Awaits::Gifts) showGifts();
}

void Bouquet::showFlowers() const {
  int place = 0;
  // Picture `n1` stands for flower 4 and `n5` for flower 3, so the flower's number must not be
  // used as the picture's.
  for (const int flower : kLaidOut) imc2().at("n" + std::to_string(++place)).setVisible(save_.taken(flower));
}

void Bouquet::showGifts() const {
  for (const Trimming& gift : kTrimmings) {
    if (gift.holder != nullptr) imc2().at(gift.holder).gotoAndStop(save_.flag(gift.key) ? kHolderFilled : 1);
  }
}

std::vector<ItemUse> Bouquet::uses(int item) {
  for (const Trimming& trimming : kTrimmings) {
    if (trimming.item != item || trimming.stage != awaits() || save_.flag(trimming.key)) continue;
    return {{.target = kTarget, .sound = trimming.sound, .apply = [this, &trimming] { add(trimming); }}};
  }
  return {};
}

void Bouquet::add(const Trimming& trimming) {
  // The water is stored as a step count, the others as flags.
  save_.record(trimming.key, trimming.stage == Awaits::Water ? Value(1) : Value(true));
  if (trimming.holder != nullptr) {
    showGifts();
  } else {
    scenes_.enablefalse();
  }
  // With only the card added, the gifts stage is not passed and the clip stays; the chocolate then
  // sets it going.
  if (passed(trimming.stage)) imc2().play();
}

}  // namespace nimbo::first
