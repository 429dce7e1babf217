// Keyboards, layouts and projects of schema versions 1 to 5 read into the
// fixed-size records of their data versions.

#include "LegacyReaderTestHelpers.h"

#include <model/project_records.h>
#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>

#include <memory>

namespace legacy_layout_reader_tests
{
using namespace legacy_reader_tests;
namespace ds = data_structure;

juce::String solidStyle (int colour)
{
    return "<Style><IntensityChange value=\"0\" time=\"0\"/><StyleAttributes type=\"0\"><SolidColorProperties color=\""
           + juce::String (colour) + "\"/></StyleAttributes></Style>";
}

// Calls item with 0 to count - 1, so each entry can carry its own position as colour, xPos or
// type.
juce::String repeated (int count, const std::function<juce::String (int)>& item)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << item (i);
    return text;
}

juce::String gridElementAt (int x)
{
    return "<GridElement><Geometry xPos=\"" + juce::String (x) + "\"/><GridElementAttribute type=\"200\"/></GridElement>";
}

juce::String keyboardOfType (int type)
{
    return "<Keyboard type=\"" + juce::String (type) + "\"/>";
}

juce::String keyboardAt (int x)
{
    return "<Keyboard type=\"0\"><Geometry xPos=\"" + juce::String (x) + "\"/></Keyboard>";
}

TEST (LegacyKeyboardReaders, NoteStyleListsAreReadByPosition)
{
    auto styles = filled<std::array<ds::v3::Style, 12>> (0xEE);
    // Thirteen children for twelve styles: the last is left unread. The low byte of a colour is
    // stored third, so style i begins with 0, 0, i.
    vt_struct::v3::ChromaNoteStylesInterface::createDataStruct (tree (("<ChromaNoteStyles>" + repeated (13, solidStyle) + "</ChromaNoteStyles>").toRawUTF8()), styles);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ (bytes (styles[i], 0, 3), (Bytes { 0, 0, static_cast<std::uint8_t> (i) })) << i;

    // Eleven children: the twelfth style is read from an empty node, the disabled style.
    styles = filled<std::array<ds::v3::Style, 12>> (0xEE);
    vt_struct::v3::ChromaNoteStylesInterface::createDataStruct (tree (("<ChromaNoteStyles>" + repeated (11, solidStyle) + "</ChromaNoteStyles>").toRawUTF8()), styles);
    EXPECT_EQ (bytes (styles[10], 0, 3), (Bytes { 0, 0, 10 }));
    // Without a Style node the reader still writes all 16 bytes: thirteen of 0xFF, intensity
    // change 0 and 0, and type 255.
    EXPECT_EQ (bytes (styles[11]), (Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 255 }));
}

TEST (LegacyKeyboardReaders, AttributeFieldsKeepTheBitsTheyDoNotName)
{
    auto v2Attributes = filled<ds::v2::Keyboard::Attributes> (0xFF);
    vt_struct::v2::KeyboardAttributesInterface::createDataStruct (
        tree (R"(<KeyboardAttributes keyWidth="2" keyHeight="3" degreesLineOffset="48" semitonesLineOffset="1" startNote="60"
                  octaveFixed="0" chromaNotesShown="0" mpeEnabled="0" mpeMasterChannel="1"/>)"),
        v2Attributes);
    // Line offsets in bits 2-7 and 10-15 of the word, bits 0, 1, 8 and 9 kept;
    // a start note of 60, beyond its 4-bit field, is read as 15 (not as its
    // low bits, 12); the master channel is bit 3.
    EXPECT_EQ (bytes (v2Attributes, 2, 4), (Bytes { 0x07, 0xC3, 2, 3 }));
    // In the word checked above, semitones 1 gives 1 * 4 + 3 = 0x07 and degrees 48 gives 48 * 4 +
    // 3 = 0xC3, the 3 being the kept bits. In this byte, start note 15 fills the upper four bits,
    // the master channel sets bit 3, and the three switches clear bits 0 to 2.
    EXPECT_EQ (bytes (v2Attributes, 16, 1), (Bytes { 0xF8 }));

    // The fill is 0xF0 here, so a 1 in the lower half must have been written. The master channel
    // sits in bit 2, one lower than in the keyboard attributes, and the upper four bits are kept.
    auto canvas = filled<ds::v3::Keyboard::PixelCanvasAttributes> (0xF0);
    vt_struct::v3::PixelCanvasAttributesInterface::createDataStruct (tree (R"(<PixelCanvasAttributes octaveFixed="0" mpeEnabled="0" mpeMasterChannel="1"/>)"), canvas);
    EXPECT_EQ (bytes (canvas, 3, 1), (Bytes { 0xF4 }));

    auto v4Attributes = filled<ds::v4::Keyboard::KeyboardAttributes> (0xFF);
    vt_struct::v4::KeyboardAttributesInterface::createDataStruct (
        tree (R"(<KeyboardAttributes cvNumVoice="15" octaveFixed="1"><ArpeggiatorInterface disabled="1" octaves="8" rate="6" style="4" pressureToVelocity="100"/></KeyboardAttributes>)"),
        v4Attributes);
    // Disabled with 8 octaves is 8 * 2 + 1 = 0x11, style 4 and rate 6 share 0x46, and 100 is
    // stored as it is. In the first byte only octaveFixed is set, as the absent attributes read as
    // 0.
    EXPECT_EQ (bytes (v4Attributes, 16, 5), (Bytes { 0x01, 0xFF, 0x11, 0x46, 100 }));
}

