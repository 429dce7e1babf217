/*
 * Binds a component to an element tree and lets the tree decide where the component sits. A
 * proposed rectangle is clamped, checked by the canvas, offered to the kind and then written to
 * the geometry node; the property callback of that write moves the component. Resizing enters this
 * path through BasePositioner, moving through dragElement. Elements in keys hold their geometry in
 * the frame of their parent, so placing and painting them takes one more turn. Drag offsets count
 * from dragStart, so initDragElement has to run before them.
 */
#include "canvas/BaseElement.h"

#include "app/AppearanceHelper.h"
#include "canvas/ElementPainting.h"
#include "canvas/PadLayout.h"

#include <tree/LayoutUtils.h>
#include <tree/generated/ValueTreeStruct_v6.h>

namespace
{
constexpr float cornerSize = (float) NumericConsts::roundedCorner;

bool commandHeld (const juce::MouseEvent& e)
{
    return e.mods.isCommandDown();
}

/** A frame rectangle (x, y, w, h) of a keyboard with geometry g, as a
    rectangle of the keyboard's grid area counted from its bottom-left corner. */
juce::Rectangle<int> frameRectInParent (const data_structure::v1::Geometry& g, juce::Rectangle<int> r)
{
    const int W = g.width, H = g.height;
    const int x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    switch (g.orientation)
    {
        // A quarter turn swaps the axes, so width and height trade places. With W = 10 and H = 4,
        // the frame rectangle (0, 0, 1, 2) under rotated90 becomes (10 - 0 - 2, 0, 2, 1), that is
        // (8, 0, 2, 1), at the right end of the area.
        case BaseElement::Orientation::rotated90: return { W - y - h, x, h, w };
        case BaseElement::Orientation::rotated180: return { W - x - w, H - y - h, w, h };
        case BaseElement::Orientation::rotated270: return { y, H - x - w, h, w };
        case BaseElement::Orientation::unrotated: break;
    }
    return r;
}
} // namespace

//==============================================================================
SelectBorderElement::SelectBorderElement (int thickness, float alpha, int corner)
    : lineThickness (thickness), selectedAlpha (alpha), cornerSize (corner)
{
}

void SelectBorderElement::setActivated (bool activated)
{
    colour = activated ? juce::Colours::white.withMultipliedAlpha (selectedAlpha) : juce::Colours::darkgrey;
    repaint();
}

void SelectBorderElement::drawRoundedRectangleInside (juce::Graphics& g, const juce::Rectangle<float>& r, float corner, float thickness)
{
    element_painting::drawRoundedRectangleInside (g, r, corner, thickness);
}

void SelectBorderElement::paint (juce::Graphics& g)
{
    g.setColour (colour);
    drawRoundedRectangleInside (g, getLocalBounds().toFloat(), (float) cornerSize, (float) lineThickness);
}

//==============================================================================
BasePositioner::BasePositioner (BaseElement& e)
    : juce::Component::Positioner (e), element (e)
{
}

void BasePositioner::applyNewBounds (const juce::Rectangle<int>& pixels)
{
    auto* canvas = element.getRawPadLayout();
    if (canvas == nullptr)
        return;

    // The pixels are never applied as they are. An accepted rectangle reaches the component
    // through the tree callback; a refused one leaves it in place and shows up only as the
    // outline.
    const auto r = canvas->convertBoundsToRectPadUnits (pixels);
    if (element.trySetRectangleUnits (r, element.getGeometry().orientation))
        element.deactivateOutline();
    else
        element.activateOutline (r);
}

void ElementBoundsConstrainer::resizeEnd()
{
    if (element != nullptr)
        element->deactivateOutline();
}

//==============================================================================
BaseElement::BaseElement (PadLayout* canvasToUse, juce::ValueTree element, juce::UndoManager* undo)
    : elementTree (element),
      undoManager (undo),
      geometry (LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (element)),
      canvas (canvasToUse),
      selectBorder (2, 0.8f, NumericConsts::roundedCorner)
{
    constrainer = std::make_unique<ElementBoundsConstrainer> (this);
    resizeBorder = std::make_unique<juce::ResizableBorderComponent> (this, constrainer.get());
    // At alpha 0 the border is not drawn but still receives the mouse, so resizing works without a
    // visible handle.
    resizeBorder->setAlpha (0.0f);
    addAndMakeVisible (*resizeBorder);

    // Once a positioner is set, the constrainer passes resize bounds to applyNewBounds instead of
    // calling setBounds, so a resize has to go through trySetRectangleUnits.
    setPositioner (new BasePositioner (*this));

    // The frame covers the whole element, so it has to let clicks through to the resize border and
    // the element below.
    selectBorder.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (selectBorder);

    addListeners();
    // Overrides of derived classes are not active during construction, which the qualified name
    // makes plain. There is no parent component yet either, so a key gets its place inside a
    // keyboard only from a later call, such as the one in resized.
    BaseElement::setPositionCallback (getRectangleUnits());
}

