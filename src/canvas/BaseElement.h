#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <model/geometry.h>
#include <tree/generated/ValueTreeStruct_v2.h>

class PadLayout;
class BaseElement;

/** The selection frame drawn over an element: dark grey, or white at the
    selected alpha while the element is selected. Takes no mouse clicks. */
class SelectBorderElement final : public juce::Component
{
public:
    SelectBorderElement (int thickness, float selectedAlpha, int cornerSize);

    void setActivated (bool activated);

    static void drawRoundedRectangleInside (juce::Graphics& g, const juce::Rectangle<float>& r, float corner, float thickness);

    void paint (juce::Graphics&) override;

private:
    int lineThickness;
    float selectedAlpha;
    int cornerSize;
    juce::Colour colour { juce::Colours::darkgrey };
};

/** Takes the pixel bounds the resize border computes and turns them into a
    proposed grid rectangle; the component's bounds only ever follow the tree. */
class BasePositioner final : public juce::Component::Positioner
{
public:
    explicit BasePositioner (BaseElement& element);

    void applyNewBounds (const juce::Rectangle<int>& pixels) override;

private:
    BaseElement& element;
};

/** Lets the resize border run without limits of its own; ending a resize
    hides the preview outline. */
class ElementBoundsConstrainer final : public juce::ComponentBoundsConstrainer
{
public:
    explicit ElementBoundsConstrainer (BaseElement* owner) : element (owner) {}

    void resizeStart() override {}
    void resizeEnd() override;

private:
    BaseElement* element;
};

/** The base of every element component on the canvas: bound to one element
    tree of the current layout, it places itself from the tree's "Geometry",
    paints itself as lit cells inside a rounded frame, shows a selection frame,
    carries a transparent resize border, turns mouse presses and drags into
    the canvas's selection and move operations, and proposes new rectangles
    through the canvas's placement rules. It keeps no copy of element data:
    every paint reads the tree. */
class BaseElement : public juce::Component,
                    public juce::ValueTree::Listener
{
public:
    using Orientation = data_structure::v1::Geometry::Orientation;

    BaseElement (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo);
    ~BaseElement() override;

    /** The kind's content, painted through paintLED. */
    virtual void paintInnerElement (juce::Graphics&) = 0;
    /** The kind's veto on a new rectangle and orientation; it may change r. */
    virtual bool setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o) = 0;
    virtual juce::ValueTree& getElementTree() { return elementTree; }
    /** Places the component at grid rectangle r. */
    virtual void setPositionCallback (const juce::Rectangle<int>& r);
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    /** The kind's reaction to a property change anywhere in its subtree. */
    virtual void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) = 0;
    /** A child added, removed or moved anywhere under the element tree (a
        style switched to another kind, and the undo and redo of it): the
        component takes its views of the tree again and repaints, so it
        draws what the tree holds now. */
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;

    juce::Rectangle<int> getRectangleUnits() const;
    data_structure::v1::Geometry getGeometry() const;
    vt_struct::v2::GeometryInterface& getGeometryInterface() { return geometry; }
    PadLayout* getRawPadLayout() const { return canvas; }
    juce::OwnedArray<BaseElement>& getArrayElements() { return keys; }
    juce::UndoManager* getUndoManager() const { return undoManager; }

    void setMovable (bool shouldBeMovable) { movable = shouldBeMovable; }
    void setSelectable (bool shouldBeSelectable) { selectable = shouldBeSelectable; }
    void setMouseToParent (bool shouldForward) { mouseToParent = shouldForward; }
    void setResizable (bool shouldBeResizable);
    void setOutlineMode (bool shouldDrawOutline) { outlineMode = shouldDrawOutline; }
    bool getDrawOutline() const { return outlineMode; }
    void setColourOutline (juce::Colour colour) { outlineColour = colour; }
    juce::Colour getColourOutline() const { return outlineColour; }

    bool selected() const { return isSelected; }
    void select();
    void deselect();

    /** Proposes a new place: clamped into the grid, checked against the other
        elements and the kind, then written. True when the element is (now)
        at the clamped rectangle; nothing is written when it already was. */
    bool trySetRectangleUnits (juce::Rectangle<int> r, Orientation o);
    /** Writes position, size and orientation with the element's undo manager. */
    void setRectangleUnits (const juce::Rectangle<int>& r, Orientation o);
    void setPositionCallback() { setPositionCallback (getRectangleUnits()); }

    void initDragElement() { dragStart = getRectangleUnits(); }
    juce::Rectangle<int> getDragInitRectangleUnits() const { return dragStart; }
    void dragElement (juce::Point<int> offset);

    void activateOutline (juce::Rectangle<int> r);
    void deactivateOutline();

    /** Rebinds the component to another element tree. */
    void updateElement (juce::ValueTree element, juce::UndoManager* undo);

    void addListeners();
    void removeListeners();

    static void drawRoundedRectangleInside (juce::Graphics& g, const juce::Rectangle<float>& r, float corner, float thickness);
    /** Lights frame cell (x, y) of the element in colour. */
    void paintLED (const int& x, const int& y, const juce::Colour& colour, juce::Graphics& g);

    /** The element frame of a geometry: its width and height, and the grid
        cell (column, row from the bottom) that frame cell (x, y) lights. */
    static juce::Point<int> frameSize (const data_structure::v1::Geometry& geometry);
    static juce::Point<int> frameCellToGrid (const data_structure::v1::Geometry& geometry, juce::Point<int> cell);
    juce::Point<int> frameSize() const { return frameSize (getGeometry()); }
    /** The frame size of grid rectangle r under orientation o: width and
        height swapped for a quarter turn. The same swap turns a frame size
        back into a grid size. */
    static juce::Point<int> frameSize (juce::Rectangle<int> r, Orientation o);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    /** Puts the selection frame and the resize border back above the children. */
    void raiseFrames();
    /** Takes the views the component keeps of nodes below its element tree
        again from the tree; a kind with views of its own extends it. */
    virtual void refreshTreeViews();
    /** What a child added, removed or moved under the element tree does:
        the views are taken again, the component is placed again when its
        "Geometry" node is another one, and it repaints. */
    void treeChildrenChanged();
    /** True when node is the element's "Style" child or lies below it. */
    bool isUnderStyle (const juce::ValueTree& node) const;

    juce::ValueTree elementTree;
    juce::UndoManager* undoManager;
    vt_struct::v2::GeometryInterface geometry;
    juce::OwnedArray<BaseElement> keys;

private:
    juce::Point<int> dragOffset (const juce::MouseEvent& e) const;
    BaseElement* parentElement() const { return dynamic_cast<BaseElement*> (getParentComponent()); }

    PadLayout* canvas;
    std::unique_ptr<ElementBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizeBorder;
    juce::Colour outlineColour { juce::Colours::purple };
    SelectBorderElement selectBorder;
    bool isSelected = false;
    bool pressSelected = false;
    juce::Point<int> pressPosition;
    juce::Rectangle<int> dragStart;
    bool movable = true;
    bool resizable = true;
    bool selectable = true;
    bool mouseToParent = false;
    bool outlineMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseElement)
};
