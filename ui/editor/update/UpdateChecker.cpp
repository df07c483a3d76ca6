#include "ui/editor/update/UpdateChecker.h"

namespace
{
juce::String readString (const juce::var& json, const char* key, const juce::String& fallback)
{
    const auto* object = json.getDynamicObject();
    const auto value = object != nullptr ? object->getProperty (key) : juce::var();
    return value.isVoid() ? fallback : value.toString();
}

juce::Time readDate (const juce::var& json, const char* key)
{
    const auto text = readString (json, key, {});
    return text.isEmpty() ? juce::Time() : juce::Time::fromISO8601 (text);
}

// The framework's JSON parser recurses once per nested array or object, so a
// reply nested deeper than any document of the service is never parsed.
bool isShallowJson (const juce::String& text)
{
    constexpr int maxDepth = 32;
    int depth = 0;
    juce::juce_wchar quote = 0; // the quote of the string being read, else 0

    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
    {
        const auto c = *t;

        if (quote != 0)
        {
            if (c == '\\' && t[1] != 0)
                ++t; // the escaped character
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if ((c == '[' || c == '{') && ++depth > maxDepth)
            return false;
        else if (c == ']' || c == '}')
            --depth;
    }

    return true;
}
} // namespace

UpdateChecker::UpdateChecker (const juce::File& changeLogFileToUse)
    : juce::Thread ("Web connection"),
      changeLogFile (changeLogFileToUse)
{
}

UpdateChecker::~UpdateChecker()
{
    signalThreadShouldExit();
    notify();
    stopThread (stopTimeoutMs);
    cancelPendingUpdate();
}

void UpdateChecker::addListener (Listener* listener)
{
    listeners.addIfNotAlreadyThere (listener);
}

void UpdateChecker::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

bool UpdateChecker::isAcceptableServiceAddress (const juce::String& baseAddress)
{
    const juce::URL url (baseAddress);
    const auto host = url.getDomain();
    return (url.getScheme() == "https" && host.isNotEmpty())
        || (url.getScheme() == "http" && (host == "127.0.0.1" || host == "localhost"));
}

void UpdateChecker::setServiceAddress (const juce::String& baseAddress)
{
    auto base = baseAddress.trim().trimCharactersAtEnd ("/");

    if (! isAcceptableServiceAddress (base))
        base = {};

    versionsUrl = base.isEmpty() ? juce::String() : base + versionsPath;
    changeLogUrl = base.isEmpty() ? juce::String() : base + changeLogPath;
}

void UpdateChecker::requestVersions()
{
    versionsReady = false;
    versionsFailed = false;
    checkVersions = true;
    startOrWake();
}

void UpdateChecker::requestChangeLog()
{
    changeLogReady = false;
    downloadChangeLog = true;
    startOrWake();
}

void UpdateChecker::requestBetaChangeLog()
{
    betaChangeLogReady = false;
    downloadBetaChangeLog = true;
    startOrWake();
}

// The worker waits on its notification between requests, and a notification
// given before it waits is kept, so setting a flag and then waking the thread
// can never fall between its last look at the flags and its wait.
void UpdateChecker::startOrWake()
{
    if (! hasServiceAddress())
        return;

    if (isThreadRunning())
        notify();
    else
        startThread();
}

void UpdateChecker::run()
{
    while (! threadShouldExit())
    {
        while (! threadShouldExit() && servePendingRequest())
        {
        }

        wait (-1);
    }
}

// Serves the first pending request not yet fetched; false when none is
// pending or the fetch failed (the request then waits for the next wake-up).
bool UpdateChecker::servePendingRequest()
{
    const auto document = checkVersions && ! versionsReady                  ? Document::versions
                          : downloadChangeLog && ! changeLogReady           ? Document::changeLog
                          : downloadBetaChangeLog && ! betaChangeLogReady   ? Document::betaChangeLog
                                                                            : std::optional<Document>();
    if (! document.has_value())
        return false;

    const auto fetched = fetch (*document);

    if (threadShouldExit())
        return false;

    if (! fetched && *document == Document::versions)
        versionsFailed = true;

    if (fetched || *document == Document::versions)
        triggerAsyncUpdate();

    return fetched;
}

bool UpdateChecker::fetch (Document document)
{
    const juce::URL url (document == Document::versions ? versionsUrl : changeLogUrl);
    int statusCode = 0;
    auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                       .withConnectionTimeoutMs (connectionTimeoutMs)
                       .withNumRedirectsToFollow (maxRedirects)
                       .withStatusCode (&statusCode)
                       .withProgressCallback ([this] (int, int) { return ! threadShouldExit(); });
    const auto stream = url.createInputStream (options);

    if (threadShouldExit() || stream == nullptr || statusCode < 200 || statusCode > 299)
        return false;

    const auto reply = readReply (*stream);

    if (! reply.has_value() || ! isShallowJson (*reply))
        return false;

    const auto json = juce::JSON::parse (*reply);

    if (json.getDynamicObject() == nullptr)
        return false; // not a JSON object (an array counts as an object to juce::var)

    switch (document)
    {
        case Document::versions:
            return storeVersions (json);

        case Document::changeLog:
            changeLog = readString (json, "change_log", {});
            changeLogReady = true;
            return true;

        case Document::betaChangeLog:
            betaChangeLog = readString (json, "beta_change_log", {});
            betaChangeLogReady = true;
            return true;
    }

    return false;
}

// The whole reply; nothing when it is too long, too slow or the thread is
// asked to stop while it arrives.
std::optional<juce::String> UpdateChecker::readReply (juce::InputStream& stream)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) replyTimeoutMs;
    juce::MemoryOutputStream reply;
    // A read returns only once it is filled or the reply ends: small reads
    // keep the checks between them frequent on a slow connection.
    char buffer[256];

    for (;;)
    {
        if (threadShouldExit() || reply.getDataSize() > (size_t) maxReplyBytes
            || juce::Time::getMillisecondCounter() > deadline)
            return std::nullopt;

        const auto read = stream.read (buffer, (int) sizeof (buffer));

        if (read <= 0)
            return reply.toUTF8();

        reply.write (buffer, (size_t) read);
    }
}

