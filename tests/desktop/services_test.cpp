/*
 * Exercises the desktop services from the outside, by what reaches the other end. The network
 * probe and the social posts talk to a WebServer that gives a chosen status, and a post is judged
 * by the request received as well as by its result. Links and mails go to a small shell script
 * that leaves its argument in a file, which the test waits for and takes away. The analytics tests
 * read back the log under the fixture's documents.
 */
#include "desktop/services/analytics_file.h"
#include "desktop/services/desktop_links.h"
#include "desktop/services/desktop_network.h"
#include "desktop/services/http_social.h"
#include "support/files.h"
#include "support/process.h"
#include "support/stage_test.h"
#include "support/web_server.h"

namespace quobble {
namespace {

using testing::EndsWith;
using testing::StartsWith;

std::optional<bool> probe(const std::string& address) {
    std::optional<bool> answer;
    // The temporary is gone by the end of this statement. A callback that hasn't run by then
    // leaves nullopt, which equals neither true nor false, so both comparisons below would fail.
    DesktopNetwork(address).check([&](bool online) { answer = online; });
    return answer;
}

TEST(NetworkTest, AnyResponseToTheProbeMeansOnlineAndNoneOffline) {
    EXPECT_EQ(probe(WebServer(404).address), true);
    EXPECT_EQ(probe(WebServer(std::nullopt).address), false);
    EXPECT_EQ(probe("file:///dev/null"), false);
    // Either answer will do here, as long as one is given.
    EXPECT_TRUE(probe("").has_value());
}

TEST(SocialTest, LoginNeedsAnAppIdAndAnAddress) {
    EXPECT_FALSE(HttpSocial("").login("42", "publish_stream"));
    EXPECT_FALSE(HttpSocial("http://127.0.0.1").login("", "publish_stream"));
}

TEST(SocialTest, APostSucceedsOnlyWhenTheServerSaysSo) {
    for (const int status : {200, 302, 500}) {
        WebServer server(status);
        HttpSocial social(server.address);
        ASSERT_TRUE(social.login("42", "publish_stream"));
        social.logout();
        EXPECT_FALSE(social.post({}));

        social.login("42", "publish_stream");
        // A redirect counts as a failure just as a server error does. Unescaped, the ampersand
        // would end the message field early.
        EXPECT_EQ(social.post({{"message", "fun & free"}}), status == 200);
        EXPECT_THAT(server.received.get(),
                    testing::AllOf(StartsWith("POST /me/feed "), EndsWith("message=fun%20%26%20free&app_id=42")));
    }
}

class ServicesTest : public StageTest {
protected:
    /// A handler that keeps its first argument in a file.
    std::string recorder() {
        const auto program = documents.path() / "handler";
        // The move puts a finished file in place in one step, so whoever waits for handler.got
        // never reads half an argument.
        writeFile(program, "#!/bin/sh\nprintf %s \"$1\" >\"$0.new\" && mv \"$0.new\" \"$0.got\"\n");
        permissions(program, std::filesystem::perms::owner_all);
        return program;
    }

    std::string takeRecorded() {
        const auto file = documents.path() / "handler.got";
        EXPECT_TRUE(eventually([&] { return exists(file); }));
        std::string recorded = readFile(file);
        // Left in place, it would satisfy the next wait at once with the old argument.
        remove(file);
        return recorded;
    }
};

TEST_F(ServicesTest, ALinkOrAMailReachesTheHandlerAsOneUntouchedArgument) {
    DesktopLinks links(host.alerts(), recorder());
    const std::string address = "https://example.com/?a=$(b) c;'d";
    EXPECT_TRUE(links.open(address));
    EXPECT_EQ(takeRecorded(), address);
    EXPECT_TRUE(links.composeMail({"Hi there", "a&cc=b"}));
    EXPECT_EQ(takeRecorded(), "mailto:?subject=Hi%20there&body=a%26cc%3Db");
    EXPECT_EQ(host.alerts().current(), nullptr);
}

TEST_F(ServicesTest, ALinkThatCannotBeOpenedGetsAnAlert) {
    // The program true succeeds whatever it is given, so the first three refusals are due to the
    // address alone.
    const std::vector<std::pair<std::string, std::string>> handlersAndAddresses{
        {"true", ""}, {"true", "--help"}, {"true", "bin/program"}, {"no-such-handler", "https://example.com"}};
    for (const auto& [handler, address] : handlersAndAddresses) {
        EXPECT_FALSE(DesktopLinks(host.alerts(), handler).open(address)) << address;
        ASSERT_NE(host.alerts().current(), nullptr);
        host.answer(0);
    }
}

TEST_F(ServicesTest, AnalyticsAppendsEventsOnlyOnceStartedWithAKey) {
    host.setClock(ClockTime{24h});
    // The empty key logs nothing and the third round appends to the first one's line, which makes
    // two lines, both a day after the epoch.
    for (const std::string key : {"secret", "", "secret"}) {
        AnalyticsFile analytics(host);
        analytics.logEvent("too early");
        analytics.start(key);
        analytics.logEvent("zq_help");
    }
    EXPECT_EQ(readFile(documents.path() / "analytics.log"),
              "1970-01-02T00:00:00Z zq_help\n1970-01-02T00:00:00Z zq_help\n");
}

TEST_F(ServicesTest, AnalyticsNeverWritesThroughALink) {
    const TemporaryDirectory elsewhere;
    const std::filesystem::path target = elsewhere.path() / "target";
    writeFile(target, "kept\n");
    const std::filesystem::path log = documents.path() / "analytics.log";
    std::filesystem::create_symlink(target, log);
    testing::internal::CaptureStderr();
    {
        AnalyticsFile analytics(host);
        analytics.start("secret");
        analytics.logEvent("zq_help");
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("can't log the usage events in " + log.string()));
    EXPECT_EQ(readFile(target), "kept\n");
    EXPECT_TRUE(std::filesystem::is_symlink(log));
}

} // namespace
} // namespace quobble
