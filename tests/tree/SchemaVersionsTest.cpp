/*
 * Checks the three schema versions of the layout and project trees in two ways. The first way
 * loads a fixture, applies one small change at a time to a fresh copy, and compares the
 * validator's verdict with the expected one. Small builder functions return these changes as
 * callables, which the case tables pair with a label and a verdict and checkMutations runs in
 * order. The second way looks at the schema classes themselves: it expands each version's type
 * list at compile time and compares counts, child tables and property descriptors with fixed
 * numbers and names.
 */
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace schema_version_tests
{
// Reads a fixture from the test data directory. The check inside is the non-fatal kind, because
// gtest's fatal assertions can only be used in functions returning void; an unreadable file
// therefore marks the test as failed and the caller goes on with an invalid tree.
juce::ValueTree loadFixture (const char* name)
{
    const juce::File file = juce::File (OVRA_TEST_DATA_DIR).getChildFile (name);
    auto element = juce::parseXML (file);
    EXPECT_NE (element, nullptr) << "cannot read " << name;
    return element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree {};
}

// Turns an XML literal into a detached tree, ready to be inserted by addChild and replaceWith.
// Unlike loadFixture it reports nothing when the text does not parse and just returns an invalid
// tree, so a typing slip in a literal shows up only through the verdict of the case that uses it.
juce::ValueTree parse (const char* xml)
{
    auto element = juce::parseXML (juce::String (xml));
    return element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree {};
}

/** The first node of the type, depth first in pre-order. */
juce::ValueTree findFirst (const juce::ValueTree& node, const juce::Identifier& type)
{
    // The node itself is tested before its children, so the search can return the root it was
    // given.
    if (node.getType() == type)
        return node;

    for (const auto& child : node)
        if (auto found = findFirst (child, type); found.isValid())
            return found;

    // An invalid tree is the "not found" answer. The recursion relies on it to move on to the next
    // sibling, and the mutations test for it before they touch the node.
    return {};
}

using Mutation = std::function<void (juce::ValueTree&)>;

// Builds a change that sets one property on the first node of a type. A property that is not there
// yet is added, which is how the version 2 cases put startNote and lineOffset on a Scale. The
// callable keeps the two char pointers and not the text behind them, so pass string literals or
// strings that outlive the case table.
Mutation setProperty (const char* type, const char* name, juce::var value)
{
    return [=] (juce::ValueTree& root)
    {
        // ValueTree is a handle to shared data, so changing this local node changes the tree under
        // root.
        auto node = findFirst (root, type);
        // A fatal assertion leaves only this lambda. The test is marked as failed, but
        // checkMutations still goes on to validate the unchanged copy.
        ASSERT_TRUE (node.isValid()) << type;
        node.setProperty (name, value, nullptr);
    };
}

// Builds a change that drops one property from the first node of a type.
Mutation removeProperty (const char* type, const char* name)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        // Demands that the property is there first. Removing an absent property would change
        // nothing, and the case would then test the plain fixture. An invalid node has no
        // properties, so this also covers a type that is not found.
        ASSERT_TRUE (node.hasProperty (name)) << type << "." << name;
        node.removeProperty (name, nullptr);
    };
}

// Builds a change that cuts the first node of a type out of its parent, together with its subtree.
// The type must not be that of the root, which has no parent to be removed from.
Mutation removeNode (const char* type)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        ASSERT_TRUE (node.isValid()) << type;
        node.getParent().removeChild (node, nullptr);
    };
}

// Empties the first node of a type but leaves the node and its properties in place. This separates
// "the container is missing" from "the container is empty": a tree without ProjectLayouts fails in
// version 2, while one with an empty ProjectLayouts passes.
Mutation removeChildrenOf (const char* type)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        ASSERT_TRUE (node.isValid()) << type;
        node.removeAllChildren (nullptr);
    };
}

// Builds a change that appends a parsed XML literal as the last child of the first node of a type.
Mutation addChild (const char* parentType, const char* xml)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, parentType);
        ASSERT_TRUE (node.isValid()) << parentType;
        node.appendChild (parse (xml), nullptr);
    };
}

