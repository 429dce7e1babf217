// Grid elements, buttons, footswitches, keyboards and key attributes of schema
// version 6.

#include "ValueTreeStruct_v6.h"
#include "ValueTreeStruct_v6_writers.h"
#include "tree_conversion.h"

#include <stdexcept>

namespace vt_struct::v6
{
namespace ds = data_structure;
using namespace tree_conversion;
using ButtonKinds = ds::v4::GridElement::ButtonAttributes;

//==============================================================================
juce::ValueTree PressureTuneInterface::createTreeFromDataStruct (const ds::v5::PressureTune& record)
{
    // Converts version 6 grid elements, buttons, footswitches, keyboards and key attributes
    // between records and trees. A record keeps its kind in a std::variant, and the tree mirrors
    // it with a union node whose first child names the kind by its node type, so no separate type
    // number is stored. On the way out, fill functions complete a node that is already made or
    // attached, and createTreeFromDataStruct wraps them to return a free-standing one. On the way
    // in, a reader matches the first child's type, puts a fresh alternative in the variant and
    // reads into it.
    auto node = makeNode<PressureTuneInterface>();
    put (node, propDisabled, record.disabled);
    put (node, propPressureType, static_cast<juce::int64> (record.pressureType));
    put (node, propTracking, static_cast<juce::int64> (record.tracking));
    put (node, propFilter, static_cast<juce::int64> (record.filter));
    put (node, propMinValue, record.minValue);
    put (node, propMaxValue, record.maxValue);
    put (node, propIntensity, record.intensity);
    put (node, propSmoothing, record.smoothing);
    return node;
}

void PressureTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v5::PressureTune& record)
{
    record.disabled = getFlag (node, propDisabled);
    // The pressure type is one bit, 0 or 1; tracking and filter are three bits each, 0 to 7. The
    // casts do not check that an enumerator exists. Version 5 trees are read through this method
    // as well, so the widths have to suit both versions.
    record.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (getBits (node, propPressureType, 1));
    record.tracking = static_cast<ds::v5::PressureTune::Tracking> (getBits (node, propTracking, 3));
    record.filter = static_cast<ds::v1::PressureTune::Filter> (getBits (node, propFilter, 3));
    record.minValue = getByte (node, propMinValue);
    record.maxValue = getByte (node, propMaxValue);
    record.intensity = getByte (node, propIntensity);
    record.smoothing = getByte (node, propSmoothing);
}

namespace
{
    // Completes a key attribute node for three callers: the free-standing writer below, grid
    // elements and keyboards. The node is passed by value, but a ValueTree copy refers to the same
    // underlying node, so the caller sees what is added here.
    void fillKeyAttributes (juce::ValueTree node, const ds::v5::GridElement::KeyAttributes& record)
    {
        put (node, KeyAttributesInterface::propMidiChannel, record.midiChannel);
        put (node, KeyAttributesInterface::propMidiGroup, record.midiGroup);
        // The children come from several schema versions, because a version 6 key reuses the older
        // node classes whose format did not change. The reader has to name the same class for each
        // part.
        append (node, v4::MidiOutputDestInterface::createTreeFromDataStruct (record.midiOutputDest));
        append (node, v4::NoteInterface::createTreeFromDataStruct (record.note));
        append (node, v3::VelocityTuneInterface::createTreeFromDataStruct (record.velocityTune));
        append (node, v3::LiftTuneInterface::createTreeFromDataStruct (record.liftTune));
        append (node, PressureTuneInterface::createTreeFromDataStruct (record.pressureTune));
        append (node, v4::VibratoTuneInterface::createTreeFromDataStruct (record.vibratoTune));
        append (node, v3::CCPressureInterface::createTreeFromDataStruct (record.pressureCC));
        append (node, v3::CCXAbsoluteInterface::createTreeFromDataStruct (record.xAbsoluteCC));
        append (node, v3::CCYAbsoluteInterface::createTreeFromDataStruct (record.yAbsoluteCC));
        append (node, v3::CCXRelativeInterface::createTreeFromDataStruct (record.xRelativeCC));
        append (node, v3::CCYRelativeInterface::createTreeFromDataStruct (record.yRelativeCC));
        append (node, v4::CVKeyInterface::createTreeFromDataStruct (record.keyCV));
    }
} // namespace

