#pragma once

// Hands a complete File Dump or handshake SysEx message (F0 to F7) to a
// transfer manager, with the fields where the controller's protocol puts them.
// A stand-in for the SysEx parser in tests of the transfer alone.

#include "device/FileTransferManager.h"

#include <cstddef>
#include <cstdint>

namespace sim
{
/** True when the message was a File Dump or handshake message long enough to
    be handed on. */
inline bool routeFileDump (quavix::FileTransferManager& manager, const std::uint8_t* message, std::size_t size)
{
    if (size < 3 || message[0] != 0xF0 || message[size - 1] != 0xF7 || message[1] != 0x7E)
        return false;

    const auto* b = message + 2; // b[0] is the device byte
    const auto m = size - 3; // bytes after 7E, without F7

    if (m <= 1)
        return false;

    switch (b[1])
    {
        case 0x07:
        {
            if (m < 7)
                return false;

            if (b[2] == 0x01)
            {
                if (m < 12)
                    return false;

                const auto length = static_cast<std::uint32_t> (b[8] + 128u * b[9] + 16384u * b[10] + 2097152u * b[11]);
                manager.ReceivedHeader (b[0], b[3], b + 4, length, b + 12, m - 12);
                return true;
            }

            if (b[2] == 0x02)
            {
                manager.ReceivedDataPacket (b[0], b[3], b[4], b + 5, m - 6, b[m - 1]);
                return true;
            }

            if (b[2] == 0x03)
            {
                if (m < 8)
                    return false;

                manager.ReceivedRequest (b[0], b[3], b + 4, b + 8, m - 8);
                return true;
            }

            return false;
        }

        case 0x7B:
        case 0x7C:
        case 0x7D:
        case 0x7E:
        case 0x7F:
        {
            if (m < 3)
                return false;

            switch (b[1])
            {
                case 0x7B:
                    manager.ReceivedEOF (b[0]);
                    break;
                case 0x7C:
                    manager.ReceivedWait (b[0]);
                    break;
                case 0x7D:
                    manager.ReceivedCancel (b[0]);
                    break;
                case 0x7E:
                    manager.ReceivedNAK (b[0], b[2]);
                    break;
                default:
                    manager.ReceivedACK (b[0], b[2]);
                    break;
            }

            return true;
        }

        default:
            return false;
    }
}
} // namespace sim
