/*
 * Checks which trees validation accepts, feeding short XML texts through the dispatch that picks a
 * class by node type from a version's descriptor list. One half uses the version 2 schema to pin
 * the rules for properties and for record, one-of and list nodes. The other half builds a tiny
 * schema of two versions whose property holder counts its checks, which makes the order and extent
 * of the walk visible. That counter is static state shared by the checks, so it is set back to 0
 * before each count.
 */
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v2.h>

#include <gtest/gtest.h>

#include <cstdint>

// A small schema of two versions, built on the same framework, whose
// descriptors count how often validation reaches them.
namespace counting_schema
{
// Adds a counter to the normal range check and otherwise passes the base class's answer through,
// so counting does not change what validates.
class CountingHolder final : public PropertyHolder<std::uint8_t>
{
public:
    using PropertyHolder<std::uint8_t>::PropertyHolder;

    bool checkProperty (const juce::ValueTree& node) const override
    {
        // Counted before the base class decides, so a value that fails its range adds to the count
        // as well.
        ++calls;
        return PropertyHolder<std::uint8_t>::checkProperty (node);
    }

    // Mutable because checkProperty is const. The holder that owns it is a static member, so the
    // count carries over between validations until a test resets it.
    mutable int calls = 0;
};

namespace a
{
    // Declared ahead because each class names the descriptor as a template argument, while the
    // descriptor's list in turn needs the classes to exist.
    struct Descriptor;

    class LeafInterface final : public BaseTreeInterface<LeafInterface, Descriptor, BaseTreeType::Record>
    {
    public:
        static constexpr const char* typeName = "Leaf";
        // Accepts 0 to 9, so the value 10 used further down is the nearest one above the range.
        static inline CountingHolder propValue { "value", 0, 9, "value" };

        // Hands out the address of the static holder itself, not of a copy; the calls seen by the
        // tests are therefore those made by validation.
        static void polulatePropArray (std::vector<PropertyHolderBase*>& array) { array.push_back (&propValue); }
    };

    // Shares the type of LeafInterface but accepts nothing; it stands after it in
    // the list, so dispatch never reaches it.
    class LeafShadowInterface final : public BaseTreeInterface<LeafShadowInterface, Descriptor, BaseTreeType::OneOf>
    {
    public:
        static constexpr const char* typeName = "Leaf";
    };

    // A list node whose allowed children are the identifiers appended below; "Leaf" names a type,
    // and the class behind it is found through the descriptor.
    class RootInterface final : public BaseTreeInterface<RootInterface, Descriptor, BaseTreeType::List>
    {
    public:
        static constexpr const char* typeName = "Root";

        static void appendSubtreeIdentifiers (std::vector<juce::Identifier>& array) { array.push_back (LeafInterface::treeIdentifer()); }
    };

    // The order matters: two classes share the type "Leaf", and dispatch takes the first match.
    // With LeafShadowInterface in front, each leaf would be rejected.
    struct Descriptor : TreeTypeList<LeafInterface, RootInterface, LeafShadowInterface>
    {
    };
} // namespace a

namespace b
{
    struct Descriptor;

    // The later version's "Leaf" requires a property the earlier one does not have.
    class LeafInterface final : public BaseTreeInterface<LeafInterface, Descriptor, BaseTreeType::Record>
    {
    public:
        static constexpr const char* typeName = "Leaf";
        static inline PropertyHolder<bool> propExtra { "extra", false, true, "extra" };

        static void polulatePropArray (std::vector<PropertyHolderBase*>& array) { array.push_back (&propExtra); }
    };

    // Reuses the root class of the earlier version. Its base was instantiated with a::Descriptor,
    // so its children are still looked up in that list, not in this one.
    struct Descriptor : TreeTypeList<a::RootInterface, LeafInterface>
    {
    };
} // namespace b
} // namespace counting_schema

namespace tree_validation_tests
{
// Malformed XML gives an invalid tree, which validation rejects. A typing slip in a text that is
// expected to fail would thus pass unnoticed, so pair such a text with a valid one that differs in
// one detail.
juce::ValueTree parse (const char* xml)
{
    auto element = juce::parseXML (juce::String (xml));
    return element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree {};
}

bool validV2 (const char* xml)
{
    return LayoutUtils::generalCheckTreeValid<vt_struct::v2::Descriptor> (parse (xml));
}

const char* const geometry = R"(<Geometry xPos="1" yPos="2" width="3" height="4" priority="0" orientation="3"/>)";
// A complete tag, nested in other texts below. The two element lists are present but empty, which
// is enough: the record demands the children, not any content in them.
const char* const layoutTag = R"(<LayoutTag revision="1" tagName="a" date="b">
      <Layout uniqueID="7" mainMidiFX="0" altMidiFX="0">
        <MainLayout/><AltLayout/>
        <VersionOvraData prefix="86" major="2" minor="0" patch="0" commit=""/>
      </Layout>
    </LayoutTag>)";

