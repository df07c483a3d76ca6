/*
 * Checks when an update check runs, what it shows and what each choice stores. The first two tests
 * call static functions with plain values. The fixture tests build a notifier on a temporary
 * settings file, let it ask a local HTTP server where a reply matters, and run the message loop
 * until the pop-up, indicator or message reaches the expected state. Settings and change log file
 * are shared by the notifiers of one test, so a test resets the keys it depends on before each
 * check. The last test covers which service addresses are accepted.
 */
#include "ui/editor/update/UpdatesNotificationComponent.h"

#include "support/LocalHttpServer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using Notifier = UpdatesNotificationComponent;

// compareVersions (a, b) answers whether a is strictly older than b, so equal versions give false
// both ways round. A missing part counts as zero: "2.5" and "2.5.0" are equal. A beta comes before
// its release, so "2.5.0b4" is older than "2.5.0", while "2.5.0b5" is newer than "2.5.0b4".
TEST (UpdatesNotificationComponentTest, VersionsCompareByNumbersThenBeta)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool older;
    };

    const Case cases[] = {
        { "2.5.0", "2.5.1", true },    { "2.5.0", "2.6.0", true },     { "2.5.0", "3.0.0", true },
        { "2.5.1", "2.5.0", false },   { "2.5.0b4", "2.5.0", true },   { "2.5.0b4", "2.5.0b5", true },
        { "2.5.0", "2.5.0b9", false }, { "2.5", "2.5.0", false },      { "2.5.0", "2.5", false },
        { "2.5.0B3", "2.5.0", false }, { "0.0.0", "2.5.0", true },     { "2.5.0", "0.0.0", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Notifier::compareVersions (c.a, c.b), c.older) << c.a << " < " << c.b;

    // Only a lower-case b marks a beta. "2.5.0B3" parses without one, which is why the table above
    // treats it as no older than "2.5.0".
    const auto beta = Notifier::parseVersionString ("2.6.0b3");
    EXPECT_TRUE (beta.hasBeta);
    EXPECT_EQ (beta.beta, 3);
    EXPECT_FALSE (Notifier::parseVersionString ("2.5.0B3").hasBeta);
}

TEST (UpdatesNotificationComponentTest, TheAutomaticCheckWaitsADayFromTheLastPostponement)
{
    const juce::int64 t = 1'700'000'000'000;
    const auto last = juce::String (t);

    // The limit is exclusive: exactly one interval after the stored time the check is still not
    // due, one millisecond later it is.
    EXPECT_FALSE (Notifier::isAutomaticCheckDue (last, t + Notifier::checkIntervalMs));
    EXPECT_TRUE (Notifier::isAutomaticCheckDue (last, t + Notifier::checkIntervalMs + 1));
    // A stored time that lies in the future, as after the clock was set back, also counts as not
    // due.
    EXPECT_FALSE (Notifier::isAutomaticCheckDue (last, t - 1));
    // With no stored time, or with text that holds no number, there is nothing to wait for and the
    // check is due.
    EXPECT_TRUE (Notifier::isAutomaticCheckDue ({}, t));
    EXPECT_TRUE (Notifier::isAutomaticCheckDue ("not a time", t));
}

// Every test gets its own folder, settings and stored change log. The folder must stay the first
// member, because the initialisers of the other two build their paths from it.
struct UpdatesNotificationTest : public ::testing::Test
{
    UpdatesNotificationTest()
    {
        // TemporaryFile only picks a path; the directory has to be created before a file can be
        // written in it.
        folder.getFile().createDirectory();
        changeLogFile.replaceWithText ("stored notes");
    }

    std::unique_ptr<Notifier> makeNotifier (const juce::String& version = "2.5.0")
    {
        auto notifier = std::make_unique<Notifier> (settings, version, false, changeLogFile);
        notifier->setBounds (0, 0, 1054, 785);
        return notifier;
    }

    juce::TemporaryFile folder;
    juce::File changeLogFile { folder.getFile().getChildFile ("changelog") };
    juce::PropertiesFile settings { folder.getFile().getChildFile ("test.settings"), {} };
};

