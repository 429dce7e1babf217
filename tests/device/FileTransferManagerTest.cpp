/*
 * Tests a manager that sends and receives files as SysEx file dumps: a header, numbered packets of
 * up to 112 bytes and an end-of-file message, with headers and packets answered by handshakes. Two
 * set-ups carry the tests. One feeds a lone manager hand-made messages and records what it sends,
 * for exact bytes and millisecond limits; the other joins it to a simulated controller over two
 * in-memory ports where messages can be delayed, dropped or altered. In both, time moves when the
 * test moves the clock, and received files land in a map by name.
 */
#include "device/FileTransferManager.h"
#include "sim/FileDumpRouter.h"
#include "sim/SimulatedController.h"

#include <gtest/gtest.h>

#include <map>

namespace file_transfer_manager_tests
{
using quavix::FileTransferManager;
using quavix::SizeRule;
using sim::Bytes;

// Device numbers on the wire: messages addressed to 0x40 are for the manager under test, and 0x01
// is the simulated controller.
constexpr std::uint8_t editorId = 0x40;
constexpr std::uint8_t controllerId = 0x01;

Bytes text (const std::string& s) { return Bytes (s.begin(), s.end()); }

// The i / 251 term shifts the sequence every 251 bytes. Without it the data would repeat every 256
// bytes; with it byte 0 is 0 and byte 256 is 1, so blocks 256 apart differ.
Bytes pattern (std::size_t size)
{
    Bytes data (size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t> ((i * 37 + i / 251) & 0xFF);
    return data;
}

// The table the device link builds for a data format of major 3.
quavix::FileTable makeTable (std::map<std::string, Bytes>& received)
{
    // Each key is the type, with its space, followed by the file name; a header whose type and
    // name match no key is refused.
    quavix::FileTable table;
    // Each entry keeps its own copy of the name, since digits lives for one turn of the loop
    // below, but a mere reference to the map. The map therefore has to outlive the manager that
    // holds the table.
    auto store = [&received] (std::string name)
    { return [&received, name] (Bytes file)
      { received[name] = std::move (file); }; };

    for (int slot = 0; slot < 16; ++slot)
    {
        const auto digits = std::string (slot < 10 ? "0" : "") + std::to_string (slot);
        table["BIN LYT_" + digits] = { store ("LYT_" + digits), SizeRule::AtMost, 16384 };
        table["BIN LYTC" + digits] = { store ("LYTC" + digits), SizeRule::AtMost, 16390 };
    }

    // Without a function the file is still accepted, and its bytes go nowhere.
    table["BIN PRO_"] = { nullptr, SizeRule::AtMost, 163840 };
    table["BIN SET_"] = { store ("SET_"), SizeRule::Exactly, 18 };
    return table;
}

// A manager whose messages are recorded, fed by hand.
struct Recorder
{
    sim::ManualClock clock;
    std::vector<Bytes> sent;
    std::map<std::string, Bytes> received;
    // The answer to the manager's question whether it may send now. While false, a header is held
    // back and goes out at a later timer call, with no time-out running.
    bool sendAllowed = true;
    bool portReached = true; // false: every message reaches no port
    // Messages are recorded before portReached is returned, so sent also lists those that reached
    // no port.
    FileTransferManager manager { editorId,
                                  makeTable (received),
                                  [this] (std::size_t)
                                  { return sendAllowed; },
                                  [this] (const std::uint8_t* d, std::size_t n)
                                  { sent.emplace_back (d, d + n); return portReached; },
                                  [this]
                                  { return clock.now(); } };

    void feed (const Bytes& m) { sim::routeFileDump (manager, m.data(), m.size()); }
    // Steps one millisecond at a time with a timer call after each, so a time-out shows at its
    // exact millisecond instead of somewhere within a larger jump.
    void advance (std::uint32_t ms)
    {
        for (std::uint32_t i = 0; i < ms; ++i)
        {
            clock.advance (1);
            manager.timerCallback();
        }
    }

    Bytes last() const { return sent.empty() ? Bytes {} : sent.back(); }
};

// The kinds used are 7F for ACK, 7E for NAK, 7D for CANCEL, 7C for WAIT and 7B for end of file.
// All of them have room for a packet number, 0 unless given.
Bytes handshake (std::uint8_t kind, std::uint8_t device, std::uint8_t packet = 0) { return { 0xF0, 0x7E, device, kind, packet, 0xF7 }; }

// The length goes out as four 7-bit groups, lowest first: 16390 is 1 * 16384 + 6, giving 06 00 01
// 00. The device is the receiver, the source is the sender to be answered.
Bytes header (std::uint8_t device, std::uint8_t source, const std::string& name, std::size_t length)
{
    Bytes m { 0xF0, 0x7E, device, 0x07, 0x01, source, 'B', 'I', 'N', ' ' };
    for (int i = 0; i < 4; ++i)
        m.push_back (static_cast<std::uint8_t> ((length >> (7 * i)) & 0x7F));
    m.insert (m.end(), name.begin(), name.end());
    m.push_back (0xF7);
    return m;
}

// The count byte is the packed length less one, so 112 data bytes, packed to 128, still give a
// 7-bit count of 0x7F. The checksum covers the packed bytes alone.
Bytes packet (std::uint8_t device, std::uint8_t number, const Bytes& data)
{
    const auto packed = sim::pack7 (data);
    Bytes m { 0xF0, 0x7E, device, 0x07, 0x02, number, static_cast<std::uint8_t> (packed.size() - 1) };
    m.insert (m.end(), packed.begin(), packed.end());
    m.push_back (sim::xorOf (packed));
    m.push_back (0xF7);
    return m;
}

// The editor's manager and the simulated controller on two in-memory ports.
struct Link
{
    sim::ManualClock clock;
    // Two one-way ports, each with its own log and faults, so a test can disturb one direction and
    // leave the other whole.
    sim::InMemoryMidiPort toController { clock, "to controller" };
    sim::InMemoryMidiPort toEditor { clock, "to editor" };
    std::map<std::string, Bytes> received;
    FileTransferManager editor { editorId,
                                 makeTable (received),
                                 [] (std::size_t)
                                 { return true; },
                                 [this] (const std::uint8_t* d, std::size_t n)
                                 { toController.send (d, n); return true; },
                                 [this]
                                 { return clock.now(); } };
    sim::SimulatedController controller { toController, toEditor, clock };

    // Empty until done has been called, which tells a send still running from one that failed.
    std::optional<bool> sendResult;
    // Keeps the bytes for as long as the Link exists, since SendFile gets just a pointer and a
    // size.
    Bytes sendData;

    Link()
    {
        toEditor.setReceiver ([this] (const Bytes& m)
                              { sim::routeFileDump (editor, m.data(), m.size()); });
    }

    void deliverAll()
    {
        // Empties the controller's port before each single delivery to the editor, until neither
        // has anything due. Replies sent during a delivery are picked up by the same loop, so a
        // whole file can pass without the clock moving.
        while (toController.deliver() || toEditor.deliver())
        {
        }
    }

    // Runs both sides millisecond by millisecond until done() or maxMs.
    bool runUntil (const std::function<bool()>& done, std::uint32_t maxMs)
    {
        // The bound is inclusive, so a run that never meets done makes maxMs + 1 rounds and moves
        // the clock by as many milliseconds: runFor (5) moves it by 6.
        for (std::uint32_t ms = 0; ms <= maxMs; ++ms)
        {
            // Delivering before the timers run lets an answer due in this millisecond count before
            // its time-out does.
            deliverAll();
            if (done())
                return true;

            editor.timerCallback();
            controller.tick();
            deliverAll();
            if (done())
                return true;

            clock.advance (1);
        }

        return false;
    }

    void runFor (std::uint32_t ms)
    {
        runUntil ([]
                  { return false; },
                  ms);
    }

    bool send (const std::string& name, Bytes data)
    {
        sendData = std::move (data);
        const auto n = text (name);
        return editor.SendFile (controllerId, n.data(), n.size(), sendData.data(), sendData.size(), [this] (bool ok)
                                {
            EXPECT_FALSE (sendResult.has_value()) << "done called twice";
            sendResult = ok; });
    }

    std::size_t countSent (std::function<bool (const Bytes&)> predicate) const
    {
        const auto& log = toController.sentMessages();
        return static_cast<std::size_t> (std::count_if (log.begin(), log.end(), predicate));
    }
};

auto isHandshake (std::uint8_t kind)
{
    return [kind] (const Bytes& m)
    { return sim::isHandshake (m, kind); };
}

//==============================================================================
TEST (FileTransferWire, HeaderPacketsAndEndOfFileBytes)
{
    Recorder r;
    // 113 bytes make one full packet of 112 and one of a single byte.
    const auto data = pattern (113);
    const auto name = text ("LYTC07");
    std::optional<bool> result;

    ASSERT_TRUE (r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                                     { result = ok; }));
    ASSERT_EQ (r.sent.size(), 1u);
    // Byte 5 names the sender, 0x40, so that the receiver knows where to answer; 0x71 is the
    // length 113.
    EXPECT_EQ (r.last(), (Bytes { 0xF0, 0x7E, 0x01, 0x07, 0x01, 0x40, 0x42, 0x49, 0x4E, 0x20, 0x71, 0x00, 0x00, 0x00, 'L', 'Y', 'T', 'C', '0', '7', 0xF7 }));

    r.feed (handshake (0x7F, editorId));
    ASSERT_EQ (r.sent.size(), 2u);
    const auto first = r.last();
    // 7 bytes in front, 128 packed bytes, the checksum and F7 make 137.
    ASSERT_EQ (first.size(), 137u);
    EXPECT_EQ (Bytes (first.begin(), first.begin() + 7), (Bytes { 0xF0, 0x7E, 0x01, 0x07, 0x02, 0x00, 0x7F }));
    const auto packed = sim::pack7 (data.data(), 112);
    EXPECT_EQ (Bytes (first.begin() + 7, first.begin() + 135), packed);
    EXPECT_EQ (first[135], sim::xorOf (packed));
    EXPECT_EQ (first[136], 0xF7);

    r.feed (handshake (0x7F, editorId, 0x00));
    // The last byte packs to two: its top bit moved to bit 6, then its low seven bits. Here
    // data[112] is 0x30, giving 00 30 with checksum 30.
    const auto lastByte = data[112];
    EXPECT_EQ (r.last(), (Bytes { 0xF0, 0x7E, 0x01, 0x07, 0x02, 0x01, 0x01, static_cast<std::uint8_t> (lastByte >> 7 << 6), static_cast<std::uint8_t> (lastByte & 0x7F), static_cast<std::uint8_t> ((lastByte >> 7 << 6) ^ (lastByte & 0x7F)), 0xF7 }));
    EXPECT_FALSE (result.has_value());

    r.feed (handshake (0x7F, editorId, 0x55)); // any number advances
    // The last packet's ACK brings end of file and success together; no answer to the end of file
    // is awaited.
    EXPECT_EQ (r.last(), (Bytes { 0xF0, 0x7E, 0x01, 0x7B, 0x00, 0xF7 }));
    EXPECT_EQ (result, std::optional<bool> (true));
    EXPECT_FALSE (r.manager.isSending());
}

TEST (FileTransferWire, LengthIsSentInSevenBitGroups)
{
    Recorder r;
    // 16390 passes 16383, the most that two 7-bit groups can hold, so the third group is used.
    const auto data = pattern (16390);
    const auto name = text ("LYTC00");
    r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), nullptr);
    const auto sentHeader = r.last();
    ASSERT_EQ (sentHeader.size(), 21u);
    EXPECT_EQ (Bytes (sentHeader.begin() + 10, sentHeader.begin() + 14), (Bytes { 0x06, 0x00, 0x01, 0x00 }));
}

