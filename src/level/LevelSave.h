#pragma once

#include <string>
#include <vector>

#include "level/LevelContract.h"
#include "platform/display/Scope.h"

namespace nimbo {

/// A level's progress fields, and the flat map in which the host stores them under the same names. A
/// field that was never set reads as 0 or false.
class LevelSave {
 public:
  LevelSave(Stage& stage, LevelHost& host);

  int number(std::string_view key) const { return lookup(fields_, key).toInt(); }
  bool flag(std::string_view key) const { return lookup(fields_, key).toBool(); }
  std::vector<int> numbers(std::string_view key) const;
  bool taken(int item) const { return flag(takenKey(item)); }
  static std::string takenKey(int item) { return "objtaken_" + std::to_string(item); }

  /// Sets a field and its key in the map.
  void set(const std::string& key, Value value);
  void setNumbers(const std::string& key, const std::vector<int>& numbers);
  /// As `set`, for a step of progress: the map goes to disk as soon as the current event is over.
  void record(const std::string& key, Value value);
  /// Sets a field alone.
  void setField(const std::string& key, Value value) { fields_[key] = std::move(value); }

  /// The scene to resume at.
  std::string currentlabel() const { return lookup(fields_, "labelname").toText(); }
  void setCurrentlabel(std::string label) { setField("labelname", std::move(label)); }
  /// Makes a scene the resume scene, in the map too.
  void resumeAt(std::string label);
  /// Whether the map holds a game to continue.
  bool saved() const { return lookup(*data_, "saved").toBool(); }
  void markSaved() { (*data_)["saved"] = "saved"; }

  const MapRef& data() const { return data_; }
  /// Links to the host's slot and restores from it, or starts afresh when it holds no game.
  void fcall(MapRef slot);
  /// Gives the fields their start values.
  void resets();
  /// Replaces the map by an empty one and stores that.
  void clean();
  /// Drops a write that is still to come.
  void unload() { scope_.reset(); }

 private:
  LevelHost& host_;
  Scope scope_;
  TimerId write_ = 0;
  MapRef data_ = makeMap();
  Map fields_;
};

}  // namespace nimbo
