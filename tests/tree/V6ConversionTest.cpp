/*
 * Converts sample records to version 6 trees and back, partly through XML text, and compares
 * records, node orders and single fields with what is expected. Nodes that version 6 shares with
 * earlier versions are tested through the classes of versions 2, 3 and 4. Small helpers build
 * partial nodes by hand, so that readers can be tried on missing, unknown or oversized input. The
 * expectAsTreeCarriesIt overloads turn a record into what a round trip should yield, since some
 * fields are clamped or dropped. The later tests cover revisions, the eight project slots and the
 * footswitch image.
 */
#include "support/SampleRecords.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace v6_conversion_tests
{
namespace ds = data_structure;
namespace v2 = vt_struct::v2;
namespace v3 = vt_struct::v3;
namespace v4 = vt_struct::v4;
namespace v6 = vt_struct::v6;
using namespace samples;

// Widened to 64 bits because unique ids reach 4294967295. A missing property converts to 0, so an
// expected 0 does not prove that the property was written.
juce::int64 prop (const juce::ValueTree& node, const char* name)
{
    return static_cast<juce::int64> (node.getProperty (name));
}

// Keeps the order of the children and lists repeated types again, so a comparison pins order and
// number at once.
std::vector<juce::String> childTypes (const juce::ValueTree& node)
{
    std::vector<juce::String> types;

    for (const auto& child : node)
        types.push_back (child.getType().toString());

    return types;
}

// Names come in the order the properties were first set, which lets the tests pin the order in
// which a writer sets them.
std::vector<juce::String> propertyNames (const juce::ValueTree& node)
{
    std::vector<juce::String> names;

    for (int i = 0; i < node.getNumProperties(); ++i)
        names.push_back (node.getPropertyName (i).toString());

    return names;
}

// Sets just the properties given, so whatever a test leaves out is truly absent from the node.
// This is how the tests show what a reader makes of a missing property.
juce::ValueTree node (const char* type, std::initializer_list<std::pair<const char*, juce::var>> properties = {})
{
    juce::ValueTree tree { juce::Identifier (type) };

    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);

    return tree;
}

// The parent is taken by value, but the copy is a handle to the same node, so the caller's tree
// gains the children as well. A child must not have a parent already, because a node belongs to
// one parent at a time.
juce::ValueTree withChildren (juce::ValueTree parent, std::initializer_list<juce::ValueTree> children)
{
    for (const auto& child : children)
        parent.appendChild (child, nullptr);

    return parent;
}

// XML attributes are text, so numbers come back as strings and the readers have to convert them. A
// tree that went through here therefore tests more than the tree it was made from. Text that fails
// to parse gives an invalid tree.
juce::ValueTree throughXml (const juce::ValueTree& tree)
{
    auto xml = juce::parseXML (tree.toXmlString());
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree {};
}

// The fields the tree does not carry as they stand in the record:
// - a CC gesture's tracking above the descriptor's maximum 2 is written as 2
//   (the records' default tracking is 15);
// - an animation's coloring above 1 is written as 1 (the default is 3);
// - activateSameKeys has no property: a reader leaves it as the record it
//   fills had it, 0 in a record in its initial state;
// - a sequencer grid element is written as an empty one.
void clampTracking (ds::v3::CCCommon::BaseAttributes& base)
{
    if (static_cast<int> (base.tracking) > 2)
        base.tracking = static_cast<ds::v1::CCAttributesBase::Tracking> (2);
}

// This overload and the one for animations change their argument in place. Those for elements,
// keyboards and layouts take a copy and return it, so a test can still use its original record.
void expectAsTreeCarriesIt (ds::v5::GridElement::KeyAttributes& key)
{
    clampTracking (key.pressureCC.base);
    clampTracking (key.xAbsoluteCC.base);
    clampTracking (key.yAbsoluteCC.base);
    clampTracking (key.xRelativeCC.base);
    clampTracking (key.yRelativeCC.base);
    key.activateSameKeys = 0;
}

void expectAsTreeCarriesIt (ds::v1::Animations& animations)
{
    for (auto* event : { &animations.click, &animations.slide, &animations.release })
        if (static_cast<int> (event->coloring) > 1)
            event->coloring = static_cast<ds::v1::AnimationEvent::Coloring> (1);
}

// Applies the changes in any combination that fits: animations in each case, the key fields when
// the element holds key attributes, and a switch to alternative 0 when it holds sequencer
// attributes.
GridElement expectAsTreeCarriesIt (GridElement element)
{
    expectAsTreeCarriesIt (element.animations);

    if (auto* key = std::get_if<ds::v5::GridElement::KeyAttributes> (&element.attributes))
        expectAsTreeCarriesIt (*key);

    if (std::holds_alternative<ds::v4::GridElement::SequencerAttributes> (element.attributes))
        element.attributes.emplace<0>();

    return element;
}

Keyboard expectAsTreeCarriesIt (Keyboard keyboard)
{
    expectAsTreeCarriesIt (keyboard.animations);
    expectAsTreeCarriesIt (keyboard.keyAttributes);
    // The keyboard kinds are different types, but each has a CC74 tune with the same base, so one
    // generic visitor serves them.
    std::visit ([] (auto& kind)
                {
                    // The branch must be dropped at compile time: std::monostate, the state of a
                    // keyboard without a kind, has no cc74Tune, and the visitor is instantiated
                    // for it too.
                    if constexpr (! std::is_same_v<std::decay_t<decltype (kind)>, std::monostate>)
                        clampTracking (kind.cc74Tune.base); },
                keyboard.attributes);
    return keyboard;
}

// Footswitches need no step here, because they come back from the tree exactly as they were
// written.
ds::v6::Layout expectAsTreeCarriesIt (ds::v6::Layout layout)
{
    for (auto& element : layout.gridElements)
        element = expectAsTreeCarriesIt (element);

    for (auto& keyboard : layout.keyboards)
        keyboard = expectAsTreeCarriesIt (keyboard);

    return layout;
}

//==============================================================================
TEST (V6Conversion, EveryGridElementKindRoundTripsFieldByField)
{
    const auto elements = everyGridElement();

    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        const auto tree = v6::GridElementInterface::createTreeFromDataStruct (elements[i]);
        EXPECT_TRUE (v6::GridElementInterface::checkTreeValid (tree)) << "element " << i;

        GridElement read;
        v6::GridElementInterface::createDataStruct (tree, read);
        // Two comparisons split the work: the tree is held against the expected record, then the
        // XML path against the result of the tree. A failure of the second alone points to the
        // conversion from text.
        EXPECT_TRUE (read == expectAsTreeCarriesIt (elements[i])) << "element " << i;

        GridElement fromXml;
        v6::GridElementInterface::createDataStruct (throughXml (tree), fromXml);
        EXPECT_TRUE (fromXml == read) << "element " << i;
    }
}

TEST (V6Conversion, EveryKeyboardKindRoundTripsFieldByField)
{
    for (const auto& keyboard : everyKeyboard())
    {
        const auto tree = v6::KeyboardInterface::createTreeFromDataStruct (keyboard);
        EXPECT_TRUE (v6::KeyboardInterface::checkTreeValid (tree)) << keyboard.attributes.index();

        Keyboard read;
        v6::KeyboardInterface::createDataStruct (tree, read);
        EXPECT_TRUE (read == expectAsTreeCarriesIt (keyboard)) << keyboard.attributes.index();
    }
}

TEST (V6Conversion, EveryFootswitchKindRoundTripsFieldByField)
{
    for (const auto& footswitch : everyFootswitch())
    {
        const auto tree = v6::FootswitchInterface::createTreeFromDataStruct (footswitch);
        EXPECT_TRUE (v6::FootswitchInterface::checkTreeValid (tree)) << footswitch.attributes.index();

        ds::v6::Footswitch read;
        v6::FootswitchInterface::createDataStruct (tree, read);
        // Compared with the original record directly, as none of the footswitch fields is clamped
        // or dropped.
        EXPECT_TRUE (read == footswitch) << footswitch.attributes.index();
    }
}

