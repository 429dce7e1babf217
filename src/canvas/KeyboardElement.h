#pragma once

#include "canvas/BaseElement.h"

#include <model/keyboard.h>
#include <tree/ValueTreeStruct_v6.h>

#include <array>

/** What the keyboard components share: the keys of a keyboard are not in the
    document, so each keyboard mirrors the keys its record computes as child
    key components, bound to detached single-key trees. */
namespace keyboard_keys
{
/** Reads the keyboard record from its tree. */
data_structure::v6::Keyboard readRecord (const juce::ValueTree& keyboard);

/** Rebuilds the key components of owner from the keyboard tree: reuses the
    existing ones, deletes the surplus, adds the missing ones through add,
    then stacks them by priority and raises owner's frames. */
void populate (BaseElement& owner, const juce::ValueTree& keyboard, const std::function<void (juce::ValueTree)>& add);

/** Adds one key component for a detached key tree to owner. */
void addKey (BaseElement& owner, juce::ValueTree key);

enum class Kind
{
    piano,
    grid,
    sequencer
};

/** True when a change of property on node changes the keys of a keyboard
    of the given kind. */
bool shapesKeys (Kind kind, const juce::ValueTree& node, const juce::Identifier& property);
/** True for a child added to a style node or its kind node. */
bool isStyleKindSwitch (const juce::ValueTree& parent);
} // namespace keyboard_keys

/** The base of the piano and grid keyboards: rebuilds the keys at the next
    50 ms tick after a change, and at the ticks until 200 ms pass without
    one, unless they were built since the last change; and turns resizes
    into whole keys (or, with Shift, into bigger or smaller keys). */
class KeyboardElement : public BaseElement,
                        public juce::MultiTimer
{
public:
    static constexpr int kRebuildTimerId = 0;
    static constexpr int kSettleTimerId = 1;
    static constexpr int kRebuildMs = 50;
    static constexpr int kSettleMs = 200;

    KeyboardElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo);
    ~KeyboardElement() override;

    virtual bool getAllowedRectangleAddingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const = 0;
    virtual bool getAllowedRectangleResizingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const = 0;
    /** Adds one key component for a detached key tree. */
    virtual void addKey3DElementGraphic (juce::ValueTree key);
    virtual void setStyleKey3D() {}
    /** Rebuilds the key components from the keyboard record now. */
    virtual void populateKey();
    void timerCallback (int id) override;

    bool setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o) override;
    /** Places the keyboard and rebuilds its keys at once. */
    void setPositionCallback (const juce::Rectangle<int>& r) override;
    /** The keys paint themselves. */
    void paintInnerElement (juce::Graphics&) override {}
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    /** Marks the keys for rebuilding. */
    void keyboardChanged();
    bool isChanging() const { return changing; }

protected:
    /** The base's views and the keyboard's tree view, taken again. */
    void refreshTreeViews() override;
    /** The keyboard's "keyWidth" and "keyHeight". */
    juce::Point<int> keySize() const;
    /** The new rectangle of size frame (a frame size under o), anchored on
        the side of the current rectangle the user did not drag. */
    juce::Rectangle<int> placeFrame (const juce::Rectangle<int>& r, Orientation o, juce::Point<int> frame) const;

    vt_struct::v6::KeyboardInterface keyboard;
    bool changing = false;
    /** Set by a change, cleared by a build: a tick rebuilds only keys that
        no build has caught up with (a resize builds them at once). */
    bool keysStale = false;
    /** Width, height and orientation of the keyboard when its keys were last
        built; -1 before the first build. */
    std::array<int, 3> keysBuiltFor { -1, -1, -1 };
};
