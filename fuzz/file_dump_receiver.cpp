// Feeds File Dump and handshake messages to the transfer manager.
//
// Mode "arbitrary" (first byte even): a script of raw SysEx messages, built
// headers and packets and clock steps. Every file the manager completes must
// equal the bytes of the packets it acknowledged since it acknowledged the
// header, decoded by the simulator's independent unpacking.
//
// Mode "link" (first byte odd): one manager sends a file to another over a
// channel that drops, duplicates, delays and corrupts messages as the input
// says. A completed file must equal the file sent, and success may be reported
// only when it arrived, unless an acknowledgement was duplicated or another
// handshake was corrupted into one: handshakes carry no checksum and no
// sender can tell such an ACK from a real one. Headers are not corrupted for
// the same reason: a changed length cannot be detected by any receiver.
//
// One case of wrong bytes is excused as well, and only that one: an ACK the
// receiver did not send for the packet in flight (a duplicate, or another
// handshake corrupted into an ACK) moves the sender on to the next packet,
// and that packet's number is corrupted into the one before. The sender does
// not compare the number an ACK carries (the ACK of the header and that of
// packet 0 both carry 0), and the checksum covers the packed data alone, so
// the receiver takes a well-formed packet in the place of the one it still
// waits for.

#include "device/FileTransferManager.h"

#include "../tests/sim/FileDumpMessages.h"
#include "../tests/sim/FileDumpRouter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

namespace
{
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void fail (const char* why)
{
    fprintf (stderr, "file_dump_receiver: %s\n", why);
    std::abort();
}

struct Input
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;

    bool empty() const { return pos >= size; }
    std::uint8_t next() { return pos < size ? data[pos++] : 0; }
};

quavix::FileTable makeTable (std::map<std::string, Bytes>& completed)
{
    quavix::FileTable table;
    auto store = [&completed] (std::string key)
    { return [&completed, key] (Bytes file)
      { completed[key] = std::move (file); }; };
    table["BIN LYT_00"] = { store ("BIN LYT_00"), quavix::SizeRule::AtMost, 700 };
    table["BIN SET_"] = { store ("BIN SET_"), quavix::SizeRule::Exactly, 18 };
    table["BIN TEST"] = { store ("BIN TEST"), quavix::SizeRule::AtMost, 300 };
    return table;
}

const char* const names[] = { "LYT_00", "SET_", "TEST", "NONE" };

Bytes makeHeader (std::uint8_t device, std::uint8_t source, const char* name, std::size_t length)
{
    Bytes m { 0xF0, 0x7E, device, 0x07, 0x01, source, 'B', 'I', 'N', ' ' };
    for (int i = 0; i < 4; ++i)
        m.push_back (static_cast<std::uint8_t> ((length >> (7 * i)) & 0x7F));
    m.insert (m.end(), name, name + strlen (name));
    m.push_back (0xF7);
    return m;
}

Bytes makePacket (std::uint8_t device, std::uint8_t number, const Bytes& data)
{
    const auto packed = sim::pack7 (data);
    Bytes m { 0xF0, 0x7E, device, 0x07, 0x02, number, static_cast<std::uint8_t> (packed.empty() ? 0 : packed.size() - 1) };
    m.insert (m.end(), packed.begin(), packed.end());
    m.push_back (sim::xorOf (packed));
    m.push_back (0xF7);
    return m;
}

//==============================================================================
void runArbitrary (Input& in)
{
    std::uint32_t now = 0;
    std::vector<Bytes> sent;
    std::map<std::string, Bytes> completed;
    quavix::FileTransferManager manager (
        0x40,
        makeTable (completed),
        [] (std::size_t)
        { return true; },
        [&] (const std::uint8_t* d, std::size_t n)
        { sent.emplace_back (d, d + n); return true; },
        [&]
        { return now; });

    Bytes shadow;
    std::string shadowKey;

    while (! in.empty())
    {
        const auto tag = in.next();
        Bytes message;

        if (tag == 0xF0)
        {
            now += in.next();
            manager.timerCallback();
            continue;
        }

        if (tag == 0xF1)
        {
            const auto number = static_cast<std::uint8_t> (in.next() & 0x7F);
            const auto count = in.next() % 113;
            Bytes data;
            for (int i = 0; i < count; ++i)
                data.push_back (in.next());
            message = makePacket (0x40, number, data);
        }
        else if (tag == 0xF2)
        {
            const auto* name = names[in.next() % 4];
            std::size_t length = in.next();
            length |= static_cast<std::size_t> (in.next()) << 8;
            message = makeHeader (0x40, 0x01, name, length % 800);
        }
        else if (tag == 0xF3)
        {
            const auto packetNumber = static_cast<std::uint8_t> (in.next() & 0x7F);
            message = { 0xF0, 0x7E, 0x40, static_cast<std::uint8_t> (0x7B + in.next() % 5), packetNumber, 0xF7 };
        }
        else if (tag == 0xF4)
        {
            // A send of the manager's own, driven by the handshakes that follow.
            static const Bytes file (300, 0x5A);
            const std::uint8_t name[] = { 'T', 'E', 'S', 'T' };
            manager.SendFile (0x01, name, 4, file.data(), in.next() % 300, nullptr);
            continue;
        }
        else
        {
            message.push_back (0xF0);
            for (int i = 0; i < tag % 160; ++i)
                message.push_back (in.next() & 0x7F);
            message.push_back (0xF7);
        }

        const auto sentBefore = sent.size();
        sim::routeFileDump (manager, message.data(), message.size());

        // The answer tells what the manager made of the message: only an
        // accepted header or packet is acknowledged.
        const bool acked = sent.size() > sentBefore && sim::isHandshake (sent.back(), 0x7F);

        if (acked && sim::isFileDumpHeader (message))
        {
            shadow.clear();
            shadowKey.assign (message.begin() + 6, message.begin() + 10);
            shadowKey.append (message.begin() + 14, message.end() - 1);
        }
        else if (acked && sim::isFileDumpPacket (message))
        {
            const auto decoded = sim::unpack7 (message.data() + 7, message.size() - 9);
            shadow.insert (shadow.end(), decoded.begin(), decoded.end());
        }

        for (const auto& [key, file] : completed)
            if (key != shadowKey || file != shadow)
                fail ("completed a file with wrong bytes");

        completed.clear();
    }
}

