#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <optional>

// The editor's client of the update web service. On request it fetches, on
// its own thread "Web connection", the version document or a change log and
// hands the results to its listeners on the message thread. It keeps the
// latest release change log in a file of the user folder.
//
// Requests are set on the message thread; the worker serves every pending
// request, one document at a time (versions first), and then waits for the
// next one, so a request made while it is busy is never lost. A fetch that
// fails (no connection, a status outside 2xx, a reply that is not a JSON
// object, a version document without the release version, a reply too long
// or too slow) delivers nothing
// but leaves its request pending, to be served first by the next request;
// a failed version fetch is reported to the listeners. With no service
// address the thread is never started and nothing goes out.
//
// Owned by the update layer of the editor (UpdatesNotificationComponent).
class UpdateChecker : private juce::Thread,
                      private juce::AsyncUpdater
{
public:
    static constexpr int connectionTimeoutMs = 4000;
    static constexpr int maxRedirects = 5;
    static constexpr int stopTimeoutMs = 5000;
    // A reply longer than this, or one still arriving after replyTimeoutMs,
    // is no document of the service: the fetch fails.
    static constexpr int maxReplyBytes = 1024 * 1024;
    static constexpr int replyTimeoutMs = 10000;
    static constexpr const char* versionsPath = "/products/pyx-2/latestversions";
    static constexpr const char* changeLogPath = "/products/pyx-2/changelog";

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The macOS values of the version document.
        virtual void versionInfoReceived (UpdateChecker* checker, const juce::String& latestVersion,
                                          juce::Time releaseDate, const juce::String& latestBetaVersion,
                                          juce::Time betaReleaseDate) = 0;
        // A release or beta change log.
        virtual void changeLogReceived (UpdateChecker* checker, const juce::String& text) = 0;
        // A version request could not be served.
        virtual void versionCheckFailed (UpdateChecker* checker) = 0;
    };

    explicit UpdateChecker (const juce::File& changeLogFile);
    ~UpdateChecker() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // The service's base address (scheme and host); the documents' paths are
    // appended. Only an https address is used (plain http only on this
    // machine's loopback); an empty or other address turns the checker off.
    void setServiceAddress (const juce::String& baseAddress);
    static bool isAcceptableServiceAddress (const juce::String& baseAddress);
    bool hasServiceAddress() const { return versionsUrl.isNotEmpty(); }

    // Message thread: ask for a document; served at once when an address is set.
    void requestVersions();
    void requestChangeLog();
    void requestBetaChangeLog();

    // Message thread: hands a change log to every listener, the last registered
    // first, as a download would (without storing it).
    void deliverChangeLog (const juce::String& text);

    // Message thread: delivers what the worker has fetched. Called by the
    // asynchronous update; public so that tests can deliver at a known time.
    void handleAsyncUpdate() override;

    const juce::File& getChangeLogFile() const { return changeLogFile; }
    bool isVersionRequestPending() const { return checkVersions; }

    // Results, read by the listeners inside their callbacks.
    juce::String changeLog, latestVersionMac, latestVersionWin, betaChangeLog, latestBetaVersionMac, latestBetaVersionWin;
    juce::Time latestReleaseDateMac, latestReleaseDateWin, latestBetaReleaseDateMac, latestBetaReleaseDateWin;

private:
    enum class Document { versions, changeLog, betaChangeLog };

    void run() override;
    void startOrWake();
    bool servePendingRequest();
    bool fetch (Document document);
    std::optional<juce::String> readReply (juce::InputStream& stream);
    bool storeVersions (const juce::var& json);
    void writeChangeLogFile (const juce::String& text) const;

    template <typename Call>
    void callListeners (Call&& call);

    juce::Array<Listener*> listeners;
    const juce::File changeLogFile;
    juce::String versionsUrl, changeLogUrl;

    std::atomic<bool> checkVersions { false }, versionsReady { false }, versionsFailed { false };
    std::atomic<bool> downloadChangeLog { false }, changeLogReady { false };
    std::atomic<bool> downloadBetaChangeLog { false }, betaChangeLogReady { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateChecker)
};
