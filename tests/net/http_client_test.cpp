/*
 * Runs the HTTP client against a local server whose routes act out whole, redirected, cut off,
 * stalled, endless and briefly failing transfers. A test queues requests, then WaitAll polls the
 * client on the test's own thread until none is pending, and that is where the callbacks run and
 * fill the test's local variables. Download tests also look at the target folder, because what a
 * failure leaves on disk matters as much as the reported error.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "net/local_server.h"
#include "store/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::net::HttpClient;
using eng::net::RequestOptions;
using eng::net::Response;

// The size sits between the two caps used below: 200,000 bytes pass Quick's 1,000,000 and fail the
// 100,000 of smallCap, so one body serves both outcomes.
const std::string kWhole(200'000, 'v');

// Short limits so the failing cases end in about a second.
RequestOptions Quick() {
  RequestOptions o;
  o.timeout = std::chrono::milliseconds(3000);
  o.connectTimeout = std::chrono::milliseconds(1000);
  // The stall limit is shorter than the 3 second total, so a silent transfer ends as "too slow"
  // and not as a plain timeout.
  o.stallSeconds = 1;
  o.stallBytesPerSecond = 1000;
  o.maxBytes = 1'000'000;
  return o;
}

// Drains the client until its callbacks have run (at most 10 s).
void WaitAll(HttpClient& http) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.Pending() > 0 && std::chrono::steady_clock::now() < end) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A fatal assertion leaves just this helper, not the test that called it, so callers still check
  // that they got a response.
  ASSERT_EQ(http.Pending(), 0) << "a request never finished";
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Directory order is unspecified, so callers compare the names when one file is expected and
// otherwise just the count.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/whole", [](const httplib::Request&, httplib::Response& res) { res.set_content(kWhole, "video/mp4"); });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/whole"); });
    // The first request is plain http, so this reaches the scheme check on redirects, which a
    // direct file address would not.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    // Announces the whole length, sends half, then closes the connection.
    s.Get("/dropped", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(kWhole.size(), "video/mp4", [](size_t offset, size_t, httplib::DataSink& sink) {
        // The provider is called again with the offset reached so far. The first call sends
        // 100,000 of the 200,000 bytes, and the second gives up.
        if (offset > 0) return false;
        sink.write(kWhole.data(), kWhole.size() / 2);
        return true;
      });
    });
    // Sends a little, then nothing for longer than the stall limit.
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(kWhole.size(), "video/mp4", [this](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) {
          sink.write(kWhole.data(), 100);
          return true;
        }
        // Hold also returns early once the server is stopping, so an open connection does not
        // delay the end of a test by the full 5 seconds.
        server.Hold(5);
        return false;
      });
    });
    // A chunked body with no announced length that never ends by itself.
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("video/mp4", [](size_t offset, httplib::DataSink& sink) {
        // A backstop that ends the body after about 50 MB should the client go on reading. With
        // smallCap the second chunk already crosses the limit: 2 x 65,536 = 131,072 bytes.
        if (offset > 50'000'000) return false;
        return sink.write(kWhole.data(), 65536);
      });
    });
    // Fails the first time, then serves the whole body.
    s.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
      if (flakyCalls++ == 0) {
        res.status = 503;
        return;
      }
      res.set_content(kWhole, "video/mp4");
    });
    // The routes are set before the server thread starts serving from them.
    server.Start();
  }

  // Blocks until the client is drained. An empty result means that the callback did not run.
  std::optional<Response> Download(const std::string& route, const fs::path& target,
                                   const RequestOptions& options = Quick()) {
    std::optional<Response> got;
    http.Download(server.Url(route), target.string(), options, [&](const Response& r) { got = r; });
    WaitAll(http);
    return got;
  }

  // Members are destroyed in reverse order: the client goes first, while the folder it writes to
  // and the server it talks to still exist.
  test::LocalServer server;
  // Atomic because the handler runs on a server thread.
  std::atomic<int> flakyCalls{0};
  test::TempFolder folder;
  HttpClient http;
};

TEST_F(HttpClientTest, GetHandsTheBodyBackOnThePollingThread) {
  std::optional<Response> got;
  std::thread::id ranOn;
  http.Get(server.Url("/redirect"), Quick(), [&](const Response& r) {
    got = r;
    ranOn = std::this_thread::get_id();
  });
  // Still pending however fast the server answers, since nothing has polled the client yet.
  EXPECT_EQ(http.Pending(), 1);
  WaitAll(http);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok()) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, kWhole);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, DownloadPutsTheWholeBodyUnderTheFinalNameOnly) {
  fs::path target = folder.Path() / "cache7.mp4";
  auto got = Download("/whole", target);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok()) << got->error;
  EXPECT_EQ(ReadAll(target), kWhole);
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"cache7.mp4"});
}

// Every failure leaves no file under the final name and no part beside it; an older whole file
// under that name is kept.
TEST_F(HttpClientTest, FailedDownloadsLeaveNothingPartial) {
  RequestOptions smallCap = Quick();
  smallCap.maxBytes = 100'000;
  const struct {
    const char* route;
    RequestOptions options;
    const char* errorPart;
  } cases[] = {
      {"/missing", Quick(), "404"},
      {"/dropped", Quick(), "transfer closed"},
      {"/stall", Quick(), "too slow"},
      {"/endless", smallCap, "larger than 100000 bytes"},
      {"/whole", smallCap, "Maximum file size"},  // an announced length over the cap is refused before the body
      {"/to-file", Quick(), "Protocol \"file\" not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    test::TempFolder here;
    fs::path target = here.Path() / "cache9.mp4";
    auto got = Download(c.route, target, c.options);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    // A distinct piece of the message shows that the request failed for the intended reason and
    // not through some other error.
    EXPECT_NE(got->error.find(c.errorPart), std::string::npos) << got->error;
    EXPECT_TRUE(FilesIn(here.Path()).empty());

    { std::ofstream(target, std::ios::binary) << "older whole file"; }
    // The same failure again, now with a file already in place. The response was checked above, so
    // just the folder is looked at.
    Download(c.route, target, c.options);
    EXPECT_EQ(ReadAll(target), "older whole file");
    EXPECT_EQ(FilesIn(here.Path()), std::vector<std::string>{"cache9.mp4"});
  }
}

TEST_F(HttpClientTest, NoSchemeButTheWebIsFetched) {
  std::optional<Response> got;
  http.Get("file:///etc/hostname", Quick(), [&](const Response& r) { got = r; });
  WaitAll(http);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok());
  EXPECT_TRUE(got->body.empty());
}

TEST_F(HttpClientTest, AFailedDownloadIsRetriedByTheNextRequest) {
  fs::path target = folder.Path() / "cache3.mp4";
  auto first = Download("/flaky", target);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->ok());
  EXPECT_EQ(first->status, 503);
  // The 503 response must not be stored as if it were the video.
  EXPECT_FALSE(fs::exists(target));
  auto second = Download("/flaky", target);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->ok()) << second->error;
  EXPECT_EQ(ReadAll(target), kWhole);
}

TEST_F(HttpClientTest, DestroyedClientCancelsRunsNoCallbackAndLeavesNoPart) {
  bool called = false;
  auto start = std::chrono::steady_clock::now();
  {
    HttpClient local;
    RequestOptions slow = Quick();
    // Both limits go up to 30 seconds so that neither can end the request: what ends it is the
    // client's destructor at the closing brace.
    slow.stallSeconds = 30;
    slow.timeout = std::chrono::milliseconds(30000);
    local.Download(server.Url("/stall"), (folder.Path() / "cache1.mp4").string(), slow,
                   [&](const Response&) { called = true; });
    // Gives the transfer time to start, so that the destructor meets a request in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    local.Poll();
  }
  // Less than the 5 seconds the route holds the connection, so the destructor cannot have waited
  // for the server to finish.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(called);
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST_F(HttpClientTest, DownloadsRunSideBySide) {
  std::vector<Response> got;
  // All three are queued before the first poll, each with its own target file. The responses may
  // arrive in any order, so no check depends on it.
  for (int id : {1, 2, 3})
    http.Download(server.Url("/whole"), (folder.Path() / ("cache" + std::to_string(id) + ".mp4")).string(), Quick(),
                  [&](const Response& r) { got.push_back(r); });
  WaitAll(http);
  ASSERT_EQ(got.size(), 3u);
  for (const Response& r : got) EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(FilesIn(folder.Path()).size(), 3u);
}

}  // namespace
