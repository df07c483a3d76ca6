/*
 * Runs the update checker against a local HTTP server and compares the events its listener logs. A
 * request goes out from the checker, the server answers with the reply set for that path, and the
 * listener is called while the test pumps the message loop. Replies therefore have to be set
 * before the request is made. Covered are malformed and endless replies, closing during a
 * transfer, a missing address, and the order of version and change log requests.
 */
#include "ui/editor/update/UpdateChecker.h"

#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::LocalHttpServer;

constexpr const char* versions = "/products/pyx-2/latestversions";
constexpr const char* changeLog = "/products/pyx-2/changelog";

// Turns each callback into one line of text, so that a test can compare the kind, content and
// order of events at once. The two times are left out.
struct Events : public UpdateChecker::Listener
{
    void versionInfoReceived (UpdateChecker*, const juce::String& latest, juce::Time, const juce::String& beta,
                              juce::Time) override
    {
        log.add ("versions " + latest + " " + beta);

        if (onVersions)
            onVersions();
    }

    void changeLogReceived (UpdateChecker*, const juce::String& text) override { log.add ("changelog " + text); }
    void versionCheckFailed (UpdateChecker*) override { log.add ("failed"); }

    juce::StringArray log;
    // Lets a test call the checker again from inside its own callback.
    std::function<void()> onVersions;
};

struct UpdateCheckerTest : public ::testing::Test
{
    UpdateCheckerTest()
    {
        checker.addListener (&events);
        checker.setServiceAddress (server.getBaseAddress());
    }

    // Returns false if the events do not come in time. More events than asked for also satisfy it.
    bool waitForEvents (int count) { return pyx::test::runMessageLoopUntil ([&] { return events.log.size() >= count; }); }

    // Supplies just an unused path; SetUp makes it a directory before the test body runs.
    juce::TemporaryFile folder;
    juce::File changeLogFile { folder.getFile().getChildFile ("changelog") };
    LocalHttpServer server;
    Events events;
    // Declared last and so destroyed first, while the listener and the server still exist.
    UpdateChecker checker { changeLogFile };

    void SetUp() override { folder.getFile().createDirectory(); }
};

TEST_F (UpdateCheckerTest, OnlyAVersionDocumentWithTheReleaseVersionCountsAsAnAnswer)
{
    struct Case
    {
        LocalHttpServer::Reply reply;
        const char* expected;
    };

    // A missing beta version is reported as 0.0.0. The last reply has a good version field but
    // then 100000 unclosed brackets, which must end as an ordinary failure however deep the parser
    // would have to nest.
    const Case cases[] = {
        { { 200, R"({"latest_version_number_mac":"2.6.0"})" }, "versions 2.6.0 0.0.0" },
        { { 200, R"({"latest_version_number_mac":"2.6.0","latest_beta_version_number_mac":"2.7.0b1"})" },
          "versions 2.6.0 2.7.0b1" },
        { { 200, "<html>Sign in to the network</html>" }, "failed" },
        { { 200, R"({"message":"ok"})" }, "failed" },
        { { 200, R"(["2.6.0"])" }, "failed" },
        { { 503, R"({"latest_version_number_mac":"2.6.0"})" }, "failed" },
        { { 404, "" }, "failed" },
        { { 200, R"({"latest_version_number_mac":"2.6.0","x":)" + juce::String::repeatedString ("[", 100000) }, "failed" },
    };

    for (const auto& c : cases)
    {
        // Cleared for each case, so that index 0 is this case's event.
        events.log.clear();
        server.setReply (versions, c.reply);
        checker.requestVersions();
        ASSERT_TRUE (waitForEvents (1)) << c.reply.body;
        EXPECT_EQ (events.log[0], c.expected) << c.reply.body;
    }
}