juce::ValueTree KeyAttributesInterface::createTreeFromDataStruct (const ds::v5::GridElement::KeyAttributes& record)
{
    auto node = makeNode<KeyAttributesInterface>();
    fillKeyAttributes (node, record);
    return node;
}

void KeyAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v5::GridElement::KeyAttributes& record)
{
    // activateSameKeys has no property and keeps its value.
    record.midiChannel = getBits (node, propMidiChannel, 4) & 0xF;
    // Channel and group are held to four bits, 0 to 15; a 17 reaching the mask would become 1.
    record.midiGroup = getBits (node, propMidiGroup, 4) & 0xF;
    v4::MidiOutputDestInterface::createDataStruct (child<v4::MidiOutputDestInterface> (node), record.midiOutputDest);
    v4::NoteInterface::createDataStruct (child<v4::NoteInterface> (node), record.note);
    v3::VelocityTuneInterface::createDataStruct (child<v3::VelocityTuneInterface> (node), record.velocityTune);
    v3::LiftTuneInterface::createDataStruct (child<v3::LiftTuneInterface> (node), record.liftTune);
    // This is the version 6 pressure tune, unlike its version 3 neighbours; it is the one that
    // knows the pressure type.
    PressureTuneInterface::createDataStruct (child<PressureTuneInterface> (node), record.pressureTune);
    v4::VibratoTuneInterface::createDataStruct (child<v4::VibratoTuneInterface> (node), record.vibratoTune);
    v3::CCPressureInterface::createDataStruct (child<v3::CCPressureInterface> (node), record.pressureCC);
    v3::CCXAbsoluteInterface::createDataStruct (child<v3::CCXAbsoluteInterface> (node), record.xAbsoluteCC);
    v3::CCYAbsoluteInterface::createDataStruct (child<v3::CCYAbsoluteInterface> (node), record.yAbsoluteCC);
    v3::CCXRelativeInterface::createDataStruct (child<v3::CCXRelativeInterface> (node), record.xRelativeCC);
    v3::CCYRelativeInterface::createDataStruct (child<v3::CCYRelativeInterface> (node), record.yRelativeCC);
    v4::CVKeyInterface::createDataStruct (child<v4::CVKeyInterface> (node), record.keyCV);
}

//==============================================================================
juce::ValueTree ButtonAttributesUnionInterface::createTreeFromDataStruct (const ds::v6::GridElement::ButtonAttributes& button)
{
    auto node = makeNode<ButtonAttributesUnionInterface>();
    const auto& kind = button.attributes;

    // get_if gives null unless the variant holds the type asked for, so one branch at most
    // matches. Whatever is left over, such as a button without an action, is written as an empty
    // node, which the reader turns back into alternative 0.
    if (const auto* note = std::get_if<ButtonKinds::ButtonNoteAttributes> (&kind))
        append (node, v4::ButtonNoteAttributesInterface::createTreeFromDataStruct (*note));
    else if (const auto* controlChange = std::get_if<ButtonKinds::ButtonControlChangeAttributes> (&kind))
        append (node, v4::ButtonControlChangeAttributesInterface::createTreeFromDataStruct (*controlChange));
    else if (const auto* programChange = std::get_if<ButtonKinds::ButtonProgramChangeAttributes> (&kind))
        append (node, v4::ButtonProgramChangeAttributesInterface::createTreeFromDataStruct (*programChange));
    else if (const auto* controlVoltage = std::get_if<ButtonKinds::ButtonControlVoltageAttributes> (&kind))
        append (node, v4::ButtonControlVoltageAttributesInterface::createTreeFromDataStruct (*controlVoltage));
    else
        append (node, EmptyInterface::createTreeFromDataStruct());

    return node;
}

