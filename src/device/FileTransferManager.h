#pragma once

#include "device/bitize.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quavix
{
/** How the length announced by a file's header must relate to an accepted
    file's size. */
enum class SizeRule : std::uint8_t
{
    AtMost = 0,
    Exactly = 1,
    Any = 2
};

/** One accepted kind of incoming file. */
struct FileDescription
{
    /** Receives the finished file; the manager moves its buffer into it. */
    std::function<void (std::vector<std::uint8_t>)> onReceived;
    SizeRule rule = SizeRule::AtMost;
    std::size_t size = 0;
    /** Called when the header of such a file is accepted and each time one
        of its data packets arrives, so that whoever waits for the file knows
        it is on its way. It must not call back into the manager. */
    std::function<void()> onPacket;
};

/** Accepted files, keyed by the header's four-character type immediately
    followed by the file name bytes (for example "BIN LYT_03"). */
using FileTable = std::unordered_map<std::string, FileDescription>;

/** The state of the file being sent. */
struct SendInfo
{
    std::vector<std::uint8_t> name;
    std::function<void (bool)> done;
    std::size_t size = 0;
    std::size_t offset = 0;
    std::uint32_t lastSendTime = 0;
    std::uint32_t timeout = 0;
    const std::uint8_t* data = nullptr;
    std::uint8_t destination = 0;
    std::uint8_t packetNumber = 0;
    bool waitingHeaderAck = true;
    bool awaitingAnswer = false;
    bool waitReceived = false;
    bool messageBuilt = false;
};

/**
    Sends and receives whole files with the MIDI File Dump exchange.

    One file is sent at a time: header, data packets of up to 112 bytes packed
    seven bits to the byte, then end of file, each step paced by the
    receiver's acknowledgement and guarded by a time-out. Files announced by a
    peer are received into a buffer of the announced size and handed to the
    callback of their entry in the table of accepted files once the last byte
    has arrived with a good checksum.

    The manager knows nothing of ports: it sends complete SysEx messages
    through the send callback (after asking canSend), reads the time through
    the now callback and is fed the File Dump and handshake messages that the
    SysEx parser recognises. A 1 ms timer drives time-outs and sends that had
    to wait; every entry point runs on the message thread and the send
    callback must not call back into the manager.

    Sending reports through its done callback: true once every packet has been
    acknowledged and end of file has gone out, false when the receiver cancels
    or stops answering, when one of its messages reaches no port (the send
    callback answers false), or when a newer send replaces it (the receiver
    is then sent CANCEL first). A reception whose answer reaches no port is
    dropped at once. Destroying the manager abandons transfers
    without calling any callback.
*/
class FileTransferManager final : private juce::Timer
{
public:
    using CanSendFunction = std::function<bool (std::size_t)>;
    /** Transmits one message; false when it reached no port. */
    using SendFunction = std::function<bool (const std::uint8_t*, std::size_t)>;
    using NowFunction = std::function<std::uint32_t()>;

    static constexpr std::size_t maxMessageSize = 137;
    static constexpr std::size_t maxNameLength = maxMessageSize - 15;
    static constexpr std::size_t packetDataSize = 112;
    static constexpr std::size_t maxFileSize = (std::size_t { 1 } << 28) - 1;
    static constexpr std::uint32_t headerTimeoutMs = 200;
    static constexpr std::uint32_t packetTimeoutMs = 50;
    static constexpr std::uint8_t allDevices = 0x7F;

    FileTransferManager (std::uint8_t ownId, FileTable acceptedFiles, CanSendFunction canSend, SendFunction send, NowFunction now);
    ~FileTransferManager() override;

    /** Starts sending a file. A file still being sent is ended first: CANCEL
        goes to its destination before the new header, and its done is called
        with false once the new send has started. When a send was ended with
        CANCEL (here, by CancelSend or by a time-out) while its receiver still
        owed an answer, the new header is held back until that answer has
        arrived, and been dropped, or until the header time-out has passed,
        counted from the CANCEL; meanwhile a WAIT starts that wait again.
        When nothing was owed, the header goes out at once. The caller keeps data alive and unchanged until done
        is called. Returns false and starts nothing (a send in flight goes on)
        for a destination of 0x80 or more, a name longer than maxNameLength or
        holding a byte of 0x80 or more, or a file longer than maxFileSize. */
    bool SendFile (std::uint8_t destination,
                   const std::uint8_t* name,
                   std::size_t nameLength,
                   const std::uint8_t* data,
                   std::size_t dataLength,
                   std::function<void (bool)> done);

    /** Ends the file being sent, if any: CANCEL goes to its destination and
        its done callback is dropped without being called. A next send may
        be held back as SendFile says. */
    void CancelSend();

    void ReceivedHeader (std::uint8_t deviceId, std::uint8_t sourceId, const std::uint8_t* type, std::uint32_t length, const std::uint8_t* name, std::size_t nameLength);
    void ReceivedDataPacket (std::uint8_t deviceId, std::uint8_t packetNumber, std::uint8_t byteCount, const std::uint8_t* data, std::size_t dataLength, std::uint8_t checksum);
    void ReceivedRequest (std::uint8_t deviceId, std::uint8_t sourceId, const std::uint8_t* type, const std::uint8_t* name, std::size_t nameLength);
    void ReceivedACK (std::uint8_t deviceId, std::uint8_t packetNumber);
    void ReceivedNAK (std::uint8_t deviceId, std::uint8_t packetNumber);
    void ReceivedWait (std::uint8_t deviceId);
    void ReceivedCancel (std::uint8_t deviceId);
    void ReceivedEOF (std::uint8_t deviceId);

    void SendACK (std::uint8_t deviceId, std::uint8_t packetNumber);
    void SendNAK (std::uint8_t deviceId, std::uint8_t packetNumber);
    void SendCancel (std::uint8_t deviceId);

    /** The 1 ms tick: the receive time-out first, then the sending steps. */
    void timerCallback() override;

    bool isSending() const noexcept { return sendInfo.has_value(); }
    bool isReceiving() const noexcept { return receiveBuffer.has_value(); }

private:
    enum Handshake : std::uint8_t
    {
        eof = 0x7B,
        wait = 0x7C,
        cancel = 0x7D,
        nak = 0x7E,
        ack = 0x7F
    };

    /** What became of a message offered to the send callback. */
    enum class Transmitted
    {
        sent,
        later, // canSend refused: offered again at a later tick
        lost // it reached no port
    };

    bool isForMe (std::uint8_t deviceId) const noexcept { return deviceId == allDevices || deviceId == ownId; }
    bool isAnswerAwaited() const noexcept { return sendInfo->awaitingAnswer || sendInfo->waitReceived; }
    Transmitted sendHandshake (Handshake kind, std::uint8_t deviceId, std::uint8_t packetNumber);
    /** Sends an answer of the receiving side; a reception whose answer
        reached no port is dropped. */
    void answerSender (Handshake kind, std::uint8_t packetNumber);
    Transmitted transmit (const std::uint8_t* data, std::size_t length);

    void buildHeader();
    void buildPacket();
    void buildEOF();
    bool sendBuiltMessage();
    void sendAwaitingAnswer (std::uint32_t timeout);
    void runSendStep();
    void failSend();
    void endOnTheWire (const SendInfo& ended);
    void owesStaleAnswer();
    bool isStaleAnswerOwed() const;
    bool dropStaleAnswer();
    void dropReception();
    void rejectPacket (std::uint8_t packetNumber);

    const std::uint8_t ownId;
    const FileTable acceptedFiles;
    const CanSendFunction canSend;
    const SendFunction send;
    const NowFunction now;

    utils::MessageMaker<maxMessageSize> message;
    std::optional<SendInfo> sendInfo;

    // Set while an answer to a send ended with CANCEL may still arrive.
    std::optional<std::uint32_t> staleAnswerSince;

    std::optional<std::vector<std::uint8_t>> receiveBuffer;
    const FileDescription* receiveEntry = nullptr;
    std::uint8_t receiveSource = 0;
    std::uint32_t lastReceiveTime = 0;
    std::uint32_t receiveTimeout = 0;
    std::size_t writeOffset = 0;
    std::uint8_t expectedPacket = 0;
    std::uint8_t badPackets = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileTransferManager)
};
} // namespace quavix