TEST_F (UpdateCheckerTest, AReplyThatNeverEndsFailsByItsSizeOrItsTime)
{
    struct Case
    {
        const char* what;
        LocalHttpServer::Reply reply;
    };

    // Fast: past the size cap at once. Slow: too fast for the connection's
    // stall check, so only the time cap ends it.
    const Case cases[] = {
        { "fast", { 200, juce::String::repeatedString (" ", 65536), 0 } },
        { "slow", { 200, juce::String::repeatedString (" ", 64), 50 } },
    };

    for (const auto& c : cases)
    {
        events.log.clear();
        server.setReply (versions, c.reply);
        checker.requestVersions();
        // The slow reply ends only at the checker's own time cap, so the wait has to be longer
        // than that cap.
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return events.log.size() >= 1; },
                                                     UpdateChecker::replyTimeoutMs + 5000))
            << c.what;
        EXPECT_EQ (events.log[0], "failed") << c.what;
    }
}

TEST_F (UpdateCheckerTest, ClosingWhileAReplyIsArrivingDoesNotWaitForIt)
{
    server.setReply (versions, { 200, juce::String::repeatedString (" ", 64), 50 });
    // A checker of its own, since the test has to destroy it in mid-transfer.
    auto arriving = std::make_unique<UpdateChecker> (changeLogFile);
    arriving->setServiceAddress (server.getBaseAddress());
    arriving->requestVersions();
    // First the request must have reached the server; the 300 ms after that let the reply get
    // under way.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return server.getRequestedPaths().contains (versions); }));
    pyx::test::runMessageLoopFor (300);

    const auto start = juce::Time::getMillisecondCounter();
    arriving.reset();
    // The unsigned difference stays right even if the millisecond counter wraps around.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u);
}

TEST_F (UpdateCheckerTest, WithoutAnAddressNothingIsRequested)
{
    // Replaces the address set by the fixture. Requests are then dropped silently, without even a
    // failure event.
    checker.setServiceAddress ({});
    checker.requestVersions();
    checker.requestChangeLog();
    pyx::test::runMessageLoopFor (300);

    EXPECT_TRUE (server.getRequestedPaths().isEmpty());
    EXPECT_TRUE (events.log.isEmpty());
}

TEST_F (UpdateCheckerTest, AChangeLogAskedForInTheVersionCallbackArrivesAndIsStoredWithCrLf)
{
    server.setReply (versions, { 200, R"({"latest_version_number_mac":"2.6.0"})" });
    server.setReply (changeLog, { 200, R"({"change_log":"Line one\nLine two"})" });
    // The second request is made while the first is still being reported, and it must not be lost.
    events.onVersions = [this] { checker.requestChangeLog(); };

    checker.requestVersions();

    ASSERT_TRUE (waitForEvents (2));
    EXPECT_EQ (events.log[1], "changelog Line one\nLine two");
    juce::MemoryBlock stored;
    // Read as bytes to compare the line ends as stored: the listener gets \n, the file \r\n.
    changeLogFile.loadFileAsData (stored);
    EXPECT_EQ (stored.toString(), "Line one\r\nLine two");
}

TEST_F (UpdateCheckerTest, AFailedVersionFetchStaysPendingAndIsServedBeforeTheChangeLog)
{
    server.setReply (versions, { 500, "" });
    checker.requestVersions();
    ASSERT_TRUE (waitForEvents (1));
    EXPECT_TRUE (checker.isVersionRequestPending());

    server.setReply (versions, { 200, R"({"latest_version_number_mac":"2.5.0"})" });
    server.setReply (changeLog, { 200, R"({"change_log":"notes"})" });
    // Asks for the change log alone, yet the pending version request goes first. That makes three
    // events, and the versions path appears twice among the requests.
    checker.requestChangeLog();

    ASSERT_TRUE (waitForEvents (3));
    EXPECT_EQ (events.log, juce::StringArray ({ "failed", "versions 2.5.0 0.0.0", "changelog notes" }));
    EXPECT_EQ (server.getRequestedPaths(), juce::StringArray ({ versions, versions, changeLog }));
}
} // namespace
