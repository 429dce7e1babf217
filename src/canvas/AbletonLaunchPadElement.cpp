/*
 * Shows one of four embedded pictures, chosen by two flags cached from the attributes node, and
 * lights it cell by cell. The flags are read at construction, when the tree views are taken again
 * and when the zoom or position property changes, so painting itself does no lookup for them.
 * Placement is tied to the entries of kOvra2Geometry: a new rectangle must equal one of them, and
 * the index of that entry is stored as the position.
 */
#include "canvas/AbletonLaunchPadElement.h"

#include "canvas/PadLayout.h"

#include <BinaryData.h>
#include <model/grid_element.h>

namespace
{
using LaunchPadRecord = data_structure::v1::GridElement::AbletonLaunchPadAttributes;
using LaunchPadInterface = vt_struct::v3::AbletonLaunchPadAttributesInterface;

juce::Image picture (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

juce::Rectangle<int> placeOf (const data_structure::v1::Geometry& g)
{
    return { g.xPos, g.yPos, g.width, g.height };
}
} // namespace

AbletonLaunchPadElement::AbletonLaunchPadElement (PadLayout* canvasToUse, juce::ValueTree element, juce::UndoManager* undo)
    : GridElementBase (canvasToUse, element, undo)
{
    readFlags();
}

bool AbletonLaunchPadElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    if (canvas == nullptr)
        return false;

    const auto whole = placeOf (LaunchPadRecord::kOvra2Geometry[0]);
    const auto left = placeOf (LaunchPadRecord::kOvra2Geometry[1]);
    const auto right = placeOf (LaunchPadRecord::kOvra2Geometry[2]);
    const auto propose = [&] (juce::Rectangle<int> place, bool pointerInside)
    {
        if (! pointerInside || ! canvas->checkOverlapPositionSize (nullptr, place))
            return false;
        out = place;
        return true;
    };

    // The order is the preference: the whole surface wins wherever p lies, and a half is tried
    // only if the whole is taken. For p = (25, 10) the left half is skipped, since 25 is not below
    // 21, and the right half is proposed.
    return propose (whole, true)
           || propose (left, p.x >= 0 && p.x < 21 && p.y >= 0 && p.y < 24)
           || propose (right, p.x >= 21 && p.x < 42);
}

int AbletonLaunchPadElement::positionOfPlace (const juce::Rectangle<int>& r)
{
    for (int position = 0; position < (int) LaunchPadRecord::kOvra2Geometry.size(); ++position)
        if (placeOf (LaunchPadRecord::kOvra2Geometry[(size_t) position]) == r)
            return position;
    return -1;
}

juce::ValueTree AbletonLaunchPadElement::attributesOf (const juce::ValueTree& element)
{
    return element.getChildWithName (vt_struct::v6::GridElementAttributeInterface::treeIdentifer())
        .getChildWithName (LaunchPadInterface::treeIdentifer());
}

bool AbletonLaunchPadElement::kindTakesPlace (const juce::ValueTree& element, const juce::Rectangle<int>& r)
{
    // A missing parent node also ends here as "any place", because looking up a child of an
    // invalid tree gives another invalid tree.
    return ! attributesOf (element).isValid() || positionOfPlace (r) >= 0;
}

void AbletonLaunchPadElement::readFlags()
{
    // Only zoom level 1 counts as large, and any position other than 0 as a half. A property that
    // is not set reads as 0, which selects the small full picture.
    largeZoom = (int) attributes.getProperty (LaunchPadInterface::propZoomLevel.getProperty()) == 1;
    half = (int) attributes.getProperty (LaunchPadInterface::propPosition.getProperty()) != 0;
}

void AbletonLaunchPadElement::refreshTreeViews()
{
    GridElementBase::refreshTreeViews();
    // The flags come from attributes, so they are read after the base has taken its views again.
    readFlags();
}

void AbletonLaunchPadElement::drawLaunchpad()
{
    readFlags();
    repaint();
}

void AbletonLaunchPadElement::paintInnerElement (juce::Graphics& g)
{
    const auto fullLarge = picture (BinaryData::zavoriv_full_large_width_42_png, BinaryData::zavoriv_full_large_width_42_pngSize);
    const auto fullSmall = picture (BinaryData::zavoriv_full_small_width_42_png, BinaryData::zavoriv_full_small_width_42_pngSize);
    const auto halfLarge = picture (BinaryData::zavoriv_half_large_png, BinaryData::zavoriv_half_large_pngSize);
    const auto halfSmall = picture (BinaryData::zavoriv_half_small_png, BinaryData::zavoriv_half_small_pngSize);

    if (largeZoom)
        paintInnerElementImage (half ? halfLarge : fullLarge, g);
    else
        paintInnerElementImage (half ? halfSmall : fullSmall, g);
}

void AbletonLaunchPadElement::paintInnerElementImage (const juce::Image& image, juce::Graphics& g)
{
    const auto size = frameSize();
    if (image.getWidth() != size.x || image.getHeight() != size.y || size.x == 0)
        return;

    // Picture rows count from the top and frame rows from the bottom, hence the flip: in a frame
    // 24 cells high, picture row 0 lights frame row 23.
    for (int py = 0; py < image.getHeight(); ++py)
        for (int px = 0; px < image.getWidth(); ++px)
            paintLED (px, size.y - 1 - py, image.getPixelAt (px, py), g);
}

bool AbletonLaunchPadElement::setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o)
{
    if (o != Orientation::unrotated)
        return false;

    const auto position = positionOfPlace (r);
    if (position < 0)
        return false;

    // trySetRectangleUnits writes the geometry only after this returns true, so the position goes
    // in first, through the same undo manager. A refusal above leaves both untouched.
    LaunchPadInterface::propPosition.setValueIntToTree (attributes, position, undoManager, false);
    return true;
}

void AbletonLaunchPadElement::valueTreePropertyChangedChild (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == LaunchPadInterface::propZoomLevel.getProperty() || property == LaunchPadInterface::propPosition.getProperty())
        drawLaunchpad();
}
