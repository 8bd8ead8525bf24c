/*
 * Keeps progress twice: in `fields_`, which the level reads, and in the map `data_`, which the
 * host stores. `set` writes both, while `resets` changes the fields alone and `clean` the map
 * alone.
 */
#include "level/LevelSave.h"

namespace nimbo {

LevelSave::LevelSave(Stage& stage, LevelHost& host) : host_(host), scope_(stage) { resets(); }

std::vector<int> LevelSave::numbers(std::string_view key) const {
  std::vector<int> numbers;
  if (const ListRef list = lookup(fields_, key).list()) {
    for (const Value& entry : *list) numbers.push_back(entry.toInt());
  }
  return numbers;
}

void LevelSave::set(const std::string& key, Value value) {
  (*data_)[key] = value;
  setField(key, std::move(value));
}

void LevelSave::setNumbers(const std::string& key, const std::vector<int>& numbers) {
  set(key, makeList(List(numbers.begin(), numbers.end())));
}

void LevelSave::record(const std::string& key, Value value) {
  set(key, std::move(value));
  markSaved();
  // Several records in one event share one write, which stores whatever the map holds when it
  // runs.
  scope_.cancel(write_);
  write_ = scope_.after(0ms, [this] { host_.storeData1(data_); });
}

void LevelSave::resumeAt(std::string label) {
  set("labelname", std::move(label));
  markSaved();
}

void LevelSave::fcall(MapRef slot) {
  data_ = slot ? std::move(slot) : makeMap();
  if (saved()) {
    fields_ = *data_;
  } else {
    // A slot without a game is left as it is, and a new map takes its place.
    resets();
    data_ = makeMap();
  }
}

void LevelSave::resets() { fields_ = {{"labelname", "zoom41"}, {"puzzlesolved20", 1}}; }

void LevelSave::clean() {
  scope_.cancel(write_);
  data_ = makeMap();
  host_.storeData1(data_);
}

}  // namespace nimbo