// A few settings hold fewer values in the record than the tree accepts
// (velocity and lift intensities 7 bits, line offsets 6 bits, start note and
// CV voices 4 bits). A value above the field reads as the highest the field
// holds, never as its low bits (200 would otherwise read as 72).
TEST (V6Conversion, ValuesAboveANarrowFieldReadAsItsHighestValue)
{
    using Attributes = ds::v6::Keyboard::IsoKeyboardAttributes;
    using Field = std::function<int (const Keyboard&)>;
    // std::get throws if the keyboard holds another kind, so this relies on everyKeyboard()[0]
    // being the Iso one.
    const auto attributes = [] (const Keyboard& k) -> const Attributes&
    { return std::get<Attributes> (k.attributes); };

    // One row sets a single property of one node and names the accessor that fetches the matching
    // field from the record read back.
    struct Case
    {
        const char* node;
        const char* property;
        int written;
        int read;
        Field field;
    };

    const Field velocity = [] (const Keyboard& k)
    { return int { k.keyAttributes.velocityTune.intensity }; };
    const Field lift = [] (const Keyboard& k)
    { return int { k.keyAttributes.liftTune.intensity }; };
    const Field startNote = [&] (const Keyboard& k)
    { return int { attributes (k).startNote }; };
    const Field voices = [&] (const Keyboard& k)
    { return int { attributes (k).cvNumVoice }; };
    const Field degrees = [&] (const Keyboard& k)
    { return int { attributes (k).degreesLineOffset }; };
    const Field semitones = [&] (const Keyboard& k)
    { return int { attributes (k).semitonesLineOffset }; };

    // The rows sit on and around the limits. At 127 the value must pass unchanged; at 128 it must
    // give 127, where keeping the low 7 bits would give 0. In the same way 16 gives 15 in 4 bits,
    // and 64 gives 63 in 6 bits.
    const Case cases[] = {
        { "VelocityTune", "intensity", 200, 127, velocity },
        { "VelocityTune", "intensity", 128, 127, velocity },
        { "VelocityTune", "intensity", 127, 127, velocity },
        { "LiftTune", "intensity", 150, 127, lift },
        { "IsoKeyboardAttributes", "startNote", 20, 15, startNote },
        { "IsoKeyboardAttributes", "startNote", 127, 15, startNote },
        { "IsoKeyboardAttributes", "startNote", 15, 15, startNote },
        { "IsoKeyboardAttributes", "cvNumVoice", 16, 15, voices },
        { "IsoKeyboardAttributes", "degreesLineOffset", 64, 63, degrees },
        { "IsoKeyboardAttributes", "semitonesLineOffset", 70, 63, semitones },
        { "IsoKeyboardAttributes", "semitonesLineOffset", 255, 63, semitones },
    };

    for (const auto& c : cases)
    {
        // Built anew for each row, so that the value set by one row does not reach the next.
        auto tree = v6::KeyboardInterface::createTreeFromDataStruct (everyKeyboard()[0]);
        auto target = tree.getChildWithName (c.node);
        // The node is looked for directly below the keyboard, then under "KeyAttributes", then
        // under the union. "VelocityTune" is found in the second place, "IsoKeyboardAttributes" in
        // the third. The search stops changing target once it is valid.
        for (const auto* below : { "KeyAttributes", "KeyboardUnionInterface" })
            if (! target.isValid())
                target = tree.getChildWithName (below).getChildWithName (c.node);

        ASSERT_TRUE (target.isValid()) << c.node;
        target.setProperty (c.property, c.written, nullptr);
        // The oversized value must count as valid, which shows that the limit is applied by the
        // reader and not by the check of the tree.
        ASSERT_TRUE (v6::KeyboardInterface::checkTreeValid (tree)) << c.node << " " << c.property << " " << c.written << ": files may hold it";

        Keyboard read;
        v6::KeyboardInterface::createDataStruct (throughXml (tree), read);
        EXPECT_EQ (c.field (read), c.read) << c.node << " " << c.property << " " << c.written;
    }
}

TEST (V6Conversion, EveryWritableStyleRoundTrips)
{
    for (const auto& style : everyWritableStyle())
    {
        const auto tree = v6::StyleInterface::createTreeFromDataStruct (style);
        EXPECT_TRUE (v6::StyleInterface::checkTreeValid (tree)) << style.properties.index();

        Style read;
        // The target starts with an unrelated solid colour, so a style without such properties
        // passes only if the reader replaces what was there.
        read.properties = ds::v1::Style::SolidColorProperties { { 9, 9, 9 } };
        v6::StyleInterface::createDataStruct (tree, read);
        EXPECT_TRUE (read == style) << style.properties.index();
        // The type is also derived from the tree alone, from the child of the style's attributes
        // node, and must agree with the record.
        EXPECT_EQ (v6::StyleAttributesInterface::getStyleType (v6::StyleInterface::getStyleAttributesTree (tree)), style.getType());
    }
}

TEST (V6Conversion, LayoutOfEveryKindSurvivesTreeXmlAndTreeAgain)
{
    const auto layout = everyKindLayout();
    const auto tree = v6::LayoutInterface::createTreeFromDataStruct (layout);
    ASSERT_TRUE (v6::LayoutInterface::checkTreeValid (tree));

    const auto reloaded = throughXml (tree);
    ASSERT_TRUE (v6::LayoutInterface::checkTreeValid (reloaded));

    ds::v6::Layout read;
    v6::LayoutInterface::createDataStruct (reloaded, read);
    EXPECT_TRUE (read == expectAsTreeCarriesIt (layout));
    // Writing the record that was read gives the same tree again, because clamping settles after
    // one pass: tracking 15 is written as 2, read as 2 and written as 2.
    EXPECT_TRUE (v6::LayoutInterface::createTreeFromDataStruct (read).isEquivalentTo (tree));
}

TEST (V6Conversion, FieldsTheTreeDoesNotCarryAsTheyStand)
{
    // Defaults outside a descriptor's range are clamped on writing.
    GridElement element;
    // Alternative 1 is selected here, which the std::get<1> calls below depend on; they throw for
    // any other alternative.
    element.attributes = ds::v5::GridElement::KeyAttributes {};
    auto& key = std::get<1> (element.attributes);
    key.activateSameKeys = 1;

    const auto tree = v6::GridElementInterface::createTreeFromDataStruct (element);
    GridElement read;
    v6::GridElementInterface::createDataStruct (tree, read);
    const auto& readKey = std::get<1> (read.attributes);

    EXPECT_EQ (static_cast<int> (readKey.pressureCC.base.tracking), 2) << "tracking 15 is clamped to 2";
    EXPECT_EQ (static_cast<int> (read.animations.click.coloring), 1) << "coloring 3 is clamped to 1";
    EXPECT_EQ (static_cast<int> (readKey.note.root), 11) << "the empty note's root 15 is clamped to 11";
    EXPECT_EQ (readKey.note.baseOctave, 10) << "the empty note's octave 15 is clamped to 10";
    EXPECT_EQ (readKey.activateSameKeys, 0) << "the flag has no property";

    // Read into a record whose flag is set, it stays set.
    ds::v5::GridElement::KeyAttributes target;
    target.activateSameKeys = 1;
    // Calls the reader of the key attributes on the inner node, so the record being filled is the
    // test's own and its earlier flag can be observed.
    v6::KeyAttributesInterface::createDataStruct (v6::GridElementAttributeInterface::getAttributeTree (v6::GridElementInterface::getGridElementAttributeTree (tree)), target);
    EXPECT_EQ (target.activateSameKeys, 1);

    // Clamping where the record can hold more.
    EXPECT_EQ (prop (v4::ScaleInterface::createTreeFromDataStruct ({ static_cast<ds::v1::Scale::Name> (5) }), "name"), 419);
    ds::v4::VibratoTune vibrato {};
    EXPECT_EQ (prop (v4::VibratoTuneInterface::createTreeFromDataStruct (vibrato), "pitchBendRange"), 1);
}

//==============================================================================
TEST (V6Conversion, ColoursAndSignedBytes)
{
    const auto solidTree = v2::StyleSolidColorInterface::createTreeFromDataStruct ({ { 0x12, 0x34, 0x56 } });
    // The colour is packed as red, green, blue from the high byte down: 0x12 * 65536 + 0x34 * 256
    // + 0x56 = 1193046.
    EXPECT_EQ (prop (solidTree, "color"), 1193046);

    // Only the low 24 bits count. The second and third values carry 0x7F and 0xFF in the byte
    // above, and all three must give the same colour.
    for (const juce::int64 stored : { 0x123456LL, 0x7F123456LL, 0xFF123456LL })
    {
        ds::v1::Style::SolidColorProperties read;
        v2::StyleSolidColorInterface::createDataStruct (node ("SolidColorProperties", { { "color", stored } }), read);
        EXPECT_EQ (read.color, (ds::v1::Color { 0x12, 0x34, 0x56 })) << stored;
    }

    // The negative angle has to survive as text as well, so it is written as the number -45 and
    // not as an unsigned byte.
    const auto gradient = v2::StyleLinearGradientInterface::createTreeFromDataStruct ({ {}, {}, -45, 0 });
    EXPECT_EQ (prop (gradient, "gradientAngle"), -45);
    ds::v1::Style::LinearGradientProperties gradientRead;
    v2::StyleLinearGradientInterface::createDataStruct (throughXml (gradient), gradientRead);
    EXPECT_EQ (gradientRead.gradientAngle, -45);

    // The two fields differ in sign: -128 is the lowest signed byte and 255 the highest unsigned
    // one, and both must reach the tree unchanged.
    const auto change = v2::IntensityChangeInterface::createTreeFromDataStruct ({ -128, 255 });
    EXPECT_EQ (prop (change, "value"), -128);
    EXPECT_EQ (prop (change, "time"), 255);
}

