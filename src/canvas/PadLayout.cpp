/*
 * Shows a pad layout as components on a unit grid and turns mouse, keyboard and drag-and-drop
 * input into edits of the layout's ValueTree. Adding, deleting and replacing touch the tree first;
 * the tree callbacks then create or remove the matching components, so undo and redo rebuild the
 * view by the same route. Grid units count y upward while pixels count it downward, and the
 * convert functions translate between the two. The selection holds plain pointers to components
 * owned by the element array, whereas footswitches live in fixed slots outside it. Nested
 * selection work is bracketed by ScopedAction, so listeners get one start and one end for a whole
 * user action. Changes also restart a timer that closes the current undo transaction.
 */
#include "canvas/PadLayout.h"

#include "app/CustomGeneralPopUp.h"
#include "app/TextTables.h"
#include "canvas/BaseElement.h"
#include "canvas/APIZoneElement.h"
#include "canvas/AbletonLaunchPadElement.h"
#include "canvas/ButtonElement.h"
#include "canvas/ChromaKeyboardElement.h"
#include "canvas/ElementDefaults.h"
#include "canvas/ElementFactory.h"
#include "canvas/Fader1dElement.h"
#include "canvas/Fader2dElement.h"
#include "canvas/KeyElement.h"
#include "canvas/KeygridElement.h"
#include "canvas/SequencerElement.h"
#include "canvas/ElementPainting.h"
#include "canvas/OutlineElement.h"
#include "device/version_helpers.h"

#include <tree/LayoutUtils.h>
#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v6.h>

#include <cmath>

namespace
{
constexpr std::uint32_t canvasBackground = 0xff242428;

/** Cuts toward zero, as an int. */
int truncated (double v) { return (int) v; }
/** Nearest integer, halves away from zero. */
int rounded (double v) { return (int) std::round (v); }
/** v / unit, or 0 when the unit is empty. */
double inUnits (double v, double unit) { return unit > 0.0 ? v / unit : 0.0; }

/** The element type a drag description names, or -1 when it names none. */
int elementTypeOf (const juce::var& description)
{
    // Other var types, such as strings or doubles, would convert to an int without complaint, so
    // they are turned away before the cast.
    if (! (description.isInt() || description.isInt64()))
        return -1;
    // Callers cast the result to ElementType, so a number past apiZone, the highest accepted
    // value, has to become -1 here.
    const auto value = (int) description;
    return value >= 0 && value <= (int) ElementType::apiZone ? value : -1;
}

// Takes two opposite corners in either order, which the unit conversions need because flipping y
// swaps top and bottom. Corners (2, 10) and (5, 7) give x 2, y 7, width 3, height 3.
juce::Rectangle<int> spanning (int x1, int y1, int x2, int y2)
{
    return { juce::jmin (x1, x2), juce::jmin (y1, y2), std::abs (x2 - x1), std::abs (y2 - y1) };
}

/** Posts an information alert, so that it never opens inside a callback. */
void postInformationAlert (juce::Component* parent, const juce::String& text)
{
    // The lambda runs later from the message loop, when the parent may already be deleted; the
    // SafePointer then yields null instead of a dangling pointer. The text is captured by value
    // for the same reason.
    juce::MessageManager::callAsync ([safeParent = juce::Component::SafePointer<juce::Component> (parent), text]
                                     { CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::InfoIcon, text, safeParent.getComponent()); });
}
} // namespace

PadLayout::PadLayout (SideInfoPanel* helpPanel, LayoutManager& layouts, std::function<juce::ValueTree()> projectTreeGetter)
    : layoutManager (layouts),
      projectTree (std::move (projectTreeGetter)),
      sidePanel (helpPanel)
{
    // Added with addChildComponent, the preview stays hidden until activateOutline shows it.
    dropPreview = std::make_unique<OutlineElement> (this);
    dropPreview->setOutlineMode (true);
    addChildComponent (*dropPreview);
    addChildComponent (rubberBand);
    addChildComponent (copier.getOutlineHolder());
    addAndMakeVisible (footswitchA);
    addAndMakeVisible (footswitchB);

    layoutManager.getGlobalLayoutTree().addListener (this);
    layoutManager.addLayoutLoadListener (this);

    backgroundColour = juce::Colour (canvasBackground);
    // Has to come after the preview is created, because loading ends any drag and that hides the
    // preview through its pointer.
    loadLayoutTree (layoutManager.getLayoutTree());

    const auto appVersion = LayoutUtils::ovraVekVersion;
    // A version prefix other than V, in either case, brings up the development version notice.
    if (appVersion.prefix != 'V' && appVersion.prefix != 'v')
    {
        const auto text = PopupTexts::developmentVersionVek + "\n"
                          + "Ovra Vek:" + juce::String (version_helpers::versionToString (appVersion, true)) + "\n"
                          + "Ovra Data:" + juce::String (version_helpers::versionToString (LayoutUtils::ovraDataVersion, true)) + "\n";
        postInformationAlert (this, text);
    }

    learnInterfaces.add (new LearnInterface (*this, HelperText::generallLayoutHelpText, sidePanel));
    setWantsKeyboardFocus (true);
}

PadLayout::~PadLayout()
{
    // From here on timerCallback can no longer run against a canvas that is being taken apart.
    stopTimer (kUndoTimerId);
    learnInterfaces.clear();
    layoutManager.getGlobalLayoutTree().removeListener (this);
    layoutManager.removeLayoutLoadListener (this);
    // The element components deselect themselves as they go; nobody may
    // hear of it any more.
    listeners.clear();
    // The selection points into the element array, so it is emptied before the components are
    // deleted.
    selection.clear();
    elements.clear();
}