namespace
{
    // The four button actions, shared by buttons and footswitches: sets the
    // action of the node's type, read into a record in its initial state, and
    // answers true; false (and nothing changed) for any other type.
    template <typename Variant>
    bool readButtonAction (const juce::ValueTree& actionNode, Variant& kind)
    {
        const auto type = actionNode.getType();

        // emplace destroys the action held before and returns a reference to the new one, so the
        // conversion writes straight into the variant. The template keyword is needed because the
        // type of kind depends on a template parameter.
        if (type == v4::ButtonNoteAttributesInterface::treeIdentifer())
            v4::ButtonNoteAttributesInterface::createDataStruct (actionNode, kind.template emplace<ButtonKinds::ButtonNoteAttributes>());
        else if (type == v4::ButtonControlChangeAttributesInterface::treeIdentifer())
            v4::ButtonControlChangeAttributesInterface::createDataStruct (actionNode, kind.template emplace<ButtonKinds::ButtonControlChangeAttributes>());
        else if (type == v4::ButtonProgramChangeAttributesInterface::treeIdentifer())
            v4::ButtonProgramChangeAttributesInterface::createDataStruct (actionNode, kind.template emplace<ButtonKinds::ButtonProgramChangeAttributes>());
        else if (type == v4::ButtonControlVoltageAttributesInterface::treeIdentifer())
            v4::ButtonControlVoltageAttributesInterface::createDataStruct (actionNode, kind.template emplace<ButtonKinds::ButtonControlVoltageAttributes>());
        else
            return false;

        // Both callers ignore the answer: for an unknown type they simply keep the action already
        // in the record.
        return true;
    }
} // namespace

void ButtonAttributesUnionInterface::createDataStruct (const juce::ValueTree& node, ds::v6::GridElement::ButtonAttributes& button)
{
    const auto first = node.getChild (0);

    // The empty node is handled apart because it must clear the action, while a missing or unknown
    // child must not. With a control change in the record, an empty node resets it to alternative
    // 0, and an unknown node leaves the control change in place.
    if (first.getType() == EmptyInterface::treeIdentifer())
        button.attributes.emplace<0>();
    else
        readButtonAction (first, button.attributes);
}

juce::ValueTree ButtonAttributesUnionInterface::getAttributeTree (const juce::ValueTree& node)
{
    // Goes by position, as the writer gives the union exactly one child. For a union without
    // children the result is an invalid tree.
    return node.getChild (0);
}

namespace
{
    // Completes a button node, whether free-standing or already attached to a grid element. It
    // works on the caller's node through the shared handle, like the function for keys.
    void fillButtonAttributes (juce::ValueTree node, const ds::v6::GridElement::ButtonAttributes& record)
    {
        put (node, ButtonAttributesInterface::propMidiChannel, record.midiChannel);
        put (node, ButtonAttributesInterface::propMidiGroup, record.midiGroup);
        // Stored as the number 1 or 0; the reader compares the flag with zero to get the bool
        // back.
        put (node, ButtonAttributesInterface::propLatched, record.latched ? 1 : 0);
        append (node, v4::MidiOutputDestInterface::createTreeFromDataStruct (record.midiOutputDest));
        // The union writer takes the whole button and picks out the action itself. Its child's
        // node type is the only place where the tree says which action the button has.
        append (node, ButtonAttributesUnionInterface::createTreeFromDataStruct (record));
    }
} // namespace

juce::ValueTree ButtonAttributesInterface::createTreeFromDataStruct (const ds::v6::GridElement::ButtonAttributes& record)
{
    auto node = makeNode<ButtonAttributesInterface>();
    fillButtonAttributes (node, record);
    return node;
}

void ButtonAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::GridElement::ButtonAttributes& record)
{
    record.midiChannel = getBits (node, propMidiChannel, 4) & 0xF;
    record.midiGroup = getBits (node, propMidiGroup, 4) & 0xF;
    record.latched = getFlag (node, propLatched) != 0;
    v4::MidiOutputDestInterface::createDataStruct (child<v4::MidiOutputDestInterface> (node), record.midiOutputDest);
    // Receives the whole record, since the union reader replaces the action inside it. Channel,
    // group and destinations read above are not touched again.
    ButtonAttributesUnionInterface::createDataStruct (child<ButtonAttributesUnionInterface> (node), record);
}