TEST (FileTransferWire, RefusesWhatCannotBeFramed)
{
    Recorder r;
    const Bytes data (10, 1);
    const auto name = text ("LYT_00");
    // A header has 15 bytes besides the name, so 122 characters make 137 bytes, the size of a full
    // packet, and 123 would exceed it.
    const Bytes longName (123, 'A');
    // A byte of 0x80 or more cannot stand as data inside a SysEx message; the same holds for the
    // device number 0x80 below.
    const Bytes highName { 'L', 0x80 };

    EXPECT_FALSE (r.manager.SendFile (0x80, name.data(), name.size(), data.data(), data.size(), nullptr));
    EXPECT_FALSE (r.manager.SendFile (controllerId, longName.data(), longName.size(), data.data(), data.size(), nullptr));
    EXPECT_FALSE (r.manager.SendFile (controllerId, highName.data(), highName.size(), data.data(), data.size(), nullptr));
    EXPECT_TRUE (r.sent.empty());
    EXPECT_FALSE (r.manager.isSending());

    EXPECT_TRUE (r.manager.SendFile (controllerId, longName.data(), 122, data.data(), data.size(), nullptr));
    EXPECT_EQ (r.last().size(), 137u);
}

TEST (FileTransferWire, HeaderWaitsWhileSendingIsRefused)
{
    Recorder r;
    r.sendAllowed = false;
    const Bytes data (3, 1);
    const auto name = text ("LYT_00");
    r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), nullptr);
    r.feed (handshake (0x7F, editorId)); // nothing is outstanding yet
    // 500 ms is well past the 200 ms allowed for a header's answer, yet the send lives on, because
    // a header not yet sent cannot time out.
    r.advance (500);
    EXPECT_TRUE (r.sent.empty());

    r.sendAllowed = true;
    r.advance (1);
    ASSERT_EQ (r.sent.size(), 1u);
    EXPECT_TRUE (sim::isFileDumpHeader (r.last()));

    // A packet waiting for canSend survives a refused SendFile.
    r.sendAllowed = false;
    r.feed (handshake (0x7F, editorId));
    EXPECT_FALSE (r.manager.SendFile (0x80, name.data(), name.size(), data.data(), data.size(), nullptr));
    r.sendAllowed = true;
    r.advance (1);
    // Three bytes of 01 pack to 00 01 01 01: the count is 4 - 1 = 3 and the checksum 01.
    EXPECT_EQ (r.last(), (Bytes { 0xF0, 0x7E, 0x01, 0x07, 0x02, 0x00, 0x03, 0x00, 0x01, 0x01, 0x01, 0x01, 0xF7 }));
}

