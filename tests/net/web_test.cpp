/*
 * Replaces the system's URL opener with one that records, then checks that web addresses reach it
 * and that refused ones log one error instead.
 */
#include "engine/net/web.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace {

TEST(OpenURL, OpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  eng::net::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/game/7", true},
      {"http://127.0.0.1:8765/store/9.html", true},
      {"HTTPS://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--option", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    // A new capture for each case, so the count belongs to this address alone.
    eng::LogCapture log;
    EXPECT_EQ(eng::net::OpenURL(c.url), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), c.opens ? 0 : 1);
  }
  // The opener outlives this call and refers to the local `opened`, so it is removed before that
  // vector is destroyed.
  eng::net::SetUrlOpener(nullptr);
}

}  // namespace