TEST (V6Conversion, BitFieldsReadFromTheirProperties)
{
    // Animation event: shape 7, coloring 1, speed 3 make the first byte 0x6F.
    ds::v1::AnimationEvent event;
    v2::AnimationEventInterface::createDataStruct (node ("AnimationEvent", { { "shape", 7 }, { "coloring", 1 }, { "speed", 3 }, { "color", 0xFF } }), event);
    // Rebuilds the byte from its fields: 7 in bits 0 to 2, 1 shifted by 3 gives 8, 3 shifted by 5
    // gives 96, together 111 or 0x6F.
    EXPECT_EQ (static_cast<int> (event.shape) | static_cast<int> (event.coloring) << 3 | event.speed << 5, 0x6F);
    EXPECT_EQ (event.color, (ds::v1::Color { 0, 0, 0xFF }));

    // Controller byte 0x5B is controller 45, disabled.
    const auto controller = v3::ControllerInterface::createTreeFromDataStruct ({ 1, 45 });
    EXPECT_EQ (prop (controller, "disabled"), 1);
    EXPECT_EQ (prop (controller, "value"), 45);
    // Starts out disabled with controller 0, the opposite of the node in both fields, so both must
    // be replaced. Enabled with controller 45 gives 45 * 2 = 90, or 0x5A.
    ds::v3::CCCommon::Controller controllerRead { 1, 0 };
    v3::ControllerInterface::createDataStruct (node ("Controller", { { "disabled", 0 }, { "value", 45 } }), controllerRead);
    EXPECT_EQ (controllerRead.disabled | controllerRead.value << 1, 0x5A);

    ds::v3::CCCommon::BaseAttributes base;
    v3::CCAttributesBaseInterface::createDataStruct (node ("CCAttributesBase", { { "tracking", 2 }, { "filter", 1 } }), base);
    // Tracking fills the low nibble and filter the high one: 2 + 1 * 16 = 18, or 0x12.
    EXPECT_EQ (static_cast<int> (base.tracking) | static_cast<int> (base.filter) << 4, 0x12);

    ds::v4::Note noteRead;
    v4::NoteInterface::createDataStruct (node ("Note", { { "root", 11 }, { "baseOctave", 3 } }), noteRead);
    // Root 11 is 0xB in the low nibble and octave 3 the high nibble, which makes 0x3B.
    EXPECT_EQ (static_cast<int> (noteRead.root) | noteRead.baseOctave << 4, 0x3B);

    ds::v4::CVOutput output {};
    v4::CVOutputInterface::createDataStruct (node ("CVOutput", { { "index", 5 }, { "disabled", 0 } }), output);
    // The index stands above the disabled bit, so 5 becomes 5 * 2 = 10, or 0x0A.
    EXPECT_EQ (output.disabled | output.index << 1, 0x0A);
    const auto outputTree = v4::CVOutputInterface::createTreeFromDataStruct ({ 1, 5 });
    EXPECT_EQ (prop (outputTree, "index"), 5);
    EXPECT_EQ (prop (outputTree, "disabled"), 1);

    ds::v4::CVContinuous cv {};
    const auto cvTree = v4::CVContinousInterface::createTreeFromDataStruct ({ {}, -100, 0 });
    EXPECT_EQ (prop (cvTree, "min"), -100);
    v4::CVContinousInterface::createDataStruct (throughXml (cvTree), cv);
    // In 16 bits -100 is 65536 - 100 = 65436, or 0xFF9C. The cast to unsigned keeps the comparison
    // from being made on sign-extended values.
    EXPECT_EQ (static_cast<std::uint16_t> (cv.min), 0xFF9C) << "little-endian bytes 9C FF";

    // The glissando flags replace their own bits only.
    ds::v4::GlissandoTune glissando;
    // Both flags start at 1 and are absent from the node, yet read as 0: this reader resets fields
    // it finds no property for.
    glissando.disabled = 1;
    glissando.yDisabled = 1;
    glissando.tuneLocation = static_cast<ds::v4::GlissandoTune::eTuneLocation> (1);
    v4::GlissandoTuneInterface::createDataStruct (node ("GlissandoTune", { { "retrigger", 1 }, { "tuneLocation", 2 } }), glissando);
    EXPECT_EQ (glissando.disabled, 0);
    EXPECT_EQ (glissando.yDisabled, 0);
    EXPECT_EQ (glissando.retrigger, 1);
    // The value 2 has its low bit clear and reads as 0; it must not spill into the flags beside
    // it.
    EXPECT_EQ (static_cast<int> (glissando.tuneLocation), 0);
}

TEST (V6Conversion, ButtonAndFaderBytes)
{
    using ProgramChange = ds::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes;

    // The six bytes of a program change as the 48-bit little-endian field.
    const auto bytesOf = [] (const ProgramChange& pc)
    {
        // Bits 0 to 23 hold bank A, program A and the invalid flag of bank B. Each bank part and
        // each program takes 7 bits, each flag one.
        std::uint64_t bits = pc.bankInvalid_A | pc.bankMSB_A << 1 | pc.bankLSB_A << 8 | pc.program_A_disabled << 15 | pc.program_A << 16 | pc.bankInvalid_B << 23;
        // The fields are widened first because shifts of 32 and more do not fit an int. Bits 31
        // and 47 belong to no field and stay 0 in this sum.
        bits |= std::uint64_t { pc.bankMSB_B } << 24 | std::uint64_t { pc.bankLSB_B } << 32 | std::uint64_t { pc.program_B_disabled } << 39 | std::uint64_t { pc.program_B } << 40;
        return bits;
    };

    struct Case
    {
        std::initializer_list<std::pair<const char*, juce::var>> properties;
        std::uint64_t bytes;
    };

    // Fields that a row leaves out read as 0. In the last row both values are too wide: 7 keeps
    // its low bit and sets bit 15, which is 0x8000, and 255 keeps 7 bits, so 0x7F lands at bit 24.
    const Case cases[] {
        { { { "bankInvalid_A", 1 }, { "program_A", 5 } }, 0x000000050001ULL },
        { { { "bankLSB_B", 127 }, { "program_B", 1 } }, 0x017F00000000ULL },
        { { { "program_A_disabled", 7 }, { "bankMSB_B", 255 } }, 0x00007F008000ULL },
    };

    for (const auto& c : cases)
    {
        ProgramChange pc {};
        v4::ButtonProgramChangeAttributesInterface::createDataStruct (node ("ButtonProgramChangeAttributes", c.properties), pc);
        EXPECT_EQ (bytesOf (pc), c.bytes);
    }

    ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes cc {};
    v4::ButtonControlChangeAttributesInterface::createDataStruct (node ("ButtonControlChangeAttributes", { { "controller_B", 64 }, { "controller_B_disabled", 0 } }), cc);
    // Controller 64 above an unset disabled bit gives 64 * 2 = 128, or 0x80.
    EXPECT_EQ (cc.controller_B_disabled | cc.controller_B << 1, 0x80);

    ds::v4::GridElement::Fader1DAttributes fader {};
    v4::Fader1DAttributesInterface::createDataStruct (node ("Fader1DAttributes", { { "midiChannel", 3 }, { "midiGroup", 2 } }), fader);
    // The channel is the low nibble and the group the high one: 3 + 2 * 16 = 35, or 0x23.
    EXPECT_EQ (fader.midiChannel | fader.midiGroup << 4, 0x23);
}

