#pragma once

#include <cmath>
#include <type_traits>

#include "platform/storage/Value.h"

namespace nimbo {

class SavedField;

/// The main save object together with the fields that are kept in it.
class SaveObject {
 public:
  SaveObject() = default;
  SaveObject(const SaveObject&) = delete;
  SaveObject& operator=(const SaveObject&) = delete;

  /// Stores a value under a key, without touching any field.
  void store(const std::string& key, Value value) { sharedobj3_->insert_or_assign(key, std::move(value)); }
  /// The current value of the field with this key, else whatever the save object holds under it.
  Value field(std::string_view key) const;
  /// The save object as the next write would put it into the file, unknown keys included.
  const MapRef& sharedobj3() const { return sharedobj3_; }

 protected:
  ~SaveObject() = default;

  void adopt(MapRef object) { sharedobj3_ = std::move(object); }
  /// The restore: each restored field takes the value under its key, if that is of a kind it can hold.
  void retriveDatas1();

 private:
  friend class SavedField;

  MapRef sharedobj3_ = makeMap({{"data", makeMap()}});
  std::map<std::string, SavedField*, std::less<>> fields_;
};

/// Whether the restore reads a key back.
enum class Restored : bool { kNo, kYes };

/// One lasting value and its key. Changing it also stores it in the save object, which reaches the file
/// with the next `MainStorage`.
class SavedField {
 public:
  SavedField(const SavedField&) = delete;
  SavedField& operator=(const SavedField&) = delete;

  const std::string& key() const { return key_; }
  /// Puts the current value under its key; a list or map is shared with the save object from then on.
  void store() { owner_.store(key_, value_); }
  bool isStored() const { return !lookup(*owner_.sharedobj3(), key_).isNull(); }

 protected:
  SavedField(SaveObject& owner, std::string key, Value initial, Restored restored);
  ~SavedField() = default;

  /// Takes over a saved value; one of the wrong kind leaves the field as it is.
  virtual void restore(const Value& saved) = 0;

  Value value_;

 private:
  friend class SaveObject;

  SaveObject& owner_;
  std::string key_;
  Restored restored_;
};

/// A saved `bool`, `int`, `std::uint32_t`, `double` or `std::string`, read as `save.totalCoins()`.
template <class T>
class Saved final : public SavedField {
 public:
  Saved(SaveObject& owner, std::string key, T initial = {}, Restored restored = Restored::kYes)
      : SavedField(owner, std::move(key), std::move(initial), restored) {}

  T operator()() const { return convert(value_); }

  void set(T value) {
    setUnstored(std::move(value));
    store();
  }
  /// Changes the field for this run only: the save object keeps what it has.
  void setUnstored(T value) { value_ = std::move(value); }
  /// Wraps at 32 bits, so that no saved number can overflow.
  void add(int amount) requires std::is_same_v<T, int> || std::is_same_v<T, std::uint32_t> {
    set(static_cast<T>(value_.toUnsigned() + static_cast<std::uint32_t>(amount)));
  }

 private:
  static T convert(const Value& value) {
    if constexpr (std::is_same_v<T, bool>) return value.toBool();
    if constexpr (std::is_same_v<T, int>) return value.toInt();
    if constexpr (std::is_same_v<T, std::uint32_t>) return value.toUnsigned();
    if constexpr (std::is_same_v<T, double>) return value.toNumber();
    if constexpr (std::is_same_v<T, std::string>) return value.toText();
  }

  void restore(const Value& saved) override {
    const bool numeric = (saved.isNumber() || !saved.toText().empty()) && !saved.isBool();
    const bool fits = value_.isNumber() ? numeric && std::isfinite(saved.toNumber())
                      : value_.isBool() ? saved.isBool()
                                        : saved.isText();
    if (fits) value_ = convert(saved);
  }
};

/// A saved list. Its entries may be of any kind, and an index past its end reads as null.
class SavedList final : public SavedField {
 public:
  SavedList(SaveObject& owner, std::string key, List initial = {}, Restored restored = Restored::kYes)
      : SavedField(owner, std::move(key), makeList(std::move(initial)), restored) {}

  const List& operator()() const { return *value_.list(); }
  const Value& operator[](std::size_t index) const { return lookup((*this)(), index); }
  bool contains(const Value& entry) const { return nimbo::contains((*this)(), entry); }

  /// Stores the list and hands it out to be changed in place.
  List& edit();
  void set(List entries) { edit() = std::move(entries); }
  void put(std::size_t index, Value entry) { setEntry(edit(), index, std::move(entry)); }
  void append(Value entry) { edit().push_back(std::move(entry)); }
  void removeLast() {
    if (!edit().empty()) edit().pop_back();
  }
  /// Appends the entry unless the list has it; true when it was new.
  bool addOnce(const Value& entry);

 private:
  void restore(const Value& saved) override;
};

/// A saved map. A missing key reads as null.
class SavedMap final : public SavedField {
 public:
  SavedMap(SaveObject& owner, std::string key)
      : SavedField(owner, std::move(key), makeMap(), Restored::kYes) {}

  /// The shared map itself; changing it does not store it.
  MapRef operator()() const { return value_.map(); }
  const Value& operator[](std::string_view key) const { return lookup(*value_.map(), key); }

  void put(const std::string& key, Value entry);
  void setUnstored(MapRef map) { value_ = std::move(map); }

 private:
  void restore(const Value& saved) override;
};

}  // namespace nimbo
