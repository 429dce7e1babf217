/*
 * Checks how a firmware file is split into SysEx messages and how the updater's status and
 * progress follow. Each test writes its bytes to a file in a temporary folder, builds an updater
 * on it and pulls messages until none is left. Framing is judged for the file as a whole when it
 * is loaded, so an error near the end also blocks the good messages ahead of it. A cut last
 * message is treated differently: the file stays valid, but that part is not handed out.
 */
#include <device/OvraUpdater.h>
#include <gtest/gtest.h>

#include <vector>

namespace ovra_updater_tests
{
using Bytes = std::vector<std::uint8_t>;

class OvraUpdaterTest : public ::testing::Test
{
protected:
    // Each call takes a new number for the file name, so several updaters in one test do not share
    // a file.
    juce::File write (const Bytes& bytes)
    {
        auto f = dir.getChildFile ("fw" + juce::String (++count) + ".syx");
        if (bytes.empty())
            f.create(); // replaceWithData deletes the file when given no bytes
        else
            f.replaceWithData (bytes.data(), bytes.size());
        return f;
    }

    // Copies the half-open range from first up to, but not including, second, so that it can be
    // compared with a byte list.
    static Bytes toBytes (const OvraUpdater::MessageRange& r) { return Bytes (r.first, r.second); }

    // This only picks an unused path; SetUp turns it into a folder and TearDown removes it with
    // its files.
    juce::File dir = juce::File::createTempFile ("ovra_updater");
    int count = 0;