TEST (LegacyKeyboardReaders, UnionChildDecidesTheAreaAndTypeTheKind)
{
    auto keyboard = filled<ds::v3::Keyboard> (0xFF);
    vt_struct::v3::KeyboardInterface::createDataStruct (
        tree (R"(<Keyboard type="4"><KeyboardUnionInterface><KeyboardAttributes keyWidth="7"/></KeyboardUnionInterface></Keyboard>)"),
        keyboard);
    // The code comes from the type attribute and the area from the name of the union's child, so
    // code 4 can stand beside plain keyboard attributes.
    EXPECT_EQ (keyboard.type, 4);
    EXPECT_EQ (keyboard.attributes.keyboard.keyWidth, 7);

    keyboard = filled<ds::v3::Keyboard> (0xEE);
    // An empty union means no kind: the type becomes 0xFF although the node says 0, and the 408
    // attribute bytes are not written.
    vt_struct::v3::KeyboardInterface::createDataStruct (tree (R"(<Keyboard type="0"><KeyboardUnionInterface/></Keyboard>)"), keyboard);
    EXPECT_EQ (keyboard.type, 0xFF);
    EXPECT_EQ (bytes (keyboard.attributes), Bytes (408, 0xEE));
}

//==============================================================================
TEST (LegacyLayoutReaders, PagedListsStoreTheFirstElementsInDocumentOrder)
{
    // 50 grid elements and 5 keyboards are more than the 48 and 4 that a page stores; the surplus
    // is dropped.
    const auto node = tree (("<Layout uniqueID=\"4294967295\" mainMidiFX=\"1\" altMidiFX=\"0\"><MainLayout>" + repeated (50, gridElementAt) + repeated (5, keyboardOfType)
                             + "</MainLayout><VersionOvraData prefix=\"86\" major=\"1\" minor=\"2\" patch=\"3\" commit=\"0123456789ab\"/></Layout>")
                                .toRawUTF8());

    const auto layout = std::make_unique<ds::v1::Layout>();
    vt_struct::v1::LayoutInterface::createDataStruct (node, *layout);

    // The twelve-character commit is cut to eight, ending in 7. The counts that follow are those
    // stored, 48 and 4, not those in the tree. The last byte has mainMidiFX in bit 0 and altMidiFX
    // in bit 1 and keeps the other bits: on and off give 0xFD.
    EXPECT_EQ (bytes (*layout, 0, 25), (Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 'V', 1, 2, 3, '0', '1', '2', '3', '4', '5', '6', '7', 48, 4, 0, 0, 0xFD }));
    EXPECT_EQ (layout->mainGridElements[0].geometry.xPos, 0);
    EXPECT_EQ (layout->mainGridElements[47].geometry.xPos, 47);
    EXPECT_EQ (layout->mainKeyboards[3].type, 3);
    EXPECT_EQ (bytes (*layout, 6176, 12320 - 6176), Bytes (12320 - 6176, 0xFF)); // the alternate page

    const auto flipped = std::make_unique<ds::v3::Layout>();
    vt_struct::v3::LayoutInterface::createDataStruct (tree (R"(<Layout mainMidiFX="0" altMidiFX="1"><VersionOvraData commit="abcde"/></Layout>)"), *flipped);
    // A five-character commit leaves its last three bytes at 0xFF. Absent version numbers and
    // empty lists give 0, and the two switches the other way round give 0xFE.
    EXPECT_EQ (bytes (*flipped, 8, 17), (Bytes { 0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFE }));
}

