#pragma once

#include "level/LevelRules.h"
#include "level/Primitives.h"
#include "level/first/Plan.h"

namespace nimbo::first {

/// The labels at which the bouquet's clip waits, "a1" to "a7", named for what it waits for.
enum class Awaits { Nothing, Flowers, Tap, Wrapper, Ribbon, Water, Gifts, PickUp };

/// Something to be dropped on the bouquet.
struct Trimming {
  int item;
  Awaits stage;
  const char* key;
  const char* sound = "";
  const char* holder = nullptr;  ///< Shows a gift while the other is still awaited.
};

inline constexpr Trimming kWrapping{kWrapper, Awaits::Wrapper, "i_hit6", "wrap"};
inline constexpr Trimming kTying{kRibbon, Awaits::Ribbon, "i_hit7", "wrap"};
inline constexpr Trimming kWatering{kSpray, Awaits::Water, "ipuzzle3"};
inline constexpr std::array kTrimmings{kWrapping, kTying, kWatering,
                                       Trimming{kCard, Awaits::Gifts, "i_hit1", "", "a1"},
                                       Trimming{kChocolate, Awaits::Gifts, "i_hit2", "", "a2"}};

/// The close-up in which the bouquet is bound. Its clip `imc2` runs from stage to stage and passes at
/// once over those that the save has as done.
class Bouquet {
 public:
  /// Where the flowers are tapped and the trimmings dropped.
  static constexpr const char* kTarget = "imc2.n1";
  static constexpr const char* kGathered = "ipuzzle2";

  Bouquet(Scenes& scenes, LevelSave& save, const LevelSounds& sounds, Primitives& primitives);

  void enter();
  /// `Nothing` in another scene, and while the clip is on its way to the next stage.
  Awaits awaits() const;
  /// Whether all that a stage waits for has been done.
  bool passed(Awaits stage) const;
  std::vector<ItemUse> uses(int item);

 private:
  Clip& imc2() const { return scenes_.at("imc2"); }
  void reach(Awaits stage);
  void showFlowers() const;
  void showGifts() const;
  void add(const Trimming& trimming);

  Scenes& scenes_;
  LevelSave& save_;
  const LevelSounds& sounds_;
  Primitives& primitives_;
};

}  // namespace nimbo::first
