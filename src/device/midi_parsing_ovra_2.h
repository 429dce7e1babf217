#pragma once

#include "midi_parsing.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

/** The controller's SysEx command set: the two manufacturer headers and every
    message the editor sends to the controller. */
namespace ovra_2
{
inline constexpr std::array<std::uint8_t, 8> headerA { 0x00, 0x21, 0x50, 0x00, 0x01, 0x00, 0x02, 0x01 };
inline constexpr std::array<std::uint8_t, 8> headerB { 0x00, 0x21, 0x50, 0x00, 0x02, 0x00, 0x01, 0x40 };

/** File Dump device identifiers: the controller and the editor itself. */
inline constexpr std::uint8_t controllerDeviceId = 0x01;
inline constexpr std::uint8_t editorDeviceId = 0x40;

/** Command bytes of the controller's answers behind header B. */
enum Answer : std::uint8_t
{
    statusAnswer = 0x01,
    submoduleVersionAnswer = 0x02,
    firmwareCommitAnswer = 0x03,
    firmwareDescriptionAnswer = 0x04
};

juce::MidiMessage statusRequest();
juce::MidiMessage submoduleVersionRequest();
juce::MidiMessage firmwareCommitRequest();
juce::MidiMessage identityRequest();
juce::MidiMessage settingsFileRequest();
juce::MidiMessage rebootForUpdate();
juce::MidiMessage endOfProjectPush();

/** File Dump request for the layout of a slot (0 to 99, sent as two digits). */
juce::MidiMessage layoutPullRequest (int slot);

/** Bank select 127/1 and a program change on channel 1 that select a slot. */
std::array<juce::MidiMessage, 3> slotSelection (int slot);
} // namespace ovra_2

namespace M1::SystemMessage::SysEx
{
/** Match when the data starts with header B, else NotHandled. */
PARSE_STATUS specificMatchFunction (const std::uint8_t* data, std::size_t length);

/** Handles one answer of the controller: data starts at header B and length
    counts the data bytes (without F7). */
PARSE_STATUS interpretSpecificSysEx (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device);
} // namespace M1::SystemMessage::SysEx