TEST (V6Conversion, VersionNodes)
{
    const auto written = v2::VersionOvraDataInterface::createTreeFromDataStruct (LayoutUtils::ovraDataVersion);
    EXPECT_EQ (propertyNames (written), (std::vector<juce::String> { "prefix", "major", "minor", "patch", "commit" }));
    // The prefix is a character in the record and a number in the tree: 86 is the code of 'V'.
    EXPECT_EQ (prop (written, "prefix"), 86);
    EXPECT_EQ (prop (written, "major"), 6);
    EXPECT_EQ (written.getProperty ("commit").toString(), "1087fd0d");

    // Reading starts from the unknown version, so equality afterwards shows that each field came
    // from the node.
    auto read = ds::v1::Version::empty();
    v2::VersionOvraDataInterface::createDataStruct (written, read);
    EXPECT_EQ (read, LayoutUtils::ovraDataVersion);

    const auto ff = static_cast<char> (0xFF);
    struct Case
    {
        const char* what;
        std::initializer_list<std::pair<const char*, juce::var>> properties;
        std::array<char, 8> commit;
        char prefix;
    };

    // A short or missing commit is filled up with 0xFF bytes and a long one is cut after eight
    // characters. The number 42 is taken as the text "42". The prefix keeps its low byte, so 342 -
    // 256 = 86 gives 'V', and without a property it becomes 0.
    const Case cases[] {
        { "short commit", { { "prefix", 342 }, { "commit", "abc" } }, { 'a', 'b', 'c', ff, ff, ff, ff, ff }, 'V' },
        { "no commit", { { "prefix", 86 } }, { ff, ff, ff, ff, ff, ff, ff, ff }, 'V' },
        { "long commit is cut", { { "commit", "0123456789abcdef" } }, { '0', '1', '2', '3', '4', '5', '6', '7' }, 0 },
        { "numeric commit", { { "commit", 42 } }, { '4', '2', ff, ff, ff, ff, ff, ff }, 0 },
    };

    for (const auto& c : cases)
    {
        auto version = ds::v1::Version::empty();
        v2::VersionOvraVekInterface::createDataStruct (node ("VersionOvraVek", c.properties), version);
        EXPECT_EQ (version.commit, c.commit) << c.what;
        EXPECT_EQ (version.prefix, c.prefix) << c.what;
    }

    // An unknown version has no text commit; read back, it stays unknown.
    const auto unknown = v2::VersionOvraDataInterface::createTreeFromDataStruct (ds::v1::Version::empty());
    EXPECT_EQ (unknown.getProperty ("commit").toString(), "");
    auto unknownRead = ds::v1::Version::empty();
    v2::VersionOvraDataInterface::createDataStruct (unknown, unknownRead);
    EXPECT_EQ (unknownRead, ds::v1::Version::empty());

    // The commit is written as text up to the first zero byte, so the characters from 'c' on do
    // not reach the tree.
    ds::v1::Version partlyText { 'V', 1, 2, 3, { 'a', 'b', '\0', 'c', 'd', 'e', 'f', 'g' } };
    EXPECT_EQ (v2::VersionOvraDataInterface::createTreeFromDataStruct (partlyText).getProperty ("commit").toString(), "ab");

    // Written onto an existing node, other properties and children stay.
    auto existing = withChildren (node ("VersionOvraVek", { { "major", 99 }, { "extra", 1 } }), { node ("Child") });
    const auto returned = v2::VersionInterface::createTreeFromDataStruct (LayoutUtils::ovraVekVersion, existing);
    // Equality of ValueTrees means the same node, not equal content, so this shows that the node
    // passed in is the one returned.
    EXPECT_EQ (returned, existing);
    EXPECT_EQ (prop (existing, "major"), 1);
    EXPECT_EQ (prop (existing, "extra"), 1);
    EXPECT_EQ (existing.getNumChildren(), 1);
    EXPECT_EQ (existing.getProperty ("commit").toString(), "5900cb21");
}

TEST (V6Conversion, ChildOrders)
{
    using Types = std::vector<juce::String>;
    // The fixed indices used in this test rely on the order of the samples: 0 is a key, 1 to 4 are
    // buttons, 5 and 6 are the one- and two-axis faders. std::get throws if an element holds
    // another alternative.
    const auto elements = everyGridElement();
    const auto fader1D = v4::Fader1DAttributesInterface::createTreeFromDataStruct (std::get<3> (elements[5].attributes));
    const auto fader2D = v4::Fader2DAttributesInterface::createTreeFromDataStruct (std::get<4> (elements[6].attributes));
    const auto key = v6::KeyAttributesInterface::createTreeFromDataStruct (std::get<1> (elements[0].attributes));

    EXPECT_EQ (childTypes (fader1D), (Types { "MidiOutputDest", "CCYAbsolute", "CCPressure", "CVYAbsolute", "CVPressure" }));
    EXPECT_EQ (propertyNames (fader1D), (Types { "midiChannel", "midiGroup", "initialYValue" }));
    // The CV outputs do not follow the order of the CC gestures: CC runs X, Y, pressure, while CV
    // runs pressure, Y, X. Sorting them alike would change the files that are written.
    EXPECT_EQ (childTypes (fader2D), (Types { "MidiOutputDest", "CCXAbsolute", "CCYAbsolute", "CCPressure", "CVPressure", "CVYAbsolute", "CVXAbsolute" }));
    EXPECT_EQ (propertyNames (fader2D), (Types { "midiChannel", "midiGroup", "initialXvalue", "initialYValue" }));
    EXPECT_EQ (childTypes (key), (Types { "MidiOutputDest", "Note", "VelocityTune", "LiftTune", "PressureTune", "VibratoTune", "CCPressure", "CCXAbsolute", "CCYAbsolute", "CCXRelative", "CCYRelative", "CVKey" }));
    EXPECT_EQ (childTypes (key.getChildWithName ("CVKey")), (Types { "CVNoteInterface", "CVVelocity", "CVPressure", "CVXAbsolute", "CVYAbsolute", "CVXRelative", "CVYRelative" }));
    EXPECT_EQ (propertyNames (key.getChildWithName ("PressureTune")), (Types { "disabled", "pressureType", "tracking", "filter", "minValue", "maxValue", "intensity", "smoothing" }));
    EXPECT_EQ (propertyNames (key.getChildWithName ("CCPressure").getChildWithName ("CCAttributesBase")), (Types { "tracking", "filter", "minValue", "maxValue", "intensity", "smoothing" }));

    // Empty braces pass a record in its initial state; names and order are all that is looked at
    // here.
    const auto ccRelative = v3::CCXRelativeInterface::createTreeFromDataStruct ({});
    EXPECT_EQ (propertyNames (ccRelative), (Types { "initialValue" }));
    EXPECT_EQ (childTypes (ccRelative), (Types { "CCAttributesBase", "Controller" }));
    const auto cvRelative = v4::CVXRelativeInterface::createTreeFromDataStruct ({});
    EXPECT_EQ (propertyNames (cvRelative), (Types { "initialValue" }));
    EXPECT_EQ (childTypes (cvRelative), (Types { "CVContinous" }));

    const auto element = v6::GridElementInterface::createTreeFromDataStruct (elements[0]);
    // Other tests take the attribute node as child 3 and the style's attributes as child 1, so
    // they depend on these two orders.
    EXPECT_EQ (childTypes (element), (Types { "Style", "Animations", "Geometry", "GridElementAttribute" }));
    EXPECT_EQ (childTypes (element.getChildWithName ("Style")), (Types { "IntensityChange", "StyleAttributes" }));
    EXPECT_EQ (childTypes (element.getChildWithName ("Animations")), (Types { "AnimationClick", "AnimationSlide", "AnimationRelease" }));
    EXPECT_EQ (propertyNames (element.getChildWithName ("Geometry")), (Types { "xPos", "yPos", "width", "height", "priority", "orientation" }));

    const auto keyboard = v6::KeyboardInterface::createTreeFromDataStruct (everyKeyboard()[0]);
    EXPECT_EQ (childTypes (keyboard), (Types { "Animations", "Geometry", "KeyAttributes", "KeyboardUnionInterface" }));
    const auto kind = v6::KeyboardUnionInterface::getAttributesTree (keyboard.getChildWithName ("KeyboardUnionInterface"));
    EXPECT_EQ (kind.getType().toString(), "IsoKeyboardAttributes");
    EXPECT_EQ (propertyNames (kind), (Types { "keyWidth", "keyHeight", "degreesLineOffset", "semitonesLineOffset", "startNote", "octaveFixed", "chromaNotesShown", "mpeEnabled", "mpeMasterChannel", "cvNumVoice" }));
    EXPECT_EQ (childTypes (kind), (Types { "Scale", "GlissandoTune", "CC74Tune", "KeyStyles", "ArpeggiatorInterface" }));
    EXPECT_EQ (propertyNames (kind.getChildWithName ("ArpeggiatorInterface")), (Types { "disabled", "octaves", "rate", "style", "pressureToVelocity", "syncToMidiClock" }));
    const auto keyStyles = kind.getChildWithName ("KeyStyles");
    EXPECT_EQ (childTypes (keyStyles), (Types { "ChromaNoteStyles", "ScaleNoteStyles", "OffScaleNoteStyle" }));
    // The counts are fixed by the record, not by what is in use: one style for each of 12
    // chromatic notes and 11 for the notes of a scale.
    EXPECT_EQ (keyStyles.getChild (0).getNumChildren(), 12);
    EXPECT_EQ (keyStyles.getChild (1).getNumChildren(), 11);

    const auto footswitches = everyFootswitch();
    // Listed in the order of everyFootswitch(). The four in the middle are the same node types
    // that grid buttons use.
    const Types footswitchKinds { "FootswitchDisabledPedalAttributes", "ButtonNoteAttributes", "ButtonControlChangeAttributes", "ButtonProgramChangeAttributes", "ButtonControlVoltageAttributes", "FootswitchExpressionPedalAttributes" };

    for (std::size_t i = 0; i < footswitches.size(); ++i)
    {
        const auto tree = v6::FootswitchInterface::createTreeFromDataStruct (footswitches[i]);
        // The union stands second, after the MIDI destination, which is why the lookups here go
        // through getChild (1).
        EXPECT_EQ (childTypes (tree), (Types { "MidiOutputDest", "FootswitchAttributesUnion" }));
        EXPECT_EQ (childTypes (tree.getChild (1)), (Types { footswitchKinds[i] }));
    }

    const auto pedal = v6::FootswitchInterface::createTreeFromDataStruct (footswitches[5]).getChild (1).getChild (0);
    EXPECT_EQ (childTypes (pedal), (Types { "CCPressure", "CVPressure" }));
    EXPECT_EQ (childTypes (pedal.getChild (1)), (Types { "CVContinous" }));

    const auto buttons = std::vector<std::pair<std::size_t, const char*>> { { 1, "ButtonNoteAttributes" }, { 2, "ButtonControlChangeAttributes" }, { 3, "ButtonProgramChangeAttributes" }, { 4, "ButtonControlVoltageAttributes" } };

    for (const auto& [index, type] : buttons)
    {
        // Child 3 of the element is its "GridElementAttribute". Below it each button kind has the
        // same outer node, and the kinds differ just in the child of the union.
        const auto attribute = v6::GridElementAttributeInterface::getAttributeTree (v6::GridElementInterface::createTreeFromDataStruct (elements[index]).getChild (3));
        EXPECT_EQ (childTypes (attribute), (Types { "MidiOutputDest", "ButtonAttributesUnion" }));
        EXPECT_EQ (propertyNames (attribute), (Types { "midiChannel", "midiGroup", "latched" }));
        EXPECT_EQ (v6::ButtonAttributesUnionInterface::getAttributeTree (attribute.getChild (1)).getType().toString(), type);
    }
}