TEST (TreeValidation, NullTreeFailsEveryClassAndTheDispatch)
{
    const juce::ValueTree null;

    EXPECT_FALSE (vt_struct::v2::GeometryInterface::checkTreeValid (null));
    EXPECT_FALSE (vt_struct::v2::StyleDisabledInterface::checkTreeValid (null));
    EXPECT_FALSE (vt_struct::v2::ProjectLayoutsInterface::checkTreeValid (null));
    EXPECT_FALSE (vt_struct::v2::StyleAttributesInterface::checkTreeValid (null));
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<vt_struct::v2::Descriptor> (null));
}

TEST (TreeValidation, PropertiesMustBeDeclaredPresentAndInRange)
{
    EXPECT_TRUE (validV2 (geometry));
    // Each text differs from the valid one in one way: an undeclared "depth", no "orientation", an
    // orientation of 4 where 3 still passes, and a capital letter. The last breaks two rules at
    // once, as "Orientation" is undeclared and "orientation" is then missing.
    EXPECT_FALSE (validV2 (R"(<Geometry xPos="1" yPos="2" width="3" height="4" priority="0" orientation="3" depth="1"/>)"));
    EXPECT_FALSE (validV2 (R"(<Geometry xPos="1" yPos="2" width="3" height="4" priority="0"/>)"));
    EXPECT_FALSE (validV2 (R"(<Geometry xPos="1" yPos="2" width="3" height="4" priority="0" orientation="4"/>)"));
    EXPECT_FALSE (validV2 (R"(<Geometry xPos="1" yPos="2" width="3" height="4" priority="0" Orientation="3"/>)"));
}

TEST (TreeValidation, RecordNeedsEveryListedChildInAnyOrderAndAllowsRepeats)
{
    const auto twoTags = juce::String ("<Revisions>") + layoutTag + layoutTag + "</Revisions>";
    EXPECT_TRUE (validV2 (twoTags.toRawUTF8()));
    EXPECT_FALSE (validV2 ("<Revisions/>"));

    const char* const event = R"(<AnimationEvent shape="0" coloring="0" color="0" speed="0"/>)";
    const auto click = juce::String ("<AnimationClick>") + event + "</AnimationClick>";
    const auto slide = juce::String ("<AnimationSlide>") + event + "</AnimationSlide>";
    const auto release = juce::String ("<AnimationRelease>") + event + "</AnimationRelease>";

    EXPECT_TRUE (validV2 (("<Animations>" + click + slide + release + "</Animations>").toRawUTF8()));
    EXPECT_TRUE (validV2 (("<Animations>" + release + click + slide + "</Animations>").toRawUTF8()));
    // A second "AnimationClick" is accepted because the child types are checked for presence, not
    // counted. Leaving out the release, or adding a type that is not listed, fails.
    EXPECT_TRUE (validV2 (("<Animations>" + click + slide + release + click + "</Animations>").toRawUTF8()));
    EXPECT_FALSE (validV2 (("<Animations>" + click + slide + "</Animations>").toRawUTF8()));
    EXPECT_FALSE (validV2 (("<Animations>" + click + slide + release + "<Geometry/></Animations>").toRawUTF8()));
}

TEST (TreeValidation, RecordWithoutChildTypesRejectsAnyChild)
{
    EXPECT_TRUE (validV2 ("<DisabledProperties/>"));
    EXPECT_FALSE (validV2 (R"(<DisabledProperties type="0"/>)"));
    EXPECT_FALSE (validV2 ("<DisabledProperties><DisabledProperties/></DisabledProperties>"));
    // The inner node is valid on its own, so the rejection comes from the outer one, which lists
    // no child types.
    EXPECT_FALSE (validV2 ((juce::String (R"(<Geometry xPos="1" yPos="2" width="3" height="4" priority="0" orientation="3">)") + geometry + "</Geometry>").toRawUTF8()));
}

