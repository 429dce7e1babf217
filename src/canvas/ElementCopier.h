#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class PadLayout;
class OutlineElement;

/** The copies of elements the canvas makes: the clipboard (copy, paste and
    duplicate) and the copies an Alt-drag of the selection adds where the
    mouse is released. Every copy goes into the layout through the canvas's
    placement rules and element budget, with fresh resources where the
    canvas gives them. Belongs to one canvas; message thread only. */
class ElementCopier final
{
public:
    explicit ElementCopier (PadLayout& canvas);
    ~ElementCopier();

    //==============================================================================
    // Clipboard
    /** Fills the clipboard with copies of the selection, in selection order,
        and makes the current layout its source; false, changing nothing,
        when nothing is selected. */
    bool copySelection();
    /** Pastes every clipboard entry, with fresh resources when the current
        layout is the clipboard's source, which it becomes in every case.
        True when every entry was added; true for an empty clipboard. */
    bool paste();
    /** Copies the selection into the clipboard and pastes it back with fresh
        resources; true when every copy was added or nothing is selected. */
    bool duplicate();
    /** Adds a copy of element, with fresh resources when reassign is set,
        at its own rectangle or the first free step to the right and then up;
        false when no place is free. */
    bool tryPasteElement (juce::ValueTree element, bool reassign);

    //==============================================================================
    // Copying by dragging
    /** Makes the drag in progress a copy to offset (grid units) and shows
        where the copies would go. */
    void dragCopyTo (juce::Point<int> offset);
    /** Ends a drag: when it was a copy, adds the copies that fit, in order
        of x then y, and makes them the selection. Nothing otherwise. */
    void endDragCopy();
    /** Forgets a copy drag in progress and takes its outlines away. */
    void cancelDragCopy();

    /** Shows where copies of the selection moved by offset would go: grey
        where they fit, red where not. */
    void showOutlines (juce::Point<int> offset);
    void hideOutlines();
    int getNumOutlines() const;
    const OutlineElement* getOutline (int i) const;
    /** The component the outlines are shown in; the canvas holds it. */
    juce::Component& getOutlineHolder() { return outlineHolder; }

private:
    std::uint64_t currentLayoutId();
    void fillFromSelection();
    /** Pastes every clipboard entry; false when one was refused, stopping
        at a full layout. */
    bool pasteAll (bool reassign);

    PadLayout& canvas;
    juce::Array<juce::ValueTree> clipboard;
    std::uint64_t clipboardSourceId = 0;
    bool copyDrag = false;
    juce::Point<int> copyOffset;
    juce::OwnedArray<OutlineElement> outlines;
    juce::Component outlineHolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ElementCopier)
};
