#pragma once

#include <cstddef>
#include <cstdint>

class MidiSysexInterface;

namespace M1
{
/** The result of every parser function. */
enum PARSE_STATUS : std::uint8_t
{
    Match = 0, // the manufacturer header matched
    Handled = 1, // recognised and acted on, or recognised and ignored
    NotHandled = 2, // a kind of message the editor does not handle
    TooShort = 4, // shorter than its kind requires
    Invalid = 6 // unknown sub-ID or wrong checksum
};

namespace SystemMessage
{
    namespace SysEx
    {
        /** Classifies one complete SysEx message (data from F0 to F7, length
            counting both) and routes it to the device link or its transfer
            manager. Never reads outside [data, data + length). The device link
            may be null, in which case messages are only classified. */
        PARSE_STATUS method (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device);

        namespace UniNonRT
        {
            /** Universal Non-Real-Time message: data starts at the device byte
                that follows 7E, length counts the data bytes from there. */
            PARSE_STATUS method (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device);

            namespace FileDump
            {
                /** File Dump message (sub-ID 07): same arguments as
                    UniNonRT::method. */
                PARSE_STATUS method (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device);
            } // namespace FileDump
        } // namespace UniNonRT

        namespace UniRT
        {
            /** Universal Real-Time message: data starts at 7F, length counts
                the data bytes from there. */
            PARSE_STATUS method (const std::uint8_t* data, std::size_t length);
        } // namespace UniRT
    } // namespace SysEx
} // namespace SystemMessage
} // namespace M1