TEST (FileTransferSender, TimesOutAfter200MsForHeaderAnd50MsForPacket)
{
    for (const bool headerAnswered : { false, true })
    {
        Recorder r;
        const Bytes data (200, 1);
        const auto name = text ("LYT_00");
        std::optional<bool> result;
        r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                            { result = ok; });

        if (headerAnswered)
            r.feed (handshake (0x7F, editorId));

        const auto limit = headerAnswered ? 50u : 200u;
        // One millisecond before the limit nothing may have ended; the next one must end the send
        // with a single CANCEL.
        r.advance (limit - 1);
        EXPECT_FALSE (result.has_value());
        const auto sentBefore = r.sent.size();

        r.advance (1);
        EXPECT_EQ (result, std::optional<bool> (false)) << limit;
        ASSERT_EQ (r.sent.size(), sentBefore + 1);
        EXPECT_EQ (r.last(), handshake (0x7D, controllerId));

        r.advance (1000);
        EXPECT_EQ (r.sent.size(), sentBefore + 1) << "no retry";
    }
}

// The header, the second of two packets, or the end of file reaches no port
// (the controller's port has gone): the send fails at once, never as a
// success, and nothing is tried again.
TEST (FileTransferSender, AMessageThatReachesNoPortFailsTheSendAtOnce)
{
    // The number of answers before the message that is lost.
    for (const int answersBeforeTheLoss : { 0, 2, 3 })
    {
        Recorder r;
        // 200 bytes make two packets, so the messages in order are header, packet, packet, end of
        // file; after 0, 2 or 3 answers the next one is the first, third or fourth.
        const auto data = pattern (200);
        const auto name = text ("LYTC00");
        std::vector<bool> results;
        // With no answers before the loss the header itself has to fail, so the port must be gone
        // before SendFile.
        r.portReached = answersBeforeTheLoss > 0;
        r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                            { results.push_back (ok); });

        for (int answer = 1; answer <= answersBeforeTheLoss; ++answer)
        {
            ASSERT_TRUE (results.empty());
            // Cuts the port just before the last answer is fed, because an answer makes the next
            // message go out straight away.
            r.portReached = answer < answersBeforeTheLoss;
            r.feed (handshake (0x7F, editorId));
        }

        EXPECT_EQ (results, std::vector<bool> { false }) << answersBeforeTheLoss;
        EXPECT_FALSE (r.manager.isSending());
        const auto tried = r.sent.size();
        r.portReached = true;
        r.advance (1000);
        EXPECT_EQ (r.sent.size(), tried) << "no retry";
    }
}

// The answer to a header or packet reaches no port: the sender will not go
// on, so the reception ends at once.
TEST (FileTransferReceiver, AnAnswerThatReachesNoPortEndsTheReception)
{
    Recorder r;
    r.portReached = false;
    r.feed (header (editorId, controllerId, "LYT_00", 200));
    EXPECT_FALSE (r.manager.isReceiving());

    r.portReached = true;
    r.feed (header (editorId, controllerId, "LYT_00", 200));
    ASSERT_TRUE (r.manager.isReceiving());
    r.portReached = false;
    r.feed (packet (editorId, 0, pattern (112)));
    EXPECT_FALSE (r.manager.isReceiving());
}

TEST (FileTransferSender, DoneMayStartTheNextSend)
{
    Recorder r;
    const Bytes data (20, 1);
    const auto name = text ("LYT_00");
    bool restarted = false;
    r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                        {
        EXPECT_FALSE (ok);
        // Starting a send from inside done needs the manager to have put the old one away before
        // calling it; otherwise its clean-up would hit the new send.
        restarted = r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), nullptr); });

    r.advance (200);
    EXPECT_TRUE (restarted);
    EXPECT_TRUE (r.manager.isSending());

    // Its header waits out the answer the timed-out header may still get.
    r.advance (200);
    EXPECT_TRUE (sim::isFileDumpHeader (r.last()));
}

TEST (FileTransferSender, IgnoresHandshakesForOthersOrWhileNotSending)
{
    Recorder r;
    for (std::uint8_t kind : { 0x7F, 0x7E, 0x7D, 0x7C })
        r.feed (handshake (kind, editorId));
    EXPECT_TRUE (r.sent.empty());

    const Bytes data (20, 1);
    const auto name = text ("LYT_00");
    std::optional<bool> result;
    r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                        { result = ok; });

    // Answers must carry the manager's own number. Even 0x7F, which a header may use to address
    // every device, does not count in a handshake.
    for (std::uint8_t device : { std::uint8_t { 0x7F }, std::uint8_t { 0x41 } })
        for (std::uint8_t kind : { 0x7F, 0x7E, 0x7D, 0x7C })
            r.feed (handshake (kind, device));

    EXPECT_EQ (r.sent.size(), 1u);
    EXPECT_FALSE (result.has_value());
    r.advance (199);
    EXPECT_FALSE (result.has_value()) << "the header is still awaited";
}

TEST (FileTransferSender, WaitAfterNakHoldsTheResendUntilTheNextAnswer)
{
    Recorder r;
    const auto data = pattern (200);
    const auto name = text ("LYT_00");
    std::optional<bool> result;
    r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                        { result = ok; });
    r.feed (handshake (0x7F, editorId));
    const auto firstPacket = r.last();

    // NAK marks the packet for sending again at the next timer call. WAIT comes before that call
    // and holds the resend back, with no time-out running either, so 10000 ms bring nothing.
    r.feed (handshake (0x7E, editorId));
    r.feed (handshake (0x7C, editorId));
    r.advance (10000);
    EXPECT_EQ (r.sent.size(), 2u);
    EXPECT_FALSE (result.has_value());

    // Another NAK makes the resend due again, and one timer call carries it out with identical
    // bytes.
    r.feed (handshake (0x7E, editorId));
    r.advance (1);
    EXPECT_EQ (r.last(), firstPacket);
    r.feed (handshake (0x7F, editorId));
    r.feed (handshake (0x7F, editorId));
    EXPECT_EQ (result, std::optional<bool> (true));
}