TEST_F (UpdatesNotificationTest, TheDecisionTable)
{
    // One row: the version stored as skipped, who started the check, the version the server
    // reports, and which of the three components must then be visible. The running version is
    // makeNotifier's default, 2.5.0.
    struct Case
    {
        const char* skip;
        bool manual;
        const char* latest;
        bool popup, indicator, message;
    };

    const Case cases[] = {
        { "", false, "2.6.0", true, false, false },      // update, automatic
        { "", true, "2.6.0", true, false, false },       // update, manual
        { "2.6.0", false, "2.6.0", false, true, false }, // skipped, automatic: indicator only
        { "2.6.0", true, "2.6.0", true, false, false },  // skipped, manual: the pop-up
        { "2.6.0", false, "2.7.0", true, false, false }, // a newer version than the skipped one
        { "", true, "2.5.0", false, false, true },       // no update, manual: the message
        { "", false, "2.5.0", false, false, false },     // no update, automatic: nothing
    };

    pyx::test::LocalHttpServer server;
    server.setReply ("/products/pyx-2/changelog", { 200, R"({"change_log":"notes"})" });
    settings.setValue (Notifier::serviceAddressKey, server.getBaseAddress());

    for (const auto& c : cases)
    {
        // The server outlives the rows, so its reply is replaced for each one.
        server.setReply ("/products/pyx-2/latestversions",
                         { 200, juce::String (R"({"latest_version_number_mac":")") + c.latest + "\"}" });
        settings.setValue ("skip", c.skip);
        // Without a stored time the automatic check is due; otherwise the automatic rows would
        // send no request.
        settings.removeValue ("lastUpdateCheck");
        const auto requestsBefore = server.getRequestedPaths().size();
        auto notifier = makeNotifier();
        c.manual ? notifier->checkNow() : notifier->startAutomaticCheckIfDue();

        // Wait for this row's own request first. In the row that shows nothing, the expected state
        // already holds before any reply has come.
        pyx::test::runMessageLoopUntil ([&] { return server.getRequestedPaths().size() > requestsBefore; });
        // The result is not used: if the state is not reached within two seconds, the expectations
        // below report which component differs.
        pyx::test::runMessageLoopUntil ([&] { return notifier->getPopup().isVisible() == c.popup
                                                     && notifier->getIndicator().isVisible() == c.indicator
                                                     && notifier->getInfo().isVisible() == c.message; },
                                        2000);
        // Gives anything that would wrongly appear a little later the time to do so.
        pyx::test::runMessageLoopFor (100);

        const auto where = juce::String (c.skip) + (c.manual ? " manual " : " automatic ") + c.latest;
        EXPECT_EQ (notifier->getPopup().isVisible(), c.popup) << where;
        EXPECT_EQ (notifier->getIndicator().isVisible(), c.indicator) << where;
        EXPECT_EQ (notifier->getInfo().isVisible(), c.message) << where;
        // A skipped release shows the change log stored by an earlier download.
        EXPECT_EQ (notifier->getPopup().changeLogText.getText(),
                   c.indicator ? changeLogFile.loadFileAsString() : c.popup ? "notes" : "") << where;
    }
}

TEST_F (UpdatesNotificationTest, ChoicesStoreTheSkipAndThePostponement)
{
    auto notifier = makeNotifier();
    // The result is handed over directly, so no server is needed. 2.6.0 is newer than the running
    // 2.5.0, while 0.0.0 is older and offers nothing.
    notifier->versionInfoReceived (&notifier->getChecker(), "2.6.0", {}, "0.0.0", {});
    auto& popup = notifier->getPopup();

    popup.setVisible (true);
    popup.skipUpdateButton.triggerClick();
    // triggerClick only posts the click, so the loop has to run before its effects can be seen.
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (settings.getValue ("skip"), "2.6.0");
    EXPECT_TRUE (notifier->getIndicator().isVisible());
    EXPECT_FALSE (popup.isVisible());

    // Taken before the click, so the stored time can be equal or later, but not earlier.
    const auto before = juce::Time::currentTimeMillis();
    popup.remindUpdateLaterButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_GE (settings.getValue ("lastUpdateCheck").getLargeIntValue(), before);

    // Cleared so that the last expectation can tell that updating now stores no postponement of
    // its own.
    settings.removeValue ("lastUpdateCheck");
    popup.updateNowButton.triggerClick(); // no address: nothing to open
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (notifier->getIndicator().isVisible());
    EXPECT_FALSE (settings.containsKey ("lastUpdateCheck"));
}