//==============================================================================
void PadLayout::setUpdateProjectNameCb (const std::function<void (const std::string&)>& callback)
{
    // The callback is run at once as well, so a new receiver starts with the current name instead
    // of waiting for the next load.
    projectNameCallback = callback;
    updateProjectName();
}

void PadLayout::updateProjectName()
{
    if (! projectNameCallback)
        return;

    // A missing name property reads as an empty string, which is passed on like a normal name.
    const auto project = getProjectTree();
    projectNameCallback (project.getProperty (vt_struct::v6::OvraVekProjectInterface::propProjectName.getProperty()).toString().toStdString());
}

void PadLayout::addElementActivateListener (ElementActivateListener* listener)
{
    // Registering the same listener twice still gives it one call per event, and one removal is
    // then enough.
    listeners.addIfNotAlreadyThere (listener);
}

void PadLayout::removeElementActivateListener (ElementActivateListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void PadLayout::buttonCopyClicked()
{
    // Runs the same code as the keyboard shortcuts. The paste happens only if the copy reports
    // success, so a failed copy does not paste older content.
    if (keyPressed (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0)))
        keyPressed (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0));
}

void PadLayout::buttonUndoClicked()
{
    // One undo can add and remove several elements through the tree callbacks; this outer scope
    // lets listeners treat them as a single action.
    const ScopedAction action (*this);
    if (auto* undo = getUndoManager(); undo != nullptr && undo->canUndo())
        undo->undo();
}

void PadLayout::buttonRedoClicked()
{
    const ScopedAction action (*this);
    if (auto* undo = getUndoManager(); undo != nullptr && undo->canRedo())
        undo->redo();
}

bool PadLayout::undoRedoKeyPressed (const juce::KeyPress& key)
{
    // The letter comes from the key code: with Ctrl held the text character
    // is a control code on some systems (Ctrl+Z arrives as 0x1A on X11).
    const auto mods = key.getModifiers();
    if (! mods.isCommandDown() || juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode()) != 'z')
        return false;

    // Shift+Command+Z redoes and Command+Z undoes.
    if (mods.isShiftDown())
        buttonRedoClicked();
    else
        buttonUndoClicked();
    // The key counts as handled even when there was nothing to undo or redo.
    return true;
}

void PadLayout::buttonDeleteClicked()
{
    const ScopedAction action (*this);
    if (selection.isEmpty())
        return;

    // The trees are collected first because each removeChild deletes a component through
    // valueTreeChildRemoved, which would change the selection while it is being walked. A
    // ValueTree is a counted reference, so the copies outlive their components.
    juce::Array<juce::ValueTree> trees;
    for (auto* element : selection)
        trees.add (element->getElementTree());

    auto layout = layoutManager.getLayoutTree();
    for (auto& tree : trees)
        layout.removeChild (tree, getUndoManager());
}

void PadLayout::buttonRotationCWClicked()
{
    // The mask wraps the quarter turns: from 3, 3 + 1 = 4 and 4 & 3 = 0.
    if (selection.size() == 1)
        setRotationElement (*selection.getFirst(), (Orientation) (((int) selection.getFirst()->getGeometry().orientation + 1) & 3));
}

void PadLayout::buttonRotationCCWClicked()
{
    // Turning back from 0 gives -1, and -1 & 3 = 3, so no negative orientation arises.
    if (selection.size() == 1)
        setRotationElement (*selection.getFirst(), (Orientation) (((int) selection.getFirst()->getGeometry().orientation - 1) & 3));
}

//==============================================================================
juce::Rectangle<int> PadLayout::getGridArea() const
{
    // The jmin stops the grid height at zero when the canvas is shorter than the footswitch band.
    return getLocalBounds().withTrimmedBottom (juce::jmin (kFootswitchBandHeight, getHeight()));
}

double PadLayout::getSizeUnitWidth() const
{
    return getWidth() / (double) kPadWidthUnits;
}

double PadLayout::getSizeUnitHeight() const
{
    // Measures the same height as getGridArea, so the footswitch band takes no part in the unit
    // size. The result is a double, since the height rarely divides evenly.
    return (getHeight() - juce::jmin (kFootswitchBandHeight, getHeight())) / (double) kPadHeightUnits;
}

juce::Point<int> PadLayout::convertPadUnitsToBounds (juce::Point<int> p, int top) const
{
    // Subtracting from top flips the y axis. With a unit height of 10 pixels and top 16, y 3 lands
    // at pixel 130.
    return { truncated (getSizeUnitWidth() * p.x), truncated (getSizeUnitHeight() * (top - p.y)) };
}

// Both corners are converted and cut separately instead of converting the size, so neighbours
// share an edge without a gap. At 10.5 pixels per unit, the cell at x 1 runs from 10 to 21 and the
// cell at x 2 starts at 21.
juce::Rectangle<int> PadLayout::convertRectPadUnitsToBounds (juce::Rectangle<int> r, int top) const
{
    const auto uw = getSizeUnitWidth();
    const auto uh = getSizeUnitHeight();
    return spanning (truncated (uw * r.getX()),
                     truncated (uh * (top - r.getY())),
                     truncated (uw * (r.getX() + r.getWidth())),
                     truncated (uh * (top - (r.getY() + r.getHeight()))));
}