//==============================================================================
juce::ValueTree FootswitchInterface::createTreeFromDataStruct (const ds::v6::Footswitch& record)
{
    auto node = makeNode<FootswitchInterface>();
    put (node, propMidiChannel, record.midiChannel);
    put (node, propMidiGroup, record.midiGroup);
    put (node, propLatched, record.latched);
    append (node, v4::MidiOutputDestInterface::createTreeFromDataStruct (record.midiOutputDest));

    // The union is built here and not by the union class's own writer, because that one works from
    // the image record with its type field, while this record has a variant.
    auto attributeUnion = makeNode<v4::FootswitchAttributesUnionInterface>();
    const auto& kind = record.attributes;

    // The same four actions as for buttons, plus the expression pedal. Anything else is written as
    // a disabled node, where a button would get an empty one.
    if (const auto* note = std::get_if<ButtonKinds::ButtonNoteAttributes> (&kind))
        append (attributeUnion, v4::ButtonNoteAttributesInterface::createTreeFromDataStruct (*note));
    else if (const auto* controlChange = std::get_if<ButtonKinds::ButtonControlChangeAttributes> (&kind))
        append (attributeUnion, v4::ButtonControlChangeAttributesInterface::createTreeFromDataStruct (*controlChange));
    else if (const auto* programChange = std::get_if<ButtonKinds::ButtonProgramChangeAttributes> (&kind))
        append (attributeUnion, v4::ButtonProgramChangeAttributesInterface::createTreeFromDataStruct (*programChange));
    else if (const auto* controlVoltage = std::get_if<ButtonKinds::ButtonControlVoltageAttributes> (&kind))
        append (attributeUnion, v4::ButtonControlVoltageAttributesInterface::createTreeFromDataStruct (*controlVoltage));
    else if (const auto* pedal = std::get_if<ds::v4::Footswitch::FootswitchExpressionPedalAttributes> (&kind))
        append (attributeUnion, v4::FootswitchExpressionPedalAttributesInterface::createTreeFromDataStruct (*pedal));
    else
        append (attributeUnion, v4::FootswitchDisabledAttributesInterface::createTreeFromDataStruct());

    // The union is attached once it holds its child. The reader finds it by class and then takes
    // the first child, so that child has to be the kind.
    append (node, attributeUnion);
    return node;
}

void FootswitchInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Footswitch& record)
{
    record.midiChannel = getBits (node, propMidiChannel, 4) & 0xF;
    record.midiGroup = getBits (node, propMidiGroup, 4) & 0xF;
    record.latched = getFlag (node, propLatched);
    v4::MidiOutputDestInterface::createDataStruct (child<v4::MidiOutputDestInterface> (node), record.midiOutputDest);

    // A missing or empty union, or an unknown alternative, leaves the kind.
    const auto first = child<v4::FootswitchAttributesUnionInterface> (node).getChild (0);
    // An invalid tree has a type that equals none of the known ones, so a missing union passes
    // through all the comparisons without a special test.
    const auto type = first.getType();

    // The pedal and disabled kinds are dealt with here because readButtonAction knows only the
    // actions that buttons have too. Disabled clears the variant to alternative 0, matching the
    // writer's last branch.
    if (type == v4::FootswitchExpressionPedalAttributesInterface::treeIdentifer())
        v4::FootswitchExpressionPedalAttributesInterface::createDataStruct (first, record.attributes.emplace<ds::v4::Footswitch::FootswitchExpressionPedalAttributes>());
    else if (type == v4::FootswitchDisabledAttributesInterface::treeIdentifer())
        record.attributes.emplace<0>();
    else
        readButtonAction (first, record.attributes);
}

//==============================================================================
namespace
{
    void fillGridElementAttribute (juce::ValueTree node, const ds::v6::GridElement& element)
    {
        // Keys and buttons are attached first and then filled in place; the other kinds are built
        // by their own class and appended when complete. The resulting tree has the same shape
        // either way: one child below the attribute node.
        const auto& kind = element.attributes;

        // A sequencer element has no node of its own and is written as an empty one.
        if (const auto* key = std::get_if<ds::v5::GridElement::KeyAttributes> (&kind))
            fillKeyAttributes (appendNode<KeyAttributesInterface> (node), *key);
        else if (const auto* button = std::get_if<ds::v6::GridElement::ButtonAttributes> (&kind))
            fillButtonAttributes (appendNode<ButtonAttributesInterface> (node), *button);
        else if (const auto* fader1D = std::get_if<ds::v4::GridElement::Fader1DAttributes> (&kind))
            append (node, v4::Fader1DAttributesInterface::createTreeFromDataStruct (*fader1D));
        else if (const auto* fader2D = std::get_if<ds::v4::GridElement::Fader2DAttributes> (&kind))
            append (node, v4::Fader2DAttributesInterface::createTreeFromDataStruct (*fader2D));
        else if (const auto* launchPad = std::get_if<ds::v1::GridElement::AbletonLaunchPadAttributes> (&kind))
            append (node, v3::AbletonLaunchPadAttributesInterface::createTreeFromDataStruct (*launchPad));
        else if (const auto* apiZone = std::get_if<ds::v1::GridElement::APIZoneAttributes> (&kind))
            append (node, v3::APIZoneAttributesInterface::createTreeFromDataStruct (*apiZone));
        else
            append (node, EmptyInterface::createTreeFromDataStruct());
    }
} // namespace