TEST (V6Conversion, RecordsTheSchemaCannotHoldThrowTheirTexts)
{
    const std::string styleText = "StyleAttributesInterface::createTreeFromDataStruct: type not recognized";
    const std::string keyboardText = "KeyboardUnionInterface::createTreeFromDataStruct: type not recognized";

    // Runs the writer and compares the whole text of the exception. Returning normally is reported
    // as a failure, and an exception of another type is not caught here, so it fails the test as
    // well.
    const auto expectRuntimeError = [] (auto&& write, const std::string& text, const char* what)
    {
        try
        {
            write();
            ADD_FAILURE() << what << ": no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ (error.what(), text) << what;
        }
    };

    const std::uint8_t pixels[] { 1, 2, 3 };
    // Both image forms, plain and compressed, have no node in the schema. The text must be the
    // same at each depth, which shows that the writers above the style let the exception pass
    // unchanged.
    for (const auto& image : { Style::makeImageStyle (pixels, pixels), Style::makeCompressedImageStyle (pixels, {}) })
    {
        expectRuntimeError ([&]
                            { v6::StyleInterface::createTreeFromDataStruct (image); },
                            styleText,
                            "style alone");

        auto element = everyGridElement()[1];
        element.style = image;
        expectRuntimeError ([&]
                            { v6::GridElementInterface::createTreeFromDataStruct (element); },
                            styleText,
                            "grid element");

        auto keyboard = everyKeyboard()[2];
        // Placed at index 10 of the scale styles, so the error has to come out of the end of a
        // nested list.
        std::get<3> (keyboard.attributes).keyStyles.scale[10] = image;
        expectRuntimeError ([&]
                            { v6::KeyboardInterface::createTreeFromDataStruct (keyboard); },
                            styleText,
                            "key style");

        ds::v6::Layout layout;
        layout.keyboards.push_back (keyboard);
        expectRuntimeError ([&]
                            { v6::LayoutInterface::createTreeFromDataStruct (layout); },
                            styleText,
                            "layout");
    }

    // A default keyboard holds no kind, and unlike an empty grid element, which is written as
    // "Empty", it cannot be expressed in the tree.
    expectRuntimeError ([]
                        { v6::KeyboardInterface::createTreeFromDataStruct (Keyboard {}); },
                        keyboardText,
                        "keyboard without kind");

    ds::v6::Project project;
    project.layouts.resize (8);
    // The other seven layouts can be written, so a single bad keyboard in the last slot is enough
    // to fail the whole project.
    project.layouts[7].keyboards.push_back (Keyboard {});
    expectRuntimeError ([&]
                        { v6::OvraVekProjectInterface::createTreeFromDataStruct ("p", project); },
                        keyboardText,
                        "project");
}

TEST (V6Conversion, ElementAlternativesAsReadersFindThem)
{
    const auto elements = everyGridElement();

    // Sequencer attributes have no node: written as "Empty", read back empty.
    const auto sequencer = v6::GridElementInterface::createTreeFromDataStruct (elements[8]);
    EXPECT_EQ (sequencer.getChild (3).getChild (0).getType().toString(), "Empty");

    // The element starts with API zone attributes, so an index of 0 means that the reader cleared
    // them and not that they were never set.
    const auto readAttributeIndex = [] (const juce::ValueTree& attribute)
    {
        GridElement element;
        element.attributes = ds::v1::GridElement::APIZoneAttributes {};
        v6::GridElementAttributeInterface::createDataStruct (attribute, element);
        return element.attributes.index();
    };

    EXPECT_EQ (readAttributeIndex (sequencer.getChild (3)), 0u);
    // An attribute node with no child and one with a child of a foreign type both clear the
    // element, the same result as for "Empty".
    EXPECT_EQ (readAttributeIndex (node ("GridElementAttribute")), 0u);
    EXPECT_EQ (readAttributeIndex (withChildren (node ("GridElementAttribute"), { node ("Keyboard") })), 0u);
    EXPECT_EQ (v6::GridElementInterface::getChannel (withChildren (node ("GridElement"), { node ("GridElementAttribute") })), 0);

    // getChannel: the low nibble of the channel byte of keys, buttons and faders.
    auto fader2D = elements[6];
    auto& attributes = std::get<4> (fader2D.attributes);
    // Channel 5 and group 3 share one byte, 0x35; the low nibble alone must come back.
    attributes.midiChannel = 5;
    attributes.midiGroup = 3;
    EXPECT_EQ (v6::GridElementInterface::getChannel (v6::GridElementInterface::createTreeFromDataStruct (fader2D)), 5);
    EXPECT_EQ (v6::GridElementInterface::getChannel (v6::GridElementInterface::createTreeFromDataStruct (elements[0])), 3);
    EXPECT_EQ (v6::GridElementInterface::getChannel (v6::GridElementInterface::createTreeFromDataStruct (elements[1])), 15);
    EXPECT_EQ (v6::GridElementInterface::getChannel (v6::GridElementInterface::createTreeFromDataStruct (elements[9])), 0);

    // Button union: "Empty" clears the kind, an unknown child leaves it.
    auto button = std::get<2> (elements[3].attributes);
    v6::ButtonAttributesUnionInterface::createDataStruct (withChildren (node ("ButtonAttributesUnion"), { node ("FootswitchExpressionPedalAttributes") }), button);
    EXPECT_EQ (button.attributes.index(), 3u);
    v6::ButtonAttributesUnionInterface::createDataStruct (node ("ButtonAttributesUnion"), button);
    EXPECT_EQ (button.attributes.index(), 3u);
    v6::ButtonAttributesUnionInterface::createDataStruct (withChildren (node ("ButtonAttributesUnion"), { node ("Empty") }), button);
    EXPECT_EQ (button.attributes.index(), 0u);

    // Channel and group replace their own nibble; "midiGroup" 17 is group 1.
    ds::v6::GridElement::ButtonAttributes buttonRead {};
    // The node has no "midiChannel", so the 9 becomes 0 instead of being kept. For the group, 17
    // is 16 + 1 and its low four bits give 1; the latch turns any value other than 0, here 5, into
    // true.
    buttonRead.midiChannel = 9;
    v6::ButtonAttributesInterface::createDataStruct (node ("ButtonAttributes", { { "midiGroup", 17 }, { "latched", 5 } }), buttonRead);
    EXPECT_EQ (buttonRead.midiGroup, 1);
    EXPECT_EQ (buttonRead.midiChannel, 0);
    EXPECT_TRUE (buttonRead.latched);

    // Footswitch: a missing or unknown union leaves the kind it had.
    ds::v6::Footswitch footswitch;
    v6::FootswitchInterface::createDataStruct (node ("Footswitch"), footswitch);
    EXPECT_EQ (footswitch.attributes.index(), 0u);
    footswitch.attributes = everyFootswitch()[2].attributes;
    // "Empty" is no kind for a footswitch, so the control-change attributes stay. The button union
    // above treats the same child as a request to clear.
    v6::FootswitchInterface::createDataStruct (withChildren (node ("Footswitch"), { withChildren (node ("FootswitchAttributesUnion"), { node ("Empty") }) }), footswitch);
    EXPECT_EQ (footswitch.attributes.index(), 2u);
    v6::FootswitchInterface::createDataStruct (withChildren (node ("Footswitch"), { withChildren (node ("FootswitchAttributesUnion"), { node ("FootswitchDisabledPedalAttributes") }) }), footswitch);
    // The disabled pedal node does name a kind, alternative 0, and therefore replaces the earlier
    // attributes.
    EXPECT_EQ (footswitch.attributes.index(), 0u);

    // Pressure tune fields keep their low bits.
    ds::v5::PressureTune tune {};
    // These fields are cut, not clamped: 12 is binary 1100 and reads as 100, which is 4, while 9
    // and 3 both read as 1. The velocity and lift intensities follow the other rule and stop at
    // their highest value.
    v6::PressureTuneInterface::createDataStruct (node ("PressureTune", { { "tracking", 9 }, { "filter", 12 }, { "pressureType", 3 } }), tune);
    EXPECT_EQ (static_cast<int> (tune.tracking), 1);
    EXPECT_EQ (static_cast<int> (tune.filter), 4);
    EXPECT_EQ (static_cast<int> (tune.pressureType), 1);

    // A keyboard whose union holds a pixel canvas has no kind.
    auto keyboard = everyKeyboard()[0];
    v6::KeyboardUnionInterface::createDataStruct (withChildren (node ("KeyboardUnionInterface"), { node ("PixelCanvasAttributes") }), keyboard);
    EXPECT_EQ (keyboard.attributes.index(), 0u);
    EXPECT_EQ (v6::KeyboardInterface::getChannel (v6::KeyboardInterface::createTreeFromDataStruct (everyKeyboard()[2])), 9);
    // For a keyboard the property is returned as it stands, even at 300; no nibble is cut out of
    // it here.
    EXPECT_EQ (v6::KeyboardInterface::getChannel (withChildren (node ("Keyboard"), { node ("KeyAttributes", { { "midiChannel", 300 } }) })), 300);
}

