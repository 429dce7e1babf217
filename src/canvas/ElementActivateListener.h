#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Told of every change of the canvas's selection. The undo manager handed
    over is always the one of the current layout slot. */
class ElementActivateListener
{
public:
    virtual ~ElementActivateListener() = default;

    /** One element, or one footswitch, is the active one. */
    virtual void elementActiveChanged (juce::ValueTree element, juce::UndoManager* undo) = 0;
    /** Nothing is active. */
    virtual void noElementActive() = 0;
    /** Two or more elements are selected, given in selection order. */
    virtual void multipleElementsActiveChanged (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo) = 0;

    /** The canvas brackets every action of the user that may change the
        selection or many properties at once (a click, select all, the rubber
        band, a step of a drag, delete, paste, undo, a layout load...) with
        these two calls, never nested. The notifications in between still
        tell every step; the last one is the state the action leaves, so a
        listener whose work is costly may keep only that one and do its work
        when the action ends. */
    virtual void selectionActionStarted() {}
    virtual void selectionActionEnded() {}
};