juce::ValueTree GridElementAttributeInterface::createTreeFromDataStruct (const ds::v6::GridElement& element)
{
    // A free-standing attribute node for callers that need only this part. A whole grid element
    // goes through fillGridElement, which attaches the node before filling it.
    auto node = makeNode<GridElementAttributeInterface>();
    fillGridElementAttribute (node, element);
    return node;
}

void GridElementAttributeInterface::createDataStruct (const juce::ValueTree& node, ds::v6::GridElement& element)
{
    // Only the first child counts; any further children are ignored.
    const auto first = node.getChild (0);
    const auto type = first.getType();
    auto& kind = element.attributes;

    // Each branch replaces the old attributes with a new record before reading, so nothing of the
    // former kind remains, and a key's activateSameKeys falls back to its initial value. A missing
    // or unknown child also clears the element to alternative 0, unlike the button and footswitch
    // actions, which are kept in that case.
    if (type == KeyAttributesInterface::treeIdentifer())
        KeyAttributesInterface::createDataStruct (first, kind.emplace<ds::v5::GridElement::KeyAttributes>());
    else if (type == v4::Fader1DAttributesInterface::treeIdentifer())
        v4::Fader1DAttributesInterface::createDataStruct (first, kind.emplace<ds::v4::GridElement::Fader1DAttributes>());
    else if (type == v4::Fader2DAttributesInterface::treeIdentifer())
        v4::Fader2DAttributesInterface::createDataStruct (first, kind.emplace<ds::v4::GridElement::Fader2DAttributes>());
    else if (type == ButtonAttributesInterface::treeIdentifer())
        ButtonAttributesInterface::createDataStruct (first, kind.emplace<ds::v6::GridElement::ButtonAttributes>());
    else if (type == v3::AbletonLaunchPadAttributesInterface::treeIdentifer())
        v3::AbletonLaunchPadAttributesInterface::createDataStruct (first, kind.emplace<ds::v1::GridElement::AbletonLaunchPadAttributes>());
    else if (type == v3::APIZoneAttributesInterface::treeIdentifer())
        v3::APIZoneAttributesInterface::createDataStruct (first, kind.emplace<ds::v1::GridElement::APIZoneAttributes>());
    else
        kind.emplace<0>();
}

juce::ValueTree GridElementAttributeInterface::getAttributeTree (const juce::ValueTree& node)
{
    // Returns the node of the kind itself, such as a key or button node, or an invalid tree if the
    // attribute node is empty.
    return node.getChild (0);
}

// Adds the four parts of a grid element to a node the caller has made, which may already be part
// of a larger tree. Since it only appends, calling it twice on one node would duplicate the parts.
void writers::fillGridElement (juce::ValueTree node, const ds::v6::GridElement& record)
{
    fillStyle (appendNode<StyleInterface> (node), record.style);
    append (node, v2::AnimationInterface::createTreeFromDataStruct (record.animations));
    append (node, v2::GeometryInterface::createTreeFromDataStruct (record.geometry));
    // The whole record is handed on because the attribute writer picks the kind from the variant
    // inside it.
    fillGridElementAttribute (appendNode<GridElementAttributeInterface> (node), record);
}

juce::ValueTree GridElementInterface::createTreeFromDataStruct (const ds::v6::GridElement& record)
{
    auto node = makeNode<GridElementInterface>();
    writers::fillGridElement (node, record);
    return node;
}

