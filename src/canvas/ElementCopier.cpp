#include "canvas/ElementCopier.h"

#include "canvas/AbletonLaunchPadElement.h"
#include "canvas/OutlineElement.h"
#include "canvas/PadLayout.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
/** Writes place r into a copy that is not in the layout yet (so without
    undo), keeping a ZavoRiv's "position" in step with it. False, writing
    nothing, when the copy's kind does not take r. */
bool placeCopy (juce::ValueTree copy, juce::Rectangle<int> r)
{
    if (! AbletonLaunchPadElement::kindTakesPlace (copy, r))
        return false;

    LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (copy).setPosition (r, nullptr);
    if (auto zavoriv = AbletonLaunchPadElement::attributesOf (copy); zavoriv.isValid())
        vt_struct::v3::AbletonLaunchPadAttributesInterface::propPosition.setValueIntToTree (zavoriv, AbletonLaunchPadElement::positionOfPlace (r), nullptr, false);
    return true;
}
} // namespace

ElementCopier::ElementCopier (PadLayout& owner)
    : canvas (owner)
{
    outlineHolder.setInterceptsMouseClicks (false, false);
}

ElementCopier::~ElementCopier() = default;

//==============================================================================
std::uint64_t ElementCopier::currentLayoutId()
{
    return (std::uint64_t) vt_struct::v6::LayoutInterface::propUniqueID.getValueIntFromTree (canvas.getLayoutManager().getLayoutTree());
}

void ElementCopier::fillFromSelection()
{
    clipboard.clear();
    for (auto* element : canvas.getSelectedElements())
        clipboard.add (element->getElementTree().createCopy());
}

bool ElementCopier::copySelection()
{
    if (canvas.getSelectedElements().isEmpty())
        return false;
    fillFromSelection();
    clipboardSourceId = currentLayoutId();
    return true;
}

bool ElementCopier::paste()
{
    const auto target = currentLayoutId();
    const bool result = clipboard.isEmpty() || pasteAll (target == clipboardSourceId);
    clipboardSourceId = target;
    return result;
}

bool ElementCopier::duplicate()
{
    // The clipboard now holds elements of this layout, so a paste here gives
    // its copies fresh resources too.
    fillFromSelection();
    clipboardSourceId = currentLayoutId();
    return canvas.getSelectedElements().isEmpty() || clipboard.isEmpty() || pasteAll (true);
}

bool ElementCopier::pasteAll (bool reassign)
{
    const PadLayout::ScopedTally counted (canvas);
    bool all = true;
    for (const auto& entry : clipboard)
    {
        if (canvas.isLayoutFull (entry))
            return false;
        if (! tryPasteElement (entry, reassign))
            all = false;
    }
    return all;
}

bool ElementCopier::tryPasteElement (juce::ValueTree element, bool reassign)
{
    if (! element.isValid())
        return false;

    auto copy = element.createCopy();
    if (reassign)
        copy = canvas.withFreshResources (copy);

    const bool placed = copy.hasType (vt_struct::v6::GridElementInterface::treeIdentifer())
                        || copy.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer());
    if (! placed)
        return canvas.addElementToLayout (copy, -1);

    // Nothing changes the layout between the tries, so a copy that may be
    // added at all is offered only the places that are free and written only
    // into the place it is added at; one that may not is offered every place,
    // each refusal telling the user why.
    const bool mayBeAdded = canvas.whyLayoutFull (copy, 0).isEmpty();
    auto r = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (copy).getPosition();
    for (bool tryHere = true, moved = false;;)
    {
        if (tryHere && (! mayBeAdded || canvas.checkOverlapPositionSize (nullptr, r)))
        {
            if (moved)
                placeCopy (copy, r);
            if (canvas.addElementToLayout (copy, -1))
                return true;
        }

        r = r.getX() + 2 * r.getWidth() > PadLayout::kPadWidthUnits ? r.withPosition (0, r.getY() + r.getHeight())
                                                                    : r.withX (r.getX() + r.getWidth());
        if (r.getBottom() > PadLayout::kPadHeightUnits || r.isEmpty())
            return false;
        moved = true;
        tryHere = AbletonLaunchPadElement::kindTakesPlace (copy, r);
    }
}

//==============================================================================
void ElementCopier::dragCopyTo (juce::Point<int> offset)
{
    copyDrag = true;
    copyOffset = offset;
    showOutlines (offset);
}

void ElementCopier::cancelDragCopy()
{
    copyDrag = false;
    hideOutlines();
}

void ElementCopier::showOutlines (juce::Point<int> offset)
{
    hideOutlines();
    for (auto* element : canvas.getSelectedElements())
    {
        const auto r = element->getDragInitRectangleUnits() + offset;
        auto* outline = outlines.add (std::make_unique<OutlineElement> (&canvas));
        outline->setOutlineMode (true);
        outline->setColourOutline (canvas.checkOverlapPositionSize (nullptr, r) ? juce::Colours::grey : juce::Colours::red);
        const auto pixels = canvas.convertRectPadUnitsToBounds (r, PadLayout::kPadHeightUnits);
        outline->setDirectBounds (pixels);
        outlineHolder.addChildComponent (outline);
        outline->setVisible (pixels.intersects (canvas.getGridArea()));
        outline->toFront (false);
    }
    outlineHolder.setBounds (canvas.getGridArea());
    outlineHolder.setVisible (true);
    outlineHolder.toFront (false);
}

void ElementCopier::hideOutlines()
{
    outlines.clear();
    outlineHolder.setVisible (false);
}

int ElementCopier::getNumOutlines() const
{
    return outlines.size();
}

const OutlineElement* ElementCopier::getOutline (int i) const
{
    return outlines[i];
}

void ElementCopier::endDragCopy()
{
    if (! copyDrag)
        return;
    copyDrag = false;
    hideOutlines();

    const PadLayout::ScopedTally counted (canvas);
    std::vector<std::pair<juce::ValueTree, juce::Rectangle<int>>> copies;
    for (auto* element : canvas.getSelectedElements())
        if (const auto r = element->getDragInitRectangleUnits() + copyOffset; canvas.checkOverlapPositionSize (nullptr, r))
            copies.emplace_back (element->getElementTree().createCopy(), r);
    std::sort (copies.begin(), copies.end(), [] (const auto& a, const auto& b)
               { return a.second.getX() != b.second.getX() ? a.second.getX() < b.second.getX() : a.second.getY() < b.second.getY(); });

    juce::Array<juce::ValueTree> added;
    for (auto& [tree, r] : copies)
    {
        auto copy = canvas.withFreshResources (tree);
        if (canvas.isLayoutFull (copy))
            break;
        if (placeCopy (copy, r) && canvas.addElementToLayout (copy, -1))
            added.add (copy);
    }
    if (added.isEmpty())
        return;

    canvas.deSelectAllElement();
    for (auto& copy : added)
        for (auto* element : canvas.getElements())
            if (element->getElementTree() == copy)
                canvas.selectElement (element, true);
}