TEST (TreeValidation, OneOfNeedsExactlyOneAllowedChild)
{
    // The one-of rule fails at zero children, at two even if both are allowed, and at one of a
    // type that is not listed.
    EXPECT_TRUE (validV2 (R"(<StyleAttributes type="255"><DisabledProperties/></StyleAttributes>)"));
    EXPECT_FALSE (validV2 (R"(<StyleAttributes type="255"/>)"));
    EXPECT_FALSE (validV2 (R"(<StyleAttributes type="255"><DisabledProperties/><DisabledProperties/></StyleAttributes>)"));
    EXPECT_FALSE (validV2 ((juce::String (R"(<StyleAttributes type="255">)") + geometry + "</StyleAttributes>").toRawUTF8()));
}

TEST (TreeValidation, ListAcceptsAnyNumberOfAllowedChildren)
{
    const char* const layout = R"(<OvraVekLayout name="x">
      <VersionOvraVek prefix="86" major="1" minor="0" patch="0" commit=""/>
      <Revisions>%TAG%</Revisions>
    </OvraVekLayout>)";
    // Replacing the placeholder yields one complete layout root, which the texts below repeat as
    // often as they need.
    const auto oneLayout = juce::String (layout).replace ("%TAG%", layoutTag);

    juce::String nine;

    // Nine is one more than the eight slots a project has; the list rule itself sets no upper
    // limit.
    for (int i = 0; i < 9; ++i)
        nine += oneLayout;

    EXPECT_TRUE (validV2 ("<ProjectLayouts/>"));
    EXPECT_TRUE (validV2 (("<ProjectLayouts>" + oneLayout + "</ProjectLayouts>").toRawUTF8()));
    EXPECT_TRUE (validV2 (("<ProjectLayouts>" + nine + "</ProjectLayouts>").toRawUTF8()));
    EXPECT_FALSE (validV2 (("<ProjectLayouts>" + oneLayout + geometry + "</ProjectLayouts>").toRawUTF8()));
}

TEST (TreeValidation, TypeNamesCompareCaseSensitively)
{
    EXPECT_FALSE (validV2 (R"(<geometry xPos="1" yPos="2" width="3" height="4" priority="0" orientation="3"/>)"));
    // The outer type is spelled correctly here, so the mismatch lies in the child "style", which
    // is compared by exact case too.
    EXPECT_FALSE (validV2 (R"(<OffScaleNoteStyle><style/></OffScaleNoteStyle>)"));
    EXPECT_FALSE (validV2 ("<Empty/>")) << "a type of a later version is unknown to version 2";
}

TEST (TreeValidation, FirstFailingChildEndsTheWalkAndFirstListEntryWins)
{
    using namespace counting_schema;
    auto& calls = a::LeafInterface::propValue.calls;

    calls = 0;
    EXPECT_TRUE (LayoutUtils::generalCheckTreeValid<a::Descriptor> (parse (R"(<Root><Leaf value="1"/><Leaf value="2"/></Root>)")));
    EXPECT_EQ (calls, 2) << "both leaves went to the first class of type Leaf";

    calls = 0;
    // Leaf 1 passes, leaf 10 exceeds the maximum of 9 and fails, and leaf 3 is never reached,
    // which makes two calls.
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<a::Descriptor> (parse (R"(<Root><Leaf value="1"/><Leaf value="10"/><Leaf value="3"/></Root>)")));
    EXPECT_EQ (calls, 2) << "the leaf after the failing one is not visited";

    calls = 0;
    // The declared value 1 is in range and accounts for the single call; the search for undeclared
    // properties then finds "other" and fails the leaf.
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<a::Descriptor> (parse (R"(<Root><Leaf value="1" other="2"/></Root>)")));
    EXPECT_EQ (calls, 1) << "declared properties are checked before undeclared ones are searched";
}

TEST (TreeValidation, ReusedClassValidatesChildrenThroughItsOwnVersion)
{
    using namespace counting_schema;
    const auto root = parse (R"(<Root><Leaf value="1"/></Root>)");
    const auto leaf = root.getChild (0);

    // The same leaf passes under its root and fails alone. The earlier list wants "value", which
    // is there; the later one wants "extra", which is not.
    EXPECT_TRUE (LayoutUtils::generalCheckTreeValid<b::Descriptor> (root)) << "the root's children resolve in the earlier list";
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<b::Descriptor> (leaf)) << "a leaf on its own resolves in the later list";
}
} // namespace tree_validation_tests