// A reply without the release version is not the version document (an error
// page, a portal), so it never counts as "nothing newer".
bool UpdateChecker::storeVersions (const juce::var& json)
{
    if (json.getDynamicObject()->getProperty ("latest_version_number_mac").isVoid())
        return false;

    latestVersionMac = readString (json, "latest_version_number_mac", "0.0.0");
    latestReleaseDateMac = readDate (json, "latest_version_release_date_mac");
    latestVersionWin = readString (json, "latest_version_number_win", "0.0.0");
    latestReleaseDateWin = readDate (json, "latest_version_release_date_win");
    latestBetaVersionMac = readString (json, "latest_beta_version_number_mac", "0.0.0");
    latestBetaReleaseDateMac = readDate (json, "latest_beta_version_release_date_mac");
    latestBetaVersionWin = readString (json, "latest_beta_version_number_win", "0.0.0");
    latestBetaReleaseDateWin = readDate (json, "latest_beta_version_release_date_win");
    versionsReady = true;
    return true;
}

void UpdateChecker::handleAsyncUpdate()
{
    if (checkVersions && versionsReady)
    {
        checkVersions = false;
        versionsReady = false;
        callListeners ([this] (Listener& l) {
            l.versionInfoReceived (this, latestVersionMac, latestReleaseDateMac, latestBetaVersionMac,
                                   latestBetaReleaseDateMac);
        });
    }
    else if (checkVersions && versionsFailed.exchange (false))
    {
        callListeners ([this] (Listener& l) { l.versionCheckFailed (this); });
    }

    if (downloadChangeLog && changeLogReady)
    {
        downloadChangeLog = false;
        writeChangeLogFile (changeLog);
        callListeners ([this] (Listener& l) { l.changeLogReceived (this, changeLog); });
    }

    if (downloadBetaChangeLog && betaChangeLogReady)
    {
        downloadBetaChangeLog = false;
        callListeners ([this] (Listener& l) { l.changeLogReceived (this, betaChangeLog); });
    }
}

void UpdateChecker::deliverChangeLog (const juce::String& text)
{
    callListeners ([this, &text] (Listener& l) { l.changeLogReceived (this, text); });
}

// The last registered first; a listener may remove itself or others meanwhile.
template <typename Call>
void UpdateChecker::callListeners (Call&& call)
{
    for (int i = listeners.size(); --i >= 0;)
    {
        call (*listeners.getUnchecked (i));
        i = juce::jmin (i, listeners.size());
    }
}

// Written beside the file and renamed into place, so a failed write leaves
// the previous change log whole.
void UpdateChecker::writeChangeLogFile (const juce::String& text) const
{
    juce::TemporaryFile temporary (changeLogFile, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile(), 16384);

        if (! out.openedOk())
            return;

        out.writeText (text, false, false, "\r\n");
        out.flush();

        if (out.getStatus().failed())
            return;
    }

    temporary.overwriteTargetFileWithTemporary();
}
