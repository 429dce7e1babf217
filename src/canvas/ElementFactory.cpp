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
    if (element.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer()))
    {
        const auto kind = vt_struct::v6::KeyboardUnionInterface::getAttributesTree (element.getChildWithName (vt_struct::v6::KeyboardUnionInterface::treeIdentifer()));
        const auto type = kind.getType().toString();
        if (type == "ChromaKeyboardAttributes")
            return std::make_unique<ChromaKeyboardElement> (canvas, element, undo);
        if (type == "IsoKeyboardAttributes")
            return std::make_unique<IsoKeyboardElement> (canvas, element, undo);
        if (type == "DrumpadKeyboardAttributes")
            return std::make_unique<DrumpadKeyboardElement> (canvas, element, undo);
        if (type == "SequencerKeyboardAttributes")
            return std::make_unique<SequencerElement> (canvas, element, undo);
        return nullptr;
    }

    if (! element.hasType (vt_struct::v6::GridElementInterface::treeIdentifer()))
        return nullptr;

    const auto kind = element.getChildWithName (vt_struct::v6::GridElementAttributeInterface::treeIdentifer()).getChild (0);
    const auto type = kind.getType().toString();

    if (type == "Fader1DAttributes")
        return std::make_unique<Fader1dElement> (canvas, element, undo);
    if (type == "Fader2DAttributes")
        return std::make_unique<Fader2dElement> (canvas, element, undo);
    if (type == "KeyAttributes")
        return std::make_unique<KeyElement> (canvas, element, undo);
    if (type == "ButtonAttributes")
        return std::make_unique<ButtonElement> (canvas, element, undo);
    if (type == "AbletonZavorivAttributes")
        return std::make_unique<AbletonLaunchPadElement> (canvas, element, undo);
    if (type == "APIZoneAttributes")
        return std::make_unique<APIZoneElement> (canvas, element, undo);
    return nullptr;
}