void GridElementInterface::createDataStruct (const juce::ValueTree& node, ds::v6::GridElement& record)
{
    // The parts are found by class, not position, so this does not depend on the order in which
    // fillGridElement appended them.
    StyleInterface::createDataStruct (child<StyleInterface> (node), record.style);
    v2::AnimationInterface::createDataStruct (child<v2::AnimationInterface> (node), record.animations);
    v2::GeometryInterface::createDataStruct (child<v2::GeometryInterface> (node), record.geometry);
    // Replaces the element's attributes even if the attribute node is missing, in which case the
    // element becomes empty. The style, animation and geometry read above are unaffected.
    GridElementAttributeInterface::createDataStruct (child<GridElementAttributeInterface> (node), record);
}

juce::ValueTree GridElementInterface::getGridElementAttributeTree (const juce::ValueTree& node)
{
    // Yields the wrapper node, one level above the kind;
    // GridElementAttributeInterface::getAttributeTree takes the next step down.
    return child<GridElementAttributeInterface> (node);
}

std::uint8_t GridElementInterface::getChannel (const juce::ValueTree& node)
{
    // The complete node is converted into a temporary element just to get at one number. That goes
    // through the readers' bit limits, so a key's channel property of 17 cannot come back as 17,
    // but it costs a full read on each call.
    ds::v6::GridElement element;
    createDataStruct (node, element);

    // The return type is spelled out because std::visit needs the same type from every
    // alternative; without it, the branch returning 0 would give int and the others the type of
    // midiChannel.
    return std::visit ([] (const auto& kind) -> std::uint8_t
                       {
                           using Kind = std::decay_t<decltype (kind)>;

                           // With if constexpr, the branch not taken is dropped for each type, so
                           // kinds outside this list need no midiChannel member. They report 0,
                           // which cannot be told apart from a stored channel 0. A new kind that
                           // has a channel must be added to the list.
                           if constexpr (std::is_same_v<Kind, ds::v5::GridElement::KeyAttributes>
                                         || std::is_same_v<Kind, ds::v6::GridElement::ButtonAttributes>
                                         || std::is_same_v<Kind, ds::v4::GridElement::Fader1DAttributes>
                                         || std::is_same_v<Kind, ds::v4::GridElement::Fader2DAttributes>)
                               return kind.midiChannel;
                           else
                               return 0; },
                       element.attributes);
}

//==============================================================================
namespace
{
    // The keyboard kinds share their attribute writer and differ only in the node class, which the
    // caller names; the attribute type is deduced from the argument.
    template <typename NodeClass, typename Attributes>
    void appendKeyboardKind (juce::ValueTree parent, const Attributes& attributes)
    {
        // The node is attached to the parent before it is filled; both handles refer to the same
        // node, so the parent sees the attributes added afterwards.
        auto node = appendNode<NodeClass> (parent);
        KeyboardAttributesInterface::createTreeFromDataStruct (attributes, node);
    }

    void fillKeyboardUnion (juce::ValueTree node, const ds::v6::Keyboard& keyboard)
    {
        // Unlike grid elements and buttons, a keyboard has no empty form in the tree: a variant
        // holding none of the four kinds ends in a runtime_error.
        const auto& kind = keyboard.attributes;

        if (const auto* chroma = std::get_if<ds::v6::Keyboard::ChromaKeyboardAttributes> (&kind))
            appendKeyboardKind<ChromaKeyboardAttributesInterface> (node, *chroma);
        else if (const auto* iso = std::get_if<ds::v6::Keyboard::IsoKeyboardAttributes> (&kind))
            appendKeyboardKind<IsoKeyboardAttributesInterface> (node, *iso);
        else if (const auto* drumpad = std::get_if<ds::v6::Keyboard::DrumpadKeyboardAttributes> (&kind))
            appendKeyboardKind<DrumpadKeyboardAttributesInterface> (node, *drumpad);
        else if (const auto* sequencer = std::get_if<ds::v6::Keyboard::SequencerKeyboardAttributes> (&kind))
            appendKeyboardKind<SequencerKeyboardAttributesInterface> (node, *sequencer);
        else
            throw std::runtime_error ("KeyboardUnionInterface::createTreeFromDataStruct: type not recognized");
    }

