/*
 * Builds the MIDI messages that go to the controller and decodes the answers that come back.
 * Outgoing SysEx bodies are collected as bytes, and sysEx turns them into messages. An incoming
 * body is first matched against header B, then interpretSpecificSysEx picks the answer by the byte
 * behind the header and hands the decoded value to the device. The status, submodule version and
 * firmware commit requests end with the same code that marks their answer.
 */
#include "midi_parsing_ovra_2.h"

#include "MidiSysexInterface.h"
#include "bitize.h"

#include <initializer_list>
#include <vector>

namespace ovra_2
{
namespace
{
    using Bytes = std::vector<std::uint8_t>;

    void append (Bytes& bytes, const std::array<std::uint8_t, 8>& header, std::initializer_list<std::uint8_t> command)
    {
        bytes.insert (bytes.end(), header.begin(), header.end());
        bytes.insert (bytes.end(), command.begin(), command.end());
    }

    void appendText (Bytes& bytes, const char* text)
    {
        while (*text != 0)
            bytes.push_back (static_cast<std::uint8_t> (*text++));
    }

    juce::MidiMessage sysEx (const Bytes& body)
    {
        // JUCE adds F0 and F7 itself, so a body must contain neither.
        return juce::MidiMessage::createSysExMessage (body.data(), static_cast<int> (body.size()));
    }

    /** A request for information: header A with its command, then header B
        with its command, in one message. */
    juce::MidiMessage request (std::initializer_list<std::uint8_t> commandA, std::uint8_t commandB)
    {
        Bytes body;
        append (body, headerA, commandA);
        append (body, headerB, { commandB });
        return sysEx (body);
    }

    juce::MidiMessage fileRequest (const char* name)
    {
        // This is the order in which FileDump::method reads a request: receiver, sub-IDs, sender,
        // four type characters, name. The blank in "BIN " fills the type to four characters;
        // without it the name would start one byte early.
        Bytes body { 0x7E, controllerDeviceId, 0x07, 0x03, editorDeviceId };
        appendText (body, "BIN ");
        appendText (body, name);
        return sysEx (body);
    }
} // namespace

juce::MidiMessage statusRequest() { return request ({ 0x7F, 0x03, 0x7F }, 0x01); }
juce::MidiMessage submoduleVersionRequest() { return request ({ 0x7F, 0x03, 0x7E, 0x02 }, 0x02); }
juce::MidiMessage firmwareCommitRequest() { return request ({ 0x7F, 0x03, 0x01 }, 0x03); }

juce::MidiMessage identityRequest()
{
    // In the MIDI standard 7F in the device position addresses all devices, so no controller
    // identifier is needed.
    return sysEx ({ 0x7E, 0x7F, 0x06, 0x01 });
}

juce::MidiMessage settingsFileRequest() { return fileRequest ("SET_"); }

juce::MidiMessage rebootForUpdate()
{
    Bytes body;
    append (body, headerA, { 0x7F, 0x02, 0x02 });
    return sysEx (body);
}

juce::MidiMessage endOfProjectPush()
{
    Bytes body;
    append (body, headerA, { 0x01, 0x01, 0x04 });
    return sysEx (body);
}

juce::MidiMessage layoutPullRequest (int slot)
{
    // The clamp keeps both characters decimal digits: slot 7 gives LYT_07 and slot 120 gives
    // LYT_99.
    slot = juce::jlimit (0, 99, slot);
    const char name[] = { 'L', 'Y', 'T', '_', static_cast<char> ('0' + slot / 10), static_cast<char> ('0' + slot % 10), 0 };
    return fileRequest (name);
}

std::array<juce::MidiMessage, 3> slotSelection (int slot)
{
    // A bank select takes effect with the program change that follows it, so the order of the
    // three messages matters.
    return { juce::MidiMessage::controllerEvent (1, 0, 127),
             juce::MidiMessage::controllerEvent (1, 32, 1),
             juce::MidiMessage::programChange (1, juce::jlimit (0, 127, slot)) };
}
} // namespace ovra_2

namespace M1::SystemMessage::SysEx
{
PARSE_STATUS specificMatchFunction (const std::uint8_t* data, std::size_t length)
{
    // The comparison reads eight bytes, so the length comes first. A bare header still matches
    // here and is then reported as TooShort by interpretSpecificSysEx.
    if (length < ovra_2::headerB.size())
        return NotHandled;
    return std::equal (ovra_2::headerB.begin(), ovra_2::headerB.end(), data) ? Match : NotHandled;
}

PARSE_STATUS interpretSpecificSysEx (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device)
{
    constexpr std::size_t commandIndex = 8;
    constexpr std::size_t payloadIndex = 9;

    if (length <= commandIndex)
        return TooShort;

    switch (data[commandIndex])
    {
        case ovra_2::statusAnswer:
        {
            if (length <= payloadIndex)
                return TooShort;
            // Once the status is known, further answers change nothing and start no second version
            // fetch.
            if (device == nullptr || device->isStatusKnown())
                return Handled;

            // A payload other than 1 or 2 sets no status, so a later answer can still do so.
            if (data[payloadIndex] == 2)
            {
                device->setOvraTouchStatus (OvraStatus::Running);
                device->fetchOvraTouchVersion();
            }
            else if (data[payloadIndex] == 1)
            {
                device->setOvraTouchStatus (OvraStatus::Bootloader);
            }
            return Handled;
        }

        case ovra_2::submoduleVersionAnswer:
        {
            if (length < 13)
                return TooShort;
            // Header, command and four version bytes make exactly 13; a longer answer is accepted
            // but its content is ignored.
            if (length > 13 || device == nullptr)
                return Handled;

            auto version = data_structure::v1::Version::empty();
            version.prefix = static_cast<char> (data[9]);
            version.major = data[10];
            version.minor = data[11];
            version.patch = data[12];
            device->setOvraTouchSubmoduleVersion (version);
            return Handled;
        }

        case ovra_2::firmwareCommitAnswer:
        case ovra_2::firmwareDescriptionAnswer:
        {
            if (length < payloadIndex + 1)
                return TooShort;

            const auto* text = data + payloadIndex;
            // The last byte is the checksum: an answer of 18 bytes has 18 - 9 - 1 = 8 text bytes,
            // and one of 10 has an empty text.
            const auto textLength = length - payloadIndex - 1;
            // Both texts are verified even without a device, so a damaged answer is Invalid either
            // way.
            if (quavix::utils::chksum (text, textLength) != data[length - 1])
                return Invalid;

            // The text has no terminating zero, hence the explicit length. A description is
            // verified but not passed on.
            if (data[commandIndex] == ovra_2::firmwareCommitAnswer && device != nullptr)
                device->setOvraTouchGitHash ({ reinterpret_cast<const char*> (text), textLength });
            return Handled;
        }

        default:
            return Handled;
    }
}
} // namespace M1::SystemMessage::SysEx