// Appends copies of the first node of a type to that node's own parent. The count is of extra
// nodes, not of the total: the "nine layouts" case asks for 7 copies, which gives nine when the
// fixture holds two.
Mutation duplicate (const char* type, int copies = 1)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        ASSERT_TRUE (node.isValid()) << type;

        for (int i = 0; i < copies; ++i)
            node.getParent().appendChild (node.createCopy(), nullptr);
    };
}

/** Appends copies of the first child of the first node of a type. */
Mutation duplicateChildOf (const char* parentType, int copies)
{
    // The copies go to the end, so child 0 stays the same source for each round. With 10 copies, a
    // list of three children grows to thirteen.
    return [=] (juce::ValueTree& root)
    {
        auto parent = findFirst (root, parentType);
        // Covers two failures at once, since an invalid node from a failed search also reports
        // zero children.
        ASSERT_TRUE (parent.getNumChildren() > 0) << parentType;

        for (int i = 0; i < copies; ++i)
            parent.appendChild (parent.getChild (0).createCopy(), nullptr);
    };
}

// Reverses the child order of the first node of a type, to show whether a validator depends on it.
Mutation reverseChildrenOf (const char* type)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        // With fewer than two children the reversal would leave the tree as it was and the case
        // would prove nothing.
        ASSERT_TRUE (node.getNumChildren() > 1) << type;

        // Moving child i to the front for rising i reverses the list in place: A B C becomes B A C
        // at i = 1, then C B A at i = 2.
        for (int i = 1; i < node.getNumChildren(); ++i)
            node.moveChild (i, 0, nullptr);
    };
}

// Removes a direct child of the first node of a type. removeNode would take the first match in the
// whole tree, which may sit under another parent; this one ties the removal to the named parent,
// as needed for VersionOvraData inside a Layout.
Mutation removeChildOf (const char* parentType, const char* childType)
{
    return [=] (juce::ValueTree& root)
    {
        auto parent = findFirst (root, parentType);
        auto child = parent.getChildWithName (childType);
        ASSERT_TRUE (child.isValid()) << parentType << "/" << childType;
        parent.removeChild (child, nullptr);
    };
}

// Moves a value to another property name. With the value unchanged, a failing verdict comes from
// the name alone, as with initialXvalue against initialXValue.
Mutation renameProperty (const char* type, const char* from, const char* to)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        ASSERT_TRUE (node.hasProperty (from)) << type << "." << from;
        // The value has to be read before the removal, which would otherwise leave nothing to
        // carry over.
        const auto value = node.getProperty (from);
        node.removeProperty (from, nullptr);
        node.setProperty (to, value, nullptr);
    };
}

/** Copies the first node of one type over the first node of another, so that
    a node of the wrong version's shape stands in its place. */
Mutation replaceWith (const char* type, const char* xml)
{
    return [=] (juce::ValueTree& root)
    {
        auto node = findFirst (root, type);
        ASSERT_TRUE (node.isValid()) << type;
        // Parent and index are taken while the node is still attached, because a removed node no
        // longer knows its parent.
        auto parent = node.getParent();
        const auto index = parent.indexOf (node);
        parent.removeChild (index, nullptr);
        // The replacement is parsed from the literal and goes into the same slot, so the siblings
        // keep their order. Its type may differ from that of the node removed, as when
        // ButtonAttributes takes the place of ButtonNoteAttributes.
        parent.addChild (parse (xml), index, nullptr);
    };
}

// One row of a variant table: a label for the failure message, the change, and the verdict
// expected after the change.
struct MutationCase
{
    const char* what;
    Mutation mutate;
    bool valid;
};

// Runs a table of cases against one fixture. The validator comes in as a plain function pointer,
// so the static checkTreeValid of any version's root class can be passed.
void checkMutations (const char* fixture, bool (*checkRoot) (const juce::ValueTree&), const std::vector<MutationCase>& cases)
{
    const auto original = loadFixture (fixture);
    // The unchanged fixture must pass first. If it did not, the cases that expect a failure would
    // succeed for a reason unrelated to their change.
    ASSERT_TRUE (checkRoot (original)) << fixture << " must be valid as written";

    for (const auto& c : cases)
    {
        // A deep copy is needed for each case. Copying the handle alone would share the nodes, and
        // the changes would pile up from one case to the next.
        auto tree = original.createCopy();
        c.mutate (tree);
        // A non-fatal check, so one wrong verdict does not hide the results of the cases after it.
        EXPECT_EQ (checkRoot (tree), c.valid) << fixture << ": " << c.what;
    }
}