TEST (FileTransferSender, ReplacingASendCancelsItOnTheWireAndFailsIt)
{
    Recorder r;
    const auto oldData = pattern (300);
    const auto newData = pattern (50);
    const auto oldName = text ("LYTC07");
    const auto newName = text ("LYTC06");
    std::vector<bool> oldResults;
    std::optional<bool> newResult;

    r.manager.SendFile (0x02, oldName.data(), oldName.size(), oldData.data(), oldData.size(), [&] (bool ok)
                        { oldResults.push_back (ok); });
    r.feed (handshake (0x7F, editorId));
    ASSERT_TRUE (sim::isFileDumpPacket (r.last()));

    const auto before = r.sent.size();
    ASSERT_TRUE (r.manager.SendFile (controllerId, newName.data(), newName.size(), newData.data(), newData.size(), [&] (bool ok)
                                     { newResult = ok; }));

    // The old receiver hears CANCEL before anything of the new file goes out;
    // the header waits for the answer still owed for the old packet.
    ASSERT_EQ (r.sent.size(), before + 1);
    EXPECT_EQ (r.sent[before], handshake (0x7D, 0x02));
    EXPECT_EQ (oldResults, std::vector<bool> { false });

    // Addressed to the editor like any other, this answer is used up by the ended send: it
    // releases the header and does not count as the header's ACK.
    r.feed (handshake (0x7F, editorId, 0x00));
    ASSERT_EQ (r.sent.size(), before + 2);
    EXPECT_TRUE (sim::isFileDumpHeader (r.sent[before + 1]));
    EXPECT_EQ (r.sent[before + 1][2], controllerId);

    // From here the answers belong to the new file: one for its header, one for its single packet
    // of 50 bytes.
    r.feed (handshake (0x7F, editorId));
    EXPECT_TRUE (sim::isFileDumpPacket (r.last()));
    r.feed (handshake (0x7F, editorId));
    EXPECT_EQ (r.last(), handshake (0x7B, controllerId));
    EXPECT_EQ (newResult, std::optional<bool> (true));

    // Nothing of the old send is left to time out.
    const auto after = r.sent.size();
    r.advance (1000);
    EXPECT_EQ (r.sent.size(), after);
    EXPECT_EQ (oldResults.size(), 1u);
}

// After a send is ended while its receiver owes an answer, the next header
// waits for that answer; it goes out once the answer has had the header
// time-out, the longest wait for any answer, counted from the CANCEL, and at
// once when nothing was owed.
TEST (FileTransferSender, NextHeaderWaitsOnlyForAnAnswerStillOwed)
{
    enum class End
    {
        replaced, // by the next SendFile
        cancelled, // by CancelSend
        timedOut // its answer did not come in time
    };

    struct Case
    {
        const char* what;
        // Brings the first send to the state named in what, before it is ended.
        std::function<void (Recorder&)> beforeEnd;
        End end;
        // Milliseconds from the second SendFile until its header goes out; 0 when it goes at once.
        std::uint32_t headerAfterMs;
        std::uint32_t timeOutMs = 0; // of the ended send, when it timed out
    };

    const auto ackHeader = [] (Recorder& r)
    { r.feed (handshake (0x7F, editorId)); };

    // A header or packet still without its final answer, WAIT included, costs 200 ms, even where
    // the ended packet had just 50 ms itself. A NAK is an answer, and a packet held by canSend
    // never went out, so in these two cases nothing is owed and the header follows at once.
    const Case cases[] = {
        { "header unanswered", [] (Recorder&) {}, End::replaced, 200 },
        { "packet unanswered", ackHeader, End::replaced, 200 },
        { "packet unanswered, ended alone", ackHeader, End::cancelled, 200 },
        { "header timed out", [] (Recorder&) {}, End::timedOut, 200, 200 },
        { "packet timed out", ackHeader, End::timedOut, 200, 50 },
        { "WAIT for the packet", [&] (Recorder& r)
          {
              ackHeader (r);
              r.feed (handshake (0x7C, editorId));
          },
          End::replaced,
          200 },
        { "packet NAKed, not yet sent again", [&] (Recorder& r)
          {
              ackHeader (r);
              r.feed (handshake (0x7E, editorId));
          },
          End::replaced,
          0 },
        { "packet held by canSend", [&] (Recorder& r)
          {
              // The ACK makes a packet ready, but canSend refuses it. Permission comes back before
              // the send is ended, with no timer call between, so the packet stays unsent.
              r.sendAllowed = false;
              ackHeader (r);
              r.sendAllowed = true;
          },
          End::cancelled,
          0 },
    };

    for (const auto& c : cases)
    {
        Recorder r;
        const auto oldData = pattern (300);
        const auto data = pattern (20);
        const auto name = text ("LYT_00");
        std::optional<bool> result;

        std::optional<bool> oldResult;
        r.manager.SendFile (controllerId, name.data(), name.size(), oldData.data(), oldData.size(), [&] (bool ok)
                            { oldResult = ok; });
        c.beforeEnd (r);

        if (c.end == End::cancelled)
            r.manager.CancelSend();

        if (c.end == End::timedOut)
        {
            r.advance (c.timeOutMs);
            ASSERT_EQ (oldResult, std::optional<bool> (false)) << c.what;
        }

        r.manager.SendFile (controllerId, name.data(), name.size(), data.data(), data.size(), [&] (bool ok)
                            { result = ok; });
        // CANCEL is the last message while the header is held, and the last but one when the
        // header has already followed it.
        ASSERT_TRUE (sim::isHandshake (r.sent[r.sent.size() - (c.headerAfterMs == 0 ? 2 : 1)], sim::cancelKind)) << c.what;

        if (c.headerAfterMs > 0)
        {
            r.advance (c.headerAfterMs - 1);
            EXPECT_TRUE (sim::isHandshake (r.last(), sim::cancelKind)) << c.what;
            r.advance (1);
        }

        EXPECT_TRUE (sim::isFileDumpHeader (r.last())) << c.what;

        // The header's time-out runs from the moment it went out.
        r.advance (199);
        EXPECT_FALSE (result.has_value()) << c.what;
        r.feed (handshake (0x7F, editorId));
        r.feed (handshake (0x7F, editorId));
        EXPECT_EQ (result, std::optional<bool> (true)) << c.what;
    }
}

