#pragma once

#include "platform/storage/Storage.h"
#include "platform/time/Scheduler.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace nimbo {

/// The analytics provider: one line of JSON for each event, in the storage folder and nowhere else. A full
/// file becomes the older one, so the two together never hold more than twice the limit.
class AnalyticsFile {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::string_view kOlderFileName = "analytics.old.jsonl";
  static constexpr std::size_t kMaxBytes = 256 << 10;

  explicit AnalyticsFile(Storage& storage) : storage_(storage) {}

  /// `date` counts from the start of 1970.
  void log(const AnalyticsEvent& event, Millis date);

 private:
  Storage& storage_;
};

}  // namespace nimbo