// Snaps each edge to its nearest grid line. At 10 pixels per unit, edges at 14 and 26 become 1 and
// 3, a width of 2, while a rectangle lying close to one line can shrink to zero width or height.
// The result is not limited to the grid.
juce::Rectangle<int> PadLayout::convertBoundsToRectPadUnits (juce::Rectangle<int> px) const
{
    const auto uw = getSizeUnitWidth();
    const auto uh = getSizeUnitHeight();
    return spanning (rounded (inUnits (px.getX(), uw)),
                     truncated (kPadHeightUnits - rounded (inUnits (px.getY(), uh))),
                     rounded (inUnits (px.getRight(), uw)),
                     truncated (kPadHeightUnits - rounded (inUnits (px.getBottom(), uh))));
}

// The point may lie outside the grid, for example with a negative y over the footswitch band;
// callers that need a grid position pass it through clampedToGrid.
juce::Point<int> PadLayout::convertBoundsToPadUnits (juce::Point<int> px) const
{
    return { rounded (inUnits (px.x, getSizeUnitWidth())),
             truncated (kPadHeightUnits - rounded (inUnits (px.y, getSizeUnitHeight()))) };
}

//==============================================================================
bool PadLayout::checkOverlapPositionSize (const BaseElement* ignore, juce::Rectangle<int> r) const
{
    // True means the place is free. Leaving the grid or covering less than one cell counts as not
    // free, before other elements are looked at.
    if (r.getX() < 0 || r.getY() < 0 || r.getRight() > kPadWidthUnits || r.getBottom() > kPadHeightUnits
        || r.getWidth() < 1 || r.getHeight() < 1)
        return false;

    // In a run of additions the covered cells are read once and kept up to
    // date instead of reading every element's place for every try.
    if (tally && ignore == nullptr && ! movingSelection)
    {
        // Built at the first try that needs it; after that addGraphicElement enters each new
        // component, so the cells stay in step with the elements.
        if (! tally->occupied)
        {
            tally->occupied.emplace();
            for (auto* element : elements)
                tally->occupied->take (element->getRectangleUnits());
        }
        return tally->occupied->isFree (r);
    }

    // The ignored element is normally the one being moved or replaced, which would otherwise block
    // itself. Rectangles that only touch do not intersect: spans 0 to 2 and 2 to 4 may sit side by
    // side.
    for (auto* element : elements)
        if (element != ignore && ! (movingSelection && element->selected()) && element->getRectangleUnits().intersects (r))
            return false;

    return true;
}

void PadLayout::constraintRectUnitsInPad (juce::Rectangle<int>& r, bool keepSize)
{
    // Keeping the size shifts the rectangle inside, and only one larger than the grid gets
    // smaller. On a wide enough grid, x -2 with width 5 becomes x 0 with width 5.
    if (keepSize)
    {
        const auto w = juce::jmin (r.getWidth(), kPadWidthUnits);
        const auto h = juce::jmin (r.getHeight(), kPadHeightUnits);
        r = { juce::jmin (juce::jmax (r.getX(), 0), kPadWidthUnits - w),
              juce::jmin (juce::jmax (r.getY(), 0), kPadHeightUnits - h),
              w,
              h };
        return;
    }

    // Here each edge is cut by itself, so x -2 with width 5 becomes x 0 with width 3. A rectangle
    // wholly outside ends up with no width or no height.
    r = spanning (juce::jlimit (0, kPadWidthUnits, r.getX()),
                  juce::jlimit (0, kPadHeightUnits, r.getY()),
                  juce::jlimit (0, kPadWidthUnits, r.getRight()),
                  juce::jlimit (0, kPadHeightUnits, r.getBottom()));
}

bool PadLayout::isLayoutFull (juce::ValueTree element)
{
    return isLayoutFull (element, 0);
}

// Besides answering, this shows the user the reason for a refusal; whyLayoutFull gives the same
// verdict silently. recordsFreed counts the records that the same edit is about to remove.
bool PadLayout::isLayoutFull (juce::ValueTree element, int recordsFreed)
{
    const auto refusal = whyLayoutFull (element, recordsFreed);
    if (refusal.isEmpty())
        return false;

    tellUser (refusal);
    return true;
}

juce::String PadLayout::whyLayoutFull (const juce::ValueTree& element, int recordsFreed) const
{
    // With no place left and one record about to go, 0 + 1 = 1 and the replacement is let through.
    if (availableElements() + recordsFreed <= 0)
        return PopupTexts::maxTotalNumberElements;

    if (element.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer())
        && element.getChildWithName (vt_struct::v6::KeyboardUnionInterface::treeIdentifer())
               .getChildWithName (vt_struct::v6::SequencerKeyboardAttributesInterface::treeIdentifer())
               .isValid())
        return PopupTexts::maxTotalNumberSequencer;

    return {};
}

void PadLayout::tellUser (const juce::String& text)
{
    // A drop runs inside the drag-and-drop callback, where no alert may open.
    if (insideDrop)
        postInformationAlert (this, text);
    else
        CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::InfoIcon, text, this);
}

bool PadLayout::fitsOnGrid (const juce::ValueTree& element, const BaseElement* ignore) const
{
    // Other types, such as footswitches, take up no grid cells and so cannot collide.
    if (! element.hasType (vt_struct::v6::GridElementInterface::treeIdentifer())
        && ! element.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer()))
        return true;

    const auto r = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (element).getPosition();
    return checkOverlapPositionSize (ignore, r);
}