//==============================================================================
TEST (FileTransferReceiver, AcceptedFileTableDecidesOnTypeNameAndLength)
{
    struct Case
    {
        std::string name;
        std::size_t length;
        bool accepted;
    };

    // Limits are tried on both sides: 18 against 17 and 19, 16384 against 16385, slot 15 against
    // 16. Length 0 is refused although the entry for LYT_00 sets just an upper bound.
    const Case cases[] = {
        { "SET_", 17, false },
        { "SET_", 18, true },
        { "SET_", 19, false },
        { "LYT_15", 16384, true },
        { "LYT_15", 16385, false },
        { "LYT_16", 10, false },
        { "LYTC00", 16390, true },
        { "PRO_", 163840, true },
        { "NOPE", 10, false },
        { "LYT_00", 0, false },
    };

    for (const auto& c : cases)
    {
        Recorder r;
        r.feed (header (editorId, controllerId, c.name, c.length));
        ASSERT_EQ (r.sent.size(), 1u);
        // ACK or CANCEL goes to the source named in the header, and a reception is open afterwards
        // exactly when the answer was ACK.
        EXPECT_EQ (r.last(), handshake (c.accepted ? 0x7F : 0x7D, controllerId)) << c.name << " " << c.length;
        EXPECT_EQ (r.manager.isReceiving(), c.accepted);
    }

    Recorder other;
    other.feed (header (0x7F, controllerId, "SET_", 18));
    EXPECT_EQ (other.last(), handshake (0x7F, controllerId)) << "addressed to every device";
    // A reception is already open, so a header that was looked at would draw a CANCEL; the
    // unchanged count shows that these two draw nothing.
    other.feed (header (editorId, 0x7F, "SET_", 18));
    other.feed (header (0x41, controllerId, "SET_", 18));
    EXPECT_EQ (other.sent.size(), 1u) << "from 7F or for another device: ignored";
}

TEST (FileTransferReceiver, CompletesOnLengthAloneAndRefusesASecondHeader)
{
    Recorder r;
    const auto data = pattern (18);
    r.feed (header (editorId, controllerId, "SET_", 18));
    // The second header comes from device 0x05 and the refusal goes back to it, while the first
    // reception stays open.
    r.feed (header (editorId, 0x05, "LYT_00", 10));
    EXPECT_EQ (r.last(), handshake (0x7D, 0x05));

    // 18 bytes reach the announced length, so the file is handed over at this packet, before any
    // end-of-file message.
    r.feed (packet (editorId, 0, data));
    EXPECT_EQ (r.last(), handshake (0x7F, controllerId, 0));
    EXPECT_EQ (r.received["SET_"], data);
    EXPECT_FALSE (r.manager.isReceiving());
}

TEST (FileTransferReceiver, TellsItsEntryOfTheHeaderAndEachPacketOnTheirWay)
{
    Recorder r;
    int layoutPackets = 0;
    auto table = makeTable (r.received);
    table["BIN LYT_00"].onPacket = [&layoutPackets]
    { ++layoutPackets; };
    std::vector<Bytes> sent;
    FileTransferManager manager { editorId, std::move (table), {}, [&sent] (const std::uint8_t* d, std::size_t n)
                                  { sent.emplace_back (d, d + n); return true; },
                                  [&r]
                                  { return r.clock.now(); } };
    const auto feed = [&manager] (const Bytes& m)
    { sim::routeFileDump (manager, m.data(), m.size()); };

    // A refused header and another file's packets are not its own.
    feed (header (editorId, controllerId, "LYT_00", 16385));
    feed (header (editorId, controllerId, "SET_", 18));
    feed (packet (editorId, 0, pattern (18)));
    EXPECT_EQ (layoutPackets, 0);

    const auto data = pattern (200);
    feed (header (editorId, controllerId, "LYT_00", data.size()));
    // An accepted header counts as the first call, and 200 bytes add one for each of two packets,
    // 3 in all.
    EXPECT_EQ (layoutPackets, 1);
    feed (packet (editorId, 0, Bytes (data.begin(), data.begin() + 112)));
    EXPECT_EQ (layoutPackets, 2);
    feed (packet (editorId, 1, Bytes (data.begin() + 112, data.end())));
    EXPECT_EQ (layoutPackets, 3);
    EXPECT_EQ (r.received["LYT_00"], data);
}

TEST (FileTransferReceiver, OneByteShortIsDroppedSilentlyAfter50Ms)
{
    Recorder r;
    // 113 bytes are announced and 112 arrive, a valid packet that still leaves one byte open. The
    // receiver waits 50 ms after a packet and 200 ms after a header, then gives up without a
    // message.
    r.feed (header (editorId, controllerId, "LYT_00", 113));
    r.feed (packet (editorId, 0, pattern (112)));
    const auto sentCount = r.sent.size();

    r.advance (49);
    EXPECT_TRUE (r.manager.isReceiving());
    r.advance (1);
    EXPECT_FALSE (r.manager.isReceiving());
    EXPECT_EQ (r.sent.size(), sentCount);
    EXPECT_TRUE (r.received.empty());

    Recorder silentAfterHeader;
    silentAfterHeader.feed (header (editorId, controllerId, "LYT_00", 113));
    silentAfterHeader.advance (199);
    EXPECT_TRUE (silentAfterHeader.manager.isReceiving());
    silentAfterHeader.advance (1);
    EXPECT_FALSE (silentAfterHeader.manager.isReceiving());
    EXPECT_EQ (silentAfterHeader.sent.size(), 1u);
}