BaseElement::~BaseElement()
{
    if (canvas != nullptr)
        canvas->deselectElement (this);
    removeListeners();
    // Deletes the child elements while the other members of this object still exist, rather than
    // leaving it to member destruction.
    keys.clear();
}

//==============================================================================
juce::Rectangle<int> BaseElement::getRectangleUnits() const
{
    return geometry.getPosition();
}

data_structure::v1::Geometry BaseElement::getGeometry() const
{
    // Builds a new record from the tree on every call, so a result held across a write no longer
    // matches the tree.
    data_structure::v1::Geometry record;
    vt_struct::v2::GeometryInterface::createDataStruct (geometry.tree, record);
    return record;
}

void BaseElement::setResizable (bool shouldBeResizable)
{
    resizable = shouldBeResizable;
    resizeBorder->setVisible (shouldBeResizable);
}

void BaseElement::select()
{
    selectBorder.setActivated (true);
    isSelected = true;
    repaint();
}

void BaseElement::deselect()
{
    selectBorder.setActivated (false);
    isSelected = false;
    repaint();
}

bool BaseElement::trySetRectangleUnits (juce::Rectangle<int> r, Orientation o)
{
    if (canvas == nullptr)
        return false;

    const auto current = getRectangleUnits();
    // An unchanged width and height mark the proposal as a move rather than a resize, and the
    // clamping is told which of the two it is.
    const auto keepSize = r.getWidth() == current.getWidth() && r.getHeight() == current.getHeight();
    PadLayout::constraintRectUnitsInPad (r, keepSize);

    // Compared after clamping: a proposal beyond the edge that clamps back to the current place
    // counts as a success, with nothing written and nothing added to the undo history.
    if (r == current && o == getGeometry().orientation)
        return true;

    if (! canvas->checkOverlapPositionSize (this, r))
        return false;

    // The kind is asked last because it may change r or write properties of its own, which must
    // not happen for a rectangle the canvas refuses. What is written below is r as the kind leaves
    // it.
    if (! setElementRectangleUnits (r, o))
        return false;

    setRectangleUnits (r, o);
    return true;
}

void BaseElement::setRectangleUnits (const juce::Rectangle<int>& r, Orientation o)
{
    // Limits each value to 0..255 before it is stored, so 300 becomes 255 and -1 becomes 0.
    const auto clampByte = [] (int v) { return juce::jlimit (0, 255, v); };
    geometry.setPosition ({ clampByte (r.getX()), clampByte (r.getY()), clampByte (r.getWidth()), clampByte (r.getHeight()) }, undoManager);
    // Listeners run synchronously for each changed property, so the component may be placed
    // several times here. The last change settles the final bounds.
    vt_struct::v2::GeometryInterface::propOrientation.setValueIntToTree (geometry.tree, (juce::int64) o, undoManager, false);
}

void BaseElement::setPositionCallback (const juce::Rectangle<int>& r)
{
    if (canvas == nullptr)
        return;

    if (auto* parent = parentElement())
    {
        // A key's r is counted in the frame of its keyboard. It is turned into the keyboard's grid
        // area first, and its rows are then measured against the keyboard's height instead of the
        // pad's.
        const auto keyboard = parent->getGeometry();
        setBounds (canvas->convertRectPadUnitsToBounds (frameRectInParent (keyboard, r), keyboard.height));
        return;
    }

    setBounds (canvas->convertRectPadUnitsToBounds (r, PadLayout::kPadHeightUnits));
}

void BaseElement::dragElement (juce::Point<int> offset)
{
    // Adds to the place where the drag began, not to the current one, so clamped or refused steps
    // do not pile up: from (3, 2), offset (4, 0) proposes (7, 2) wherever the previous step left
    // the element.
    const auto r = dragStart + offset;
    if (trySetRectangleUnits (r, getGeometry().orientation))
        canvas->deactivateOutline();
    else
        canvas->activateOutline (r, juce::Colours::grey);
}

void BaseElement::activateOutline (juce::Rectangle<int> r)
{
    if (canvas != nullptr)
        canvas->activateOutline (r, juce::Colours::grey);
}