bool PadLayout::addElementToLayout (juce::ValueTree element, int index)
{
    // Both checks come before the tree is touched, so a refusal leaves no undo step. A full layout
    // is reported to the user, a lack of room only through the return value.
    if (isLayoutFull (element) || ! fitsOnGrid (element, nullptr))
        return false;

    // Marks this addition as our own, so that valueTreeChildAdded does not report it to the tally
    // as an outside change; tallyAdded accounts for it afterwards.
    if (tally)
        tally->adding = element;
    // The listeners run inside this call, so the component or footswitch slot is already set up
    // when it returns. An index of -1 appends.
    layoutManager.getLayoutTree().addChild (element, index, getUndoManager());
    if (tally)
        tally->adding = {};
    tallyAdded (element);
    return true;
}

void PadLayout::setRotationElement (BaseElement& element, Orientation o)
{
    const auto current = element.getGeometry().orientation;
    if (o == current)
        return;

    auto r = element.getRectangleUnits();
    // An odd number of quarter turns swaps width and height around the centre; a half turn keeps
    // the rectangle. With x 2, y 3, width 4, height 2 the result is x 3, y 2, width 2, height 4.
    // The remainder may be -1, hence the test against zero instead of one.
    if (((int) o - (int) current) % 2 != 0)
    {
        const auto w = juce::jmax (r.getWidth(), 0);
        const auto h = juce::jmax (r.getHeight(), 0);
        r = { r.getX() + r.getWidth() / 2 - h / 2, r.getY() + r.getHeight() / 2 - w / 2, h, w };
    }

    // The turned rectangle may stick out of the grid or cover a neighbour; it is handed over
    // without a check here.
    element.trySetRectangleUnits (r, o);
}

void PadLayout::requestRotationElement (juce::ValueTree tree, Orientation o)
{
    // Trees compare by identity, not by content, so an equal copy of an element's tree finds
    // nothing and the request has no effect.
    for (auto* element : elements)
        if (element->getElementTree() == tree)
            return setRotationElement (*element, o);
}

//==============================================================================
void PadLayout::callListeners (const std::function<void (ElementActivateListener&)>& call)
{
    // Walks a copy of the list, so a listener may add or remove itself during the call without
    // upsetting the loop.
    for (auto* listener : juce::Array<ElementActivateListener*> (listeners))
        call (*listener);
}

PadLayout::ScopedAction::ScopedAction (PadLayout& owner) : canvas (owner)
{
    // Only the outermost scope reports. When selectElement calls deSelectAllElement, the depth
    // goes from 1 to 2 and back to 1 without a second start or end.
    if (canvas.actionDepth++ == 0)
        canvas.callListeners ([] (ElementActivateListener& l) { l.selectionActionStarted(); });
}

PadLayout::ScopedAction::~ScopedAction()
{
    if (--canvas.actionDepth == 0)
        canvas.callListeners ([] (ElementActivateListener& l) { l.selectionActionEnded(); });
}

// Listeners receive trees rather than components, in one of three calls depending on whether one,
// none or several elements are selected. Footswitches are not counted, as they never enter the
// selection.
void PadLayout::notifySelection()
{
    auto* undo = getUndoManager();
    if (selection.size() == 1)
    {
        const auto tree = selection.getFirst()->getElementTree();
        callListeners ([&] (ElementActivateListener& l) { l.elementActiveChanged (tree, undo); });
    }
    else if (selection.isEmpty())
    {
        callListeners ([] (ElementActivateListener& l) { l.noElementActive(); });
    }
    else
    {
        juce::Array<juce::ValueTree> trees;
        for (auto* element : selection)
            trees.add (element->getElementTree());
        callListeners ([&] (ElementActivateListener& l) { l.multipleElementsActiveChanged (trees, undo); });
    }
}

void PadLayout::deSelectAllElement()
{
    const ScopedAction action (*this);
    for (auto* element : selection)
        element->deselect();
    selection.clear();
    for (auto* footswitch : footswitches)
        footswitch->showSelected (false);
    // Sent even if the selection was already empty: a selected footswitch is known to the
    // listeners but not to the selection, and they must hear that it is gone.
    callListeners ([] (ElementActivateListener& l) { l.noElementActive(); });
}

void PadLayout::selectElement (BaseElement* element, bool additive)
{
    const ScopedAction action (*this);
    // Selecting the sole selected element again must not clear and rebuild everything that depends
    // on the selection.
    if (selection.size() == 1 && selection.getFirst() == element)
        return;

    // Listeners hear noElementActive here and the new selection further down, both within the same
    // action.
    if (! additive)
        deSelectAllElement();

    // An additive selection skips deSelectAllElement, so the footswitch highlight has to be
    // removed separately.
    for (auto* footswitch : footswitches)
        footswitch->showSelected (false);

    if (! selection.contains (element))
    {
        selection.add (element);
        element->select();
    }

    notifySelection();
}

void PadLayout::deselectElement (BaseElement* element)
{
    const ScopedAction action (*this);
    // Callers may pass an element that is not selected, as the rubber band does at each step; that
    // causes no notification.
    if (! selection.contains (element))
        return;

    selection.removeFirstMatchingValue (element);
    element->deselect();
    notifySelection();
}

void PadLayout::selectFootswitchElement (FootswitchElement* footswitch)
{
    const ScopedAction action (*this);
    // A slot without a tree has nothing to show, so the present selection is left alone.
    if (footswitch == nullptr || ! footswitch->hasElemeentTree())
        return;

    deSelectAllElement();
    footswitch->showSelected (true);
    const auto tree = footswitch->getElementTree();
    auto* undo = getUndoManager();
    // A footswitch is announced like a single selected element, though the selection itself stays
    // empty.
    callListeners ([&] (ElementActivateListener& l) { l.elementActiveChanged (tree, undo); });
}