TEST (FileTransferReceiver, RejectsBadPacketsThreeInARowEndTheReception)
{
    const auto data = pattern (300);
    const Bytes good[] = { packet (editorId, 0, Bytes (data.begin(), data.begin() + 112)),
                           packet (editorId, 1, Bytes (data.begin() + 112, data.begin() + 224)),
                           packet (editorId, 2, Bytes (data.begin() + 224, data.end())) };
    // Byte 20 lies in the packed data, which starts at byte 7, so the checksum no longer fits.
    auto corrupt = [] (Bytes m)
    { m[20] ^= 0x01; return m; };
    auto wrongCount = [] (Bytes m)
    { m[6] = 0x7E; return m; };

    Recorder r;
    r.feed (header (editorId, controllerId, "LYT_00", 300));
    r.feed (corrupt (good[0]));
    EXPECT_EQ (r.last(), handshake (0x7E, controllerId, 0));
    r.feed (wrongCount (good[0]));
    EXPECT_EQ (r.last(), handshake (0x7E, controllerId, 0));
    // After two rejections a good packet is still taken; a third bad one would have ended the
    // reception.
    r.feed (good[0]);
    EXPECT_EQ (r.last(), handshake (0x7F, controllerId, 0));
    r.feed (corrupt (good[1]));
    r.feed (corrupt (good[1]));
    EXPECT_EQ (r.last(), handshake (0x7E, controllerId, 1)) << "a good packet in between resets the count";
    r.feed (good[1]);
    r.feed (good[2]);
    EXPECT_EQ (r.received["LYT_00"], data);

    Recorder three;
    three.feed (header (editorId, controllerId, "LYT_00", 300));
    for (int i = 0; i < 3; ++i)
        three.feed (corrupt (good[0]));
    // sent[0] is the ACK for the header, so the answers to the bad packets start at index 1.
    EXPECT_EQ (three.sent[1], handshake (0x7E, controllerId, 0));
    EXPECT_EQ (three.sent[2], handshake (0x7E, controllerId, 0));
    EXPECT_EQ (three.sent[3], handshake (0x7D, controllerId));
    EXPECT_FALSE (three.manager.isReceiving());

    Recorder tooLong;
    tooLong.feed (header (editorId, controllerId, "LYT_00", 100));
    // 112 bytes against 100 announced: refused with a NAK, like a damaged packet.
    tooLong.feed (good[0]);
    EXPECT_EQ (tooLong.last(), handshake (0x7E, controllerId, 0)) << "runs past the announced length";

    Recorder outOfOrder;
    outOfOrder.feed (header (editorId, controllerId, "LYT_00", 300));
    // Packet 1 arrives where 0 is due. Sending it again would not bring the missing one, and the
    // answer is CANCEL at once instead of NAK.
    outOfOrder.feed (good[1]);
    EXPECT_EQ (outOfOrder.last(), handshake (0x7D, controllerId));
    EXPECT_FALSE (outOfOrder.manager.isReceiving());
}

TEST (FileTransferReceiver, RequestsAreAnsweredWithCancel)
{
    Recorder r;
    // A request for a file, sent to every device by 0x22. The manager does not give out this file,
    // and its refusal goes back to the asker.
    r.feed ({ 0xF0, 0x7E, 0x7F, 0x07, 0x03, 0x22, 'B', 'I', 'N', ' ', 'S', 'E', 'T', '_', 0xF7 });
    EXPECT_EQ (r.last(), handshake (0x7D, 0x22));
}

//==============================================================================
TEST (FileTransferWithController, EditorSendsFilesOfEverySize)
{
    // 0 bytes give a header followed by end of file without packets; 112 fills one packet and 113
    // starts a second; 16390 needs 147.
    for (std::size_t size : { 0u, 1u, 112u, 113u, 16390u })
    {
        Link link;
        const auto data = pattern (size);
        ASSERT_TRUE (link.send ("LYTC03", data));
        ASSERT_TRUE (link.runUntil ([&]
                                    { return link.sendResult.has_value(); },
                                    2000))
            << size;

        EXPECT_EQ (link.sendResult, std::optional<bool> (true)) << size;
        EXPECT_EQ (link.controller.receivedFiles().at ("LYTC03"), data) << size;
        // Rounds up to whole packets: (113 + 111) / 112 = 2 and (0 + 111) / 112 = 0.
        EXPECT_EQ (link.countSent (sim::isFileDumpPacket), (size + 111) / 112) << size;
        EXPECT_EQ (link.countSent (isHandshake (sim::eofKind)), 1u);
    }
}

TEST (FileTransferWithController, ControllerSendsFilesOfEverySize)
{
    // 0 is missing here because the receiver refuses an empty file, as the last part shows.
    for (std::size_t size : { 1u, 112u, 113u, 16390u })
    {
        Link link;
        const auto data = pattern (size);
        link.controller.sendFile ("LYTC05", data);
        ASSERT_TRUE (link.runUntil ([&]
                                    { return link.received.count ("LYTC05") > 0; },
                                    2000))
            << size;
        EXPECT_EQ (link.received["LYTC05"], data) << size;
        // The file is complete at the editor before the controller has heard the last ACK, so the
        // controller needs a little longer to finish.
        link.runFor (5);
        EXPECT_EQ (link.controller.sendOutcome(), sim::SimulatedController::SendOutcome::completed);
    }

    Link empty;
    empty.controller.sendFile ("LYTC05", {});
    empty.runFor (10);
    EXPECT_EQ (empty.controller.sendOutcome(), sim::SimulatedController::SendOutcome::cancelled);
    EXPECT_TRUE (empty.received.empty());
}

TEST (FileTransferWithController, PacketNumbersWrapOnBothSides)
{
    // 128 full packets and one byte more: numbers run from 0 to 127 and the 129th packet is 0
    // again. The 14337 bytes stay within the 16384 that a LYT_ file may have.
    const auto data = pattern (128 * 112 + 1);

    Link toController;
    toController.send ("LYT_00", data);
    ASSERT_TRUE (toController.runUntil ([&]
                                        { return toController.sendResult.has_value(); },
                                        2000));
    EXPECT_EQ (toController.sendResult, std::optional<bool> (true));
    EXPECT_EQ (toController.controller.receivedFiles().at ("LYT_00"), data);
    const auto& log = toController.toController.sentMessages();
    const auto lastPacket = std::find_if (log.rbegin(), log.rend(), [] (const Bytes& m)
                                          { return sim::isFileDumpPacket (m); });
    EXPECT_EQ ((*lastPacket)[5], 0x00);

    Link fromController;
    fromController.controller.sendFile ("LYT_00", data);
    ASSERT_TRUE (fromController.runUntil ([&]
                                          { return fromController.received.count ("LYT_00") > 0; },
                                          2000));
    EXPECT_EQ (fromController.received["LYT_00"], data);
}

TEST (FileTransferWithController, NakMakesTheSamePacketGoAgain)
{
    Link link;
    // Reactions are used up one per message: the header is answered, then the first packet is
    // refused twice.
    link.controller.queueReaction (sim::SimulatedController::Reaction::answer);
    link.controller.queueReaction (sim::SimulatedController::Reaction::nak, 2);
    link.send ("LYT_01", pattern (300));
    ASSERT_TRUE (link.runUntil ([&]
                                { return link.sendResult.has_value(); },
                                1000));

    EXPECT_EQ (link.sendResult, std::optional<bool> (true));
    EXPECT_EQ (link.controller.receivedFiles().at ("LYT_01"), pattern (300));
    const auto& log = link.toController.sentMessages();
    ASSERT_GE (log.size(), 4u);
    EXPECT_TRUE (sim::isFileDumpPacket (log[1]));
    EXPECT_EQ (log[1], log[2]);
    EXPECT_EQ (log[2], log[3]);
    EXPECT_EQ (link.countSent (sim::isFileDumpPacket), 5u);
}

