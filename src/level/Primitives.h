#pragma once

#include <string>
#include <vector>

#include "level/HintDisplay.h"

namespace nimbo {

/// A combination lock. Wheel N is the button `buttonPrefix`N and the display `displayPrefix`N inside
/// the lock's clip; a display of T frames cycles through frames 1 to T-1.
struct Lock {
  std::string path;
  std::vector<int> answer;   ///< The frame of each display, the first wheel first.
  std::string key;           ///< Counted up when the lock opens.
  std::string prerequisite;  ///< A field that must be set before it opens, if any.
  std::string label = "a1";  ///< The clip plays from here once it is open.
  std::string sound;
  std::string checkButton;  ///< Inside the lock's clip. Without one, every turn of a wheel checks.
  std::string buttonPrefix = "b";
  std::string displayPrefix = "d";
};

/// The building blocks with which a scene's entry arms what can be tapped. What is armed ends with the
/// scene. Those that start an animation leave input locked: end it on a label given to `Scenes::stopAt`.
class Primitives {
 public:
  Primitives(Scenes& scenes, LevelSave& save, const LevelSounds& sounds, Messages& messages,
             Inventory& inventory, HintDisplay& hints);

  void openLock(const Lock& lock);
  /// The next tap that brings a lock on show nearer to opening.
  Move moveToOpen(const Lock& lock) const;

  /// One tap counts `key` up and plays the clip from `label`.
  void Click_Movefun(Clip& clip, const std::string& key, const std::string& label,
                     const std::string& sound = {});

  /// Hides the clip when its item is taken, else offers it for a pick-up.
  void object_takenfun(Clip& clip, int item);

 private:
  void turnWheel(const Lock& lock, std::size_t wheel);
  void check(const Lock& lock);
  std::optional<std::size_t> firstWrongWheel(const Lock& lock) const;

  Scenes& scenes_;
  LevelSave& save_;
  const LevelSounds& sounds_;
  Messages& messages_;
  Inventory& inventory_;
  HintDisplay& hints_;
};

}  // namespace nimbo
