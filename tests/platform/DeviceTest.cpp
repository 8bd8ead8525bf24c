#include "platform/Device.h"

#include <gtest/gtest.h>

namespace nimbo {
namespace {

TEST(Links, OnlyWebAndMailLinksOpen) {
  for (const char* link : {"http://example.com/", "HTTPS://example.com/?a=$(b);c", "mailto:a@example.com"}) {
    EXPECT_TRUE(isOpenableLink(link)) << link;
  }
  for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", " http://example.com",
                           "httpx://example.com", "http://example.com/\nrm"}) {
    EXPECT_FALSE(isOpenableLink(link)) << link;
  }
}

}  // namespace
}  // namespace nimbo