const char* const disabledStyle = R"(<Style><StyleAttributes type="255"><DisabledProperties/></StyleAttributes><IntensityChange value="0" time="0"/></Style>)";
// Differs from the CCAttributesBase inside the two pressure literals below only by the absent
// intensity, so a rejection can be put down to that one property.
const char* const ccBaseWithoutIntensity = R"(<CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0"/>)";
// The version 2 form of a gesture keeps disabled and controller as properties of the gesture node.
// The version 3 form below moves them into a Controller child, where the number is called value.
// Each is planted in trees of the other form and must be rejected there.
const char* const v2Pressure = R"(<CCPressure disabled="0" controller="1"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="0"/></CCPressure>)";
const char* const v3Pressure = R"(<CCPressure><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="0"/><Controller disabled="0" value="1"/></CCPressure>)";

TEST (SchemaVersion1, HandWrittenLayoutAndItsVariants)
{
    // The changes act on the first match in pre-order. Number cases sit next to a limit where they
    // can: Keyboard type 4 passes and 5 fails, Scale name 419 passes and 418 fails. Required
    // children must be present but may be repeated or reordered, while a choice node such as
    // StyleAttributes takes one child, neither none nor two. An empty commit passes and a missing
    // one does not.
    const std::vector<MutationCase> cases {
        { "no AltLayout", removeNode ("AltLayout"), false },
        { "empty MainLayout", removeChildrenOf ("MainLayout"), true },
        { "two LayoutTags", duplicate ("LayoutTag"), true },
        { "no LayoutTag", removeNode ("LayoutTag"), false },
        { "children of a record in another order", reverseChildrenOf ("GridElement"), true },
        { "GridElementAttribute type 201", setProperty ("GridElementAttribute", "type", 201), false },
        { "GridElementAttribute type 11 over a fader", setProperty ("GridElementAttribute", "type", 11), true },
        { "Keyboard type 4", setProperty ("Keyboard", "type", 4), true },
        { "Keyboard type 5", setProperty ("Keyboard", "type", 5), false },
        { "Keyboard without OffScaleNoteStyle", removeNode ("OffScaleNoteStyle"), false },
        { "StyleAttributes with two children", addChild ("StyleAttributes", "<DisabledProperties/>"), false },
        { "StyleAttributes without child", removeChildrenOf ("StyleAttributes"), false },
        { "DisabledProperties with a property", setProperty ("DisabledProperties", "color", 0), false },
        { "initialXValue spelt with a capital V", renameProperty ("Fader2DAttributes", "initialXvalue", "initialXValue"), false },
        { "Fader1DAttributes with a CCXAbsolute", addChild ("Fader1DAttributes", R"(<CCXAbsolute disabled="0" controller="1"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="0"/></CCXAbsolute>)"), false },
        { "pitchBendRange 0", setProperty ("GlissandoTune", "pitchBendRange", 0), false },
        { "glissando smoothing 255", setProperty ("GlissandoTune", "smoothing", 255), false },
        { "Scale name 418", setProperty ("Scale", "name", 418), false },
        { "Scale name 4096", setProperty ("Scale", "name", 4096), false },
        { "Scale name 419", setProperty ("Scale", "name", 419), true },
        { "Scale lineOffset 25", setProperty ("Scale", "lineOffset", 25), false },
        { "Scale without startNote", removeProperty ("Scale", "startNote"), false },
        { "Layout uniqueID 4294967296", setProperty ("Layout", "uniqueID", "4294967296"), false },
        { "CCAttributesBase without intensity", replaceWith ("CCAttributesBase", ccBaseWithoutIntensity), false },
        { "commit empty", setProperty ("VersionOvraVek", "commit", ""), true },
        { "VersionOvraData without commit", removeProperty ("VersionOvraData", "commit"), false },
        { "name missing", removeProperty ("OvraVekLayout", "name"), false },
        { "thirteen chroma note styles", duplicateChildOf ("ChromaNoteStyles", 10), true },
        { "two styles off the scale", duplicateChildOf ("OffScaleNoteStyle", 1), true },
        { "a footswitch in the layout", addChild ("MainLayout", "<Footswitch/>"), false },
        { "a keyboard union in a keyboard", addChild ("Keyboard", "<KeyboardUnionInterface/>"), false },
        { "mpeMasterChannel 2 is true", setProperty ("KeyboardAttributes", "mpeMasterChannel", 2), true },
        { "version-3 gesture shape", replaceWith ("CCPressure", v3Pressure), false },
    };

    checkMutations ("layout_v1_valid.ovk", &vt_struct::v1::OvraVekLayoutInterface::checkTreeValid, cases);
}

