/*
 * One background thread accepts connections and finishes each answer before it takes the next.
 * Tests set replies and read the requested paths from their own thread, so one lock guards both
 * containers. A normal reply goes out whole with its length; one with a pause is streamed on the
 * same thread, so further clients wait until it ends.
 */
#include "LocalHttpServer.h"

#include <sys/socket.h>

namespace pyx::test
{
LocalHttpServer::LocalHttpServer()
    : juce::Thread ("LocalHttpServer")
{
    // Port 0 lets the system pick a free port, which getBaseAddress() then asks the listener for.
    listener.createListener (0, "127.0.0.1");
    startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag goes up before the listener closes, so that run() finds it set once its wait for a
    // connection ends.
    signalThreadShouldExit();
    listener.close();
    stopThread (2000);
}

juce::String LocalHttpServer::getBaseAddress() const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort());
}

void LocalHttpServer::setReply (const juce::String& path, Reply reply)
{
    const juce::ScopedLock sl (lock);
    replies[path] = std::move (reply);
}

juce::StringArray LocalHttpServer::getRequestedPaths() const
{
    const juce::ScopedLock sl (lock);
    return requestedPaths;
}

void LocalHttpServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

        if (connection != nullptr && ! threadShouldExit())
            answer (*connection);
    }
}

void LocalHttpServer::answer (juce::StreamingSocket& connection)
{
    juce::MemoryBlock request;

    // Reads up to the blank line after the headers and does not wait for a request body. A client
    // silent for two seconds is answered from what has arrived.
    while (! request.toString().contains ("\r\n\r\n") && connection.waitUntilReady (true, 2000) == 1)
    {
        char buffer[1024];
        const auto n = connection.read (buffer, (int) sizeof (buffer), false);

        if (n <= 0)
            break;

        request.append (buffer, (size_t) n);
    }

    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": a query is part of the key looked up in replies.
    const auto path = request.toString().upToFirstOccurrenceOf ("\r\n", false, false)
                          .fromFirstOccurrenceOf (" ", false, false)
                          .upToFirstOccurrenceOf (" ", false, false);
    Reply reply { 404, "not found" };

    {
        // The reply is copied under the lock and sent without it, so a slow client does not block
        // setReply().
        const juce::ScopedLock sl (lock);
        requestedPaths.add (path);

        if (const auto found = replies.find (path); found != replies.end())
            reply = found->second;
    }

    if (reply.endlessPauseMs >= 0)
        return sendEndlessly (connection, reply);

    // Content-Length counts UTF-8 bytes, not characters, hence the conversion before the size is
    // taken.
    const auto body = reply.body.toStdString();
    const auto text = "HTTP/1.1 " + juce::String (reply.status) + " Reply\r\nContent-Type: application/json\r\n"
                      + "Content-Length: " + juce::String ((int) body.size()) + "\r\nConnection: close\r\n\r\n"
                      + juce::String (body);
    const auto bytes = text.toStdString();
    connection.write (bytes.data(), (int) bytes.size());
}
void LocalHttpServer::sendEndlessly (juce::StreamingSocket& connection, const Reply& reply)
{
    const auto header = ("HTTP/1.1 " + juce::String (reply.status) + " Reply\r\nContent-Type: application/json\r\n"
                         + "Connection: close\r\n\r\n").toStdString();
    const auto body = reply.body.toStdString();

    // Without MSG_NOSIGNAL, a write after the client closed would raise SIGPIPE.
    const auto send = [&connection] (const std::string& bytes)
    {
        return ::send (connection.getRawSocketHandle(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == (ssize_t) bytes.size();
    };

    if (! send (header))
        return;

    // A failed or partial send ends the stream; stopThread() cuts a long pause short.
    while (! threadShouldExit() && send (body))
        wait (reply.endlessPauseMs);
}
} // namespace pyx::test
