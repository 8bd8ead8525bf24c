/*
 * Checks analytics from the call that sends an event to the bytes on disk. The fixture connects
 * the sender's signal to a file logger in a temporary folder, so each call writes at once. The
 * last test needs no file: it collects the events themselves and compares names and parameters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "shell/analytics/AnalyticsFile.h"
#include "support/Folders.h"

namespace nimbo {
namespace {

class AnalyticsTest : public testing::Test {
 protected:
  AnalyticsTest() {
    // The fixed time of 5 ms makes the written lines predictable: it appears as "time":5.
    events.sent.connect([this](const AnalyticsEvent& event) { file.log(event, 5ms); });
  }

  test::TemporaryFolder folder;
  Storage storage{folder.path()};
  AnalyticsFile file{storage};
  AnalyticsEvents events;
};

TEST_F(AnalyticsTest, EachEventIsOneLineOfJsonWhateverItsText) {
  events.logSpendCoinsEvent(3, 12);
  // Three awkward characters: a line break and a quote, which JSON must escape, and a byte that is
  // not valid UTF-8, which is written as the replacement character U+FFFD.
  events.logNewReleaseEvent("a\n\"b\xff");
  EXPECT_EQ(storage.read(AnalyticsFile::kFileName),
            R"({"name":"COINS_SPENT","params":{"item_id":"3_in_L12"},"time":5})"
            "\n"
            R"({"name":"NEW_RELEASE","params":{"item_id":"a\n\"b)"
            "\uFFFD\"},\"time\":5}\n");
}

TEST_F(AnalyticsTest, TheFilesStayBoundedAndKeepTheNewest) {
  for (int count = 0; count < 1000; ++count) events.logRatingEvent(std::string(1000, 'x'));
  // The text alone is as long as a whole file may be, so the line built around it cannot fit. The
  // short event after it must still be written.
  events.logRatingEvent(std::string(AnalyticsFile::kMaxBytes, 'x'));
  events.logRatingEvent("newest");
  for (const auto name : {AnalyticsFile::kFileName, AnalyticsFile::kOlderFileName}) {
    EXPECT_GT(storage.size(name), 0U);
    EXPECT_LE(storage.size(name), AnalyticsFile::kMaxBytes);
  }
  EXPECT_NE(storage.read(AnalyticsFile::kFileName)->find("newest"), std::string::npos);
}

TEST(AnalyticsEvents, EachSenderNamesItsEventAndParametersExactly) {
  AnalyticsEvents events;
  std::vector<AnalyticsEvent> sent;
  events.sent.connect([&sent](const AnalyticsEvent& event) { sent.push_back(event); });
  // Each case pairs a call with the event it must produce. The content type does not always repeat
  // the name: LEVEL_START carries LEVEL_STARTED, while LEVEL_END and NEW_RELEASE carry none.
  const std::pair<std::function<void()>, AnalyticsEvent> cases[] = {
      {[&] { events.logGameVORserver("Level7"); },
       {"VOR_GAME_SERVER", {{"level_name", "Level7"}, {"content_type", "VOR_GAME_SERVER"}}}},
      {[&] { events.logGameCLOUDserver("ingamepromotion"); },
       {"CLOUD_SERVER", {{"level_name", "ingamepromotion"}, {"content_type", "CLOUD_SERVER"}}}},
      {[&] { events.logLevelStartEvent(12); },
       {"LEVEL_START", {{"level_name", "12"}, {"content_type", "LEVEL_STARTED"}}}},
      {[&] { events.logLevelEndEvent(12); }, {"LEVEL_END", {{"level_name", "12"}}}},
      {[&] { events.logSpendPuzzleCoinsEvent(3); },
       {"PUZZLESKIPCOINS_SPENT", {{"item_id", "3"}, {"content_type", "PUZZLESKIPCOINS_SPENT"}}}},
      {[&] { events.logMoreGameNewsEvent("Tiny Town"); },
       {"MOREGAME_NEWS", {{"item_id", "Tiny Town"}, {"content_type", "MOREGAME_NEWS_EVENT"}}}},
      {[&] { events.logNewReleaseEvent("Tiny Town"); }, {"NEW_RELEASE", {{"item_id", "Tiny Town"}}}},
  };
  for (const auto& [send, expected] : cases) {
    // Emptied before each call, so a size of 1 proves that this sender raised exactly one event.
    sent.clear();
    send();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front().name, expected.name);
    EXPECT_EQ(sent.front().params, expected.params) << expected.name;
  }
}

}  // namespace
}  // namespace nimbo