void BaseElement::deactivateOutline()
{
    if (canvas != nullptr)
        canvas->deactivateOutline();
}

void BaseElement::updateElement (juce::ValueTree element, juce::UndoManager* undo)
{
    // Listening stops before the tree is swapped and resumes once the views point into the new
    // one, so no callback meets views of the old tree. Rebinding changes no property, hence the
    // explicit placement at the end.
    removeListeners();
    undoManager = undo;
    elementTree = element;
    refreshTreeViews();
    addListeners();
    setPositionCallback (getRectangleUnits());
}

void BaseElement::refreshTreeViews()
{
    geometry = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (elementTree);
}

void BaseElement::treeChildrenChanged()
{
    const auto placedBy = geometry.tree;
    refreshTreeViews();
    // Trees compare by node identity, so a replaced node counts as another one even with equal
    // values. While no geometry node exists, as between its removal and its return, the component
    // keeps its bounds.
    if (geometry.tree != placedBy && geometry.tree.isValid())
        setPositionCallback (getRectangleUnits());
    repaint();
}

void BaseElement::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    treeChildrenChanged();
}

void BaseElement::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    treeChildrenChanged();
}

void BaseElement::valueTreeChildOrderChanged (juce::ValueTree&, int, int)
{
    treeChildrenChanged();
}

void BaseElement::addListeners()
{
    elementTree.addListener (this);
}

void BaseElement::removeListeners()
{
    elementTree.removeListener (this);
}

void BaseElement::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // The listener hears the whole subtree, including geometry nodes of nested elements, so only a
    // change on the element's own node moves it. The kind is told afterwards and finds the bounds
    // already updated.
    if (node == geometry.tree)
        setPositionCallback (getRectangleUnits());
    valueTreePropertyChangedChild (node, property);
}

void BaseElement::raiseFrames()
{
    // The resize border is raised last and ends up on top, where it can catch the mouse. The
    // argument false leaves the keyboard focus where it is.
    selectBorder.toFront (false);
    resizeBorder->toFront (false);
}

bool BaseElement::isUnderStyle (const juce::ValueTree& node) const
{
    const auto style = elementTree.getChildWithName (vt_struct::v6::StyleInterface::treeIdentifer());
    return style.isValid() && node.isAChildOf (style);
}

//==============================================================================
juce::Point<int> BaseElement::frameSize (const data_structure::v1::Geometry& g)
{
    return frameSize ({ 0, 0, (int) g.width, (int) g.height }, g.orientation);
}

juce::Point<int> BaseElement::frameSize (juce::Rectangle<int> r, Orientation o)
{
    const auto turned = o == Orientation::rotated270 || o == Orientation::rotated90;
    return turned ? juce::Point<int> (r.getHeight(), r.getWidth()) : juce::Point<int> (r.getWidth(), r.getHeight());
}

juce::Point<int> BaseElement::frameCellToGrid (const data_structure::v1::Geometry& g, juce::Point<int> cell)
{
    const int X = g.xPos, Y = g.yPos, W = g.width, H = g.height;
    switch (g.orientation)
    {
        // The same turn as in frameRectInParent, for a single cell and with the area's origin
        // added. With X = 2, Y = 3, W = 10 and H = 4, frame cell (0, 0) lights (11, 3), the
        // bottom-right corner, and cell (3, 9) lights (2, 6), the top-left one.
        case Orientation::rotated90: return { X + W - 1 - cell.y, Y + cell.x };
        case Orientation::rotated180: return { X + W - 1 - cell.x, Y + H - 1 - cell.y };
        case Orientation::rotated270: return { X + cell.y, Y + H - 1 - cell.x };
        case Orientation::unrotated: break;
    }
    return { X + cell.x, Y + cell.y };
}

void BaseElement::drawRoundedRectangleInside (juce::Graphics& g, const juce::Rectangle<float>& r, float corner, float thickness)
{
    element_painting::drawRoundedRectangleInside (g, r, corner, thickness);
}

