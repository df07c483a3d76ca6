#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace pyx::test
{
// A small HTTP server on 127.0.0.1 (a free port) for the tests of network
// clients: each path answers with the status and body the test set, other
// paths with 404, or a reply that never ends. It records the paths asked for,
// one connection at a time.
class LocalHttpServer : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::String body;
        // Sends the body again and again, pausing this long after each time,
        // without a length, until the client goes away or the server ends.
        int endlessPauseMs = -1;
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>"
    juce::String getBaseAddress() const;

    void setReply (const juce::String& path, Reply reply);
    // The paths requested so far, in order.
    juce::StringArray getRequestedPaths() const;

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);
    void sendEndlessly (juce::StreamingSocket& connection, const Reply& reply);

    juce::StreamingSocket listener;
    mutable juce::CriticalSection lock;
    std::map<juce::String, Reply> replies;
    juce::StringArray requestedPaths;
};
} // namespace pyx::test