TEST (V6Conversion, StylesAndKeyboardAttributesAsReadersFindThem)
{
    // The attributes node is built without a "type" property, so the result can come from the
    // child alone. An invalid argument stands for having no child.
    const auto styleTypeOf = [] (juce::ValueTree child)
    {
        auto attributes = node ("StyleAttributes");

        if (child.isValid())
            attributes.appendChild (child, nullptr);

        return static_cast<int> (v6::StyleAttributesInterface::getStyleType (attributes));
    };

    EXPECT_EQ (styleTypeOf (node ("DisabledProperties")), 0);
    EXPECT_EQ (styleTypeOf (node ("Empty")), 0);
    EXPECT_EQ (styleTypeOf ({}), 0);
    EXPECT_EQ (styleTypeOf (node ("Fader2DProperties")), 8);
    // A sequencer gradient gives type 3 although no sequencer attributes can be stored; its style
    // is recognised independently of the element.
    EXPECT_EQ (styleTypeOf (node ("SequencerGradientProperties")), 3);

    // A short style list reads its missing positions as (0, 0) without properties.
    std::array<Style, 12> chroma;
    chroma.fill (solid (1));
    auto list = v6::ChromaNoteStylesInterface::createTreeFromDataStruct (chroma);
    // The last two go, from the back, so that the first removal does not shift the second index.
    // The array still holds solid styles at both places, which the reader has to overwrite.
    list.removeChild (11, nullptr);
    list.removeChild (10, nullptr);
    v6::ChromaNoteStylesInterface::createDataStruct (list, chroma);
    EXPECT_TRUE (chroma[9] == solid (1));
    EXPECT_TRUE (chroma[10] == (Style { { 0, 0 }, {} }));
    EXPECT_TRUE (chroma[11] == (Style { { 0, 0 }, {} }));

    const auto keyStyles = v6::KeyStylesInterface::createTreeFromDataStruct (std::get<1> (everyKeyboard()[1].attributes).keyStyles);
    // The helpers return nodes of the given tree itself, not copies, as the comparison by node
    // shows. The off-scale helper goes one level further and returns the style inside the wrapping
    // node.
    EXPECT_EQ (v6::KeyStylesInterface::getTreeChromaNoteStyles (keyStyles, 3), keyStyles.getChild (0).getChild (3));
    EXPECT_EQ (v6::KeyStylesInterface::getTreeScaleNoteStyles (keyStyles, 10), keyStyles.getChild (1).getChild (10));
    EXPECT_EQ (v6::KeyStylesInterface::getTreeOffScaleNoteStyle (keyStyles), keyStyles.getChild (2).getChild (0));

    // The arpeggiator's sync flag takes its default when absent.
    ds::v6::Arpeggiator arpeggiator;
    // Set to 0 first, because the default is 1 and would otherwise hide whether the reader
    // assigned it. The octaves, by contrast, are clamped, and 40 comes back as 8.
    arpeggiator.syncToMidiClock = 0;
    v6::ArpeggiatorInterface::createDataStruct (node ("ArpeggiatorInterface", { { "octaves", 40 } }), arpeggiator);
    EXPECT_EQ (arpeggiator.syncToMidiClock, 1);
    EXPECT_EQ (arpeggiator.octaves, 8);
    v6::ArpeggiatorInterface::createDataStruct (node ("ArpeggiatorInterface", { { "syncToMidiClock", 0 } }), arpeggiator);
    EXPECT_EQ (arpeggiator.syncToMidiClock, 0);

    auto attributes = std::get<3> (everyKeyboard()[2].attributes);
    // The drum pad reader caps these fields as the Iso one does: 17 stops at 15, where the low 4
    // bits would give 1, and 70 stops at 63, where the low 6 bits would give 6.
    v6::DrumpadKeyboardAttributesInterface::createDataStruct (node ("DrumpadKeyboardAttributes", { { "startNote", 17 }, { "semitonesLineOffset", 70 } }), attributes);
    EXPECT_EQ (attributes.startNote, 15);
    EXPECT_EQ (attributes.semitonesLineOffset, 63);

    // Blending leaves every style tree as it was.
    const auto style = v6::StyleInterface::createTreeFromDataStruct (everyWritableStyle()[2]);
    // A deep copy is needed: a plain assignment would share the nodes, and the comparison would
    // hold whatever the call did.
    const auto before = style.createCopy();
    v6::StyleAttributesInterface::setColorBlendWith (v6::StyleInterface::getStyleAttributesTree (style), { 1, 2, 3 });
    EXPECT_TRUE (style.isEquivalentTo (before));
    EXPECT_EQ (v6::StyleAttributesInterface::getStylePropertiesTree (style.getChild (1)).getType().toString(), "LinearGradientProperties");
    EXPECT_EQ (v6::StyleInterface::getIntensityChangeTree (style), style.getChild (0));
}

TEST (V6Conversion, GeometryAndAnimationsReadWhatTheyFind)
{
    auto place = geometry (1, 2, 3, 4, 5, 0);
    // Just two of the six properties are given. The position is a byte, so 300 reads as 300 - 256
    // = 44, and the absent "yPos" reads as 0 and not as the 2 the record had.
    v2::GeometryInterface::createDataStruct (node ("Geometry", { { "orientation", 2 }, { "xPos", 300 } }), place);
    EXPECT_EQ (static_cast<int> (place.orientation), 2);
    EXPECT_EQ (place.xPos, 44);
    EXPECT_EQ (place.yPos, 0);

    ds::v1::Animations animations = samples::animations();
    auto tree = v2::AnimationInterface::createTreeFromDataStruct (animations);
    // The record still holds the sample slide event when it is read into, so the zero event
    // afterwards comes from the reader. The click event must be untouched by the gap next to it.
    tree.removeChild (tree.getChildWithName ("AnimationSlide"), nullptr);
    v2::AnimationInterface::createDataStruct (tree, animations);
    EXPECT_EQ (animations.slide, event (0, 0, 0, { 0, 0, 0 }));
    EXPECT_EQ (animations.click, samples::animations().click);

    EXPECT_EQ (v2::StyleDisabledInterface::createTreeFromDataStruct().getNumProperties(), 0);
    EXPECT_EQ (v2::StyleDisabledInterface::createTreeFromDataStruct().getNumChildren(), 0);

    // A gesture whose controller is missing reads controller 0, enabled; a
    // key CV set without its Y-relative node reads that output as 0, enabled.
    ds::v3::CCPressure pressure;
    v3::CCPressureInterface::createDataStruct (node ("CCPressure"), pressure);
    EXPECT_EQ (pressure.controller, (ds::v3::CCCommon::Controller { 0, 0 }));

    auto cvTree = v4::CVKeyInterface::createTreeFromDataStruct (cvKey());
    cvTree.removeChild (cvTree.getChildWithName ("CVYRelative"), nullptr);
    // Starts out with the sample values for the same reason: the missing output must be set to
    // zero, not left over, while its X counterpart is read normally.
    auto key = cvKey();
    v4::CVKeyInterface::createDataStruct (cvTree, key);
    EXPECT_EQ (key.yRelativeCV, (ds::v4::CVYRelative { { { 0, 0 }, 0, 0 }, 0 }));
    EXPECT_EQ (key.xRelativeCV, cvKey().xRelativeCV);
}