void BaseElement::paintLED (const int& x, const int& y, const juce::Colour& colour, juce::Graphics& g)
{
    if (canvas == nullptr)
        return;

    auto gridCell = frameCellToGrid (getGeometry(), { x, y });
    juce::Point<int> offset;
    if (auto* parent = parentElement())
    {
        // For a key the first mapping only reaches a cell of the keyboard's frame; this second one
        // carries it on to the pad. The keyboard's pixel position has to come off as well, since
        // the key's own position is relative to it.
        gridCell = frameCellToGrid (parent->getGeometry(), gridCell);
        offset = parent->getPosition();
    }

    // Rows count upwards and pixels downwards, so the top-left corner of a cell lies on the grid
    // line above it, y + 1. Subtracting the positions makes the point local to this component.
    const auto p = canvas->convertPadUnitsToBounds ({ gridCell.x, gridCell.y + 1 }, PadLayout::kPadHeightUnits) - offset - getPosition();
    const auto uw = (float) canvas->getSizeUnitWidth();
    const auto uh = (float) canvas->getSizeUnitHeight();
    g.setColour (colour);
    // The dot spans 0.6 of a unit around the centre of the cell: a unit 20 pixels wide gives a dot
    // of 12, with 4 pixels free on either side.
    g.fillEllipse (juce::Rectangle<float> (0.6f * uw, 0.6f * uh).withCentre ({ (float) p.x + 0.5f * uw, (float) p.y + 0.5f * uh }));
}

//==============================================================================
void BaseElement::paint (juce::Graphics& g)
{
    if (outlineMode)
    {
        g.setColour (outlineColour.withMultipliedAlpha (0.2f));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);
    }
    else
    {
        g.setColour (canvas != nullptr ? canvas->getBackgroundColour() : juce::Colours::black);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);
        paintInnerElement (g);
        // paintInnerElement leaves its last colour set on g, so the colour is set again before the
        // frame is drawn.
        g.setColour (juce::Colours::darkgrey);
    }
    element_painting::drawInsetFrame (g, getLocalBounds(), cornerSize);
}

void BaseElement::resized()
{
    resizeBorder->setBounds (getLocalBounds());
    selectBorder.setBounds (getLocalBounds());
    // A new size of the parent changes nothing in the keys' trees, so no callback would move them;
    // they are placed again from here.
    for (auto* key : keys)
        key->setPositionCallback (key->getRectangleUnits());
}

//==============================================================================
juce::Point<int> BaseElement::dragOffset (const juce::MouseEvent& e) const
{
    // Measured relative to the canvas because the element itself moves during the drag, which
    // would shift its own coordinates. Both points become grid units before the subtraction, so
    // the offset is in whole units.
    const auto now = canvas->convertBoundsToPadUnits (e.getEventRelativeTo (canvas).getPosition());
    const auto pressed = canvas->convertBoundsToPadUnits (pressPosition);
    return now - pressed;
}

void BaseElement::mouseDown (const juce::MouseEvent& e)
{
    // The event is passed on unconverted. That works because the receiver asks for positions
    // relative to the canvas, whichever component the event started on.
    if (mouseToParent)
    {
        if (auto* parent = getParentComponent())
            parent->mouseDown (e);
        return;
    }

    if (! e.mods.isLeftButtonDown() || ! selectable || canvas == nullptr)
        return;

    pressPosition = e.getEventRelativeTo (canvas).getMouseDownPosition();
    if (! isSelected)
    {
        // Remembers that this very press made the selection, so that the release of the same
        // command click does not take it away again.
        pressSelected = true;
        canvas->selectElement (this, commandHeld (e));
    }
    // Follows the selection change, so the drag starts from the selection this press has made.
    canvas->initDragElements();
}

void BaseElement::mouseDrag (const juce::MouseEvent& e)
{
    if (mouseToParent)
    {
        if (auto* parent = getParentComponent())
            parent->mouseDrag (e);
        return;
    }

    if (! e.mods.isLeftButtonDown() || ! movable || canvas == nullptr)
        return;

    const auto offset = dragOffset (e);
    canvas->dragElements (dragStart + offset, offset);
}

void BaseElement::mouseUp (const juce::MouseEvent& e)
{
    if (mouseToParent)
    {
        if (auto* parent = getParentComponent())
            parent->mouseUp (e);
        return;
    }

    if (canvas == nullptr)
        return;

    const auto offset = dragOffset (e);
    canvas->dragEnd (dragStart + offset);

    // A release in the unit of the press counts as a click, even if the pointer wandered in
    // between. A command click deselects only an element that was selected before the press, and
    // only while at least two are selected, so it never empties the selection.
    if (offset.isOrigin())
    {
        if (! commandHeld (e))
            canvas->selectElement (this, false);
        else if (isSelected && canvas->getNumberSelectedElements() >= 2 && ! pressSelected)
            canvas->deselectElement (this);
    }

    pressSelected = false;
    canvas->deactivateOutline();
}
