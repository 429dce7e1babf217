/*
 * Checks how incoming SysEx bytes are classified and what they do to a device link, and that
 * outgoing requests have the exact bytes expected. The plain tests need no link: they parse with a
 * null device or compare built messages. The fixture tests connect a link to simulated ports, pass
 * messages to parse together with that link, then look at the link's state and at the messages it
 * sent in response, which the output port's callback collects.
 */
#include "model/ByteStrings.h"
#include "sim/SimPortLayer.h"

#include <device/MidiSysexInterface.h>
#include <device/midi_parsing.h>
#include <device/midi_parsing_ovra_2.h>
#include <gtest/gtest.h>

namespace midi_parsing_tests
{
using Bytes = std::vector<std::uint8_t>;
using byte_strings::cat;
using M1::PARSE_STATUS;
using sim::messageBytes;

// The two headers first differ in their fifth byte, 0x01 against 0x02. Requests begin with header
// A and may carry header B further on, while answers begin with header B, so the start of a
// message tells an echoed request from an answer.
const Bytes headerA { 0x00, 0x21, 0x50, 0x00, 0x01, 0x00, 0x02, 0x01 };
const Bytes headerB { 0x00, 0x21, 0x50, 0x00, 0x02, 0x00, 0x01, 0x40 };

// The whole message is the body plus two bytes. An answer therefore has 10 bytes besides its
// payload: F0, the eight header bytes and F7.
Bytes frame (const Bytes& body) { return cat ({ { 0xF0 }, body, { 0xF7 } }); }
Bytes answer (const Bytes& payload) { return frame (cat ({ headerB, payload })); }

// With the default null device a message is classified but has no link to act on, so Handled then
// means accepted without effect.
PARSE_STATUS parse (const Bytes& message, MidiSysexInterface* device = nullptr)
{
    return M1::SystemMessage::SysEx::method (message.data(), message.size(), device);
}

struct NoLayouts final : OvraLayoutReceiver
{
    // The link's constructor needs a layout receiver; these tests look at no layouts, so they are
    // dropped here.
    void layoutReceivedFromPadRaw (std::vector<std::uint8_t>, bool) override {}
};

TEST (MidiParse, ClassifiesMessagesByKindAndLength)
{
    // The checksum is the XOR of the text bytes: '5' ^ '9' is 0x0C, the two zeros cancel, 'c' ^
    // 'b' is 0x01 and '2' ^ '1' is 0x03, which together give 0x0E.
    const Bytes commitText { '5', '9', '0', '0', 'c', 'b', '2', '1' };

    // Sizes in the case names for submodule answers leave out F0 and F7: eight header bytes plus a
    // payload of six make 14, plus a payload of four make 12. An unknown command behind a good
    // header counts as Handled, while an unknown sub-ID or file dump kind is Invalid.
    const struct
    {
        const char* what;
        Bytes message;
        PARSE_STATUS expected;
    } cases[] = {
        { "empty SysEx", { 0xF0, 0xF7 }, M1::TooShort },
        { "real-time without sub-ID", { 0xF0, 0x7F, 0x7F, 0xF7 }, M1::TooShort },
        { "real-time unknown sub-ID", { 0xF0, 0x7F, 0x7F, 0x09, 0x00, 0xF7 }, M1::Invalid },
        { "real-time MMC", { 0xF0, 0x7F, 0x7F, 0x06, 0x01, 0xF7 }, M1::NotHandled },
        { "non-real-time without sub-ID", { 0xF0, 0x7E, 0x7F, 0xF7 }, M1::TooShort },
        { "sample dump", { 0xF0, 0x7E, 0x7F, 0x01, 0x00, 0xF7 }, M1::NotHandled },
        { "unknown non-real-time sub-ID", { 0xF0, 0x7E, 0x7F, 0x20, 0x00, 0xF7 }, M1::Invalid },
        { "identity request is too short for a reply", { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }, M1::TooShort },
        { "file dump too short", { 0xF0, 0x7E, 0x40, 0x07, 0x02, 0x00, 0x00, 0xF7 }, M1::TooShort },
        { "file dump header too short", frame ({ 0x7E, 0x40, 0x07, 0x01, 0x01, 'B', 'I', 'N', ' ', 0x00, 0xF7 }), M1::TooShort },
        { "file dump unknown kind", frame ({ 0x7E, 0x40, 0x07, 0x05, 0x01, 0x00, 0x00, 0x00 }), M1::Invalid },
        { "file dump packet without manager", frame ({ 0x7E, 0x40, 0x07, 0x02, 0x00, 0x00, 0x00, 0x00 }), M1::Handled },
        { "ACK without packet number", { 0xF0, 0x7E, 0x40, 0x7F, 0xF7 }, M1::TooShort },
        { "ACK without manager", { 0xF0, 0x7E, 0x40, 0x7F, 0x00, 0xF7 }, M1::Handled },
        { "our own request echoed", frame (cat ({ headerA, { 0x7F, 0x03, 0x7F }, headerB, { 0x01 } })), M1::NotHandled },
        { "other maker", { 0xF0, 0x00, 0x21, 0x50, 0xF7 }, M1::NotHandled },
        { "header B without command", answer ({}), M1::TooShort },
        { "unknown command", answer ({ 0x05, 0x01 }), M1::Handled },
        { "status without value", answer ({ 0x01 }), M1::TooShort },
        { "submodule answer of 14 bytes", answer ({ 0x02, 'V', 3, 0, 0, 0 }), M1::Handled },
        { "submodule answer of 12 bytes", answer ({ 0x02, 'V', 3, 0 }), M1::TooShort },
        { "commit without checksum", answer ({ 0x03 }), M1::TooShort },
        { "commit with its checksum", answer (cat ({ { 0x03 }, commitText, { 0x0E } })), M1::Handled },
        { "commit with a wrong checksum", answer (cat ({ { 0x03 }, commitText, { 0x0F } })), M1::Invalid },
        { "description with its checksum", answer ({ 0x04, 'o', 'k', 'o' ^ 'k' }), M1::Handled },
        { "description with a wrong checksum", answer ({ 0x04, 'o', 'k', 0x00 }), M1::Invalid },
    };

    for (const auto& c : cases)
        EXPECT_EQ (static_cast<int> (parse (c.message)), static_cast<int> (c.expected)) << c.what;
}

TEST (MidiParse, RequestsAreTheControllersByteStrings)
{
    const Bytes statusBody = cat ({ headerA, { 0x7F, 0x03, 0x7F }, headerB, { 0x01 } });
    EXPECT_EQ (messageBytes (ovra_2::statusRequest()), frame (statusBody));
    // 8 bytes of header A, 3 of command, 8 of header B and 1 for the answer wanted.
    EXPECT_EQ (statusBody.size(), 20u);
    EXPECT_EQ (messageBytes (ovra_2::submoduleVersionRequest()), frame (cat ({ headerA, { 0x7F, 0x03, 0x7E, 0x02 }, headerB, { 0x02 } })));
    EXPECT_EQ (messageBytes (ovra_2::firmwareCommitRequest()), frame (cat ({ headerA, { 0x7F, 0x03, 0x01 }, headerB, { 0x03 } })));
    // The parentheses around the Bytes list keep the macro from splitting it at its commas.
    EXPECT_EQ (messageBytes (ovra_2::identityRequest()), (Bytes { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 }));
    EXPECT_EQ (messageBytes (ovra_2::settingsFileRequest()), frame ({ 0x7E, 0x01, 0x07, 0x03, 0x40, 'B', 'I', 'N', ' ', 'S', 'E', 'T', '_' }));
    // The slot number is sent as two ASCII digits, so 7 becomes '0', '7'.
    EXPECT_EQ (messageBytes (ovra_2::layoutPullRequest (7)), frame ({ 0x7E, 0x01, 0x07, 0x03, 0x40, 'B', 'I', 'N', ' ', 'L', 'Y', 'T', '_', '0', '7' }));
    EXPECT_EQ (messageBytes (ovra_2::rebootForUpdate()), frame (cat ({ headerA, { 0x7F, 0x02, 0x02 } })));
    EXPECT_EQ (messageBytes (ovra_2::endOfProjectPush()), frame (cat ({ headerA, { 0x01, 0x01, 0x04 } })));

    // Bank select goes out as controller 0 and then controller 32, followed by the program change.
    // The order matters in MIDI, because a bank select takes effect with the next program change.
    const auto select = ovra_2::slotSelection (5);
    EXPECT_EQ (messageBytes (select[0]), (Bytes { 0xB0, 0x00, 0x7F }));
    EXPECT_EQ (messageBytes (select[1]), (Bytes { 0xB0, 0x20, 0x01 }));
    EXPECT_EQ (messageBytes (select[2]), (Bytes { 0xC0, 0x05 }));
}

/** A device link with one controller port pair open and what it sends recorded. */
class MidiParseEffects : public ::testing::Test
{
protected:
    // The ports must exist before the timer callback, which is called by hand so that the link
    // connects without waiting for a real timer. Clearing the list afterwards drops anything sent
    // while connecting, so each test counts from zero.
    void SetUp() override
    {
        ports.addInput ("Ovra 2", "in");
        ports.addOutput ("Ovra 2", "out", [this] (const Bytes& b)
                         { sent.push_back (b); });
        link.timerCallback();
        ASSERT_TRUE (link.isConnected());
        sent.clear();
    }

