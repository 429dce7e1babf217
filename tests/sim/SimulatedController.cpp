/*
 * Plays the controller's end of the File Dump exchange, receiving files from the editor and
 * sending its own. Messages enter through handle(), which passes them to the reception or the
 * sending state, and replies leave through out(). tick() must be called regularly, because
 * timeouts and the retry after one are noticed only there. Queued reactions let a test replace the
 * normal reply with a refusal, a pause, a cancel or silence.
 */
#include "sim/SimulatedController.h"

#include <algorithm>

namespace sim
{
SimulatedController::SimulatedController (InMemoryMidiPort& fromEditor, InMemoryMidiPort& toEditor, ManualClock& clockToUse)
    : output (toEditor)
    , clock (clockToUse)
{
    fromEditor.setReceiver ([this] (const Bytes& message)
                            { handle (message); });
}

void SimulatedController::out (const Bytes& message)
{
    if (! silent)
        output.send (message);
}

void SimulatedController::sendHandshake (std::uint8_t kind, std::uint8_t to, std::uint8_t packet)
{
    out ({ 0xF0, 0x7E, to, kind, packet, 0xF7 });
}

void SimulatedController::queueReaction (Reaction reaction, int count)
{
    for (int i = 0; i < count; ++i)
        reactions.push_back (reaction);
}

void SimulatedController::queueRequestReaction (Reaction reaction, int count)
{
    for (int i = 0; i < count; ++i)
        requestReactions.push_back (reaction);
}

// Drops the transfers in both directions; queued reactions and files already received stay.
void SimulatedController::reset()
{
    reception.reset();
    sending.reset();
    heldAnswer.reset();
    startingOver.reset();
}

void SimulatedController::releaseWait()
{
    if (heldAnswer.has_value())
    {
        out (*heldAnswer);
        heldAnswer.reset();
    }
}

// A queued NAK refuses the header or packet before it is looked at.
bool SimulatedController::takeNak (std::uint8_t to, std::uint8_t packet)
{
    // Only a NAK at the front is taken; any other reaction stays queued for answer(), so one
    // message never uses up two.
    if (reactions.empty() || reactions.front() != Reaction::nak)
        return false;

    reactions.pop_front();
    sendHandshake (nakKind, to, packet);
    return true;
}

// Answers a header or packet: normally with normalAnswer, otherwise as the
// next queued reaction says.
SimulatedController::Reaction SimulatedController::answer (const Bytes& normalAnswer, std::uint8_t to)
{
    auto reaction = Reaction::answer;

    if (! reactions.empty())
    {
        reaction = reactions.front();
        reactions.pop_front();
    }

    switch (reaction)
    {
        case Reaction::answer:
            out (normalAnswer);
            break;
        case Reaction::nak: // taken before the message is accepted
            break;
        case Reaction::wait:
            // The real answer is kept back until releaseWait(), and tick() does not time the
            // reception out while it is held.
            sendHandshake (waitKind, to, 0);
            heldAnswer = normalAnswer;
            break;
        case Reaction::cancel:
            sendHandshake (cancelKind, to, 0);
            reception.reset();
            break;
        case Reaction::silence:
            break;
    }

    return reaction;
}

//==============================================================================
void SimulatedController::handle (const Bytes& m)
{
    if (silent || m.size() < 6 || m.front() != 0xF0 || m.back() != 0xF7 || m[1] != 0x7E)
        return;

    const auto device = m[2];

    if (device != ownId && device != 0x7F)
        return;

    if (isFileDumpHeader (m))
    {
        handleHeader (m);
        return;
    }

    if (isFileDumpPacket (m))
    {
        handlePacket (m);
        return;
    }

    if (m.size() > 12 && m[3] == 0x07 && m[4] == 0x03)
    {
        const auto requester = m[5];
        const std::string name (m.begin() + 10, m.end() - 1);
        const auto found = stored.find (name);

        auto reaction = Reaction::answer;
        if (! requestReactions.empty())
        {
            reaction = requestReactions.front();
            requestReactions.pop_front();
        }

        // The queued reaction is looked at before the file: a NAK or silence applies even when the
        // name is unknown, while an unknown name otherwise ends in a cancel.
        if (reaction == Reaction::nak)
            sendHandshake (nakKind, requester, 0);
        else if (reaction == Reaction::silence)
            return;
        else if (found == stored.end() || reaction == Reaction::cancel)
            sendHandshake (cancelKind, requester, 0);
        else
            sendFile (name, found->second, requester);

        return;
    }

    // With nothing being sent, a handshake matters only when it is a cancel: it ends the reception
    // and calls off a pending retry. During a send, a cancel goes to the switch below and ends
    // that send alone.
    if (m.size() != 6 || ! sending.has_value())
    {
        if (m.size() == 6 && m[3] == cancelKind)
        {
            reception.reset();
            startingOver.reset();
        }

        return;
    }

    auto& s = *sending;

    switch (m[3])
    {
        case ackKind:
            // The first ACK belongs to the header and moves no data; later ones step past the
            // packet just sent. From offset 0, a 200-byte file goes out as 112 and 88 bytes, and
            // the third ACK brings the offset to 200, where sendCurrent() sends the EOF.
            if (! s.headerAcked)
            {
                s.headerAcked = true;
            }
            else
            {
                s.offset += std::min<std::size_t> (112, s.data.size() - s.offset);
                s.packetNumber = static_cast<std::uint8_t> ((s.packetNumber + 1) & 0x7F);
            }

            s.paused = false;
            sendCurrent();
            break;

        case nakKind:
            s.paused = false;
            sendCurrent();
            break;

        case waitKind:
            s.paused = true;
            break;

        case cancelKind:
            sending.reset();
            outcome = SendOutcome::cancelled;
            break;

        default:
            break;
    }
}

void SimulatedController::handleHeader (const Bytes& m)
{
    if (m.size() < 15)
        return;

    const auto source = m[5];
    // Four seven-bit groups, lowest first: 0x48 0x01 0x00 0x00 is 72 + 128 = 200.
    const std::size_t length = m[10] | (m[11] << 7) | (m[12] << 14) | (static_cast<std::size_t> (m[13]) << 21);

    if (reception.has_value())
    {
        sendHandshake (cancelKind, source, 0);
        return;
    }

    if (takeNak (source, 0))
        return;

    Reception r;
    r.name.assign (m.begin() + 14, m.end() - 1);
    r.data.assign (length, 0);
    r.source = source;
    r.lastTime = clock.now();

    const bool empty = length == 0;
    const auto name = r.name;

    // Stored before answer() so that a queued cancel can clear it again. An empty file sets up no
    // reception, since no packet would come to finish it and the next header would be refused.
    if (! empty)
        reception = std::move (r);

    const auto reaction = answer ({ 0xF0, 0x7E, source, ackKind, 0x00, 0xF7 }, source);

    // An empty file is complete as soon as its header is acknowledged.
    if (empty && reaction == Reaction::answer)
        received[name] = {};
}

void SimulatedController::handlePacket (const Bytes& m)
{
    if (! reception.has_value() || m.size() < 9)
        return;

    auto& r = *reception;
    r.lastTime = clock.now();
    const auto number = m[5];
    const auto count = static_cast<std::size_t> (m[6]) + 1;
    const auto* packed = m.data() + 7;
    const auto packedSize = m.size() - 9;

    // Only the expected number is accepted, so a repeated or skipped packet cancels the whole
    // file.
    if (number != r.expectedPacket)
    {
        sendHandshake (cancelKind, r.source, 0);
        reception.reset();
        return;
    }

    if (takeNak (r.source, number))
        return;

    bool good = count == packedSize && xorOf (packed, packedSize) == m[m.size() - 2];
    Bytes decoded;

    if (good)
    {
        decoded = unpack7 (packed, packedSize);
        // The announced length is a hard limit: a packet that decodes to more than is left counts
        // as bad.
        good = decoded.size() <= r.data.size() - r.filled;
    }

    if (! good)
    {
        // Two bad packets in a row get a NAK, the third cancels; a good one resets the count.
        if (++r.badPackets > 2)
        {
            sendHandshake (cancelKind, r.source, 0);
            reception.reset();
            return;
        }

        sendHandshake (nakKind, r.source, number);
        return;
    }

    std::copy (decoded.begin(), decoded.end(), r.data.begin() + static_cast<std::ptrdiff_t> (r.filled));
    r.filled += decoded.size();
    r.badPackets = 0;
    r.expectedPacket = static_cast<std::uint8_t> ((r.expectedPacket + 1) & 0x7F);

    // Copied out because the reset below, or a cancel in answer(), destroys what r refers to. A
    // complete file is recorded before the answer, so it counts as received whatever answer() then
    // does.
    const auto source = r.source;
    const bool complete = r.filled == r.data.size();

    if (complete)
    {
        received[r.name] = std::move (r.data);
        reception.reset();
    }

    answer ({ 0xF0, 0x7E, source, ackKind, number, 0xF7 }, source);
}

//==============================================================================
void SimulatedController::sendFile (const std::string& name, Bytes data, std::uint8_t destination)
{
    startingOver.reset();
    Sending s;
    s.name = name;
    s.data = std::move (data);
    s.destination = destination;
    sending = std::move (s);
    outcome = SendOutcome::inProgress;
    sendCurrent();
}

void SimulatedController::sendCurrent()
{
    auto& s = *sending;
    s.lastTime = clock.now();

    if (! s.headerAcked)
    {
        const auto length = s.data.size();
        Bytes header { 0xF0, 0x7E, s.destination, 0x07, 0x01, ownId, 'B', 'I', 'N', ' ' };

        for (int i = 0; i < 4; ++i)
            header.push_back (static_cast<std::uint8_t> ((length >> (7 * i)) & 0x7F));

        header.insert (header.end(), s.name.begin(), s.name.end());
        header.push_back (0xF7);
        s.timeout = headerTimeoutMs;
        out (header);
        return;
    }

    if (s.offset < s.data.size())
    {
        // 112 raw bytes are 16 groups of seven and pack to 128, so the count byte, one less than
        // the packed size, reaches 127 at most and stays within seven bits.
        const auto count = std::min<std::size_t> (112, s.data.size() - s.offset);
        const auto packed = pack7 (s.data.data() + s.offset, count);
        Bytes packet { 0xF0, 0x7E, s.destination, 0x07, 0x02, s.packetNumber, static_cast<std::uint8_t> (packed.size() - 1) };
        packet.insert (packet.end(), packed.begin(), packed.end());
        packet.push_back (xorOf (packed));
        packet.push_back (0xF7);
        s.timeout = packetTimeoutMs;
        out (packet);
        return;
    }

    sendHandshake (eofKind, s.destination, 0);
    sending.reset();
    outcome = SendOutcome::completed;
}

void SimulatedController::tick()
{
    const auto now = clock.now();

    if (reception.has_value() && ! heldAnswer.has_value() && now - reception->lastTime >= headerTimeoutMs)
        reception.reset();

    if (sending.has_value() && ! sending->paused && now - sending->lastTime >= sending->timeout)
    {
        sendHandshake (cancelKind, sending->destination, 0);
        if (startOverDelay.has_value())
        {
            // The retry delay is counted from this timeout; with a delay of 0 the block below
            // starts again in this same tick.
            startingOver = std::move (*sending);
            startingOver->lastTime = now;
        }
        sending.reset();
        outcome = SendOutcome::timedOut;
    }

    if (startingOver.has_value() && startOverDelay.has_value() && now - startingOver->lastTime >= *startOverDelay)
    {
        // Moved out first because sendFile() clears startingOver; it builds a fresh state, so the
        // transfer begins again with its header.
        auto again = std::move (*startingOver);
        startingOver.reset();
        sendFile (again.name, std::move (again.data), again.destination);
    }
}
} // namespace sim
