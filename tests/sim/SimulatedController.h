#pragma once

#include "sim/InMemoryMidiPort.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace sim
{
/**
    The controller's side of the File Dump exchange, on the far end of two
    in-memory ports. It receives files sent to it (acknowledging, refusing bad
    packets with NAK and the third in a row with CANCEL), sends files and
    answers File Dump requests from the files it stores. Its packing and
    checksums are its own (see SimSevenBit.h).

    Besides the port faults it can misbehave on purpose: a queue of reactions
    replaces its answer to the next headers and packets it receives, and
    another one its answer to the next File Dump requests.
*/
class SimulatedController
{
public:
    static constexpr std::uint8_t ownId = 0x01;
    static constexpr std::uint32_t headerTimeoutMs = 200;
    static constexpr std::uint32_t packetTimeoutMs = 50;

    enum class Reaction
    {
        answer, // the normal answer
        nak, // NAK, whatever the message held
        wait, // WAIT, the normal answer held back until releaseWait()
        cancel, // CANCEL
        silence // no answer at all
    };

    enum class SendOutcome
    {
        none,
        inProgress,
        completed, // every packet acknowledged, EOF sent
        cancelled, // the editor sent CANCEL
        timedOut // the editor stopped answering; CANCEL sent
    };

    SimulatedController (InMemoryMidiPort& fromEditor, InMemoryMidiPort& toEditor, ManualClock& clock);

    /** Files received completely, by name. */
    const std::map<std::string, Bytes>& receivedFiles() const noexcept { return received; }
    bool isReceiving() const noexcept { return reception.has_value(); }

    /** Files served to File Dump requests, by name. */
    void storeFile (const std::string& name, Bytes data) { stored[name] = std::move (data); }
    const std::map<std::string, Bytes>& storedFiles() const noexcept { return stored; }

    void sendFile (const std::string& name, Bytes data, std::uint8_t destination = 0x40);
    SendOutcome sendOutcome() const noexcept { return outcome; }

    void queueReaction (Reaction reaction, int count = 1);
    /** Replaces the answer to the next File Dump requests: nak, cancel and
        silence answer with NAK, CANCEL or nothing instead of the file; answer
        and wait send the file as usual. */
    void queueRequestReaction (Reaction reaction, int count = 1);
    /** Sends the answer held back by a WAIT. */
    void releaseWait();

    /** While set, a send of its own that timed out starts over from its
        header this long after the time-out, again and again; a CANCEL from
        the editor still ends it. */
    void setStartsOverAfterTimeOut (std::optional<std::uint32_t> delayMs) noexcept { startOverDelay = delayMs; }

    /** Goes silent (answers nothing, sends nothing) while set. */
    void setSilent (bool shouldBeSilent) noexcept { silent = shouldBeSilent; }

    /** Time-outs of its own sends and receptions. */
    void tick();

    /** Forgets the transfers in progress, as a controller that loses power
        does; stored and received files stay. */
    void reset();

private:
    struct Reception
    {
        std::string name;
        Bytes data;
        std::size_t filled = 0;
        std::uint8_t source = 0;
        std::uint8_t expectedPacket = 0;
        int badPackets = 0;
        std::uint32_t lastTime = 0;
    };

    struct Sending
    {
        std::string name;
        Bytes data;
        std::size_t offset = 0;
        std::uint8_t destination = 0;
        std::uint8_t packetNumber = 0;
        bool headerAcked = false;
        bool paused = false;
        std::uint32_t lastTime = 0;
        std::uint32_t timeout = 0;
    };

    void handle (const Bytes& message);
    void handleHeader (const Bytes& message);
    void handlePacket (const Bytes& message);
    Reaction answer (const Bytes& normalAnswer, std::uint8_t to);
    bool takeNak (std::uint8_t to, std::uint8_t packet);
    void sendHandshake (std::uint8_t kind, std::uint8_t to, std::uint8_t packet);
    void sendCurrent();
    void out (const Bytes& message);

    InMemoryMidiPort& output;
    ManualClock& clock;
    std::map<std::string, Bytes> received;
    std::map<std::string, Bytes> stored;
    std::optional<Reception> reception;
    std::optional<Sending> sending;
    SendOutcome outcome = SendOutcome::none;
    std::deque<Reaction> reactions, requestReactions;
    std::optional<Bytes> heldAnswer;
    std::optional<std::uint32_t> startOverDelay;
    // A send that timed out, to start over once startOverDelay has passed.
    std::optional<Sending> startingOver;
    bool silent = false;
};
} // namespace sim