TEST (FileTransferWithController, WaitPausesWithoutTimeOut)
{
    Link link;
    link.controller.queueReaction (sim::SimulatedController::Reaction::answer);
    link.controller.queueReaction (sim::SimulatedController::Reaction::wait);
    link.send ("LYT_01", pattern (300));
    // 200 times the 50 ms that a packet's answer may take, without a CANCEL or a second try.
    link.runFor (10000);

    EXPECT_FALSE (link.sendResult.has_value());
    EXPECT_EQ (link.countSent (sim::isFileDumpPacket), 1u);
    EXPECT_EQ (link.countSent (isHandshake (sim::cancelKind)), 0u);

    link.controller.releaseWait();
    ASSERT_TRUE (link.runUntil ([&]
                                { return link.sendResult.has_value(); },
                                100));
    EXPECT_EQ (link.sendResult, std::optional<bool> (true));
    EXPECT_EQ (link.controller.receivedFiles().at ("LYT_01"), pattern (300));
}

TEST (FileTransferWithController, CancelAndSilenceEndTheSendAsFailure)
{
    using Reaction = sim::SimulatedController::Reaction;
    // Each list is played from the header on: refused at the header, refused at the first packet,
    // no answer to the header, no answer to the second packet.
    const std::vector<std::vector<Reaction>> scripts {
        { Reaction::cancel },
        { Reaction::answer, Reaction::cancel },
        { Reaction::silence },
        { Reaction::answer, Reaction::answer, Reaction::silence },
    };

    for (const auto& script : scripts)
    {
        Link link;
        for (auto reaction : script)
            link.controller.queueReaction (reaction);

        link.send ("LYT_02", pattern (300));
        link.runFor (1000);
        EXPECT_EQ (link.sendResult, std::optional<bool> (false)) << script.size();
        EXPECT_TRUE (link.controller.receivedFiles().empty());
        EXPECT_FALSE (link.editor.isSending());
    }
}

TEST (FileTransferWithController, ControllerVanishingMidwayFailsTheSend)
{
    Link link;
    // The counter lives in the lambda, which is why it is mutable. The third ACK belongs to packet
    // 1, after those for the header and packet 0; holding it for 10 ms freezes the send with two
    // packets out.
    auto thirdAck = [n = 0] (const Bytes& m) mutable
    { return sim::isHandshake (m, sim::ackKind) && ++n == 3; };
    link.toEditor.addFault ({ sim::PortFault::Kind::delay, thirdAck, 1, 10 });
    link.send ("LYT_02", pattern (1000));
    link.runFor (5);
    ASSERT_EQ (link.countSent (sim::isFileDumpPacket), 2u);

    link.toEditor.setConnected (false);
    // 60 ms outlasts the 50 ms for a packet's answer; cutting the port loses the delayed ACK as
    // well.
    link.runFor (60);
    EXPECT_EQ (link.sendResult, std::optional<bool> (false));
    EXPECT_TRUE (link.controller.receivedFiles().empty());
}

TEST (FileTransferWithController, SendReplacingOneInFlightReachesTheController)
{
    Link link;
    auto thirdAck = [n = 0] (const Bytes& m) mutable
    { return sim::isHandshake (m, sim::ackKind) && ++n == 3; };
    // Keeps the old send in flight at a known point, so that the replacement meets a controller in
    // the middle of a reception.
    link.toEditor.addFault ({ sim::PortFault::Kind::delay, thirdAck, 1, 10 });

    const auto oldData = pattern (1000);
    const auto oldName = text ("LYTC07");
    std::optional<bool> oldResult;
    link.editor.SendFile (controllerId, oldName.data(), oldName.size(), oldData.data(), oldData.size(), [&] (bool ok)
                          { oldResult = ok; });
    link.runFor (5);
    ASSERT_TRUE (link.controller.isReceiving());

    // While a file is pending the controller refuses any other header.
    link.toController.send (header (controllerId, 0x41, "LYTC05", 10));
    link.deliverAll();
    EXPECT_TRUE (sim::isHandshake (link.toEditor.sentMessages().back(), sim::cancelKind));
    EXPECT_TRUE (link.controller.isReceiving());

    const auto newData = pattern (500);
    const auto mark = link.toController.sentMessages().size();
    ASSERT_TRUE (link.send ("LYTC06", newData));
    ASSERT_TRUE (link.runUntil ([&]
                                { return link.sendResult.has_value(); },
                                1000));

    EXPECT_EQ (link.sendResult, std::optional<bool> (true));
    EXPECT_EQ (oldResult, std::optional<bool> (false));
    const auto& files = link.controller.receivedFiles();
    EXPECT_TRUE (files.count ("LYTC06") > 0 && files.at ("LYTC06") == newData);
    EXPECT_EQ (files.count ("LYTC07"), 0u);
    const auto& log = link.toController.sentMessages();
    ASSERT_GT (log.size(), mark + 1);
    EXPECT_EQ (log[mark], handshake (sim::cancelKind, controllerId));
    EXPECT_TRUE (sim::isFileDumpHeader (log[mark + 1]));

    link.runFor (100);
    EXPECT_EQ (oldResult, std::optional<bool> (false));
}

// The controller answers the packet on its way before it reads the CANCEL
// that ends it; that answer must not be taken for the next file's header.
TEST (FileTransferWithController, AnswerToAnEndedSendIsNotTakenForTheNext)
{
    using Reaction = sim::SimulatedController::Reaction;

    struct Case
    {
        const char* what;
        Reaction staleAnswer;
        bool endWithCancelSend;
    };

    const Case cases[] = {
        { "ACK, replaced", Reaction::answer, false },
        { "ACK, cancelled", Reaction::answer, true },
        { "NAK, replaced", Reaction::nak, false },
        { "NAK, cancelled", Reaction::nak, true },
        { "CANCEL, replaced", Reaction::cancel, false },
    };

    for (const auto& c : cases)
    {
        Link link;
        std::optional<std::uint8_t> lastAck;
        // Notes each ACK's packet number before the manager sees it, so that done, called from
        // within the routing, finds the number of the ACK that triggered it.
        link.toEditor.setReceiver ([&] (const Bytes& m)
                                   {
            if (sim::isHandshake (m, sim::ackKind))
                lastAck = m[4];
            sim::routeFileDump (link.editor, m.data(), m.size()); });

        const auto oldData = pattern (1000);
        const auto oldName = text ("LYTC07");
        // Three answers cover the header and packets 0 and 1; the reaction under test then meets
        // packet 2.
        link.controller.queueReaction (Reaction::answer, 3);
        link.controller.queueReaction (c.staleAnswer);
        link.editor.SendFile (controllerId, oldName.data(), oldName.size(), oldData.data(), oldData.size(), nullptr);

        // Header and two packets answered; the third is on its way.
        for (int step = 0; step < 3; ++step)
        {
            link.toController.deliver();
            link.toEditor.deliver();
        }
        ASSERT_TRUE (link.toController.hasPending()) << c.what;

        // CANCEL is queued behind the packet already on its way, so the controller answers that
        // packet first.
        if (c.endWithCancelSend)
            link.editor.CancelSend();

        const auto newData = pattern (500); // packets 0 to 4
        const auto newName = text ("LYTC06");
        const auto mark = link.toController.sentMessages().size();
        // Must end up as 4, the number of the last packet. If the old ACK passed for the header's,
        // each later one would count one message too early and the send would finish at 3.
        std::optional<std::uint8_t> lastAckAtDone;
        link.editor.SendFile (controllerId, newName.data(), newName.size(), newData.data(), newData.size(), [&] (bool ok)
                              {
            link.sendResult = ok;
            lastAckAtDone = lastAck; });

        ASSERT_TRUE (link.runUntil ([&]
                                    { return link.sendResult.has_value(); },
                                    1000))
            << c.what;
        link.runFor (300);

        EXPECT_EQ (link.sendResult, std::optional<bool> (true)) << c.what;
        EXPECT_EQ (lastAckAtDone, std::optional<std::uint8_t> (4)) << c.what << ": EOF before the last packet's own ACK";
        const auto& files = link.controller.receivedFiles();
        EXPECT_TRUE (files.count ("LYTC06") > 0 && files.at ("LYTC06") == newData) << c.what;
        EXPECT_EQ (files.count ("LYTC07"), 0u) << c.what;

        const auto& log = link.toController.sentMessages();
        // One header and five packets show that nothing was sent twice, which a stale NAK could
        // have caused.
        const auto newHeaders = std::count_if (log.begin() + static_cast<std::ptrdiff_t> (mark), log.end(), sim::isFileDumpHeader);
        const auto newPackets = std::count_if (log.begin() + static_cast<std::ptrdiff_t> (mark), log.end(), sim::isFileDumpPacket);
        EXPECT_EQ (newHeaders, 1) << c.what;
        EXPECT_EQ (newPackets, 5) << c.what;
    }
}

