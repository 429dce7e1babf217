#include "device/FileTransferManager.h"

#include <algorithm>
#include <array>

namespace quavix
{
namespace
{
    constexpr std::uint8_t sysexStart = 0xF0;
    constexpr std::uint8_t sysexEnd = 0xF7;
    constexpr std::uint8_t universalNonRealTime = 0x7E;
    constexpr std::uint8_t fileDump = 0x07;
    constexpr std::uint8_t fileDumpHeader = 0x01;
    constexpr std::uint8_t fileDumpPacket = 0x02;
    constexpr std::uint8_t sentFileType[] = { 'B', 'I', 'N', ' ' };

    bool lengthFitsRule (const FileDescription& entry, std::size_t length) noexcept
    {
        switch (entry.rule)
        {
            case SizeRule::AtMost:
                return length <= entry.size;
            case SizeRule::Exactly:
                return length == entry.size;
            case SizeRule::Any:
                return true;
        }

        return false;
    }
} // namespace

FileTransferManager::FileTransferManager (std::uint8_t ownIdToUse, FileTable acceptedFilesToUse, CanSendFunction canSendToUse, SendFunction sendToUse, NowFunction nowToUse)
    : ownId (ownIdToUse)
    , acceptedFiles (std::move (acceptedFilesToUse))
    , canSend (std::move (canSendToUse))
    , send (std::move (sendToUse))
    , now (std::move (nowToUse))
{
    startTimer (1);
}

FileTransferManager::~FileTransferManager()
{
    stopTimer();
}

//==============================================================================
bool FileTransferManager::SendFile (std::uint8_t destination,
                                    const std::uint8_t* name,
                                    std::size_t nameLength,
                                    const std::uint8_t* data,
                                    std::size_t dataLength,
                                    std::function<void (bool)> done)
{
    // Refused before anything is touched, so that a send in flight (and a
    // message of it waiting for canSend) goes on unharmed. A header that
    // cannot be framed as a valid message of at most maxMessageSize bytes is
    // never sent.
    if ((destination & 0x80) != 0 || nameLength > maxNameLength || dataLength > maxFileSize)
        return false;

    const auto isDataByte = [] (std::uint8_t c)
    { return (c & 0x80) == 0; };

    if (nameLength > 0 && ! std::all_of (name, name + nameLength, isDataByte))
        return false;

    message.reset();

    // A send still in flight is ended on the wire first: its receiver would
    // otherwise keep waiting for the rest of that file and refuse the new
    // header. Its done is called once the new send is under way, so that a
    // done which starts a send of its own replaces this one in turn.
    std::optional<SendInfo> replaced;

    if (sendInfo.has_value())
    {
        replaced = std::move (sendInfo);
        sendInfo.reset();
        endOnTheWire (*replaced);
    }

    auto& info = sendInfo.emplace();
    info.name.assign (name, name + nameLength);
    info.done = std::move (done);
    info.size = dataLength;
    info.data = data;
    info.destination = destination;

    runSendStep();

    if (replaced.has_value() && replaced->done != nullptr)
        replaced->done (false);

    return true;
}

//==============================================================================
void FileTransferManager::buildHeader()
{
    const auto& info = *sendInfo;
    const auto length = static_cast<std::uint32_t> (info.size);

    message.reset();
    message.push (sysexStart);
    message.push (universalNonRealTime);
    message.push (info.destination);
    message.push (fileDump);
    message.push (fileDumpHeader);
    message.push (ownId);
    message.push (sentFileType, sizeof (sentFileType));

    for (int shift = 0; shift < 28; shift += 7)
        message.push (static_cast<std::uint8_t> ((length >> shift) & 0x7F));

    message.push (info.name.data(), info.name.size());
    message.push (sysexEnd);
}

void FileTransferManager::buildPacket()
{
    const auto& info = *sendInfo;
    const auto count = std::min (info.size - info.offset, packetDataSize);

    message.reset();
    message.push (sysexStart);
    message.push (universalNonRealTime);
    message.push (info.destination);
    message.push (fileDump);
    message.push (fileDumpPacket);
    message.push (info.packetNumber);
    message.push (static_cast<std::uint8_t> (utils::packedSize (count) - 1));
    const auto checksum = message.pushBitize7 (info.data + info.offset, count, 0);
    message.push (checksum);
    message.push (sysexEnd);
}

void FileTransferManager::buildEOF()
{
    message.reset();
    message.push (sysexStart);
    message.push (universalNonRealTime);
    message.push (sendInfo->destination);
    message.push (eof);
    message.push (0);
    message.push (sysexEnd);
}

FileTransferManager::Transmitted FileTransferManager::transmit (const std::uint8_t* data, std::size_t length)
{
    if (canSend != nullptr && ! canSend (length))
        return Transmitted::later;

    if (send != nullptr && ! send (data, length))
        return Transmitted::lost;

    return Transmitted::sent;
}

// Offers the message built; one that reached no port fails the send. True
// when it went out.
bool FileTransferManager::sendBuiltMessage()
{
    const auto outcome = transmit (message.data(), message.size());
    if (outcome == Transmitted::lost)
        failSend();
    return outcome == Transmitted::sent;
}

// The header or packet built goes out and its answer is awaited for timeout.
void FileTransferManager::sendAwaitingAnswer (std::uint32_t timeout)
{
    if (! sendBuiltMessage())
        return;

    sendInfo->lastSendTime = now();
    sendInfo->messageBuilt = false;
    sendInfo->timeout = timeout;
    sendInfo->awaitingAnswer = true;
}

void FileTransferManager::runSendStep()
{
    if (! sendInfo.has_value() || sendInfo->waitReceived)
        return;

    auto& info = *sendInfo;

    if (info.awaitingAnswer)
    {
        if (static_cast<std::uint32_t> (now() - info.lastSendTime) >= info.timeout)
            failSend();

        return;
    }

    if (info.waitingHeaderAck)
    {
        if (isStaleAnswerOwed())
            return;

        buildHeader();
        sendAwaitingAnswer (headerTimeoutMs);
        return;
    }

    if (info.offset < info.size)
    {
        if (! info.messageBuilt)
        {
            buildPacket();
            info.messageBuilt = true;
        }

        sendAwaitingAnswer (packetTimeoutMs);
        return;
    }

    if (! info.messageBuilt)
    {
        buildEOF();
        info.messageBuilt = true;
    }

    // The file counts as sent only once its end has reached the port.
    if (sendBuiltMessage())
    {
        message.reset();
        auto done = std::move (info.done);
        sendInfo.reset();

        if (done != nullptr)
            done (true);
    }
}

void FileTransferManager::CancelSend()
{
    if (! sendInfo.has_value())
        return;

    const auto ended = std::move (*sendInfo);
    sendInfo.reset();
    message.reset();
    endOnTheWire (ended);
}

// The receiver answers what it had before it reads CANCEL, so an answer still
// owed for the ended send arrives after the CANCEL, and would be taken for the
// answer to the next header; so may an answer that was only late when the send
// timed out. The next header is held back until that answer has come and been
// dropped, or until the longest wait the exchange allows any answer, the
// header time-out, has passed since the CANCEL. Nothing owed holds nothing
// back.
void FileTransferManager::endOnTheWire (const SendInfo& ended)
{
    if (ended.awaitingAnswer || ended.waitReceived)
        owesStaleAnswer();

    SendCancel (ended.destination);
}

void FileTransferManager::owesStaleAnswer()
{
    staleAnswerSince = now();
}

bool FileTransferManager::isStaleAnswerOwed() const
{
    return staleAnswerSince.has_value() && static_cast<std::uint32_t> (now() - *staleAnswerSince) < headerTimeoutMs;
}

// Drops an answer that belongs to an ended send, and lets a held header go.
// No header has gone out while the answer is owed, so whatever answer comes
// meanwhile cannot be meant for the send now waiting.
bool FileTransferManager::dropStaleAnswer()
{
    if (! isStaleAnswerOwed())
        return false;

    staleAnswerSince.reset();
    runSendStep();
    return true;
}

// Ends the send in flight as failed, after a time-out or a message that
// reached no port: the receiver is told with CANCEL (lost too, when its port
// has gone), and its late answer is waited for as after any CANCEL. The
// state is cleared before done runs, so that done may start another send.
void FileTransferManager::failSend()
{
    auto info = std::move (*sendInfo);
    sendInfo.reset();
    message.reset();
    endOnTheWire (info);

    if (info.done != nullptr)
        info.done (false);
}

//==============================================================================
void FileTransferManager::ReceivedACK (std::uint8_t deviceId, std::uint8_t)
{
    if (deviceId == ownId && dropStaleAnswer())
        return;

    // An answer counts only while a message is outstanding (or the receiver
    // asked to wait); the packet number it carries is not compared.
    if (deviceId != ownId || ! sendInfo.has_value() || ! isAnswerAwaited())
        return;

    auto& info = *sendInfo;

    if (info.waitingHeaderAck)
    {
        info.waitingHeaderAck = false;
    }
    else
    {
        info.offset += std::min (info.size - info.offset, packetDataSize);
        info.packetNumber = static_cast<std::uint8_t> ((info.packetNumber + 1) & 0x7F);
    }

    info.awaitingAnswer = false;
    info.waitReceived = false;
    timerCallback();
}

void FileTransferManager::ReceivedNAK (std::uint8_t deviceId, std::uint8_t)
{
    if (deviceId == ownId && dropStaleAnswer())
        return;

    if (deviceId != ownId || ! sendInfo.has_value() || ! isAnswerAwaited())
        return;

    sendInfo->awaitingAnswer = false;
    sendInfo->waitReceived = false;
}

void FileTransferManager::ReceivedWait (std::uint8_t deviceId)
{
    // A WAIT for the ended send puts its real answer off: it is owed anew.
    if (deviceId == ownId && isStaleAnswerOwed())
    {
        owesStaleAnswer();
        return;
    }

    if (deviceId != ownId || ! sendInfo.has_value())
        return;

    sendInfo->waitReceived = true;
}

void FileTransferManager::ReceivedCancel (std::uint8_t deviceId)
{
    // The receiver may have refused the ended send's last message with
    // CANCEL; the send waiting for its header has not begun on the wire.
    if (deviceId == ownId && dropStaleAnswer())
        return;

    if (deviceId != ownId || ! sendInfo.has_value())
        return;

    dropReception();
    message.reset();
    auto done = std::move (sendInfo->done);
    sendInfo.reset();

    if (done != nullptr)
        done (false);
}

void FileTransferManager::ReceivedEOF (std::uint8_t)
{
    // A file is complete by its length alone.
}

//==============================================================================
void FileTransferManager::ReceivedHeader (std::uint8_t deviceId, std::uint8_t sourceId, const std::uint8_t* type, std::uint32_t length, const std::uint8_t* name, std::size_t nameLength)
{
    if (sourceId == allDevices || ! isForMe (deviceId))
        return;

    if (length == 0 || receiveBuffer.has_value())
    {
        SendCancel (sourceId);
        return;
    }

    std::string key (reinterpret_cast<const char*> (type), 4);

    if (nameLength > 0)
        key.append (reinterpret_cast<const char*> (name), nameLength);

    const auto found = acceptedFiles.find (key);

    if (found == acceptedFiles.end() || ! lengthFitsRule (found->second, length))
    {
        SendCancel (sourceId);
        return;
    }

    receiveBuffer.emplace (length, std::uint8_t { 0xFF });
    receiveEntry = &found->second;
    receiveSource = sourceId;
    lastReceiveTime = now();
    receiveTimeout = headerTimeoutMs;
    writeOffset = 0;
    expectedPacket = 0;
    badPackets = 0;

    // Told before the ACK, which drops the reception when it reaches no port.
    if (receiveEntry->onPacket != nullptr)
        receiveEntry->onPacket();

    answerSender (ack, 0);
}

void FileTransferManager::ReceivedDataPacket (std::uint8_t deviceId, std::uint8_t packetNumber, std::uint8_t byteCount, const std::uint8_t* data, std::size_t dataLength, std::uint8_t checksum)
{
    if (! receiveBuffer.has_value() || ! isForMe (deviceId))
        return;

    lastReceiveTime = now();
    receiveTimeout = packetTimeoutMs;

    if (receiveEntry->onPacket != nullptr)
        receiveEntry->onPacket();

    if (packetNumber != expectedPacket)
    {
        const auto source = receiveSource;
        dropReception();
        SendCancel (source);
        return;
    }

    auto& buffer = *receiveBuffer;
    const auto decodedSize = utils::unpackedSize (dataLength);

    if (std::size_t { byteCount } + 1 != dataLength || decodedSize > buffer.size() - writeOffset)
    {
        rejectPacket (packetNumber);
        return;
    }

    // Decoded straight into place; a packet with a wrong checksum leaves bytes
    // beyond writeOffset that its repetition overwrites.
    if (utils::unbitize7chksum (data, dataLength, buffer.data() + writeOffset, 0) != checksum)
    {
        rejectPacket (packetNumber);
        return;
    }

    writeOffset += decodedSize;
    badPackets = 0;
    expectedPacket = static_cast<std::uint8_t> ((expectedPacket + 1) & 0x7F);

    // The last byte is in: the file is complete, whatever became of its ACK.
    if (writeOffset != buffer.size())
    {
        answerSender (ack, packetNumber);
        return;
    }

    SendACK (receiveSource, packetNumber);

    auto file = std::move (buffer);
    const auto* entry = receiveEntry;
    dropReception();

    if (entry->onReceived != nullptr)
        entry->onReceived (std::move (file));
}

void FileTransferManager::rejectPacket (std::uint8_t packetNumber)
{
    ++badPackets;

    if (badPackets > 2)
    {
        const auto source = receiveSource;
        dropReception();
        SendCancel (source);
        return;
    }

    answerSender (nak, packetNumber);
}

void FileTransferManager::ReceivedRequest (std::uint8_t, std::uint8_t sourceId, const std::uint8_t*, const std::uint8_t*, std::size_t)
{
    // Requests are never served.
    SendCancel (sourceId);
}

void FileTransferManager::dropReception()
{
    receiveBuffer.reset();
    receiveEntry = nullptr;
    writeOffset = 0;
    expectedPacket = 0;
    badPackets = 0;
}

//==============================================================================
FileTransferManager::Transmitted FileTransferManager::sendHandshake (Handshake kind, std::uint8_t deviceId, std::uint8_t packetNumber)
{
    // Built apart from the message buffer, so that a handshake of the
    // receiving side never overwrites a header or packet waiting to be sent.
    const std::array<std::uint8_t, 6> handshake { sysexStart,
                                                  universalNonRealTime,
                                                  static_cast<std::uint8_t> (deviceId & 0x7F),
                                                  kind,
                                                  static_cast<std::uint8_t> (packetNumber & 0x7F),
                                                  sysexEnd };
    return transmit (handshake.data(), handshake.size());
}

// The sender waits for this answer; when it reached no port, the rest of the
// file will not come.
void FileTransferManager::answerSender (Handshake kind, std::uint8_t packetNumber)
{
    if (sendHandshake (kind, receiveSource, packetNumber) == Transmitted::lost)
        dropReception();
}

void FileTransferManager::SendACK (std::uint8_t deviceId, std::uint8_t packetNumber) { sendHandshake (ack, deviceId, packetNumber); }
void FileTransferManager::SendNAK (std::uint8_t deviceId, std::uint8_t packetNumber) { sendHandshake (nak, deviceId, packetNumber); }
void FileTransferManager::SendCancel (std::uint8_t deviceId) { sendHandshake (cancel, deviceId, 0); }

//==============================================================================
void FileTransferManager::timerCallback()
{
    if (receiveBuffer.has_value() && static_cast<std::uint32_t> (now() - lastReceiveTime) >= receiveTimeout)
        dropReception();

    if (staleAnswerSince.has_value() && ! isStaleAnswerOwed())
        staleAnswerSince.reset();

    runSendStep();
}
} // namespace quavix