    int countSent (const Bytes& message) const { return static_cast<int> (std::count (sent.begin(), sent.end(), message)); }

    // The link reads its time from this variable, so no test here depends on the real clock. It is
    // declared with the ports and layouts ahead of the link, whose constructor receives them.
    juce::uint32 ms = 1000;
    sim::SimPortLayer ports;
    NoLayouts layouts;
    MidiSysexInterface link { nullptr, layouts, ports, [this]
                              { return ms; } };
    std::vector<Bytes> sent;
};

TEST_F (MidiParseEffects, IdentityReplySetsFirmwareVersionFromRevisionBytes)
{
    link.setOvraTouchStatus (OvraStatus::Running);
    // After the sub-IDs 06 02 come the three maker bytes, two family bytes, two member bytes and
    // four revision bytes. The revision 56 01 02 03 reads as 'V', 1, 2, 3.
    EXPECT_EQ (parse ({ 0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x21, 0x50, 0x00, 0x00, 0x00, 0x00, 0x56, 0x01, 0x02, 0x03, 0xF7 }, &link), M1::Handled);

    const auto v = link.getFirmwareVersion();
    EXPECT_EQ (v.prefix, 'V');
    EXPECT_EQ (v.major, 1);
    EXPECT_EQ (v.minor, 2);
    EXPECT_EQ (v.patch, 3);
    EXPECT_TRUE (v.isValid());
    // The reply asks for the data-format version and the commit.
    EXPECT_EQ (countSent (messageBytes (ovra_2::submoduleVersionRequest())), 1);
    EXPECT_EQ (countSent (messageBytes (ovra_2::firmwareCommitRequest())), 1);
}

TEST_F (MidiParseEffects, CommitAnswerSetsCommitOnlyWithGoodChecksum)
{
    link.setOvraTouchStatus (OvraStatus::Running);
    link.setOvraTouchVersion ({ 'V', 1, 6, 3, {} });

    const Bytes text { '5', '9', '0', '0', 'c', 'b', '2', '1' };
    // 0x0F is one bit away from the right checksum 0x0E. The refused text must leave the stored
    // commit as it was.
    EXPECT_EQ (parse (answer (cat ({ { 0x03 }, text, { 0x0F } })), &link), M1::Invalid);
    EXPECT_NE (link.getFirmwareVersion().commit[1], '9');

    EXPECT_EQ (parse (answer (cat ({ { 0x03 }, text, { 0x0E } })), &link), M1::Handled);
    EXPECT_EQ (std::string (link.getFirmwareVersion().commit.data(), 8), "5900cb21");
}

TEST_F (MidiParseEffects, ShortCommitAnswerIsPaddedNotOverread)
{
    link.setOvraTouchStatus (OvraStatus::Running);
    link.setOvraTouchVersion ({ 'V', 1, 6, 3, {} });

    // Two characters fill the first two places of the eight-character commit and dashes fill the
    // rest.
    EXPECT_EQ (parse (answer ({ 0x03, 'a', 'b', 'a' ^ 'b' }), &link), M1::Handled);
    EXPECT_EQ (std::string (link.getFirmwareVersion().commit.data(), 8), "ab------");

    // With no text at all the XOR is 0, so a checksum of 0x00 is accepted and the commit becomes
    // eight dashes.
    EXPECT_EQ (parse (answer ({ 0x03, 0x00 }), &link), M1::Handled);
    EXPECT_EQ (std::string (link.getFirmwareVersion().commit.data(), 8), "--------");
}

TEST_F (MidiParseEffects, StatusAnswersOnlyCountWhileStateIsUnknown)
{
    // Value 0x02 means running and 0x01 bootloader. Leaving the unknown state for Running also
    // sends one identity request.
    EXPECT_EQ (parse (answer ({ 0x01, 0x02 }), &link), M1::Handled);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_EQ (countSent (messageBytes (ovra_2::identityRequest())), 1);

    // Once the link is Running, neither a repeated 0x02 nor a contradicting 0x01 changes the state
    // or sends a second identity request.
    parse (answer ({ 0x01, 0x02 }), &link);
    parse (answer ({ 0x01, 0x01 }), &link);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_EQ (countSent (messageBytes (ovra_2::identityRequest())), 1);

    // Disconnected is open to status answers too: the unknown value 7 leaves it as it is, while
    // 0x01 moves it to Bootloader.
    link.setOvraTouchStatus (OvraStatus::Disconnected);
    parse (answer ({ 0x01, 0x07 }), &link);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Disconnected);
    parse (answer ({ 0x01, 0x01 }), &link);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Bootloader);
}