// Puts the footswitch into the first free slot. With all slots taken it returns false, and the
// tree stays in the layout without being shown.
bool PadLayout::setTreeToEmptyFootswitchElement (juce::ValueTree& footswitch, bool select)
{
    for (auto* slot : footswitches)
    {
        if (slot->hasElemeentTree())
            continue;

        slot->setElementTree (footswitch, getUndoManager());
        if (select)
            selectFootswitchElement (slot);
        return true;
    }
    return false;
}

//==============================================================================
void PadLayout::initDragElements()
{
    dragInProgress = true;
    for (auto* element : selection)
        element->initDragElement();
}

void PadLayout::dragElements (juce::Rectangle<int>, juce::Point<int> offset)
{
    // Steps that arrive after the drag was ended, for instance because an element was removed
    // meanwhile, are dropped.
    if (! dragInProgress)
        return;

    // One step moves every selected element: the listeners hear of it once.
    const ScopedAction action (*this);
    // The key is read at each step, so pressing or releasing Alt during a drag switches between
    // copying and moving.
    if (juce::ModifierKeys::currentModifiers.isAltDown())
    {
        copier.dragCopyTo (offset);
        return;
    }
    moveSelectionAsOne (offset);
}

// The offset counts from where the drag began, not from the previous step, which is why the places
// are worked out from the initial rectangles.
void PadLayout::moveSelectionAsOne (juce::Point<int> offset)
{
    if (selection.isEmpty())
        return;

    // The offset is cut so that the whole body stays inside the grid, and
    // nothing moves unless every element can take its new place; selected
    // elements never block each other.
    auto body = selection.getFirst()->getDragInitRectangleUnits();
    for (auto* element : selection)
        body = body.getUnion (element->getDragInitRectangleUnits());
    // Limits the offset to what the body can travel. On a grid 10 wide, a body from 3 to 7 may
    // move by -3 to 3, so 5 becomes 3. If the body is larger than the grid, low exceeds high and
    // the offset is left as it is.
    const auto cut = [] (int v, int low, int high)
    { return low <= high ? juce::jlimit (low, high, v) : v; };
    const juce::Point<int> inside { cut (offset.x, -body.getX(), kPadWidthUnits - body.getRight()),
                                    cut (offset.y, -body.getY(), kPadHeightUnits - body.getBottom()) };

    // Stays set until the function returns, so selected elements do not block each other during
    // the checks or during the moves below, which happen one after another.
    const juce::ScopedValueSetter<bool> together (movingSelection, true);
    for (auto* element : selection)
    {
        const auto r = element->getDragInitRectangleUnits() + inside;
        // An element that already stands at its target needs no check; for the others one refusal
        // stops the whole group.
        if (r != element->getRectangleUnits() && ! (checkOverlapPositionSize (element, r) && AbletonLaunchPadElement::kindTakesPlace (element->getElementTree(), r)))
        {
            // The grey outline shows the blocked element at the uncut offset, where the pointer
            // asks for it, while the elements keep their last valid places.
            activateOutline (element->getDragInitRectangleUnits() + offset, juce::Colours::grey);
            return;
        }
    }
    // Moving starts only after all the checks have passed, so the group never ends up half moved.
    for (auto* element : selection)
        element->dragElement (inside);
}

// The abandoning end of a drag, also used on load and on removal: a pending copy is cancelled,
// whereas dragEnd hands it to endDragCopy.
void PadLayout::endDragInProgress()
{
    dragInProgress = false;
    copier.cancelDragCopy();
    deactivateOutline();
}

void PadLayout::activateDragCopyOutlines (juce::Point<int> offset)
{
    copier.showOutlines (offset);
}

void PadLayout::deactivateDragCopyOutlines()
{
    copier.hideOutlines();
}

void PadLayout::dragEnd (juce::Rectangle<int>)
{
    dragInProgress = false;
    const ScopedAction action (*this);
    copier.endDragCopy();
}

void PadLayout::activateOutline (juce::Rectangle<int> r, juce::Colour colour)
{
    dropPreview->setColourOutline (colour);
    dropPreview->setDirectBounds (convertRectPadUnitsToBounds (r, kPadHeightUnits));
    dropPreview->setVisible (true);
    // The false keeps the preview from taking the keyboard focus.
    dropPreview->toFront (false);
}

void PadLayout::deactivateOutline()
{
    dropPreview->setVisible (false);
}

bool PadLayout::isOutlineActive() const
{
    return dropPreview->isVisible();
}

//==============================================================================
void PadLayout::ovraSubmoduleVersion (data_structure::v1::Version version)
{
    if (version.isEmpty() || version.major == 6)
        return;

    // Result 1 asks for an update of this program and result 2 for one of the other side; other
    // results stay silent.
    const auto result = version_helpers::versionCompare (LayoutUtils::ovraDataVersion, version, true, true, false);
    if (result == 1)
        postInformationAlert (this, PopupTexts::vekNeedUpdate);
    else if (result == 2)
        postInformationAlert (this, PopupTexts::touchNeedUpdate);
}

