#include "engine/platform/HttpFetch.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stop_token>
#include <string>

namespace {

using Engine::HttpFetch;
using Engine::HttpFetchSettings;
using Testing::LocalHttpServer;

class HttpFetchTest : public ::testing::Test {
protected:
    // A proxy from the environment would take loopback requests elsewhere.
    void SetUp() override {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }
    static HttpFetchSettings Quick() {
        HttpFetchSettings settings;
        settings.connectTimeoutMs = 2000;
        settings.timeoutMs = 3000;
        return settings;
    }
};

TEST_F(HttpFetchTest, ReturnsTheBodyOfASuccessfulAnswer) {
    LocalHttpServer server(LocalHttpServer::Response(R"({"gameConfig":{"nbLevelPerDifficulty":4}})"));
    ASSERT_TRUE(server.Started());

    auto body = HttpFetch::Get(server.Url(), Quick());

    ASSERT_TRUE(body.Ok()) << body.Error();
    EXPECT_EQ(body.Value(), R"({"gameConfig":{"nbLevelPerDifficulty":4}})");
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "GET /config.json HTTP/1.1");
}

TEST_F(HttpFetchTest, FailsOnEveryAnswerItMustNotTrust) {
    struct Case {
        const char* name;
        std::string response;
        std::size_t maxBytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not found", LocalHttpServer::Response("missing", 404), 1024, "HTTP status 404"},
        {"server error", LocalHttpServer::Response("{}", 500), 1024, "HTTP status 500"},
        {"declared too large", LocalHttpServer::Response(std::string(2048, 'x')), 1024,
         "larger than 1024 bytes"},
        // No Content-Length: the cap is enforced while the body streams in.
        {"streamed too large", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(4096, 'x'), 1024,
         "larger than 1024 bytes"},
        {"redirect to a local file", LocalHttpServer::Response("", 302, "Location: file:///etc/hostname\r\n"),
         1024, "Protocol \"file\" not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.response);
        ASSERT_TRUE(server.Started());
        HttpFetchSettings settings = Quick();
        settings.maxBytes = c.maxBytes;

        auto body = HttpFetch::Get(server.Url(), settings);

        ASSERT_FALSE(body.Ok());
        EXPECT_NE(body.Error().find(c.reason), std::string::npos) << body.Error();
    }
}

TEST_F(HttpFetchTest, FollowsARedirectToAnotherHttpServer) {
    LocalHttpServer target(LocalHttpServer::Response("moved here"));
    LocalHttpServer origin(LocalHttpServer::Response("", 301, "Location: " + target.Url("/new") + "\r\n"));

    auto body = HttpFetch::Get(origin.Url(), Quick());

    ASSERT_TRUE(body.Ok()) << body.Error();
    EXPECT_EQ(body.Value(), "moved here");
}

TEST_F(HttpFetchTest, RefusesSchemesOtherThanHttpAndHttps) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/config.json", "gopher://127.0.0.1/",
                            "127.0.0.1/config.json", ""}) {
        SCOPED_TRACE(url);
        auto body = HttpFetch::Get(url, Quick());
        EXPECT_FALSE(body.Ok());
    }
    auto file = HttpFetch::Get("file:///etc/hostname", Quick());
    EXPECT_NE(file.Error().find("only http and https"), std::string::npos) << file.Error();
}

TEST_F(HttpFetchTest, GivesUpOnASilentServerAtTheTimeout) {
    LocalHttpServer server("", LocalHttpServer::Mode::Silent);
    HttpFetchSettings settings = Quick();
    settings.timeoutMs = 300;

    auto body = HttpFetch::Get(server.Url(), settings);

    ASSERT_FALSE(body.Ok());
    EXPECT_NE(body.Error().find("127.0.0.1"), std::string::npos) << body.Error();
}

TEST_F(HttpFetchTest, AStopRequestAbortsTheTransfer) {
    LocalHttpServer server("", LocalHttpServer::Mode::Silent);
    std::stop_source stop;
    stop.request_stop();
    HttpFetchSettings settings = Quick();
    settings.timeoutMs = 60000;

    auto body = HttpFetch::Get(server.Url(), settings, stop.get_token());

    ASSERT_FALSE(body.Ok());
    EXPECT_NE(body.Error().find("cancelled"), std::string::npos) << body.Error();
}

TEST_F(HttpFetchTest, ReportsAClosedPort) {
    std::string url;
    {
        LocalHttpServer server(LocalHttpServer::Response("{}"));
        url = server.Url();
    }
    auto body = HttpFetch::Get(url, Quick());
    EXPECT_FALSE(body.Ok());
}

TEST_F(HttpFetchTest, RedactsCredentialsQueryAndFragment) {
    EXPECT_EQ(HttpFetch::Redact("https://user:secret@config.example.com:8443/rc.json?token=abc#part"),
              "https://config.example.com:8443/rc.json");
    EXPECT_EQ(HttpFetch::Redact("http://127.0.0.1:8080/a/b"), "http://127.0.0.1:8080/a/b");
    EXPECT_EQ(HttpFetch::Redact("not a url"), "(unreadable URL)");
}

TEST_F(HttpFetchTest, FailureReasonsNeverCarryTheSecretPartsOfTheUrl) {
    LocalHttpServer server(LocalHttpServer::Response("no", 403));
    const std::string url = "http://me:hunter2@127.0.0.1:" + server.Url().substr(17) + "?key=s3cr3t";

    auto body = HttpFetch::Get(url, Quick());

    ASSERT_FALSE(body.Ok());
    EXPECT_EQ(body.Error().find("hunter2"), std::string::npos) << body.Error();
    EXPECT_EQ(body.Error().find("s3cr3t"), std::string::npos) << body.Error();
    EXPECT_NE(body.Error().find("HTTP status 403"), std::string::npos) << body.Error();
}

}  // namespace
