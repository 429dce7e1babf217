#pragma once

#include "app/LayoutManager.h"
#include "app/LearnInterface.h"
#include "canvas/ElementActivateListener.h"
#include "canvas/ElementCopier.h"
#include "canvas/ElementType.h"
#include "canvas/FootswitchElement.h"
#include "canvas/SelectionRectangle.h"
#include "device/MidiSysexInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <model/geometry.h>

#include <tree/api_zone_helpers.h>
#include <tree/cv_helpers.h>
#include <tree/midi_channel_helpers.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class SideInfoPanel;
class BaseElement;
class OutlineElement;

/** The editing surface of the current layout: a grid of 42 x 24 units above a
    55-pixel band holding the two footswitch slots "A" and "B". It keeps one
    element component for every element child of the current "Layout" node,
    keeps the selection and tells its ElementActivateListeners about it,
    groups edits into undo transactions and warns when the controller's
    layout-data version does not match ours.

    The canvas holds no layout data of its own: everything lives in the
    layout manager's current layout tree, which it changes only through the
    slot's undo manager, and it follows that tree through its listeners.
    Message thread only. */
class PadLayout final : public juce::Component,
                        public juce::DragAndDropTarget,
                        public juce::ValueTree::Listener,
                        public juce::MultiTimer,
                        public OvraSubmoduleListener,
                        public LayoutLoadListener
{
public:
    static constexpr int kPadWidthUnits = 42;
    static constexpr int kPadHeightUnits = 24;
    /** Pixels under the grid: the footswitch strip and the gap above it. */
    static constexpr int kFootswitchBandHeight = 55;
    static constexpr int kFootswitchStripHeight = 50;
    /** Timer id of the undo-transaction timer and its period. */
    static constexpr int kUndoTimerId = 1;
    static constexpr int kUndoTransactionMs = 500;

    using Orientation = data_structure::v1::Geometry::Orientation;

    /** Builds the canvas of the project manager's current layout. The project
        manager gives the canvas its layout manager (getLayoutManager()) and
        the project tree (getProjectTree()), which is read each time it is
        needed, so a project opened later is followed. */
    template <typename ProjectManagerType>
    PadLayout (SideInfoPanel& helpPanel, ProjectManagerType& projectManager)
        : PadLayout (&helpPanel,
                     projectManager.getLayoutManager(),
                     [&projectManager] { return juce::ValueTree (projectManager.getProjectTree()); })
    {
    }

    /** The same from the parts: the help panel (may be null), the layout
        manager of the selected slot and a getter of the project tree. */
    PadLayout (SideInfoPanel* helpPanel, LayoutManager& layoutManager, std::function<juce::ValueTree()> projectTree);
    ~PadLayout() override;

    //==============================================================================
    // Wiring
    /** Stores the callback and calls it at once with the project's name. */
    void setUpdateProjectNameCb (const std::function<void (const std::string&)>& callback);
    /** Hands the project tree's "name" to the project-name callback, if any. */
    void updateProjectName();

    /** Appends the listener unless it is registered already. Not owned. */
    void addElementActivateListener (ElementActivateListener* listener);
    /** Removes the listener; one that is not registered is ignored. */
    void removeElementActivateListener (ElementActivateListener* listener);

    //==============================================================================
    // Tool-bar commands
    /** Duplicates the selection (copy, then paste when the copy was handled). */
    void buttonCopyClicked();
    /** Undoes or redoes one transaction of the current slot, when it can. */
    void buttonUndoClicked();
    void buttonRedoClicked();
    /** The undo and redo keys: the command key with Z undoes, with Shift as
        well redoes, as the tool-bar buttons do. True when key is one of
        them. The canvas's keys and the main window's (for a focus anywhere
        else) both come here. */
    bool undoRedoKeyPressed (const juce::KeyPress& key);
    /** Removes every selected element from the layout (undoable). */
    void buttonDeleteClicked();
    /** Turns the single selected element a quarter turn; nothing with no or
        several selected elements. */
    void buttonRotationCWClicked();
    void buttonRotationCCWClicked();

    //==============================================================================
    // Queries and conversions
    juce::Colour getBackgroundColour() const { return backgroundColour; }
    /** Selected elements; a selected footswitch is not counted. */
    int getNumberSelectedElements() const { return selection.size(); }
    const juce::Array<BaseElement*>& getSelectedElements() const { return selection; }
    const juce::OwnedArray<BaseElement>& getElements() const { return elements; }
    /** The hover help of the canvas itself. */
    LearnInterface& getHelpAttachment() { return *learnInterfaces.getFirst(); }

    FootswitchElement& getFootswitchElement (int index) { return index == 0 ? footswitchA : footswitchB; }

    /** Pixels per grid unit. Both are 0, never a division by zero, when the
        canvas has no width or no grid area. */
    double getSizeUnitWidth() const;
    double getSizeUnitHeight() const;
    /** The grid area: the local bounds without the footswitch band. */
    juce::Rectangle<int> getGridArea() const;

    /** Grid point to pixel; top is the height in units of the rectangle whose
        top edge is pixel row 0 (24 for the canvas). */
    juce::Point<int> convertPadUnitsToBounds (juce::Point<int> unitPoint, int top) const;
    juce::Rectangle<int> convertRectPadUnitsToBounds (juce::Rectangle<int> unitRect, int top) const;
    /** Pixel to grid units, rounded to the nearest unit. With no grid area
        (a unit size of 0) every coordinate along that axis is 0 units from
        the origin: x gives 0, y gives 24. */
    juce::Rectangle<int> convertBoundsToRectPadUnits (juce::Rectangle<int> pixels) const;
    juce::Point<int> convertBoundsToPadUnits (juce::Point<int> pixel) const;

    //==============================================================================
    // Placement rules
    /** True when r lies inside the grid, is not empty and overlaps no element
        component other than ignore (which may be null). */
    bool checkOverlapPositionSize (const BaseElement* ignore, juce::Rectangle<int> r) const;
    /** Clamps r into the grid: a move (keepSize) keeps its size and is pushed
        back inside; a resize is cut to the part inside the grid. */
    static void constraintRectUnitsInPad (juce::Rectangle<int>& r, bool keepSize);
    /** True, after telling the user why, when element may not be added: the
        element budget is used up, or it is a sequencer keyboard. */
    bool isLayoutFull (juce::ValueTree element);
    /** Adds element as child index of the layout (-1 appends) through the
        slot's undo manager, when the budget and, for placed elements, the
        rectangle allow it. Placement refusals are silent. */
    bool addElementToLayout (juce::ValueTree element, int index);
    /** Turns an element to orientation o, keeping its centre; a refused turn
        changes nothing. */
    void setRotationElement (BaseElement& element, Orientation o);
    void requestRotationElement (juce::ValueTree element, Orientation o);

    //==============================================================================
    // Selection
    void selectElement (BaseElement* element, bool additive);
    void deselectElement (BaseElement* element);
    void deSelectAllElement();
    void selectFootswitchElement (FootswitchElement* footswitch);
    /** Binds footswitch to the first empty slot (A, then B), selecting it when
        asked; false when both slots are taken. */
    bool setTreeToEmptyFootswitchElement (juce::ValueTree& footswitch, bool select);

    //==============================================================================
    // Moving the selection and previews (used by the element components)
    void initDragElements();
    void dragElements (juce::Rectangle<int> draggedRect, juce::Point<int> offset);
    void dragEnd (juce::Rectangle<int> draggedRect);
    /** Shows the preview outline at r (grid units) in the given colour. */
    void activateOutline (juce::Rectangle<int> r, juce::Colour colour);
    /** Shows where copies of the selection moved by offset would go: grey
        where they fit, red where not. */
    void activateDragCopyOutlines (juce::Point<int> offset);
    void deactivateDragCopyOutlines();
    int getNumDragCopyOutlines() const { return copier.getNumOutlines(); }
    const OutlineElement* getDragCopyOutline (int i) const { return copier.getOutline (i); }
    void deactivateOutline();
    bool isOutlineActive() const;

    //==============================================================================
    // Device and layout listeners
    void ovraSubmoduleVersion (data_structure::v1::Version version) override;
    void loadLayoutTree (juce::ValueTree content) override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerID) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    /** Builds an element of the given kind with its defaults where the kind
        proposes a rectangle around point (grid units, clamped into the grid)
        and adds it to the layout; true when it was added. The drop preview
        is hidden in every case. */
    bool createElementAtLocation (juce::Point<int> point, const ElementType& type);

    /** The uses over a project of what a copy takes fresh: controller
        numbers per channel and API-zone indexes. */
    struct ProjectUses
    {
        midi_channel_helpers::CCCountPerChannel controllers;
        api_zone_helpers::APIZoneIndexCount zoneIndexes {};
    };
    /** A copy of element whose enabled controllers are the least-used ones
        of its channel in the project (an API zone: the lowest free zone
        index); element itself is not changed. */
    static juce::ValueTree incrementCCAttributesGridElement (juce::ValueTree project, juce::ValueTree element);
    /** A copy of element whose enabled CV outputs are the least-used outputs
        of the layout, each output given counting as a use for the next one;
        element itself is not changed. */
    static juce::ValueTree incrementCVAttributesGridElement (juce::ValueTree layout, juce::ValueTree element);
    /** The same with the uses of the layout's CV outputs given. */
    static juce::ValueTree incrementCVAttributesGridElement (const cv_helpers::CVCount& uses, juce::ValueTree element);
    /** The same two for a keyboard: the enabled key gesture controllers
        shared by its keys, and its note CV output. */
    static juce::ValueTree incrementCCAttributesKeyboard (juce::ValueTree project, juce::ValueTree element);
    static juce::ValueTree incrementCVAttributesKeyboard (juce::ValueTree layout, juce::ValueTree element);
    static juce::ValueTree incrementCVAttributesKeyboard (const cv_helpers::CVCount& uses, juce::ValueTree element);

    /** The canvas's key commands: Delete or Backspace deletes the selection;
        with the command key, A selects all, C copies, V pastes, D
        duplicates, Z undoes and Shift+Z redoes. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** On the empty canvas: a click clears the selection, a drag selects
        the elements the rubber band overlaps. */
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    /** Adds a copy of element, with fresh resources when reassign is set,
        at its own rectangle or the first free step to the right and then up;
        false when no place is free. */
    bool tryPasteElement (juce::ValueTree element, bool reassign);

    /** Replaces the single selected button by a button of the given kind on
        the same place, as one undo step; nothing unless exactly one element
        is selected. When the new button cannot be added the old one stays. */
    void changeButtonType (const data_structure::v4::GridElement::ButtonAttributes::eType& kind);
    /** Replaces footswitch by a footswitch of the given kind with its
        defaults, as one undo step, and selects the slot it is bound to. When
        the new one cannot be added the old one stays. */
    void changeFootswitchType (data_structure::v4::Footswitch::eType kind, juce::ValueTree footswitch);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** The current slot's undo manager. */
    juce::UndoManager* getUndoManager() const { return layoutManager.getUndoManager(); }
    LayoutManager& getLayoutManager() { return layoutManager; }
    juce::ValueTree getProjectTree() const { return projectTree ? projectTree() : juce::ValueTree(); }