TEST (FileTransferWithController, ControllerRejectingThreeTimesFailsTheSend)
{
    Link link;
    // Three damaged packets in a row are the first try and two repeats. The third rejection ends
    // the send, so no fourth try goes out.
    link.toController.addFault ({ sim::PortFault::Kind::corrupt, sim::isFileDumpPacket, 3, 0, 30, 0x04 });
    link.send ("LYT_02", pattern (300));
    link.runFor (500);

    EXPECT_EQ (link.sendResult, std::optional<bool> (false));
    EXPECT_EQ (link.countSent (sim::isFileDumpPacket), 3u);
    EXPECT_TRUE (link.controller.receivedFiles().empty());
}

TEST (FileTransferWithController, EditorRejectingThreeTimesCancelsTheReception)
{
    Link link;
    link.toEditor.addFault ({ sim::PortFault::Kind::corrupt, sim::isFileDumpPacket, 3, 0, 30, 0x04 });
    link.controller.sendFile ("LYT_04", pattern (300));
    link.runFor (500);

    EXPECT_TRUE (link.received.empty());
    EXPECT_EQ (link.controller.sendOutcome(), sim::SimulatedController::SendOutcome::cancelled);
    EXPECT_EQ (link.countSent (isHandshake (sim::nakKind)), 2u);
    EXPECT_EQ (link.countSent (isHandshake (sim::cancelKind)), 1u);
}

TEST (FileTransferWithController, PortFaultsNeverLeadToFalseSuccess)
{
    struct Case
    {
        const char* what;
        bool toController;
        sim::PortFault fault;
        bool succeeds;
    };

    using Kind = sim::PortFault::Kind;
    const auto isAck = [] (const Bytes& m)
    { return sim::isHandshake (m, sim::ackKind); };
    // The delays hit two ACKs. The header's may take up to 200 ms, so even 60 ms pass there, but
    // the ACK for packet 0 has 50 ms: 40 is in time, 60 is not. A duplicated packet comes a second
    // time when the next number is due.
    const Case cases[] = {
        { "packet dropped", true, { Kind::drop, sim::isFileDumpPacket }, false },
        { "ACK dropped", false, { Kind::drop, isAck }, false },
        { "ACK delayed 40 ms", false, { Kind::delay, isAck, 2, 40 }, true },
        { "ACK delayed 60 ms", false, { Kind::delay, isAck, 2, 60 }, false },
        { "packet duplicated", true, { Kind::duplicate, sim::isFileDumpPacket }, false },
        { "packet corrupted once", true, { Kind::corrupt, sim::isFileDumpPacket, 1, 0, 9, 0x10 }, true },
        { "header corrupted", true, { Kind::corrupt, sim::isFileDumpHeader, 1, 0, 2, 0x10 }, false },
    };

    for (const auto& c : cases)
    {
        Link link;
        (c.toController ? link.toController : link.toEditor).addFault (c.fault);
        const auto data = pattern (500);
        link.send ("LYT_06", data);
        link.runFor (1000);

        ASSERT_TRUE (link.sendResult.has_value()) << c.what;
        EXPECT_EQ (*link.sendResult, c.succeeds) << c.what;

        const auto& files = link.controller.receivedFiles();
        const bool arrived = files.count ("LYT_06") > 0 && files.at ("LYT_06") == data;
        // Allows a failed send whose file did arrive, as can happen when an answer is lost; what
        // it forbids is success without the file.
        EXPECT_TRUE (arrived || ! *link.sendResult) << c.what;
    }
}

TEST (FileTransferWithController, SettingsFileArrivesThroughTheTable)
{
    Link link;
    const auto record = pattern (18);
    link.controller.sendFile ("SET_", record);
    ASSERT_TRUE (link.runUntil ([&]
                                { return link.received.count ("SET_") > 0; },
                                500));
    EXPECT_EQ (link.received["SET_"], record);

    // One byte short of the exact size, so the header is already refused.
    link.controller.sendFile ("SET_", pattern (17));
    link.runFor (10);
    EXPECT_EQ (link.controller.sendOutcome(), sim::SimulatedController::SendOutcome::cancelled);
}

TEST (FileTransferWithController, PullAnsweredFromTheControllersFiles)
{
    Link link;
    const auto layout = pattern (1000);
    link.controller.storeFile ("LYT_03", layout);
    // Written straight to the port as a request from 0x40, without the manager being told. It
    // takes the file because its table has an entry, not because it asked for it.
    link.toController.send ({ 0xF0, 0x7E, 0x01, 0x07, 0x03, 0x40, 'B', 'I', 'N', ' ', 'L', 'Y', 'T', '_', '0', '3', 0xF7 });
    ASSERT_TRUE (link.runUntil ([&]
                                { return link.received.count ("LYT_03") > 0; },
                                500));
    EXPECT_EQ (link.received["LYT_03"], layout);
}
} // namespace file_transfer_manager_tests
