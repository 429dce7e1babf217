#pragma once

#include <model/layout.h>
#include <model/project_records.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/*  Use of MIDI controller numbers by the elements of a layout, per MIDI
    channel, and the choice of the least-used numbers for a newly enabled
    gesture or a new element. Everything here reads the layout records only. */
namespace midi_channel_helpers
{
inline constexpr std::size_t kNumChannels = 16;
inline constexpr std::size_t kNumControllers = 128;

/** 0 undefined or general-purpose controller, 1 defined controller, 2 reserved
    (never chosen automatically; the choice lists mark it). */
enum class CCKind : std::uint8_t
{
    undefined = 0,
    defined = 1,
    reserved = 2
};

/** One row of the controller table. */
struct CCTableEntry
{
    std::uint8_t number;
    const char* name;
    CCKind kind;
};

namespace cc_table_details
{
    constexpr CCKind U = CCKind::undefined;
    constexpr CCKind D = CCKind::defined;
    constexpr CCKind R = CCKind::reserved;
} // namespace cc_table_details

/** The 128 controller numbers; row i holds number i. */
inline constexpr std::array<CCTableEntry, kNumControllers> kCCTable { {
    { 0, "Bank Select", cc_table_details::R },
    { 1, "Modulation wheel or lever", cc_table_details::D },
    { 2, "Breath Controller", cc_table_details::D },
    { 3, "Undefined", cc_table_details::U },
    { 4, "Foot controller", cc_table_details::D },
    { 5, "Portamento time", cc_table_details::D },
    { 6, "Data entry MSB", cc_table_details::R },
    { 7, "Channel Volume", cc_table_details::D },
    { 8, "Balance", cc_table_details::D },
    { 9, "Undefined", cc_table_details::U },
    { 10, "Pan", cc_table_details::D },
    { 11, "Expression Controller", cc_table_details::D },
    { 12, "Effect Control 1", cc_table_details::D },
    { 13, "Effect Control 2", cc_table_details::D },
    { 14, "Undefined", cc_table_details::U },
    { 15, "Undefined", cc_table_details::U },
    { 16, "General Purpose Controller #1", cc_table_details::U },
    { 17, "General Purpose Controller #2", cc_table_details::U },
    { 18, "General Purpose Controller #3", cc_table_details::U },
    { 19, "General Purpose Controller #4", cc_table_details::U },
    { 20, "Undefined", cc_table_details::U },
    { 21, "Undefined", cc_table_details::U },
    { 22, "Undefined", cc_table_details::U },
    { 23, "Undefined", cc_table_details::U },
    { 24, "Undefined", cc_table_details::U },
    { 25, "Undefined", cc_table_details::U },
    { 26, "Undefined", cc_table_details::U },
    { 27, "Undefined", cc_table_details::U },
    { 28, "Undefined", cc_table_details::U },
    { 29, "Undefined", cc_table_details::U },
    { 30, "Undefined", cc_table_details::U },
    { 31, "Undefined", cc_table_details::U },
    { 32, "LSB for value 0", cc_table_details::D },
    { 33, "LSB for value 1", cc_table_details::D },
    { 34, "LSB for value 2", cc_table_details::D },
    { 35, "LSB for value 3", cc_table_details::D },
    { 36, "LSB for value 4", cc_table_details::D },
    { 37, "LSB for value 5", cc_table_details::D },
    { 38, "LSB for value 6", cc_table_details::D },
    { 39, "LSB for value 7", cc_table_details::D },
    { 40, "LSB for value 8", cc_table_details::D },
    { 41, "LSB for value 9", cc_table_details::D },
    { 42, "LSB for value 10", cc_table_details::D },
    { 43, "LSB for value 11", cc_table_details::D },
    { 44, "LSB for value 12", cc_table_details::D },
    { 45, "LSB for value 13", cc_table_details::D },
    { 46, "LSB for value 14", cc_table_details::D },
    { 47, "LSB for value 15", cc_table_details::D },
    { 48, "LSB for value 16", cc_table_details::D },
    { 49, "LSB for value 17", cc_table_details::D },
    { 50, "LSB for value 18", cc_table_details::D },
    { 51, "LSB for value 19", cc_table_details::D },
    { 52, "LSB for value 20", cc_table_details::D },
    { 53, "LSB for value 21", cc_table_details::D },
    { 54, "LSB for value 22", cc_table_details::D },
    { 55, "LSB for value 23", cc_table_details::D },
    { 56, "LSB for value 24", cc_table_details::D },
    { 57, "LSB for value 25", cc_table_details::D },
    { 58, "LSB for value 26", cc_table_details::D },
    { 59, "LSB for value 27", cc_table_details::D },
    { 60, "LSB for value 28", cc_table_details::D },
    { 61, "LSB for value 29", cc_table_details::D },
    { 62, "LSB for value 30", cc_table_details::D },
    { 63, "LSB for value 31", cc_table_details::D },
    { 64, "Damper pedal (sustain)", cc_table_details::D },
    { 65, "Portamento On/Off", cc_table_details::D },
    { 66, "Sostenuto", cc_table_details::D },
    { 67, "Soft pedal", cc_table_details::D },
    { 68, "Legato Footswitch", cc_table_details::D },
    { 69, "Hold 2", cc_table_details::D },
    { 70, "Sound Controller 1 (default: Sound Variation)", cc_table_details::D },
    { 71, "Sound Controller 2 (default: Timbre/Harmonic Intensity)", cc_table_details::D },
    { 72, "Sound Controller 3 (default: Release Time)", cc_table_details::D },
    { 73, "Sound Controller 4 (default: Attack Time)", cc_table_details::D },
    { 74, "Sound Controller 5 (default: Brightness)", cc_table_details::D },
    { 75, "Sound Controller 6", cc_table_details::D },
    { 76, "Sound Controller 7", cc_table_details::D },
    { 77, "Sound Controller 8", cc_table_details::D },
    { 78, "Sound Controller 9", cc_table_details::D },
    { 79, "Sound Controller 10", cc_table_details::D },
    { 80, "General Purpose Controller #5", cc_table_details::U },
    { 81, "General Purpose Controller #6", cc_table_details::U },
    { 82, "General Purpose Controller #7", cc_table_details::U },
    { 83, "General Purpose Controller #8", cc_table_details::U },
    { 84, "Portamento Control", cc_table_details::D },
    { 85, "Undefined", cc_table_details::U },
    { 86, "Undefined", cc_table_details::U },
    { 87, "Undefined", cc_table_details::U },
    { 88, "Undefined", cc_table_details::U },
    { 89, "Undefined", cc_table_details::U },
    { 90, "Undefined", cc_table_details::U },
    { 91, "Effects 1 Depth (formerly External Effects Depth)", cc_table_details::D },
    { 92, "Effects 2 Depth (formerly Tremolo Depth)", cc_table_details::D },
    { 93, "Effects 3 Depth (formerly Chorus Depth)", cc_table_details::D },
    { 94, "Effects 4 Depth (formerly Celeste (Detune) Depth)", cc_table_details::D },
    { 95, "Effects 5 Depth (formerly Phaser Depth)", cc_table_details::D },
    { 96, "Data increment", cc_table_details::R },
    { 97, "Data decrement", cc_table_details::R },
    { 98, "Non-Registered Parameter Number LSB", cc_table_details::D },
    { 99, "Non-Registered Parameter Number MSB", cc_table_details::D },
    { 100, "Registered Parameter Number LSB", cc_table_details::R },
    { 101, "Registered Parameter Number MSB", cc_table_details::R },
    { 102, "Undefined", cc_table_details::U },
    { 103, "Undefined", cc_table_details::U },
    { 104, "Undefined", cc_table_details::U },
    { 105, "Undefined", cc_table_details::U },
    { 106, "Undefined", cc_table_details::U },
    { 107, "Undefined", cc_table_details::U },
    { 108, "Undefined", cc_table_details::U },
    { 109, "Undefined", cc_table_details::U },
    { 110, "Undefined", cc_table_details::U },
    { 111, "Undefined", cc_table_details::U },
    { 112, "Undefined", cc_table_details::U },
    { 113, "Undefined", cc_table_details::U },
    { 114, "Undefined", cc_table_details::U },
    { 115, "Undefined", cc_table_details::U },
    { 116, "Undefined", cc_table_details::U },
    { 117, "Undefined", cc_table_details::U },
    { 118, "Undefined", cc_table_details::U },
    { 119, "Undefined", cc_table_details::U },
    { 120, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 121, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 122, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 123, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 124, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 125, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 126, "Reserved for Channel Mode Messages", cc_table_details::R },
    { 127, "Reserved for Channel Mode Messages", cc_table_details::R },
} };

namespace cc_table_details
{
    constexpr bool rowsHoldTheirNumbers()
    {
        for (std::size_t i = 0; i < kCCTable.size(); ++i)
            if (kCCTable[i].number != i)
                return false;
        return true;
    }