//==============================================================================
struct Channel
{
    struct Pending
    {
        Bytes message;
        std::uint32_t due;
        bool toReceiver;
    };

    std::deque<Pending> queue;
};

void runLink (Input& in)
{
    std::uint32_t now = 0;
    Channel channel;
    bool ackForged = false;
    bool packetNumberTurnedBack = false; // a packet's number corrupted into the one before
    std::map<std::string, Bytes> completed;
    std::map<std::string, Bytes> unusedCompleted;

    auto transmit = [&] (bool toReceiver, const std::uint8_t* d, std::size_t n)
    {
        Bytes m (d, d + n);
        const auto fault = in.next();

        switch (fault % 8)
        {
            case 0: // drop
                return;
            case 1: // duplicate
                if (! toReceiver && sim::isHandshake (m, 0x7F))
                    ackForged = true;
                channel.queue.push_back ({ m, now, toReceiver });
                break;
            case 2: // corrupt one data byte (never a header)
                if (! sim::isFileDumpHeader (m) && m.size() > 2)
                {
                    // The mask is read before the place, as the inputs of the
                    // corpus were written.
                    const auto mask = static_cast<std::uint8_t> (1 + in.next() % 0x7F);
                    const auto index = 1 + in.next() % (m.size() - 2);
                    const auto before = m[index];
                    m[index] ^= mask;

                    if (toReceiver && sim::isFileDumpPacket (m) && index == 5 && m[5] == ((before + 0x7F) & 0x7F))
                        packetNumberTurnedBack = true;

                    if (! toReceiver && sim::isHandshake (m, 0x7F))
                        ackForged = true;
                }
                break;
            case 3: // delay
                channel.queue.push_back ({ m, now + in.next() % 80, toReceiver });
                return;
            default:
                break;
        }

        channel.queue.push_back ({ m, now, toReceiver });
    };

    quavix::FileTransferManager sender (
        0x40,
        makeTable (unusedCompleted),
        [] (std::size_t)
        { return true; },
        [&] (const std::uint8_t* d, std::size_t n)
        { transmit (true, d, n); return true; },
        [&]
        { return now; });
    quavix::FileTransferManager receiver (
        0x01,
        makeTable (completed),
        [] (std::size_t)
        { return true; },
        [&] (const std::uint8_t* d, std::size_t n)
        { transmit (false, d, n); return true; },
        [&]
        { return now; });

    std::size_t length = in.next();
    length |= static_cast<std::size_t> (in.next()) << 8;
    length = length % 700;
    Bytes file (length);
    for (std::size_t i = 0; i < length; ++i)
        file[i] = static_cast<std::uint8_t> (i * 131 + length);

    std::optional<bool> result;
    const std::uint8_t name[] = { 'L', 'Y', 'T', '_', '0', '0' };
    sender.SendFile (0x01, name, sizeof (name), file.data(), file.size(), [&] (bool ok)
                     {
        if (result.has_value())
            fail ("done called twice");
        result = ok; });

    for (int step = 0; step < 3000 && (sender.isSending() || receiver.isReceiving() || ! channel.queue.empty()); ++step)
    {
        for (std::size_t i = 0; i < channel.queue.size();)
        {
            if (channel.queue[i].due > now)
            {
                ++i;
                continue;
            }

            auto pending = std::move (channel.queue[i]);
            channel.queue.erase (channel.queue.begin() + static_cast<std::ptrdiff_t> (i));
            sim::routeFileDump (pending.toReceiver ? receiver : sender, pending.message.data(), pending.message.size());
        }

        sender.timerCallback();
        receiver.timerCallback();
        ++now;
    }

    const auto arrived = completed.find ("BIN LYT_00");

    if (arrived != completed.end() && arrived->second != file && ! (ackForged && packetNumberTurnedBack))
        fail ("completed a file with wrong bytes");

    if (result == std::optional<bool> (true) && ! ackForged && arrived == completed.end())
        fail ("success reported for a file that did not arrive");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::MessageManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    Input in { data + 1, size - 1 };

    if ((data[0] & 1) == 0)
        runArbitrary (in);
    else
        runLink (in);

    return 0;
}
