#include "shell/analytics/AnalyticsFile.h"

#include <nlohmann/json.hpp>

namespace nimbo {

void AnalyticsFile::log(const AnalyticsEvent& event, Millis date) {
  const nlohmann::json record{{"time", date.count()}, {"name", event.name}, {"params", event.params}};
  // Parameters may come from downloaded files, so they need not be valid UTF-8.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  if (line.size() > kMaxBytes) return;
  if (storage_.size(kFileName) + line.size() > kMaxBytes && !storage_.rename(kFileName, kOlderFileName))
    return;
  storage_.append(kFileName, line);
}

}  // namespace nimbo