    // Reads the kind node into attributes in their initial state (those of
    // the keyboard passed in are replaced whole).
    template <typename NodeClass, typename Attributes>
    void readKeyboardKind (const juce::ValueTree& kindNode, ds::v6::Keyboard::Attributes& kind)
    {
        // The starting state is a default scale and four zeros, given explicitly. Nothing is taken
        // from the keyboard's former attributes, even when the kind stays the same.
        Attributes attributes { ds::v4::Scale {}, 0, 0, 0, 0 };
        NodeClass::createDataStruct (kindNode, attributes);
        // The variant is assigned only after the read has finished, so an exception during the
        // read leaves the keyboard's former attributes in place.
        kind = std::move (attributes);
    }
} // namespace

juce::ValueTree KeyboardUnionInterface::createTreeFromDataStruct (const ds::v6::Keyboard& keyboard)
{
    auto node = makeNode<KeyboardUnionInterface>();
    // Passes on the runtime_error for a variant with no node form; the node made here is then
    // discarded.
    fillKeyboardUnion (node, keyboard);
    return node;
}

void KeyboardUnionInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard& keyboard)
{
    const auto first = node.getChild (0);
    const auto type = first.getType();
    auto& kind = keyboard.attributes;

    // The node type picks both the class that reads and the alternative that is stored, so the two
    // template arguments must name the same kind. A missing or unknown child resets the variant to
    // alternative 0 and raises no error, although the writer throws for a kind it does not know.
    if (type == ChromaKeyboardAttributesInterface::treeIdentifer())
        readKeyboardKind<ChromaKeyboardAttributesInterface, ds::v6::Keyboard::ChromaKeyboardAttributes> (first, kind);
    else if (type == IsoKeyboardAttributesInterface::treeIdentifer())
        readKeyboardKind<IsoKeyboardAttributesInterface, ds::v6::Keyboard::IsoKeyboardAttributes> (first, kind);
    else if (type == DrumpadKeyboardAttributesInterface::treeIdentifer())
        readKeyboardKind<DrumpadKeyboardAttributesInterface, ds::v6::Keyboard::DrumpadKeyboardAttributes> (first, kind);
    else if (type == SequencerKeyboardAttributesInterface::treeIdentifer())
        readKeyboardKind<SequencerKeyboardAttributesInterface, ds::v6::Keyboard::SequencerKeyboardAttributes> (first, kind);
    else
        kind.emplace<0>();
}

void writers::fillKeyboard (juce::ValueTree node, const ds::v6::Keyboard& record)
{
    // Animation and geometry use the version 2 node classes, as grid elements do, but a keyboard
    // has no style node.
    append (node, v2::AnimationInterface::createTreeFromDataStruct (record.animations));
    append (node, v2::GeometryInterface::createTreeFromDataStruct (record.geometry));
    fillKeyAttributes (appendNode<KeyAttributesInterface> (node), record.keyAttributes);
    // The union comes last and is attached before its kind is examined. If the kind is not
    // recognized, the exception leaves a node that already holds the other parts and an empty
    // union, so the caller should drop it.
    fillKeyboardUnion (appendNode<KeyboardUnionInterface> (node), record);
}

juce::ValueTree KeyboardInterface::createTreeFromDataStruct (const ds::v6::Keyboard& record)
{
    auto node = makeNode<KeyboardInterface>();
    writers::fillKeyboard (node, record);
    return node;
}

void KeyboardInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard& record)
{
    v2::AnimationInterface::createDataStruct (child<v2::AnimationInterface> (node), record.animations);
    v2::GeometryInterface::createDataStruct (child<v2::GeometryInterface> (node), record.geometry);
    // Key attributes are read into the existing record, not a fresh one, so activateSameKeys keeps
    // the value the caller had. For a key in a grid element it is reset, because the record is
    // created anew there.
    KeyAttributesInterface::createDataStruct (child<KeyAttributesInterface> (node), record.keyAttributes);
    KeyboardUnionInterface::createDataStruct (child<KeyboardUnionInterface> (node), record);
}

juce::int64 KeyboardInterface::getChannel (const juce::ValueTree& node)
{
    // Takes the property directly from the key attribute child without converting the keyboard.
    // The four-bit limit of the key reader is not applied: a stored 17 is returned as 17, while
    // reading the record could give at most 15.
    return get (child<KeyAttributesInterface> (node), KeyAttributesInterface::propMidiChannel);
}
} // namespace vt_struct::v6