TEST (SchemaVersion2, HandWrittenProjectAndItsVariants)
{
    // Here startNote and lineOffset on a Scale are refused, as properties the record does not
    // know, and the line offsets are required on KeyboardAttributes instead. Numbers too wide for
    // their type are not treated alike: selectedLayouts is narrowed to 16 bits before it is
    // judged, so 65536 becomes 0 and -1 becomes 65535 and both pass, whereas a uniqueID of
    // 4294967296, one more than 32 bits can hold, is refused.
    const std::vector<MutationCase> cases {
        { "no ProjectLayouts", removeNode ("ProjectLayouts"), false },
        { "no layouts at all", removeChildrenOf ("ProjectLayouts"), true },
        { "nine layouts", duplicate ("OvraVekLayout", 7), true },
        { "no AltLayout", removeNode ("AltLayout"), false },
        { "no VersionOvraData in a layout", removeChildOf ("Layout", "VersionOvraData"), false },
        { "Scale with startNote", setProperty ("Scale", "startNote", 60), false },
        { "Scale with lineOffset", setProperty ("Scale", "lineOffset", 0), false },
        { "KeyboardAttributes without degreesLineOffset", removeProperty ("KeyboardAttributes", "degreesLineOffset"), false },
        { "degreesLineOffset 0", setProperty ("KeyboardAttributes", "degreesLineOffset", 0), false },
        { "semitonesLineOffset 49", setProperty ("KeyboardAttributes", "semitonesLineOffset", 49), false },
        { "GridElementAttribute type 201", setProperty ("GridElementAttribute", "type", 201), false },
        { "GridElementAttribute type 0 over a fader", setProperty ("GridElementAttribute", "type", 0), true },
        { "a ButtonAttributes element", replaceWith ("ButtonNoteAttributes", R"(<ButtonAttributes/>)"), false },
        { "a KeyStyles node", addChild ("Keyboard", "<KeyStyles/>"), false },
        { "Keyboard type 5", setProperty ("Keyboard", "type", 5), false },
        { "Keyboard without OffScaleNoteStyle", removeNode ("OffScaleNoteStyle"), false },
        { "StyleAttributes with two children", addChild ("StyleAttributes", "<DisabledProperties/>"), false },
        { "initialXValue spelt with a capital V", renameProperty ("Fader2DAttributes", "initialXvalue", "initialXValue"), false },
        { "selectedLayouts 0", setProperty ("OvraVekProject", "selectedLayouts", 0), true },
        { "selectedLayouts 65536 narrows to 0", setProperty ("OvraVekProject", "selectedLayouts", 65536), true },
        { "selectedLayouts -1 narrows to 65535", setProperty ("OvraVekProject", "selectedLayouts", -1), true },
        { "project uniqueID 4294967296", setProperty ("OvraVekProject", "uniqueID", "4294967296"), false },
        { "layout uniqueID 4294967296", setProperty ("Layout", "uniqueID", "4294967296"), false },
        { "glissando smoothing 251", setProperty ("GlissandoTune", "smoothing", 251), false },
        { "CCAttributesBase without intensity", replaceWith ("CCAttributesBase", ccBaseWithoutIntensity), false },
        { "VersionOvraVek without major", removeProperty ("VersionOvraVek", "major"), false },
        { "version-3 gesture shape", replaceWith ("CCPressure", v3Pressure), false },
        { "orientation 4", setProperty ("Geometry", "orientation", 4), false },
        { "animation speed 4", setProperty ("AnimationEvent", "speed", 4), false },
    };

    checkMutations ("project_v2_valid.ovproj", &vt_struct::v2::OvraVekProjectInterface::checkTreeValid, cases);
}

