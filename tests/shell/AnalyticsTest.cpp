#include <gtest/gtest.h>

#include "shell/analytics/AnalyticsFile.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

class AnalyticsTest : public testing::Test {
 protected:
  AnalyticsTest() {
    events.sent.connect([this](const AnalyticsEvent& event) { file.log(event, 5ms); });
  }

  test::TemporaryFolder folder;
  Storage storage{folder.path()};
  AnalyticsFile file{storage};
  AnalyticsEvents events;
};

TEST_F(AnalyticsTest, EachEventIsOneLineOfJsonWhateverItsText) {
  events.logSpendCoinsEvent(3, 12);
  events.logNewReleaseEvent("a\n\"b\xff");
  EXPECT_EQ(storage.read(AnalyticsFile::kFileName),
            R"({"name":"COINS_SPENT","params":{"item_id":"3_in_L12"},"time":5})"
            "\n"
            R"({"name":"NEW_RELEASE","params":{"item_id":"a\n\"b)"
            "\uFFFD\"},\"time\":5}\n");
}

TEST_F(AnalyticsTest, TheFilesStayBoundedAndKeepTheNewest) {
  for (int count = 0; count < 1000; ++count) events.logRatingEvent(std::string(1000, 'x'));
  events.logRatingEvent(std::string(AnalyticsFile::kMaxBytes, 'x'));
  events.logRatingEvent("newest");
  for (const auto name : {AnalyticsFile::kFileName, AnalyticsFile::kOlderFileName}) {
    EXPECT_GT(storage.size(name), 0U);
    EXPECT_LE(storage.size(name), AnalyticsFile::kMaxBytes);
  }
  EXPECT_NE(storage.read(AnalyticsFile::kFileName)->find("newest"), std::string::npos);
}

}  // namespace
}  // namespace nimbo
