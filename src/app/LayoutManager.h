#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <tree/ValueTreeStruct_v6.h>

#include <string>

/** Told of every layout that the layout manager loads. */
class LayoutLoadListener
{
public:
    virtual ~LayoutLoadListener() = default;

    /** content is the "Layout" node of the new layout's first revision. */
    virtual void loadLayoutTree (juce::ValueTree content) = 0;
};

/** Told of every change of the current layout. */
class LayoutChangedListener
{
public:
    virtual ~LayoutChangedListener() = default;

    virtual void currentLayoutChanged() = 0;
};

/** Holds the layout being edited: the layout root of the selected slot and
    the "Layout" node of its first revision, the slot's undo manager, the
    flag "send again", and which layouts have unsaved edits. Every layout
    root it is given is validated first; an invalid one is refused with an
    alert and the current layout stays. It saves layout files, remembers the
    file a layout was loaded from or saved to and the folder last used by a
    file dialog, and counts the elements of the layout against the record
    budget.

    The layout file belongs to the one layout root it was loaded into or
    saved from: while any other root is current (another slot, a new layout,
    a new or another project, a pulled layout) there is no layout path and
    saving asks for a file. In the same way the unsaved state belongs to
    each layout root: an edit marks the current layout, saving or loading it
    clears its state, and the other layouts keep theirs. A root put into a
    slot in place of another starts saved. Message thread only. */
class LayoutManager final
{
public:
    /** Records a layout may hold: keyboards, grid elements and footswitch records. */
    static constexpr int kMaxLayoutElements = 256;

    explicit LayoutManager (juce::UndoManager* undoManager);

    /** Validates the layout root and, when it is valid, makes it the current
        layout and tells the load listeners; otherwise alerts and returns false.
        The flags, the path and the undo manager are left as they are. */
    bool loadLayoutTree (juce::ValueTree root);
    /** As loadLayoutTree; on success the file becomes the path of this layout. */
    bool loadLayoutTreeFromFile (juce::ValueTree root, const juce::File& file);

    /** The current layout root. Every load reassigns this same tree, so a
        listener registered on it follows the layouts loaded later. */
    juce::ValueTree& getGlobalLayoutTree() { return layoutRoot.tree; }
    /** The "Layout" node of the current layout's first revision. */
    juce::ValueTree& getLayoutTree() { return content; }

    void setNeedDisplay (bool shouldSendAgain) { needDisplay = shouldSendAgain; }
    bool getNeedDisplay() const { return needDisplay; }

    juce::UndoManager* getUndoManager() const { return undoManager; }
    void setUndoManager (juce::UndoManager* newUndoManager) { undoManager = newUndoManager; }

    /** Adds a listener once; adding it again does nothing. Not owned. */
    void addLayoutLoadListener (LayoutLoadListener* listener) { loadListeners.addIfNotAlreadyThere (listener); }
    void addLayoutChangedListener (LayoutChangedListener* listener) { changedListeners.addIfNotAlreadyThere (listener); }
    /** Removes a load listener; one that is not registered is ignored. */
    void removeLayoutLoadListener (LayoutLoadListener* listener) { loadListeners.removeFirstMatchingValue (listener); }

    /** Marks the current layout unsaved and tells the change listeners. */
    void layoutChanged();
    /** The current layout counts as saved; the others keep their state. */
    void resetLayoutChanged() { setUnsaved (false); }
    /** True when the current layout has edits not saved. */
    bool hasUnsavedChanges() const;

    /** True when the current layout has nothing unsaved or the user agrees
        to lose it. */
    bool alertLayoutNeedSave();

    /** Writes the layout to its layout path (asks for one when it has none).
        False without writing when the path has another extension or an empty
        name; false after a failed write, which the user is told about and
        which leaves the layout unsaved, under its old name and tied to its
        old file. */
    bool saveLayout();
    /** Asks for a file and saves there; always true. A failed write leaves
        the layout's name and file as they were. */
    bool saveLayoutAs();

    /** The full path of the current layout's file; empty when the current
        layout was not loaded from or saved to a file. */
    std::string getLayoutPath() const;

    juce::File getLastOpenDirectory() const { return lastFolder; }
    /** Takes the folder only when it is an existing directory. */
    void setLastOpenDirectory (const juce::File& folder);

    /** Keyboards, grid elements and footswitch records of the current layout;
        0 when its "Layout" node is not valid. */
    int getTotalNumElements() const;
    int getNumElementAvailable() const { return kMaxLayoutElements - getTotalNumElements(); }

private:
    void setLayoutPath (const juce::File& file);
    void setUnsaved (bool hasUnsavedEdits);
    /** Writes the layout under the file's name; only a written file names the
        layout and becomes its file. */
    bool writeLayoutFile (const juce::File& file);

    vt_struct::v6::OvraVekLayoutInterface layoutRoot;
    juce::ValueTree content;
    bool needDisplay = false;
    // The layout roots with unsaved edits.
    juce::Array<juce::ValueTree> unsavedLayouts;
    std::string layoutPath;
    // The layout root the path belongs to.
    juce::ValueTree layoutPathOwner;
    juce::File lastFolder;
    juce::UndoManager* undoManager;
    juce::Array<LayoutLoadListener*> loadListeners;
    juce::Array<LayoutChangedListener*> changedListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutManager)
};