    constexpr std::size_t countOfKind (CCKind kind)
    {
        std::size_t n = 0;
        for (const auto& row : kCCTable)
            if (row.kind == kind)
                ++n;
        return n;
    }
} // namespace cc_table_details

static_assert (cc_table_details::rowsHoldTheirNumbers(), "the search relies on row i holding number i");

/** Controller numbers the least-used search may return. */
inline constexpr std::size_t kNumCandidateCCs = kNumControllers - cc_table_details::countOfKind (CCKind::reserved);
static_assert (kNumCandidateCCs == 114);

/** Uses of each controller number (column) on each MIDI channel (row, index 0
    is MIDI channel 1). A plain value; a new one is all zero. */
struct CCCountPerChannel
{
    using Row = std::array<std::uint16_t, kNumControllers>;

    std::array<Row, kNumChannels> counts {};

    Row& operator[] (std::size_t channel) noexcept { return counts[channel]; }
    const Row& operator[] (std::size_t channel) const noexcept { return counts[channel]; }

    bool operator== (const CCCountPerChannel&) const = default;
};

/** Element-wise sum; each counter wraps modulo 65536. */
CCCountPerChannel operator+ (const CCCountPerChannel& a, const CCCountPerChannel& b) noexcept;

/** One candidate of the least-used search. */
struct CCOccurrence
{
    std::uint16_t count {};
    CCTableEntry entry {};
};

namespace details
{
    /** Controllers of a key, a control-change button or a fader; every other
        kind counts nothing. */
    CCCountPerChannel CountCCFromOneGridElement (const data_structure::v6::GridElement& element) noexcept;