// Rebuilds the whole view from the given tree. The old undo transaction is closed and the drag and
// selection are dropped first, because both refer to components that are about to be deleted.
void PadLayout::loadLayoutTree (juce::ValueTree content)
{
    const ScopedAction action (*this);
    tallyChanged (content, true);
    closeUndoTransaction();
    endDragInProgress();
    deSelectAllElement();
    elements.clear();
    for (auto* footswitch : footswitches)
        footswitch->resetElementTree();

    int footswitchCount = 0;
    for (auto child : content)
    {
        if (child.hasType (vt_struct::v6::FootswitchInterface::treeIdentifer()))
        {
            // Footswitches fill the slots in the order of the tree's children. Those beyond the
            // last slot stay in the tree without being shown.
            if (footswitchCount < footswitches.size())
                footswitches[footswitchCount]->setElementTree (child, getUndoManager());
            ++footswitchCount;
        }
        else
        {
            // Each added element replaces the selection, so after a load the last one with a
            // component is selected.
            addGraphicElement (child);
        }
    }

    updateProjectName();
    layoutManager.setNeedDisplay (true);
    markChanged();
}

void PadLayout::addGraphicElement (juce::ValueTree element)
{
    auto component = createElementComponent (this, element, getUndoManager());
    // A tree for which no component can be made stays in the layout but is not shown.
    if (component == nullptr)
        return;

    auto* added = elements.add (std::move (component));
    // If the cells have not been read yet, nothing is entered here: the first check will read this
    // element along with the rest.
    if (tally && tally->occupied)
        tally->occupied->take (added->getRectangleUnits());
    addAndMakeVisible (added);
    selectElement (added, false);
}

//==============================================================================
void PadLayout::paint (juce::Graphics& g)
{
    const auto area = getGridArea();
    const auto corner = 10.0f;
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (area.toFloat(), corner);

    g.setColour (juce::Colours::darkgrey);
    element_painting::drawInsetFrame (g, area, corner);

    // Cell sizes stay fractional, so rounding errors do not add up across the grid. The area
    // starts at the canvas origin, so the cells need no offset.
    const auto cellWidth = (float) area.getWidth() / (float) kPadWidthUnits;
    const auto cellHeight = (float) area.getHeight() / (float) kPadHeightUnits;
    const auto areaF = area.toFloat();
    for (int row = 0; row < kPadHeightUnits; ++row)
    {
        for (int column = 0; column < kPadWidthUnits; ++column)
        {
            const auto cell = juce::Rectangle<float> (cellWidth * (float) column, cellHeight * (float) row, cellWidth, cellHeight)
                                  .getIntersection (areaF);
            const auto dot = juce::Rectangle<float> (cellWidth / 8.0f, cellHeight / 8.0f).withCentre (cell.getCentre());
            // A moved selection repaints the canvas in many small pieces:
            // clipping every dot to all of them costs more than the rest of
            // the paint. A dot outside them draws nothing; for one inside,
            // the pieces within its own square are enough, unless their edge
            // cuts through the dot: it is then drawn against all of them, so
            // that its edge pixels come out as in a full paint.
            const auto around = dot.getSmallestIntegerContainer();
            if (! g.clipRegionIntersects (around))
                continue;
            g.saveState();
            const auto covered = g.reduceClipRegion (around) && g.getClipBounds() == around;
            if (covered)
                g.fillEllipse (dot);
            g.restoreState();
            if (! covered)
                g.fillEllipse (dot);
        }
    }
}

void PadLayout::resized()
{
    // The unit rectangles do not change with the window; handing them over again makes the
    // elements recompute their pixel bounds.
    for (auto* element : elements)
        element->setPositionCallback (element->getRectangleUnits());

    const auto w = getWidth();
    const auto stripHeight = juce::jmin (kFootswitchStripHeight, getHeight());
    const auto stripTop = getHeight() - stripHeight;
    // Leaves a gap in the middle: at a width of 100 both footswitches get 45 pixels, the second
    // starts at 55, and 10 remain between them.
    const auto widthA = juce::jmin (w, w / 2 - 5);
    const auto widthB = juce::jmin (w - widthA, w / 2 - 5);
    footswitchA.setBounds (0, stripTop, widthA, stripHeight);
    footswitchB.setBounds (w - widthB, stripTop, widthB, stripHeight);
}

void PadLayout::timerCallback (int timerID)
{
    if (timerID == kUndoTimerId)
        closeUndoTransaction();
}

// Each change restarts the timer, so changes that follow each other within kUndoTransactionMs fall
// into one undo step. The undo manager is remembered so that the transaction is closed on the one
// that was current at the time of the change.
void PadLayout::markChanged()
{
    changed = true;
    changedUndo = getUndoManager();
    startTimer (kUndoTimerId, kUndoTransactionMs);
}

void PadLayout::closeUndoTransaction()
{
    // Without a change since the last close there is no transaction to end.
    if (! changed)
        return;

    changed = false;
    if (changedUndo != nullptr)
        changedUndo->beginNewTransaction();
}

//==============================================================================
bool PadLayout::isInterestedInDragSource (const SourceDetails&) { return true; }

void PadLayout::itemDragEnter (const SourceDetails&)
{
    repaint();
}

void PadLayout::itemDragMove (const SourceDetails& details)
{
    // All drag sources are accepted, so the filtering happens here and in itemDropped: an unknown
    // description shows no preview and creates nothing.
    const auto type = elementTypeOf (details.description);
    juce::Rectangle<int> r;
    // The type is tested first, because -1 must not reach the cast. When no place is found, the
    // preview of the previous position is hidden too.
    if (type < 0 || ! proposeRectangle (clampedToGrid (convertBoundsToPadUnits (details.localPosition)), (ElementType) type, r))
    {
        deactivateOutline();
        return;
    }
    activateOutline (r, juce::Colours::lightgrey);
}