TEST (SchemaVersion3, HandWrittenProjectAndItsVariants)
{
    // Limits belong to the record and not to the property name: smoothing 251 fails on
    // GlissandoTune and passes on VibratoTune. Keyboard type 5, refused by the two earlier
    // versions, passes here and 6 is the first refused. KeyboardUnionInterface must hold one kind
    // of keyboard, so both the empty node and the one with two kinds fail, while the list
    // ChromaNoteStyles may be empty.
    const std::vector<MutationCase> cases {
        { "no layouts at all", removeChildrenOf ("ProjectLayouts"), true },
        { "no AltLayout", removeNode ("AltLayout"), false },
        { "version-2 gesture shape", replaceWith ("CCPressure", v2Pressure), false },
        { "gesture without Controller", removeNode ("Controller"), false },
        { "gesture carrying controller", setProperty ("CCPressure", "controller", 1), false },
        { "CC74Tune with a Controller", addChild ("CC74Tune", R"(<Controller disabled="0" value="1"/>)"), false },
        { "CCAttributesBase without intensity", replaceWith ("CCAttributesBase", ccBaseWithoutIntensity), false },
        { "CCAttributesBase intensity 255", setProperty ("CCAttributesBase", "intensity", 255), true },
        { "Controller value 128", setProperty ("Controller", "value", 128), false },
        { "CCXRelative initialValue 128", setProperty ("CCXRelative", "initialValue", 128), false },
        { "KeyboardUnionInterface with both kinds", addChild ("KeyboardUnionInterface", R"(<PixelCanvasAttributes octaveFixed="0" mpeEnabled="0" mpeMasterChannel="0"><GlissandoTune disabled="0" yDisabled="0" filter="0" style="0" smoothing="0" pitchBendRange="2"/></PixelCanvasAttributes>)"), false },
        { "KeyboardUnionInterface empty", removeChildrenOf ("KeyboardUnionInterface"), false },
        { "Keyboard type 5", setProperty ("Keyboard", "type", 5), true },
        { "Keyboard type 6", setProperty ("Keyboard", "type", 6), false },
        { "Keyboard holding ChromaNoteStyles directly", addChild ("Keyboard", "<ChromaNoteStyles/>"), false },
        { "KeyboardAttributes without KeyStyles", removeNode ("KeyStyles"), false },
        { "PixelCanvasAttributes without GlissandoTune", removeChildrenOf ("PixelCanvasAttributes"), false },
        { "PixelCanvasAttributes with keyWidth", setProperty ("PixelCanvasAttributes", "keyWidth", 2), false },
        { "glissando smoothing 251", setProperty ("GlissandoTune", "smoothing", 251), false },
        { "vibrato smoothing 251", setProperty ("VibratoTune", "smoothing", 251), true },
        { "Scale name 418", setProperty ("Scale", "name", 418), false },
        { "project without selectedLayouts", removeProperty ("OvraVekProject", "selectedLayouts"), false },
        { "OffScaleNoteStyle without Style", removeChildrenOf ("OffScaleNoteStyle"), false },
        { "ChromaNoteStyles without styles", removeChildrenOf ("ChromaNoteStyles"), true },
        { "GridElementAttribute type 11 over a fader", setProperty ("GridElementAttribute", "type", 11), true },
        { "initialXValue spelt with a capital V", renameProperty ("Fader2DAttributes", "initialXvalue", "initialXValue"), false },
        { "APIZone maxNumFingers 11", setProperty ("APIZoneAttributes", "maxNumFingers", 11), false },
        { "a DisabledProperties style", replaceWith ("Style", disabledStyle), true },
    };

    checkMutations ("project_v3_valid.ovproj", &vt_struct::v3::OvraVekProjectInterface::checkTreeValid, cases);
}

TEST (SchemaVersions, HandWrittenInvalidFilesFail)
{
    // A file that cannot be read does not slip through as "invalid": loadFixture has then already
    // marked the test as failed, whatever the validator says about an empty tree.
    EXPECT_FALSE (vt_struct::v1::OvraVekLayoutInterface::checkTreeValid (loadFixture ("layout_v1_invalid.ovk")));
    EXPECT_FALSE (vt_struct::v2::OvraVekProjectInterface::checkTreeValid (loadFixture ("project_v2_invalid.ovproj")));
    EXPECT_FALSE (vt_struct::v3::OvraVekProjectInterface::checkTreeValid (loadFixture ("project_v3_invalid.ovproj")));
}