TEST_F (UpdatesNotificationTest, AManualCheckThatFailsSaysSoAndNeverClaimsTheLatestVersion)
{
    pyx::test::LocalHttpServer server;
    // The request succeeds with status 200, but the body is not the expected JSON. This must count
    // as a failed check and not as "no update".
    server.setReply ("/products/pyx-2/latestversions", { 200, "<html>portal</html>" });
    settings.setValue (Notifier::serviceAddressKey, server.getBaseAddress());
    auto notifier = makeNotifier();

    notifier->checkNow();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return notifier->getInfo().isVisible(); }));
    EXPECT_EQ (notifier->getInfo().label.getText(), Notifier::failedCheckMessage);

    // Without an address nothing is asked, and the user hears it.
    settings.removeValue (Notifier::serviceAddressKey);
    auto offline = makeNotifier();
    offline->checkNow();
    // No message loop runs in between, so the message must be set before checkNow returns.
    EXPECT_EQ (offline->getInfo().label.getText(), Notifier::failedCheckMessage);
}

TEST_F (UpdatesNotificationTest, AnUpdateFoundOnTheServiceOpensThePopUpWithItsChangeLog)
{
    pyx::test::LocalHttpServer server;
    server.setReply ("/products/pyx-2/latestversions", { 200, R"({"latest_version_number_mac":"2.6.0"})" });
    server.setReply ("/products/pyx-2/changelog", { 200, R"({"change_log":"New filters"})" });
    settings.setValue (Notifier::serviceAddressKey, server.getBaseAddress());
    settings.setValue ("lastUpdateCheck", juce::String (juce::Time::currentTimeMillis()));
    auto notifier = makeNotifier();

    notifier->startAutomaticCheckIfDue(); // postponed a moment ago
    // Long enough for a request to reach the local server, had one been sent.
    pyx::test::runMessageLoopFor (200);
    EXPECT_TRUE (server.getRequestedPaths().isEmpty());

    settings.removeValue ("lastUpdateCheck");
    notifier->startAutomaticCheckIfDue();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return notifier->getPopup().isVisible(); }));
    EXPECT_EQ (notifier->getPopup().changeLogText.getText(), "New filters");
    // The address carries the running version, 2.5.0, and not the 2.6.0 on offer. Passing true to
    // toString includes the query part.
    EXPECT_EQ (notifier->getPopup().getUpdateUrl().toString (true),
               server.getBaseAddress() + "/products/pyx-2/update?version=2.5.0");
}

TEST (UpdateCheckerAddressTest, OnlyHttpsOrThisMachinesLoopbackIsUsed)
{
    EXPECT_TRUE (UpdateChecker::isAcceptableServiceAddress ("https://updates.example.org"));
    EXPECT_TRUE (UpdateChecker::isAcceptableServiceAddress ("http://127.0.0.1:8080"));
    EXPECT_FALSE (UpdateChecker::isAcceptableServiceAddress ("http://updates.example.org"));
    // What stands before the @ is user information and the host is example.org, so comparing only
    // the start of the address would not be enough.
    EXPECT_FALSE (UpdateChecker::isAcceptableServiceAddress ("http://127.0.0.1@example.org"));
    EXPECT_FALSE (UpdateChecker::isAcceptableServiceAddress ("file:///etc/passwd"));
    EXPECT_FALSE (UpdateChecker::isAcceptableServiceAddress (""));
}
} // namespace