void PadLayout::itemDragExit (const SourceDetails&)
{
    deactivateOutline();
    repaint();
}

void PadLayout::itemDropped (const SourceDetails& details)
{
    const auto type = elementTypeOf (details.description);
    // While this is set, tellUser posts its alerts instead of opening them; the setter restores
    // the flag on leaving.
    const juce::ScopedValueSetter<bool> dropping (insideDrop, true);
    if (type >= 0)
        createElementAtLocation (convertBoundsToPadUnits (details.localPosition), (ElementType) type);
    deactivateOutline();
}

juce::Point<int> PadLayout::clampedToGrid (juce::Point<int> p)
{
    // The upper limits are included, so a point may lie on the outer grid line, one past the last
    // cell.
    return { juce::jlimit (0, kPadWidthUnits, p.x), juce::jlimit (0, kPadHeightUnits, p.y) };
}

// Each element class chooses its own place near the point, and the three button types share one
// rule. A false result means there is nothing to propose, and out should then not be used.
bool PadLayout::proposeRectangle (juce::Point<int> p, ElementType type, juce::Rectangle<int>& out)
{
    switch (type)
    {
        case ElementType::fader1d: return Fader1dElement::getLargestRectAtPoint (this, p, out);
        case ElementType::fader2d: return Fader2dElement::getLargestRectAtPoint (this, p, out);
        case ElementType::key: return KeyElement::getLargestRectAtPoint (this, p, out);
        case ElementType::noteButton:
        case ElementType::controlChangeButton:
        case ElementType::programChangeButton: return ButtonElement::getLargestRectAtPoint (this, p, out);
        case ElementType::abletonZavoriv: return AbletonLaunchPadElement::getLargestRectAtPoint (this, p, out);
        case ElementType::apiZone: return APIZoneElement::getLargestRectAtPoint (this, p, out);
        case ElementType::isoKeyboard: return IsoKeyboardElement::getLargestRectAtPoint (this, p, out);
        case ElementType::drumpadKeyboard: return DrumpadKeyboardElement::getLargestRectAtPoint (this, p, out);
        case ElementType::chromaKeyboard: return ChromaKeyboardElement::getLargestRectAtPoint (this, p, out);
        case ElementType::sequencerKeyboard: return SequencerElement::getLargestRectAtPoint (this, p, out);
    }
    return false;
}

bool PadLayout::createElementAtLocation (juce::Point<int> point, const ElementType& type)
{
    // The steps sit in a lambda called on the spot, so that each early return still passes through
    // deactivateOutline below.
    const bool added = [&]
    {
        juce::Rectangle<int> r;
        // The point is limited to the grid here, so callers can pass raw converted positions.
        if ((int) type < 0 || type > ElementType::apiZone || ! proposeRectangle (clampedToGrid (point), type, r))
            return false;

        auto tree = makeDefaultElementTree (type, r);
        if (! tree.isValid())
            return false;

        if (type == ElementType::fader1d || type == ElementType::fader2d || type == ElementType::apiZone)
            tree = withFreshResources (tree);
        return addElementToLayout (tree, -1);
    }();
    deactivateOutline();
    return added;
}

//==============================================================================
void PadLayout::changeSteps()
{
    // The common tail of the tree callbacks: it reports the change, asks for a display update and
    // restarts the undo timer.
    layoutManager.layoutChanged();
    layoutManager.setNeedDisplay (true);
    markChanged();
}

void PadLayout::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // The flag is false for a mere property change and true where children are added or removed or
    // a layout is loaded.
    tallyChanged (tree, false);
    changeSteps();
}

void PadLayout::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    const ScopedAction action (*this);
    // Additions made by addElementToLayout carry the adding mark and are accounted for there.
    if (! tally || child != tally->adding)
        tallyChanged (child, true);
    changeSteps();
    // This also runs when an undo brings back a deleted child, so the restored element or
    // footswitch becomes the selected one.
    if (child.hasType (vt_struct::v6::FootswitchInterface::treeIdentifer()))
        setTreeToEmptyFootswitchElement (child, true);
    else
        addGraphicElement (child);
}

void PadLayout::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    const ScopedAction action (*this);
    tallyChanged (child, true);
    changeSteps();
    // The listener hears of the whole global tree. Removals deeper down count as changes but have
    // no component of their own to delete.
    if (parent != layoutManager.getLayoutTree())
        return;

    // Counts down because a removal shifts the later indices. Deleting a component also ends the
    // drag, since it may have been one of those dragged.
    for (int i = elements.size(); --i >= 0;)
    {
        if (elements[i]->getElementTree() == child)
        {
            elements.remove (i);
            endDragInProgress();
        }
    }

    // Emptying the slot makes it available again, which replaceElement relies on when it swaps one
    // footswitch for another.
    if (child.hasType (vt_struct::v6::FootswitchInterface::treeIdentifer()))
        for (auto* footswitch : footswitches)
            if (footswitch->getElementTree() == child)
                footswitch->resetElementTree();
}