    /** The five gesture controllers of the keyboard's key attributes, on the
        keyboard's channel. The keyboard's kind does not matter and is not
        looked at, so a keyboard whose kind holds no value counts like any other. */
    CCCountPerChannel CountCCFromOneKeyboard (const data_structure::v6::Keyboard& keyboard) noexcept;

    /** Orders by count, then by controller number. */
    bool CompareCCOccurences (const CCOccurrence& a, const CCOccurrence& b) noexcept;
} // namespace details

/** Sums the keyboards and grid elements of every layout of the project.
    Footswitches are not counted. A project or layout whose unique identifier
    has all bits set, or whose version record is all 0xFF, counts nothing. */
CCCountPerChannel CountCCFromProject (const data_structure::v6::Project& project) noexcept;

/** Writes into out the out.size() least-used controller numbers of the
    channel (0 to 15) over the project, in ascending order of use and then of
    number. Reserved numbers are never written. Each value of exclude stops
    counting one use of that number (down to 0); values above 127 are ignored.
    At most kNumCandidateCCs positions are written; any further positions of
    out are left unchanged.

    Throws std::out_of_range ("invalid channel") for a channel above 15,
    before anything is written. */
void GetNLeastUsedCCInChannel (const data_structure::v6::Project& project,
                               std::uint8_t channel,
                               std::span<std::uint8_t> out,
                               std::span<const std::uint8_t> exclude);

/** The same over uses counted already, for instance by CountCCFromProject. */
void GetNLeastUsedCCInChannel (const CCCountPerChannel& uses,
                               std::uint8_t channel,
                               std::span<std::uint8_t> out,
                               std::span<const std::uint8_t> exclude);
} // namespace midi_channel_helpers