//==============================================================================
TEST (V6Conversion, LayoutWritesElementsByKindAndSkipsEmptySlots)
{
    ds::v6::Layout layout;
    // One above the highest 32-bit value. The low 32 bits would be 0, so the 4294967295 expected
    // below shows that the id is clamped and not cut.
    layout.uniqueID = 0x100000000ULL;
    layout.gridElements = { everyGridElement()[1], everyGridElement()[2] };
    layout.keyboards = { everyKeyboard()[0] };
    const auto footswitches = everyFootswitch();
    // The slot in the middle is empty and writes no node. Positions are therefore not kept: the
    // footswitch from slot 2 comes back in slot 1.
    layout.nonVisibleElements = { { footswitches[1] }, {}, { footswitches[2] } };

    const auto tree = v6::LayoutInterface::createTreeFromDataStruct (layout);
    EXPECT_EQ (childTypes (tree), (std::vector<juce::String> { "GridElement", "GridElement", "Keyboard", "Footswitch", "Footswitch", "VersionOvraData" }));
    EXPECT_EQ (prop (tree, "uniqueID"), 4294967295);

    ds::v6::Layout read;
    // Five elements are there beforehand, so a size of 2 after reading shows that the list is
    // replaced and not extended.
    read.gridElements.resize (5);
    v6::LayoutInterface::createDataStruct (tree, read);
    ASSERT_EQ (read.nonVisibleElements.size(), 2u);
    EXPECT_TRUE (read.nonVisibleElements[0] == ds::v6::NonVisibleElement { footswitches[1] });
    EXPECT_TRUE (read.nonVisibleElements[1] == ds::v6::NonVisibleElement { footswitches[2] });
    EXPECT_EQ (read.gridElements.size(), 2u);
    EXPECT_EQ (read.uniqueID, 4294967295u);

    // Children in another order read by kind and are written in kind order.
    auto shuffled = node ("Layout", { { "uniqueID", 7 } });
    // Copies, because a node has one parent: moving the originals would take them out of tree and
    // shift the indices used in the next lines.
    shuffled.appendChild (tree.getChild (2).createCopy(), nullptr);
    shuffled.appendChild (tree.getChild (0).createCopy(), nullptr);
    shuffled.appendChild (tree.getChild (3).createCopy(), nullptr);
    v6::LayoutInterface::createDataStruct (shuffled, read);
    EXPECT_EQ (read.keyboards.size(), 1u);
    EXPECT_EQ (read.gridElements.size(), 1u);
    EXPECT_EQ (read.nonVisibleElements.size(), 1u);
    // Without a version node the numbers read as 0, while the commit takes the same bytes as that
    // of an unknown version.
    EXPECT_EQ (read.version, (ds::v1::Version { 0, 0, 0, 0, ds::v1::Version::empty().commit }));
    EXPECT_EQ (childTypes (v6::LayoutInterface::createTreeFromDataStruct (read)), (std::vector<juce::String> { "GridElement", "Keyboard", "Footswitch", "VersionOvraData" }));
}

TEST (V6Conversion, RevisionsAndLayoutRoots)
{
    ds::v6::Layout first;
    first.uniqueID = 1;
    ds::v6::Layout second;
    second.uniqueID = 2;

    // The two layouts become revisions 1 and 2 in the order given, which is why the one added
    // later gets number 3.
    auto root = v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Mine", LayoutUtils::ovraVekVersion, { first, second });
    ASSERT_TRUE (v6::OvraVekLayoutInterface::checkTreeValid (root));
    EXPECT_EQ (root.getProperty ("name").toString(), "Mine");

    v6::OvraVekLayoutInterface wrapper (root);
    const auto tag = wrapper.revisions.getLastLayoutTagTree();
    // The tag found is the first one, with revision 1, and the layout read from it has the first
    // id.
    EXPECT_EQ (prop (tag, "revision"), 1);
    EXPECT_EQ (tag.getProperty ("tagName").toString(), "");
    // A text that is not an ISO 8601 date parses to time 0, so a positive value shows that a real
    // date was written.
    EXPECT_TRUE (juce::Time::fromISO8601 (tag.getProperty ("date").toString()).toMilliseconds() > 0);

    ds::v6::Layout read;
    v6::LayoutTagInterface::createDataStruct (tag, read);
    EXPECT_EQ (read.uniqueID, 1u);

    v6::RevisionsInterface::addRevisionToTree (wrapper.revisions.tree, second, "tag", "today");
    // Index 2 is the end of the list: new revisions are appended. The tag name and date are stored
    // as passed, with no check of the date's form.
    const auto third = wrapper.revisions.tree.getChild (2);
    EXPECT_EQ (prop (third, "revision"), 3);
    EXPECT_EQ (third.getProperty ("tagName").toString(), "tag");
    EXPECT_EQ (third.getProperty ("date").toString(), "today");

    // The highest unsigned 64-bit number does not fit the signed 64-bit integer of a juce::var,
    // and the tag must still validate.
    const auto bigRevision = v6::LayoutTagInterface::createTreeFromDataStruct (first, {}, {}, std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE (v6::LayoutTagInterface::checkTreeValid (bigRevision));

    const auto empty = v6::OvraVekLayoutInterface::createTreeEmptyLayout ("Fresh");
    ASSERT_TRUE (v6::OvraVekLayoutInterface::checkTreeValid (empty));
    ds::v1::Version appVersion = ds::v1::Version::empty();
    v2::VersionOvraVekInterface::createDataStruct (empty.getChildWithName ("VersionOvraVek"), appVersion);
    EXPECT_EQ (appVersion, LayoutUtils::ovraVekVersion);
    // An empty layout has no elements, but it does have a first revision that holds its data
    // version.
    const auto layoutNode = v6::RevisionsInterface (empty.getChildWithName ("Revisions")).getLastLayoutTagTree().getChildWithName ("Layout");
    EXPECT_EQ (childTypes (layoutNode), (std::vector<juce::String> { "VersionOvraData" }));
    // New layouts get an id of at most 65535, far below the 32-bit limit that the property allows.
    EXPECT_LE (prop (layoutNode, "uniqueID"), 65535);
    v6::LayoutInterface::createDataStruct (layoutNode, read);
    EXPECT_EQ (read.version, LayoutUtils::ovraDataVersion);
}

TEST (V6Conversion, RevisionThatFailsToWriteLeavesTheRevisionsAsTheyWere)
{
    // A listener on a tree also hears of children added deeper inside it. Appending an empty tag
    // first and filling it afterwards would therefore count more than once.
    struct CountsAdditions final : juce::ValueTree::Listener
    {
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++added; }
        int added = 0;
    };

    ds::v6::Layout good;
    auto revisions = v6::RevisionsInterface::createTreeFromDataStruct ({ good });
    CountsAdditions listener;
    revisions.addListener (&listener);

    ds::v6::Layout bad;
    bad.gridElements = everyGridElement();
    // The grid elements can be written, and the keyboard without a kind makes the layout fail.
    // Nothing of it may show in the list, neither as a child nor as a notification.
    bad.keyboards.push_back (Keyboard {});
    EXPECT_THROW (v6::RevisionsInterface::addRevisionToTree (revisions, bad, "tag", "today"), std::runtime_error);
    EXPECT_EQ (revisions.getNumChildren(), 1);
    EXPECT_EQ (listener.added, 0);

    v6::RevisionsInterface::addRevisionToTree (revisions, good, "tag", "today");
    EXPECT_EQ (revisions.getNumChildren(), 2);
    // The one count shows that the tag is complete before it is attached, which is also what keeps
    // a failed write from leaving traces.
    EXPECT_EQ (listener.added, 1) << "a new revision arrives in one step";
    // The listener is declared after the tree and so is destroyed before it; it has to be taken
    // off while both exist.
    revisions.removeListener (&listener);
}