TEST (SchemaVersions, ALayoutValidatesOnlyAgainstItsOwnVersion)
{
    const auto v1 = loadFixture ("layout_v1_valid.ovk");
    // The whole project is a temporary, but nodes are reference counted, so the layout found in it
    // lives on as a tree of its own after the project is gone.
    const auto v3Layout = findFirst (loadFixture ("project_v3_valid.ovproj"), "OvraVekLayout");

    EXPECT_TRUE (vt_struct::v1::OvraVekLayoutInterface::checkTreeValid (v1));
    EXPECT_FALSE (vt_struct::v2::OvraVekLayoutInterface::checkTreeValid (v1));
    EXPECT_TRUE (vt_struct::v3::OvraVekLayoutInterface::checkTreeValid (v3Layout));
    EXPECT_FALSE (vt_struct::v2::OvraVekLayoutInterface::checkTreeValid (v3Layout));
    EXPECT_FALSE (vt_struct::v1::OvraVekLayoutInterface::checkTreeValid (v3Layout));
}

// Counts, per kind, the classes of a type list that belong to the descriptor Own. A list may also
// hold classes taken over from another version, and their DescriptorType tells them apart. The
// pointer parameter only lets the compiler deduce the pack; it is never dereferenced, so callers
// pass null.
template <typename Own, typename... Classes>
std::map<BaseTreeType, int> countOwnKinds (const TreeTypeList<Classes...>*)
{
    // A kind gets a key only when a matching class is found, since the increment is not evaluated
    // otherwise. Expected maps must therefore leave out kinds with no classes and not list them
    // with 0.
    std::map<BaseTreeType, int> counts;
    ((std::is_same_v<typename Classes::DescriptorType, Own> ? ++counts[Classes::treeType] : 0), ...);
    return counts;
}

// Counts a version's own classes within its own list. To count one version's classes in another's
// list, call countOwnKinds directly with the other list's pointer.
template <typename Descriptor>
std::map<BaseTreeType, int> ownKinds()
{
    return countOwnKinds<Descriptor> (static_cast<const typename Descriptor::List*> (nullptr));
}

// Expands the list into the tree identifiers of its classes, in list order.
template <typename... Classes>
std::vector<juce::Identifier> typesOf (const TreeTypeList<Classes...>*)
{
    return { Classes::treeIdentifer()... };
}

template <typename Descriptor>
std::vector<juce::Identifier> types()
{
    return typesOf (static_cast<const typename Descriptor::List*> (nullptr));
}

// Collects one table of allowed child identifiers per class, in list order. The tables stay
// separate, and a class without children contributes an empty one.
template <typename... Classes>
std::vector<std::vector<juce::Identifier>> childTablesOf (const TreeTypeList<Classes...>*)
{
    return { Classes::subtreeIdentifierArray()... };
}

template <typename Descriptor>
std::vector<std::vector<juce::Identifier>> childTables()
{
    return childTablesOf (static_cast<const typename Descriptor::List*> (nullptr));
}

// Sorts property descriptors by the value type of their holder and counts each group. As with the
// kinds, a group that does not occur has no entry.
std::map<std::string, int> valueTypeTally (const std::vector<PropertyHolderBase*>& descriptors)
{
    std::map<std::string, int> tally;

    for (auto* d : descriptors)
    {
        // The holder's type is known only at run time, so it is probed one cast at a time.
        // Whatever matches none of the casts lands in "enum", so a descriptor with a new value
        // type would raise that count until it gets a branch of its own.
        if (dynamic_cast<PropertyHolder<std::uint8_t>*> (d) != nullptr)
            ++tally["u8"];
        else if (dynamic_cast<PropertyHolder<std::int8_t>*> (d) != nullptr)
            ++tally["s8"];
        else if (dynamic_cast<PropertyHolder<std::uint16_t>*> (d) != nullptr)
            ++tally["u16"];
        else if (dynamic_cast<PropertyHolder<std::uint32_t>*> (d) != nullptr)
            ++tally["u32"];
        else if (dynamic_cast<PropertyHolder<std::uint64_t>*> (d) != nullptr)
            ++tally["u64"];
        else if (dynamic_cast<PropertyHolder<bool>*> (d) != nullptr)
            ++tally["bool"];
        else if (dynamic_cast<PropertyHolderString*> (d) != nullptr)
            ++tally["text"];
        else
            ++tally["enum"];
    }

    return tally;
}

