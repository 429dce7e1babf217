/*
 * Sorts an incoming SysEx message by its leading bytes and passes its fields to the device link or
 * its file transfer manager. The outermost function strips the framing, then branches to the
 * universal non-real-time, the universal real-time or the controller's own messages. Lengths are
 * tested before fixed offsets are read, and the offsets depend on how far the caller has moved the
 * data pointer. Nothing is stored here: results leave as calls on the device or manager, and the
 * status tells the caller what became of the message.
 */
#include "midi_parsing.h"

#include "MidiSysexInterface.h"
#include "midi_parsing_ovra_2.h"

namespace M1::SystemMessage::SysEx
{
namespace
{
    // A missing device and a device without a manager both end as null, so callers need a single
    // test.
    quavix::FileTransferManager* transferManagerOf (MidiSysexInterface* device)
    {
        return device != nullptr ? device->getFileTransferMgr().get() : nullptr;
    }

    void receivedIdentityReply (const std::uint8_t* data, MidiSysexInterface* device)
    {
        if (device == nullptr)
            return;

        // With a three-byte manufacturer ID in bytes 3 to 5 and the family and member codes in 6
        // to 9, the version starts at byte 10. The caller has already made sure of 14 bytes.
        auto version = data_structure::v1::Version::empty();
        version.prefix = static_cast<char> (data[10]);
        version.major = data[11];
        version.minor = data[12];
        version.patch = data[13];
        device->setOvraTouchVersion (version);
    }

    PARSE_STATUS handshake (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device)
    {
        // The packet number is read before the switch, so even the kinds that do not use it must
        // be three bytes long.
        if (length < 3)
            return TooShort;

        auto* manager = transferManagerOf (device);
        if (manager == nullptr)
            return Handled;

        const auto deviceId = data[0];
        const auto packetNumber = data[2];

        switch (data[1])
        {
            case 0x7B:
                manager->ReceivedEOF (deviceId);
                break;
            case 0x7C:
                manager->ReceivedWait (deviceId);
                break;
            case 0x7D:
                manager->ReceivedCancel (deviceId);
                break;
            case 0x7E:
                manager->ReceivedNAK (deviceId, packetNumber);
                break;
            case 0x7F:
                manager->ReceivedACK (deviceId, packetNumber);
                break;
            default:
                break;
        }
        return Handled;
    }
} // namespace

PARSE_STATUS method (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device)
{
    if (data == nullptr || length <= 2)
        return TooShort;

    // F0 and F7 set aside.
    const auto* body = data + 1;
    const auto count = length - 2;

    switch (body[0])
    {
        case 0x7E:
            // Skipping 7E puts the device byte at offset 0 and the sub-ID at 1. The real-time
            // branch keeps its 7F, so there the sub-ID is at 2. For a lone 7E, count - 1 is 0 and
            // the callee answers TooShort.
            return UniNonRT::method (body + 1, count - 1, device);
        case 0x7F:
            return UniRT::method (body, count);
        default:
            if (specificMatchFunction (body, count) == Match)
                return interpretSpecificSysEx (body, count, device);
            return NotHandled;
    }
}

PARSE_STATUS UniRT::method (const std::uint8_t* data, std::size_t length)
{
    if (length < 3)
        return TooShort;

    // MTC, Show Control, Notation, Device Control, MTC Cueing, MMC commands
    // and responses, and Tuning: known, not handled.
    if (data[2] >= 0x01 && data[2] <= 0x08)
        return NotHandled;

    return Invalid;
}

PARSE_STATUS UniNonRT::method (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device)
{
    if (length <= 1)
        return TooShort;

    switch (data[1])
    {
        case 0x01: // sample dump header
        case 0x02: // sample data packet
        case 0x03: // sample dump request
        case 0x04: // MIDI time code
        case 0x05: // sample dump extensions
        case 0x08: // tuning standard
        case 0x09: // general MIDI
            return NotHandled;

        case 0x06: // general information
            if (length < 14)
                return TooShort;
            if (data[2] == 0x02)
                receivedIdentityReply (data, device);
            return Handled;

        case 0x07:
            return FileDump::method (data, length, device);

        case 0x7B:
        case 0x7C:
        case 0x7D:
        case 0x7E:
        case 0x7F:
            return handshake (data, length, device);

        default:
            return Invalid;
    }
}

PARSE_STATUS UniNonRT::FileDump::method (const std::uint8_t* data, std::size_t length, MidiSysexInterface* device)
{
    // Seven bytes are the smallest data packet: five leading fields, one packed byte and the
    // checksum. This keeps length - 6 below from wrapping around.
    if (length < 7)
        return TooShort;

    const auto deviceId = data[0];
    auto* manager = transferManagerOf (device);

    switch (data[2])
    {
        case 0x01: // header
        {
            if (length < 12)
                return TooShort;
            // Four seven-bit digits, lowest first: the bytes 20 60 00 00 (hex) give 32 + 96 * 128
            // = 12320.
            const auto fileLength = static_cast<std::uint32_t> (data[8])
                                    + 128u * data[9]
                                    + 16384u * data[10]
                                    + 2097152u * data[11];
            if (manager != nullptr)
                manager->ReceivedHeader (deviceId, data[3], data + 4, fileLength, data + 12, length - 12);
            return Handled;
        }

        case 0x02: // data packet: number, count, packed bytes, checksum
            // The checksum is handed over with the packet and not compared here.
            if (manager != nullptr)
                manager->ReceivedDataPacket (deviceId, data[3], data[4], data + 5, length - 6, data[length - 1]);
            return Handled;

        case 0x03: // request
            if (length < 8)
                return TooShort;
            if (manager != nullptr)
                manager->ReceivedRequest (deviceId, data[3], data + 4, data + 8, length - 8);
            return Handled;

        default:
            return Invalid;
    }
}
} // namespace M1::SystemMessage::SysEx