private:
    friend class ElementCopier;

    /** Shows an information alert now, or posts it while a drop is handled. */
    void tellUser (const juce::String& text);
    static juce::Point<int> clampedToGrid (juce::Point<int> p);
    /** The rectangle a new element of the kind would take around p. */
    bool proposeRectangle (juce::Point<int> p, ElementType type, juce::Rectangle<int>& out);
    /** Removes old and adds replacement at index as one undo step. Both are
        checked first, so a refused replacement leaves the layout and its
        undo history untouched. */
    bool replaceElement (juce::ValueTree old, juce::ValueTree replacement, int index);
    /** isLayoutFull for an element that takes the place of recordsFreed
        records about to be removed. */
    bool isLayoutFull (juce::ValueTree element, int recordsFreed);
    /** What isLayoutFull would tell the user, without telling it; empty
        when the element may be added. */
    juce::String whyLayoutFull (const juce::ValueTree& element, int recordsFreed) const;
    /** True when element needs no place (a footswitch) or its rectangle is
        inside the grid and overlaps no component but ignore. */
    bool fitsOnGrid (const juce::ValueTree& element, const BaseElement* ignore) const;
    /** Moves the selection by offset from where the drag began, as one body. */
    void moveSelectionAsOne (juce::Point<int> offset);
    /** Forgets a drag in progress and takes its previews and copy outlines
        away; the release that would have ended it then does nothing. */
    void endDragInProgress();
    /** Marks the layout changed and (re)starts the undo-transaction timer. */
    void markChanged();
    /** Ends the undo transaction of the last change, in the undo manager it
        was made with. */
    void closeUndoTransaction();
    /** A grid element or keyboard with fresh controllers (project), then
        fresh CV outputs (current layout); other trees as they are. Within a
        run of additions the uses come from its tally. */
    juce::ValueTree withFreshResources (juce::ValueTree element);
    void addGraphicElement (juce::ValueTree element);
    void notifySelection();

    /** Brackets one action of the user for the activation listeners; only
        the outermost of nested brackets tells them. */
    struct ScopedAction
    {
        explicit ScopedAction (PadLayout& owner);
        ~ScopedAction();
        PadLayout& canvas;
        JUCE_DECLARE_NON_COPYABLE (ScopedAction)
    };
    int actionDepth = 0;

    /** The cells of the grid that element components cover. */
    class GridOccupancy
    {
    public:
        GridOccupancy() noexcept { rows.fill (0); }
        /** Covers the cells of r that lie inside the grid; an empty r covers none. */
        void take (juce::Rectangle<int> r);
        /** True when no cell of r is covered; r must lie inside the grid. */
        bool isFree (juce::Rectangle<int> r) const;

    private:
        static_assert (kPadWidthUnits <= 64);
        /** One bit a column, one word a row. */
        std::array<std::uint64_t, kPadHeightUnits> rows;
    };

    /** The project uses of a tally, and whether elements added to the
        current layout count in them: they do when the layout is one of the
        project's slots as the project is read, and neither the project nor
        that slot reads as empty. */
    struct TalliedProjectUses
    {
        ProjectUses uses;
        bool countsAdditions = false;
    };

    /** What adding an element reads of the layout and the project, read
        once in a run of additions (a paste, the copies of a drag) and
        brought up to date by each element the run adds: the free element
        budget, and, once something has asked for them, the cells taken on
        the grid and the uses of CV outputs, controller numbers and API-zone
        indexes. A change of the layout that the run did not make itself
        makes them read again when next asked. */
    struct AdditionTally
    {
        int available = 0;
        std::optional<cv_helpers::CVCount> cvUses;
        std::optional<TalliedProjectUses> projectUses;
        /** Read by the placement check, which does not change the canvas. */
        mutable std::optional<GridOccupancy> occupied;
        /** The element being added by the run, while it is added. */
        juce::ValueTree adding;
    };
    std::optional<AdditionTally> tally;
    /** Keeps the tally for its lifetime; only the outermost one counts. */
    struct ScopedTally
    {
        explicit ScopedTally (PadLayout& owner);
        ~ScopedTally();
        PadLayout& canvas;
        bool owns;
        JUCE_DECLARE_NON_COPYABLE (ScopedTally)
    };
    int availableElements() const;
    /** The tally's CV output uses, read from the layout when not yet known. */
    const cv_helpers::CVCount& tallyCVUses();
    /** The tally's project uses, read from the project when not yet known. */
    const ProjectUses& tallyProjectUses();
    /** Counts element, just added to the layout, into the tally. */
    void tallyAdded (const juce::ValueTree& element);
    /** Makes the tally read again what a change of the layout tree that it
        did not make may have changed: only the covered cells after a move
        or resize (a change in a "Geometry" node), the uses after any other
        change of a property, everything after an element came or went. */
    void tallyChanged (const juce::ValueTree& tree, bool elementsChanged);
    void callListeners (const std::function<void (ElementActivateListener&)>& call);
    void changeSteps();

    LayoutManager& layoutManager;
    std::function<juce::ValueTree()> projectTree;
    std::function<void (const std::string&)> projectNameCallback;
    juce::Colour backgroundColour { juce::Colours::darkgrey };
    SideInfoPanel* sidePanel;
    bool changed = false;
    /** The undo manager of the last change: the one whose transaction the
        timer closes, even after another slot has been loaded. */
    juce::UndoManager* changedUndo = nullptr;
    bool insideDrop = false;
    SelectionRectangle rubberBand;
    bool dragInProgress = false;
    /** While set, the overlap check lets selected elements overlap, as they
        are moving together. */
    bool movingSelection = false;
    /** The clipboard and the copies of an Alt-drag. */
    ElementCopier copier { *this };
    bool bandSelected = false;
    juce::OwnedArray<BaseElement> elements;
    juce::Array<ElementActivateListener*> listeners;
    juce::Array<BaseElement*> selection;
    std::unique_ptr<OutlineElement> dropPreview;
    juce::OwnedArray<LearnInterface> learnInterfaces;
    FootswitchElement footswitchA { this, "A" };
    FootswitchElement footswitchB { this, "B" };
    juce::Array<FootswitchElement*> footswitches { &footswitchA, &footswitchB };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadLayout)
};