TEST (SchemaVersions, TypeListsAndDescriptorCountsHaveTheirSizes)
{
    // These totals tie in with the kinds below: 2 + 52 + 4 gives 58 and 2 + 53 + 5 gives 60, so
    // the first two versions consist of their own classes. Version 3 has 3 + 33 + 5 = 41 of its
    // own and takes 23 records from version 2, which makes 64. Adding or dropping a class means
    // changing both places.
    EXPECT_EQ (vt_struct::v1::Descriptor::size, 58u);
    EXPECT_EQ (vt_struct::v2::Descriptor::size, 60u);
    EXPECT_EQ (vt_struct::v3::Descriptor::size, 64u);

    EXPECT_EQ (vt_struct::v1::descriptorObjects().size(), 152u);
    EXPECT_EQ (vt_struct::v2::descriptorObjects().size(), 156u);
    EXPECT_EQ (vt_struct::v3::descriptorObjects().size(), 99u);

    using K = BaseTreeType;
    const std::map<K, int> v1 { { K::OneOf, 2 }, { K::Record, 52 }, { K::List, 4 } };
    const std::map<K, int> v2 { { K::OneOf, 2 }, { K::Record, 53 }, { K::List, 5 } };
    const std::map<K, int> v3 { { K::OneOf, 3 }, { K::Record, 33 }, { K::List, 5 } };
    const std::map<K, int> v2InV3 { { K::Record, 23 } };

    EXPECT_EQ (ownKinds<vt_struct::v1::Descriptor>(), v1);
    EXPECT_EQ (ownKinds<vt_struct::v2::Descriptor>(), v2);
    EXPECT_EQ (ownKinds<vt_struct::v3::Descriptor>(), v3);
    EXPECT_EQ (countOwnKinds<vt_struct::v2::Descriptor> (static_cast<const vt_struct::v3::Descriptor::List*> (nullptr)), v2InV3);

    // Each row adds up to the descriptor count checked above, for example 51 + 25 + 15 + 1 + 3 + 4
    // = 99 for version 3. A property that changes its value type moves between groups and leaves
    // the total alone, which only this tally notices.
    const std::map<std::string, int> v1Types { { "u8", 74 }, { "bool", 27 }, { "u32", 23 }, { "s8", 3 }, { "u64", 2 }, { "enum", 19 }, { "text", 4 } };
    const std::map<std::string, int> v2Types { { "u8", 75 }, { "s8", 3 }, { "u16", 1 }, { "u32", 23 }, { "u64", 3 }, { "bool", 27 }, { "enum", 19 }, { "text", 5 } };
    const std::map<std::string, int> v3Types { { "u8", 51 }, { "bool", 25 }, { "enum", 15 }, { "u16", 1 }, { "u64", 3 }, { "text", 4 } };

    EXPECT_EQ (valueTypeTally (vt_struct::v1::descriptorObjects()), v1Types);
    EXPECT_EQ (valueTypeTally (vt_struct::v2::descriptorObjects()), v2Types);
    EXPECT_EQ (valueTypeTally (vt_struct::v3::descriptorObjects()), v3Types);
}

TEST (SchemaVersions, EveryTypeStandsOnceAndEveryChildTypeResolves)
{
    // Takes plain vectors so that one routine serves all three versions, whose type lists are
    // different compile-time types.
    const auto check = [] (const std::vector<juce::Identifier>& listed, const std::vector<std::vector<juce::Identifier>>& tables)
    {
        // Compares each pair once by starting j after i. Two classes with the same identifier
        // would make the lookup of a node's type ambiguous.
        for (size_t i = 0; i < listed.size(); ++i)
            for (size_t j = i + 1; j < listed.size(); ++j)
                EXPECT_NE (listed[i], listed[j]);

        // A child identifier that no listed class carries would name a node the version has no
        // class for. The message prints the identifier, as the table alone would not show which
        // one is at fault.
        for (const auto& table : tables)
            for (const auto& child : table)
                EXPECT_NE (std::find (listed.begin(), listed.end(), child), listed.end()) << child.toString();
    };

    check (types<vt_struct::v1::Descriptor>(), childTables<vt_struct::v1::Descriptor>());
    check (types<vt_struct::v2::Descriptor>(), childTables<vt_struct::v2::Descriptor>());
    check (types<vt_struct::v3::Descriptor>(), childTables<vt_struct::v3::Descriptor>());
}