TEST (LegacyLayoutReaders, FootswitchLayoutKeepsTwoFootswitchesAndEachKindInItsOwnOrder)
{
    const juce::String footswitch = R"(<Footswitch midiChannel="9" midiGroup="3" latched="1" type="2"/>)";
    // Keyboards and grid elements alternate, so the reader has to separate the kinds while keeping
    // document order within each. The third footswitch, on channel 2, must be dropped.
    const auto node = tree (("<Layout uniqueID=\"5\">" + keyboardAt (1) + gridElementAt (7) + keyboardAt (2) + gridElementAt (8) + footswitch
                             + R"(<Footswitch midiChannel="1" midiGroup="0" latched="0" type="5"/><Footswitch midiChannel="2" midiGroup="0" latched="0" type="5"/></Layout>)")
                                .toRawUTF8());

    ds::v4::Layout layout;
    vt_struct::v4::LayoutInterface::createDataStruct (node, layout);

    EXPECT_EQ (bytes (layout, 0, 23), (Bytes { 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 2, 2 }));
    EXPECT_EQ (layout.keyboards[0].geometry.xPos, 1);
    EXPECT_EQ (layout.keyboards[1].geometry.xPos, 2);
    EXPECT_EQ (layout.gridElements[0].geometry.xPos, 7);
    EXPECT_EQ (layout.gridElements[1].geometry.xPos, 8);
    // Channel 9, group 3, latched, type 2 in the 16-bit unit: 0x0539. Without a
    // destination node the four destination bits are 0.
    EXPECT_EQ (bytes (layout.footswitches[0], 0, 3), (Bytes { 0x00, 0x39, 0x05 }));
    EXPECT_EQ (bytes (layout.footswitches[1], 0, 3), (Bytes { 0x00, 0x01, 0x0A }));

    ds::v4::Layout withoutFootswitches;
    vt_struct::v4::LayoutInterface::createDataStruct (tree ("<Layout uniqueID=\"5\"/>"), withoutFootswitches);
    // The default has destination bit 0 on, channel 0 and type 5, which is 5 * 512 = 0x0A00, with
    // the rest of its 24 bytes at 0xFF. A tree without footswitches yields two of these, whereas a
    // Footswitch node without a destination reads its destination bits as 0.
    const auto defaultFootswitch = []
    { Bytes b { 0x01, 0x00, 0x0A }; b.resize (24, 0xFF); return b; }();
    EXPECT_EQ (withoutFootswitches.numFootswitches, 2);
    EXPECT_EQ (bytes (withoutFootswitches.footswitches[0]), defaultFootswitch);
    EXPECT_EQ (bytes (withoutFootswitches.footswitches[1]), defaultFootswitch);
}

TEST (LegacyLayoutReaders, ProjectSlotsBeyondTheChildrenDependOnTheSlotsRead)
{
    const auto slots = [] (int count)
    {
        // Slot i gets uniqueID 100 + i, so slot 7 must read back as 107.
        return repeated (count, [] (int i)
                         { return "<OvraVekLayout name=\"Layout_" + juce::String (i) + "\"><Revisions><LayoutTag><Layout uniqueID=\"" + juce::String (100 + i)
                                  + "\"><VersionOvraData prefix=\"86\" major=\"2\" minor=\"0\" patch=\"0\" commit=\"x\"/></Layout></LayoutTag></Revisions></OvraVekLayout>"; });
    };
    const auto project = [&] (int count)
    { return tree (("<OvraVekProject uniqueID=\"9\" selectedLayouts=\"65535\"><ProjectLayouts>" + slots (count) + "</ProjectLayouts></OvraVekProject>").toRawUTF8()); };

    // Version 2 reads slots 0 to 7 only: slots 8 to 15 keep the caller's 0xFF.
    const auto v2 = std::make_unique<ds::v2::Project>();
    // The tree has ten children, so slots 8 and 9 stay untouched even though there is data for
    // them.
    vt_struct::v2::OvraVekProjectInterface::createDataStruct (project (10), *v2);
    EXPECT_EQ (v2->uniqueID, 9u);
    EXPECT_EQ (bytes (*v2, 8, 12), (Bytes { 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }));
    EXPECT_EQ (v2->layouts[7].uniqueID, 107u);
    EXPECT_EQ (bytes (v2->layouts[8]), Bytes (sizeof (ds::v2::Layout), 0xFF));

    // Version 3 reads all sixteen: slots without a child come from an empty tree.
    const auto v3 = std::make_unique<ds::v3::Project>();
    vt_struct::v3::OvraVekProjectInterface::createDataStruct (project (8), *v3);
    EXPECT_EQ (v3->layouts[7].uniqueID, 107u);
    // An empty tree still writes the 25 header bytes: uniqueID, version numbers and counts as 0,
    // the commit as 0xFF, and both MIDI FX switches off beside six kept bits, 0xFC. A slot filled
    // this way therefore differs from one that version 2 never reads.
    EXPECT_EQ (bytes (v3->layouts[8], 0, 25), (Bytes { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFC }));
    // Behind the header the record is left alone, as there are no elements to store.
    EXPECT_EQ (bytes (v3->layouts[15], 25), Bytes (sizeof (ds::v3::Layout) - 25, 0xFF));
}
} // namespace legacy_layout_reader_tests