TEST_F (MidiParseEffects, FileDumpMessagesReachTheTransferManager)
{
    // The header is addressed to 0x40 and comes from 0x01. Its length field holds 18 with the low
    // seven bits first, followed by the file name.
    const auto settingsHeader = frame ({ 0x7E, 0x40, 0x07, 0x01, 0x01, 'B', 'I', 'N', ' ', 18, 0, 0, 0, 'S', 'E', 'T', '_' });

    // Without a transfer manager the header is accepted and dropped.
    EXPECT_EQ (parse (settingsHeader, &link), M1::Handled);
    EXPECT_TRUE (sent.empty());

    // A transfer manager exists once the link is running and knows both the firmware and the
    // submodule version. The list is cleared again so that what this setup sent is not taken for a
    // reply.
    link.setOvraTouchStatus (OvraStatus::Running);
    link.setOvraTouchVersion ({ 'V', 1, 6, 3, {} });
    link.setOvraTouchSubmoduleVersion ({ 'V', 3, 0, 0, {} });
    ASSERT_NE (link.getFileTransferMgr(), nullptr);
    sent.clear();

    EXPECT_EQ (parse (settingsHeader, &link), M1::Handled);
    ASSERT_EQ (sent.size(), 1u);
    // 0x7F is ACK for packet 0, addressed to 0x01, the sender named in the header.
    EXPECT_EQ (sent[0], (Bytes { 0xF0, 0x7E, 0x01, 0x7F, 0x00, 0xF7 }));
    EXPECT_TRUE (link.getFileTransferMgr()->isReceiving());

    // A File Dump request is refused with CANCEL to its sender.
    sent.clear();
    EXPECT_EQ (parse (frame ({ 0x7E, 0x40, 0x07, 0x03, 0x01, 'B', 'I', 'N', ' ', 'X' }), &link), M1::Handled);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], (Bytes { 0xF0, 0x7E, 0x01, 0x7D, 0x00, 0xF7 }));
}

TEST_F (MidiParseEffects, SubmoduleAnswerOutsideRunningDropsTransferManager)
{
    link.setOvraTouchStatus (OvraStatus::Running);
    link.setOvraTouchVersion ({ 'V', 1, 6, 3, {} });
    // This payload makes 13 bytes without F0 and F7, the length that is acted on: the manager
    // appears and the settings file is requested once.
    parse (answer ({ 0x02, 'V', 3, 0, 0 }), &link);
    ASSERT_NE (link.getFileTransferMgr(), nullptr);
    EXPECT_EQ (countSent (messageBytes (ovra_2::settingsFileRequest())), 1);

    parse (answer ({ 0x02, 'V', 3, 1, 0, 0 }), &link); // 14 bytes: ignored
    EXPECT_EQ (link.getSubmoduleVersion().minor, 0);

    // In the bootloader state the same answer must leave no transfer manager and must not ask for
    // the settings file again, so the count stays at 1.
    link.setOvraTouchStatus (OvraStatus::Bootloader);
    parse (answer ({ 0x02, 'V', 3, 0, 0 }), &link);
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
    EXPECT_EQ (countSent (messageBytes (ovra_2::settingsFileRequest())), 1);
}
} // namespace midi_parsing_tests