TEST (SchemaVersions, TablesNameTheSpecifiedDescriptors)
{
    // Both version nodes share the holder's descriptors.
    EXPECT_EQ (vt_struct::v2::VersionOvraVekInterface::propArray(), vt_struct::v2::VersionOvraDataInterface::propArray());
    // Comparing addresses and not contents shows that the table points at the very descriptor
    // object of VersionInterface and not at an equal copy.
    EXPECT_EQ (vt_struct::v2::VersionOvraDataInterface::propArray().back(), &vt_struct::v2::VersionInterface::propCommit);
    EXPECT_EQ (vt_struct::v1::VersionOvraDataInterface::propArray().front(), &vt_struct::v1::VersionInterface::propPrefix);

    // Table order is not construction order.
    const std::vector<PropertyHolderBase*> glissando {
        &vt_struct::v3::GlissandoTuneInterface::propDisabled,
        &vt_struct::v3::GlissandoTuneInterface::propYDisabled,
        &vt_struct::v3::GlissandoTuneInterface::propFilter,
        &vt_struct::v3::GlissandoTuneInterface::propStyle,
        &vt_struct::v3::GlissandoTuneInterface::propSmoothing,
        &vt_struct::v3::GlissandoTuneInterface::propPitchBendRange,
    };
    // Vector equality compares position by position, so this fixes the order of the table as well
    // as its members.
    EXPECT_EQ (vt_struct::v3::GlissandoTuneInterface::propArray(), glissando);
    EXPECT_EQ (vt_struct::v3::CCAttributesBaseInterface::propArray().back(), &vt_struct::v3::CCAttributesBaseInterface::propIntensity);

    // Member names that differ from their identifiers.
    EXPECT_EQ (vt_struct::v2::Fader2DAttributesInterface::propInitialXValue.getProperty(), juce::Identifier ("initialXvalue"));
    // The identifier is the spelling stored in the tree and the description is a separate text.
    // Here they differ in the case of one letter, so neither can stand in for the other when a
    // property is looked up.
    EXPECT_EQ (vt_struct::v2::Fader2DAttributesInterface::propInitialXValue.getDescription(), "initialXValue");
    EXPECT_EQ (vt_struct::v3::OvraVekProjectInterface::propProjectName.getProperty(), juce::Identifier ("name"));
    EXPECT_EQ (vt_struct::v1::OvraVekLayoutInterface::propLayoutName.getProperty(), juce::Identifier ("name"));
    EXPECT_EQ (vt_struct::v2::GeometryInterface::propXPos.getDescription(), "Position X");
    EXPECT_EQ (vt_struct::v2::StyleAttributesInterface::propType.getDescription(), "style type");

    // Type identifiers that differ from their class names.
    EXPECT_EQ (vt_struct::v2::AnimationInterface::treeIdentifer(), juce::Identifier ("Animations"));
    // Lookup goes by this identifier and not by the class name, so renaming the class leaves
    // stored trees readable while changing the string does not.
    EXPECT_EQ (vt_struct::v3::AbletonLaunchPadAttributesInterface::treeIdentifer(), juce::Identifier ("AbletonZavorivAttributes"));
    EXPECT_EQ (vt_struct::v3::KeyboardUnionInterface::treeIdentifer(), juce::Identifier ("KeyboardUnionInterface"));
    EXPECT_EQ (vt_struct::v1::StyleDisabledInterface::treeIdentifer(), juce::Identifier ("DisabledProperties"));

    // A later version reuses the earlier class itself.
    EXPECT_EQ (&vt_struct::v2::GeometryInterface::propOrientation, vt_struct::v2::GeometryInterface::propArray().back());
    // The upper limit of 3 agrees with the version 2 case that expects orientation 4 to be
    // refused.
    EXPECT_EQ (vt_struct::v2::GeometryInterface::propOrientation.getMaxInt(), 3);
}
} // namespace schema_version_tests
