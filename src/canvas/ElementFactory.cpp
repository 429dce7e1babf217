#include "canvas/ElementFactory.h"

#include "canvas/APIZoneElement.h"
#include "canvas/AbletonLaunchPadElement.h"
#include "canvas/ButtonElement.h"
#include "canvas/ChromaKeyboardElement.h"
#include "canvas/Fader1dElement.h"
#include "canvas/Fader2dElement.h"
#include "canvas/KeyElement.h"
#include "canvas/KeygridElement.h"
#include "canvas/SequencerElement.h"

#include <tree/ValueTreeStruct_v6.h>

std::unique_ptr<BaseElement> createElementComponent (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo)
{
    namespace v3 = vt_struct::v3;
    namespace v4 = vt_struct::v4;
    namespace v6 = vt_struct::v6;

    if (element.hasType (v6::KeyboardInterface::treeIdentifer()))
    {
        const auto kind = v6::KeyboardUnionInterface::getAttributesTree (element.getChildWithName (v6::KeyboardUnionInterface::treeIdentifer()));
        if (kind.hasType (v6::ChromaKeyboardAttributesInterface::treeIdentifer()))
            return std::make_unique<ChromaKeyboardElement> (canvas, element, undo);
        if (kind.hasType (v6::IsoKeyboardAttributesInterface::treeIdentifer()))
            return std::make_unique<IsoKeyboardElement> (canvas, element, undo);
        if (kind.hasType (v6::DrumpadKeyboardAttributesInterface::treeIdentifer()))
            return std::make_unique<DrumpadKeyboardElement> (canvas, element, undo);
        if (kind.hasType (v6::SequencerKeyboardAttributesInterface::treeIdentifer()))
            return std::make_unique<SequencerElement> (canvas, element, undo);
        return nullptr;
    }

    if (! element.hasType (v6::GridElementInterface::treeIdentifer()))
        return nullptr;

    const auto kind = element.getChildWithName (v6::GridElementAttributeInterface::treeIdentifer()).getChild (0);

    if (kind.hasType (v4::Fader1DAttributesInterface::treeIdentifer()))
        return std::make_unique<Fader1dElement> (canvas, element, undo);
    if (kind.hasType (v4::Fader2DAttributesInterface::treeIdentifer()))
        return std::make_unique<Fader2dElement> (canvas, element, undo);
    if (kind.hasType (v6::KeyAttributesInterface::treeIdentifer()))
        return std::make_unique<KeyElement> (canvas, element, undo);
    if (kind.hasType (v6::ButtonAttributesInterface::treeIdentifer()))
        return std::make_unique<ButtonElement> (canvas, element, undo);
    if (kind.hasType (v3::AbletonLaunchPadAttributesInterface::treeIdentifer()))
        return std::make_unique<AbletonLaunchPadElement> (canvas, element, undo);
    if (kind.hasType (v3::APIZoneAttributesInterface::treeIdentifer()))
        return std::make_unique<APIZoneElement> (canvas, element, undo);
    return nullptr;
}
