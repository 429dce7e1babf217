#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

/** Holds one firmware file (a sequence of SysEx messages) in memory, checks
    its framing and hands its messages out one at a time, without copying. */
class OvraUpdater final
{
public:
    enum Status : std::uint8_t
    {
        Loaded = 0,
        Sending = 1,
        Finished = 2,
        Invalid = 3
    };

    /** Files above this size are refused without being read. */
    static constexpr std::int64_t maxFileSize = 0x400000;

    /** A message as [first byte, one past the last byte). */
    using MessageRange = std::pair<const std::uint8_t*, const std::uint8_t*>;

    /** Loads and checks the file; the outcome shows in the status. */
    explicit OvraUpdater (const juce::File& file);

    bool isValid() const { return status != Invalid; }
    std::uint8_t getStatus() const { return status; }

    /** True when the file can be sent whole: it is valid, holds at least one
        message and ends with the F7 of its last one. An empty file, a file
        whose last message is cut, or one of lone F7s only would reboot the
        controller into its boot loader for nothing, so they are refused. */
    bool holdsCompleteMessages() const;

    /** Marks the start of the update; does nothing for an invalid file. */
    void startSending();

    /** The next message, F0 to F7 included, or nothing when the file holds no
        further complete message or the holder is finished or invalid. */
    std::optional<MessageRange> getNextMessage();

    /** True while a complete message is still to be handed out: false once
        the last one has been, even before any lone F7 after it. */
    bool hasNextMessage() const;

    /** Called from getNextMessage with the fraction handed out so far. */
    std::function<void (double)> progressCallback;

    /** True when the bytes can be streamed: nothing between messages but a lone
        F7, and only data bytes inside a message. A last message without its F7
        passes. */
    static bool checkFraming (const std::uint8_t* bytes, size_t count);

private:
    juce::File file;
    std::uint8_t status = Invalid;
    size_t position = 0;
    size_t size = 0;
    juce::MemoryBlock data;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OvraUpdater)
};