    void SetUp() override { dir.createDirectory(); }
    void TearDown() override { dir.deleteRecursively(); }
};

TEST_F (OvraUpdaterTest, HandsOutMessagesInOrderWithProgressToOne)
{
    OvraUpdater updater (write ({ 0xF0, 0x01, 0xF7, 0xF0, 0x02, 0x03, 0xF7, 0xF0, 0xF7 }));
    ASSERT_TRUE (updater.isValid());
    EXPECT_EQ (updater.getStatus(), OvraUpdater::Loaded);

    std::vector<double> progress;
    updater.progressCallback = [&] (double p)
    { progress.push_back (p); };
    updater.startSending();

    EXPECT_EQ (toBytes (*updater.getNextMessage()), (Bytes { 0xF0, 0x01, 0xF7 }));
    EXPECT_EQ (toBytes (*updater.getNextMessage()), (Bytes { 0xF0, 0x02, 0x03, 0xF7 }));
    EXPECT_EQ (updater.getStatus(), OvraUpdater::Sending);
    // Handing out the last message is what changes the status to Finished, before the further call
    // that returns nothing.
    EXPECT_EQ (toBytes (*updater.getNextMessage()), (Bytes { 0xF0, 0xF7 }));
    EXPECT_EQ (updater.getStatus(), OvraUpdater::Finished);
    EXPECT_FALSE (updater.getNextMessage().has_value());

    // Progress is the share of file bytes handed out: 3 of 9, then 7 of 9, then 9 of 9. The last
    // value is compared exactly because it has to reach 1.
    ASSERT_EQ (progress.size(), 3u);
    EXPECT_DOUBLE_EQ (progress[0], 3.0 / 9.0);
    EXPECT_EQ (progress[2], 1.0);
}

TEST_F (OvraUpdaterTest, FramingErrorsMakeTheFileInvalid)
{
    const Bytes invalid[] = {
        { 0x00, 0xF0, 0x01, 0xF7 }, // byte before the first message
        { 0xF0, 0x01, 0xF0, 0x02, 0xF7 }, // second F0 inside a message
        { 0xF0, 0x90, 0xF7 }, // status byte inside a message
        { 0xF0, 0x01, 0xF7, 0x05, 0xF0, 0xF7 }, // data between messages
    };
    for (const auto& bytes : invalid)
    {
        OvraUpdater updater (write (bytes));
        EXPECT_FALSE (updater.isValid());
        EXPECT_EQ (updater.getStatus(), OvraUpdater::Invalid);
        EXPECT_FALSE (updater.getNextMessage().has_value());
    }

    OvraUpdater missing (dir.getChildFile ("nothing.syx"));
    EXPECT_FALSE (missing.isValid());
}

TEST_F (OvraUpdaterTest, InvalidFileIsNeverStreamedEvenAfterStartSending)
{
    // The first message is well formed and the error sits in the second, yet not even the first
    // may be handed out.
    OvraUpdater updater (write ({ 0xF0, 0x01, 0xF7, 0xF0, 0x90, 0xF7 }));
    bool progressCalled = false;
    updater.progressCallback = [&] (double)
    { progressCalled = true; };

    updater.startSending();
    EXPECT_EQ (updater.getStatus(), OvraUpdater::Invalid);
    EXPECT_FALSE (updater.isValid());
    EXPECT_FALSE (updater.getNextMessage().has_value());
    EXPECT_FALSE (progressCalled);
}

TEST_F (OvraUpdaterTest, LoneF7AndTrailingPartialMessage)
{
    // The stray F7 comes out as a message of one byte. The last three bytes have no F7, so they
    // are held back, and the status stays at Sending because the end of the file is not reached.
    OvraUpdater updater (write ({ 0xF0, 0x01, 0xF7, 0xF7, 0xF0, 0x02, 0xF7, 0xF0, 0x01, 0x02 }));
    ASSERT_TRUE (updater.isValid());
    updater.startSending();

    EXPECT_EQ (toBytes (*updater.getNextMessage()), (Bytes { 0xF0, 0x01, 0xF7 }));
    EXPECT_EQ (toBytes (*updater.getNextMessage()), (Bytes { 0xF7 }));
    EXPECT_EQ (toBytes (*updater.getNextMessage()), (Bytes { 0xF0, 0x02, 0xF7 }));
    EXPECT_FALSE (updater.getNextMessage().has_value());
    EXPECT_EQ (updater.getStatus(), OvraUpdater::Sending);
}

TEST_F (OvraUpdaterTest, OnlyFilesEndingWithACompleteMessageCanBeSentWhole)
{
    // This asks more than isValid does: an empty file and a cut last message are valid but not
    // whole. A stray F7 does no harm next to a real message, but a file of stray F7 bytes alone
    // does not count.
    const struct
    {
        const char* what;
        Bytes bytes;
        bool whole;
    } cases[] = {
        { "two messages", { 0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF7 }, true },
        { "lone F7 between messages", { 0xF0, 0x01, 0xF7, 0xF7, 0xF0, 0x02, 0xF7 }, true },
        { "lone F7 after the last message", { 0xF0, 0x01, 0xF7, 0xF7 }, true },
        { "empty message", { 0xF0, 0xF7 }, true },
        { "empty file", {}, false },
        { "last message cut", { 0xF0, 0x01, 0xF7, 0xF0, 0x02 }, false },
        { "only a stray end byte", { 0xF7 }, false },
        { "only stray end bytes", { 0xF7, 0xF7 }, false },
        { "framing error", { 0x01, 0xF0, 0x02, 0xF7 }, false },
    };
    for (const auto& c : cases)
    {
        OvraUpdater updater (write (c.bytes));
        EXPECT_EQ (updater.holdsCompleteMessages(), c.whole) << c.what;
    }
}

TEST_F (OvraUpdaterTest, OnlyMessageWithoutStartSendingStopsAtSending)
{
    // Messages can be pulled without startSending, but then the last one leaves the status at
    // Sending rather than Finished.
    OvraUpdater updater (write ({ 0xF0, 0x01, 0xF7 }));
    EXPECT_TRUE (updater.getNextMessage().has_value());
    EXPECT_EQ (updater.getStatus(), OvraUpdater::Sending);
    EXPECT_FALSE (updater.getNextMessage().has_value());

    OvraUpdater empty (write ({}));
    EXPECT_TRUE (empty.isValid());
    EXPECT_FALSE (empty.getNextMessage().has_value());
}

TEST_F (OvraUpdaterTest, SizeLimitIsFourMegabytes)
{
    // One single message fills the file to exactly the largest size allowed.
    Bytes big (static_cast<size_t> (OvraUpdater::maxFileSize), 0x00);
    big.front() = 0xF0;
    big.back() = 0xF7;
    OvraUpdater atLimit (write (big));
    EXPECT_TRUE (atLimit.isValid());

    // The old end byte becomes data and a new one is appended, so the framing stays correct and
    // the one extra byte is the sole reason for refusal.
    big.back() = 0x00;
    big.push_back (0xF7);
    OvraUpdater overLimit (write (big));
    EXPECT_FALSE (overLimit.isValid());
}
} // namespace ovra_updater_tests