bool PadLayout::replaceElement (juce::ValueTree old, juce::ValueTree replacement, int index)
{
    // Checked before anything is removed: taking a removal back through the
    // undo manager would bring back redo steps it had discarded earlier.
    const BaseElement* oldComponent = nullptr;
    for (auto* element : elements)
        if (element->getElementTree() == old)
            oldComponent = element;
    // The old element still stands in the layout at this point, so its record is counted as freed
    // and its component is ignored in the overlap check.
    if (isLayoutFull (replacement, 1) || ! fitsOnGrid (replacement, oldComponent))
        return false;

    const ScopedAction action (*this);
    auto* undo = getUndoManager();
    // Starting new transactions before and after puts the removal and the addition into one step
    // of their own, so a single undo brings the old element back.
    if (undo != nullptr)
        undo->beginNewTransaction();

    layoutManager.getLayoutTree().removeChild (old, undo);
    const bool added = addElementToLayout (replacement, index);
    // The same conditions were checked above with the old element discounted, so the addition is
    // expected to succeed now that it is gone.
    jassert (added);

    if (undo != nullptr)
        undo->beginNewTransaction();
    return added;
}

void PadLayout::changeButtonType (const data_structure::v4::GridElement::ButtonAttributes::eType& kind)
{
    if (selection.size() != 1)
        return;

    // Keeps a counted reference to the tree, because the component it comes from is deleted during
    // the replacement.
    auto old = selection.getFirst()->getElementTree();
    if (! old.hasType (vt_struct::v6::GridElementInterface::treeIdentifer()))
        return;

    data_structure::v6::GridElement record;
    vt_struct::v6::GridElementInterface::createDataStruct (old, record);
    // The old record is handed to makeButtonOfKind as the basis for the new one. The index -1 puts
    // the replacement at the end of the layout.
    replaceElement (old, vt_struct::v6::GridElementInterface::createTreeFromDataStruct (makeButtonOfKind (kind, record)), -1);
}

void PadLayout::changeFootswitchType (data_structure::v4::Footswitch::eType kind, juce::ValueTree footswitch)
{
    // The replacement takes over the old index, because loadLayoutTree assigns slots by child
    // order and a later load could otherwise swap the footswitches. A tree that is not a child of
    // the layout gives -1 and is left alone.
    const int index = layoutManager.getLayoutTree().indexOf (footswitch);
    if (index < 0)
        return;

    auto replacement = vt_struct::v6::FootswitchInterface::createTreeFromDataStruct (makeFootswitchOfKind (kind));
    if (! replaceElement (footswitch, replacement, index))
        return;

    for (auto* slot : footswitches)
        if (slot->getElementTree() == replacement)
            selectFootswitchElement (slot);
}

//==============================================================================
bool PadLayout::tryPasteElement (juce::ValueTree element, bool reassign)
{
    return copier.tryPasteElement (element, reassign);
}

bool PadLayout::keyPressed (const juce::KeyPress& key)
{
    const ScopedAction action (*this);
    const auto mods = key.getModifiers();
    // With Shift, Ctrl or Alt held, these keys do not delete.
    if ((key.isKeyCode (juce::KeyPress::deleteKey) || key.isKeyCode (juce::KeyPress::backspaceKey))
        && ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()))
    {
        buttonDeleteClicked();
        return true;
    }

    // Returning false leaves the key to other components.
    if (! mods.isCommandDown())
        return false;

    // The letter comes from the key code: with Ctrl held the text character
    // is a control code on some systems (Ctrl+Z arrives as 0x1A on X11).
    switch (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode()))
    {
        case 'a':
            // The selection grows element by element and listeners are notified for each, but the
            // scope above frames it all as one action.
            for (auto* element : elements)
                selectElement (element, true);
            // One area for the window to paint instead of a frame per element.
            repaint();
            return true;
        case 'c':
            // The result tells whether the key was used, and buttonCopyClicked depends on it to
            // decide about pasting.
            return copier.copySelection();
        case 'v':
            return copier.paste();
        case 'd':
            return copier.duplicate();
        case 'z':
            return undoRedoKeyPressed (key);
        default:
            return false;
    }
}

//==============================================================================
void PadLayout::mouseDown (const juce::MouseEvent&)
{
    // A new press starts without a band selection; mouseDrag sets the flag at the first element it
    // touches.
    bandSelected = false;
}

void PadLayout::mouseDrag (const juce::MouseEvent& e)
{
    const ScopedAction action (*this);
    const auto start = e.getMouseDownPosition();
    const auto d = e.getPosition() - start;
    // The band may be drawn in any direction. From (50, 50) to (30, 70) the distance is (-20, 20),
    // which gives x 30, y 50, width 20, height 20.
    const juce::Rectangle<int> pixels (start.x + juce::jmin (d.x, 0), start.y + juce::jmin (d.y, 0), std::abs (d.x), std::abs (d.y));
    rubberBand.setBounds (pixels);
    rubberBand.toFront (false);
    rubberBand.setVisible (true);

    // The band is rounded to grid lines, so a very small one can cover no cell and then selects
    // nothing.
    const auto band = convertBoundsToRectPadUnits (pixels);
    for (auto* element : elements)
    {
        if (element->getRectangleUnits().intersects (band))
        {
            // The earlier selection survives until the band first touches an element, and is
            // dropped once per drag.
            if (! bandSelected)
            {
                deSelectAllElement();
                bandSelected = true;
            }
            selectElement (element, true);
        }
        else if (bandSelected)
        {
            // Elements the band has left again are released. Before its first hit nothing is, so
            // the earlier selection stays whole until then.
            deselectElement (element);
        }
    }
    repaint();
}

void PadLayout::mouseUp (const juce::MouseEvent&)
{
    const ScopedAction action (*this);
    // A plain click on the empty canvas, or a band that touched nothing, clears the selection.
    if (! bandSelected)
        deSelectAllElement();
    rubberBand.setVisible (false);
    repaint();
}