TEST (V6Conversion, ProjectsAlwaysHoldEightSlots)
{
    const auto empty = v6::OvraVekProjectInterface::createTreeEmptyProject ("Set");
    ASSERT_TRUE (v6::OvraVekProjectInterface::checkTreeValid (empty));
    // The order differs from that of a project written from a record, which starts with
    // "selectedLayouts". Both orders are pinned, as they decide how the XML looks.
    EXPECT_EQ (propertyNames (empty), (std::vector<juce::String> { "name", "selectedLayouts", "uniqueID" }));
    EXPECT_EQ (prop (empty, "selectedLayouts"), 65535);
    EXPECT_EQ (prop (empty, "uniqueID"), 65535);

    v6::OvraVekProjectInterface project (empty);
    ASSERT_EQ (project.projectLayouts.tree.getNumChildren(), 8);

    // Slots count from 0 and names from 1, so slot 0 is "Layout_1" and slot 7 is "Layout_8".
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (project.projectLayouts.getLayout (slot).getProperty ("name").toString(), "Layout_" + juce::String (slot + 1));

    EXPECT_FALSE (project.projectLayouts.getLayout (8).isValid());

    // A record of nine layouts writes eight; reading fills exactly eight.
    ds::v6::Project record;
    record.uniqueID = 0x1FFFFFFFFULL;
    record.version = ds::v6::kVersion;
    record.layouts.resize (9);
    // The ids run from 100 to 108, which makes each slot recognisable: slot 7 must read 107, and
    // the ninth layout with 108 is dropped.
    for (std::size_t i = 0; i < record.layouts.size(); ++i)
        record.layouts[i].uniqueID = i + 100;
    record.layouts[4] = everyKindLayout();

    const auto tree = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Nine", record);
    ASSERT_TRUE (v6::OvraVekProjectInterface::checkTreeValid (tree));
    EXPECT_EQ (propertyNames (tree), (std::vector<juce::String> { "selectedLayouts", "name", "uniqueID" }));
    EXPECT_EQ (prop (tree, "uniqueID"), 4294967295);
    EXPECT_EQ (v6::OvraVekProjectInterface (tree).projectLayouts.tree.getNumChildren(), 8);

    ds::v6::Project read;
    // Ten layouts shrink to eight on reading. The tempo is set to a value of its own to show that
    // the reader leaves the settings of the record alone.
    read.layouts.resize (10);
    read.settings.tempo = 99;
    const auto reloaded = throughXml (tree);
    ASSERT_TRUE (v6::OvraVekProjectInterface::checkTreeValid (reloaded));
    v6::OvraVekProjectInterface::createDataStruct (reloaded, read);
    ASSERT_EQ (read.layouts.size(), 8u);
    EXPECT_EQ (read.settings.tempo, 99);
    EXPECT_EQ (read.version, ds::v6::kVersion);
    EXPECT_EQ (read.layouts[7].uniqueID, 107u);
    EXPECT_TRUE (read.layouts[4] == expectAsTreeCarriesIt (record.layouts[4]));

    // Slots missing from the list read as empty layouts with unique id 0.
    auto three = tree.createCopy();
    auto slots = three.getChildWithName ("ProjectLayouts");
    // Index 3 is removed again and again as the later slots move up, which leaves the slots 0 to
    // 2.
    while (slots.getNumChildren() > 3)
        slots.removeChild (3, nullptr);
    // The record still holds the ids 100 to 107 except in slot 4, so a 0 in slot 3 and an empty
    // grid in slot 7 mean that missing slots are reset.
    v6::OvraVekProjectInterface::createDataStruct (three, read);
    EXPECT_EQ (read.layouts[2].uniqueID, 102u);
    EXPECT_EQ (read.layouts[3].uniqueID, 0u);
    EXPECT_TRUE (read.layouts[7].gridElements.empty());

    // A record short of eight layouts still writes eight slots.
    record.layouts.resize (2);
    EXPECT_EQ (v6::OvraVekProjectInterface (v6::OvraVekProjectInterface::createTreeFromDataStruct ("Two", record)).projectLayouts.tree.getNumChildren(), 8);
}

TEST (V6Conversion, FillLayoutInTreeStoresACopyOfAValidLayoutOnly)
{
    auto tree = v6::OvraVekProjectInterface::createTreeEmptyProject ("P");
    // The wrapper shares its nodes with tree, so changes made through project can be checked on
    // tree.
    v6::OvraVekProjectInterface project (tree);
    const auto before = tree.createCopy();

    auto layout = v6::OvraVekLayoutInterface::createTreeEmptyLayout ("New");
    auto invalid = layout.createCopy();
    // Without the required "name" the layout no longer validates, while the slot it is offered for
    // exists. The two calls after it turn this around: a valid layout and a slot outside 0 to 7.
    invalid.removeProperty ("name", nullptr);

    EXPECT_FALSE (project.fillLayoutInTree (invalid, 2));
    EXPECT_FALSE (project.fillLayoutInTree (layout, 8));
    EXPECT_FALSE (project.fillLayoutInTree (layout, -1));
    // A refused call must not leave half a change behind, so the whole project is compared with
    // its copy.
    EXPECT_TRUE (tree.isEquivalentTo (before));

    EXPECT_TRUE (project.fillLayoutInTree (layout, 2));
    EXPECT_EQ (project.projectLayouts.getLayout (2).getProperty ("name").toString(), "New");
    // The layout takes the place of the old one instead of being inserted, so there are still
    // eight slots and the neighbour keeps its name.
    EXPECT_EQ (project.projectLayouts.tree.getNumChildren(), 8);

    // Changes the caller's tree after it was stored; the slot must still say "New".
    layout.setProperty ("name", "Changed later", nullptr);
    EXPECT_EQ (project.projectLayouts.getLayout (2).getProperty ("name").toString(), "New");
    EXPECT_EQ (project.projectLayouts.getLayout (1).getProperty ("name").toString(), "Layout_2");
    EXPECT_TRUE (v6::OvraVekProjectInterface::checkTreeValid (tree));
}

//==============================================================================
TEST (V6Conversion, FootswitchImageUnionFollowsTheImageType)
{
    using Image = ds::v4::image::Footswitch;
    // Compares the raw bytes, which also covers bits that belong to no field. Copying with memcpy
    // requires the image types to be trivially copyable.
    const auto bytesOf = [] (const auto& record)
    {
        std::vector<std::uint8_t> bytes (sizeof (record));
        std::memcpy (bytes.data(), &record, sizeof (record));
        return bytes;
    };

    // A control-voltage footswitch holds its on/off node under the union.
    auto cv = Image::makeDefault();
    // The type says which member of the attributes union is in use, so it has to be set before the
    // fields are filled or a tree is written.
    cv.type = Image::controlVoltage;
    cv.attributes.controlVoltage.cvOnOff.output.disabled = 0;
    cv.attributes.controlVoltage.cvOnOff.output.index = 7;
    cv.attributes.controlVoltage.cvOnOff.valueOn = -300;
    cv.attributes.controlVoltage.cvOnOff.valueOff = 300;
    const auto cvUnion = v4::FootswitchAttributesUnionInterface::createTreeFromDataStruct (cv);
    EXPECT_EQ (childTypes (cvUnion), (std::vector<juce::String> { "ButtonControlVoltageAttributes" }));
    EXPECT_EQ (childTypes (cvUnion.getChild (0)), (std::vector<juce::String> { "CVOnOff" }));
    EXPECT_TRUE (v4::FootswitchAttributesUnionInterface::checkTreeValid (cvUnion));

    auto cvRead = Image::makeDefault();
    // The reader goes by the type already in the record and not by the child it finds, so the type
    // must be set here as well.
    cvRead.type = Image::controlVoltage;
    v4::FootswitchAttributesUnionInterface::createDataStruct (cvUnion, cvRead);
    EXPECT_EQ (bytesOf (cvRead.attributes.controlVoltage), bytesOf (cv.attributes.controlVoltage));

    // A program change keeps the two bits that carry no field.
    auto pc = Image::makeDefault();
    pc.type = Image::programChange;
    auto& change = pc.attributes.programChange;
    change.bankInvalid_A = 0;
    change.bankMSB_A = 1;
    change.bankLSB_A = 2;
    change.program_A_disabled = 0;
    change.program_A = 3;
    change.bankInvalid_B = 1;
    change.bankMSB_B = 4;
    change.bankLSB_B = 127;
    change.program_B_disabled = 1;
    change.program_B = 0;
    const auto pcUnion = v4::FootswitchAttributesUnionInterface::createTreeFromDataStruct (pc);
    auto pcRead = Image::makeDefault();
    pcRead.type = Image::programChange;
    v4::FootswitchAttributesUnionInterface::createDataStruct (pcUnion, pcRead);
    // Byte by byte: 1 * 2 = 0x02; 2 with an unset flag = 0x02; 3 with bit 7 set = 0x83; 4 = 0x84;
    // 127 with its flag = 0xFF; 0 = 0x80. The top bits of the fourth and last byte belong to no
    // field and come from the default image.
    EXPECT_EQ (bytesOf (pcRead.attributes.programChange), (std::vector<std::uint8_t> { 0x02, 0x02, 0x83, 0x84, 0xFF, 0x80 }));

    // The disabled type writes an empty pedal node and reads nothing; a type
    // beyond the table writes an empty union.
    auto disabled = Image::makeDefault();
    const auto disabledUnion = v4::FootswitchAttributesUnionInterface::createTreeFromDataStruct (disabled);
    EXPECT_EQ (childTypes (disabledUnion), (std::vector<juce::String> { "FootswitchDisabledPedalAttributes" }));
    // The union offered holds a program change, but the record's type is the disabled one, so the
    // bytes must stay those of the default image.
    v4::FootswitchAttributesUnionInterface::createDataStruct (pcUnion, disabled);
    EXPECT_EQ (bytesOf (disabled), bytesOf (Image::makeDefault()));
    disabled.type = 9;
    EXPECT_EQ (v4::FootswitchAttributesUnionInterface::createTreeFromDataStruct (disabled).getNumChildren(), 0);

    // A union lacking the child of the type reads zeros into its bytes.
    auto controlChange = Image::makeDefault();
    controlChange.type = Image::controlChange;
    // The type asks for a control change and the union holds a program change. The attributes are
    // set to zero instead of keeping the default bytes.
    v4::FootswitchAttributesUnionInterface::createDataStruct (pcUnion, controlChange);
    EXPECT_EQ (bytesOf (controlChange.attributes.controlChange), (std::vector<std::uint8_t> { 0, 0, 0, 0 }));
    EXPECT_FALSE (v4::FootswitchAttributesUnionInterface::getAttributeTree (node ("FootswitchAttributesUnion")).isValid());
}
} // namespace v6_conversion_tests
