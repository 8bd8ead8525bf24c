#pragma once

#include "platform/Signal.h"
#include "platform/storage/Storage.h"
#include "shell/save/SavedFields.h"

namespace nimbo {

/// The lasting fields and their file, "Nimbovale.conf". A change is two steps, which may lie apart:
///
///     save.Tutvar.set(true);
///     save.MainStorage();
class MainSave final : public SavedFields {
 public:
  static constexpr std::string_view kFileName = "Nimbovale.conf";

  explicit MainSave(Storage& storage) : storage_(storage) {}

  /// Any field may have changed: a valid file was loaded, or a copy taken over.
  Signal<> restored;

  /// Reads the file over the defaults. A file without `tcoin` restores nothing and is emptied.
  void load();

  /// Writes the whole save object. A failure is not reported: the next call writes everything again.
  void MainStorage();
  /// Whether the last write failed, so that the file lags behind the fields.
  bool lastWriteFailed() const { return lastWriteFailed_; }

  /// Whether a copy from elsewhere would load again at the next start.
  bool canReplaceWith(const MapRef& copy) const;
  /// Takes over such a copy and writes it; fields that it lacks keep their values. Any other copy is
  /// refused and changes nothing.
  bool replaceWith(MapRef copy);

 private:
  Storage& storage_;
  bool lastWriteFailed_ = false;
};

}  // namespace nimbo
