/*
 * Answers HTTP requests on a loopback port from a background thread, so that a test can point a
 * client at a known reply. The constructor opens the port and starts the thread; run takes one
 * connection at a time and hands it to serve, which reads the request, records it and writes the
 * reply. The test thread reads the request count through an atomic and the request line under a
 * lock. Each wait is short and rechecks the exit flag, which lets the destructor stop the thread
 * at any stage.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** A one-thread HTTP server on 127.0.0.1 for the release-check tests. Every
    request gets the same answer; a stalling server accepts the connection,
    reads the request and then says nothing until it is destroyed. */
class LocalHttpServer final : private juce::Thread
{
public:
    LocalHttpServer (juce::String body, int statusCode = 200, bool stall = false)
        : juce::Thread ("LocalHttpServer")
        , answerBody (std::move (body))
        , status (statusCode)
        , stalling (stall)
    {
        /* Port 0 lets the system pick a free port, which getBaseAddress then reports. The port
           must be bound before the thread starts, because run polls the listener at once. */
        listener.createListener (0, "127.0.0.1");
        startThread();
    }

    ~LocalHttpServer() override
    {
        signalThreadShouldExit();
        stopThread (4000);
    }

    juce::String getBaseAddress() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }
    int getRequestCount() const { return requests.load(); }
    juce::String getLastRequestLine() const
    {
        const juce::ScopedLock sl (lock);
        return lastRequestLine;
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            if (listener.waitUntilReady (true, 20) <= 0)
                continue;

            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            if (client == nullptr)
                continue;

            serve (*client);
        }
    }

    void serve (juce::StreamingSocket& client)
    {
        juce::MemoryBlock request;
        char buffer[1024];
        const auto deadline = juce::Time::getMillisecondCounter() + 2000;

        /* The blank line ends the request headers, and a GET has no body to wait for. A client
           that sends nothing more is given up after 2000 ms. */
        while (! request.toString().contains ("\r\n\r\n") && juce::Time::getMillisecondCounter() < deadline && ! threadShouldExit())
        {
            if (client.waitUntilReady (true, 20) <= 0)
                continue;
            const auto n = client.read (buffer, sizeof (buffer), false);
            if (n <= 0)
                break;
            request.append (buffer, static_cast<size_t> (n));
        }

        {
            const juce::ScopedLock sl (lock);
            lastRequestLine = request.toString().upToFirstOccurrenceOf ("\r\n", false, false);
        }
        /* Counted after the request line is stored and before any stalling, so a caller that sees
           the new count can read the line, even from a stalling server. */
        ++requests;

        if (stalling)
        {
            while (! threadShouldExit())
                wait (10);
            return;
        }

        const auto bodyBytes = answerBody.toUTF8();
        /* Content-Length counts bytes, not characters: a two-byte UTF-8 letter such as é adds 2. */
        const auto bodySize = static_cast<int> (strlen (bodyBytes));
        juce::String head;
        head << "HTTP/1.1 " << status << " X\r\nContent-Type: application/json\r\nContent-Length: "
             << bodySize << "\r\nConnection: close\r\n\r\n";
        writeAll (client, head.toRawUTF8(), static_cast<int> (head.getNumBytesAsUTF8()));
        writeAll (client, bodyBytes, bodySize);
    }

    /** A socket may take a long answer in parts. */
    void writeAll (juce::StreamingSocket& client, const char* bytes, int count)
    {
        while (count > 0 && ! threadShouldExit())
        {
            if (client.waitUntilReady (false, 20) <= 0)
                continue;
            const auto n = client.write (bytes, count);
            if (n <= 0)
                return;
            bytes += n;
            count -= n;
        }
    }

    juce::StreamingSocket listener;
    const juce::String answerBody;
    const int status;
    const bool stalling;
    std::atomic<int> requests { 0 };
    juce::CriticalSection lock;
    juce::String lastRequestLine;
};
