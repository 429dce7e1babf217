/*
 * Holds the layout being edited and carries it through loading, change tracking and saving. A load
 * swaps the trees and then tells the load listeners; an edit marks the layout unsaved and tells
 * the change listeners; a save writes a renamed copy and then updates the layout itself. The file
 * path and the unsaved mark are tied to a particular tree, so replacing the layout needs no reset
 * of either.
 */
#include "app/LayoutManager.h"

#include "app/CustomGeneralPopUp.h"
#include "app/DialogSeams.h"
#include "app/TextTables.h"
#include "app/file_handler.h"

#include <model/layout.h>

namespace v6 = vt_struct::v6;

// The content is read from layoutRoot.tree, so layoutRoot has to be initialised before it.
LayoutManager::LayoutManager (juce::UndoManager* um)
    : layoutRoot (v6::OvraVekLayoutInterface::createTreeEmptyLayout ("New Layout")), content (file_handler::firstRevisionContent (layoutRoot.tree)), lastFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)), undoManager (um)
{
    loadLayoutTree (layoutRoot.tree);
}

bool LayoutManager::loadLayoutTree (juce::ValueTree root)
{
    // The check comes before any assignment, so a refused tree leaves the current layout, its path
    // and its unsaved mark as they were.
    if (! v6::OvraVekLayoutInterface::checkTreeValid (root))
    {
        CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::WarningIcon,
                                                      PopupTexts::layoutLoadError + HelperText::downloadLatestVekSoftwareLink);
        return false;
    }

    // Assigned member by member, never rebuilt: listeners registered on these
    // trees stay registered and follow the new layout.
    const v6::OvraVekLayoutInterface loaded (root);
    layoutRoot.tree = loaded.tree;
    layoutRoot.revisions = loaded.revisions;
    content = file_handler::firstRevisionContent (layoutRoot.tree);

    // Called once both trees are in place, so a listener that asks this object sees the new
    // layout. A file path is set only after these calls return.
    for (auto* listener : loadListeners)
        listener->loadLayoutTree (content);

    return true;
}

bool LayoutManager::loadLayoutTreeFromFile (juce::ValueTree root, const juce::File& file)
{
    const auto loaded = loadLayoutTree (root);

    // The path is set after the load because setLayoutPath() ties it to the tree that is current
    // at that moment.
    if (loaded)
        setLayoutPath (file);

    return loaded;
}

void LayoutManager::setLayoutPath (const juce::File& file)
{
    layoutPath = file.getFullPathName().toStdString();
    layoutPathOwner = layoutRoot.tree;
}

std::string LayoutManager::getLayoutPath() const
{
    // Trees compare by identity, not by contents. After layout A is loaded from a file and B
    // without one, the answer is empty, although the old path is still stored; if the same tree A
    // is loaded again, its path is back.
    return layoutPathOwner.isValid() && layoutPathOwner == layoutRoot.tree ? layoutPath : std::string();
}

void LayoutManager::setUnsaved (bool hasUnsavedEdits)
{
    // A layout that only this list still holds was replaced or dropped with
    // its project: its state goes with it.
    unsavedLayouts.removeIf ([] (const juce::ValueTree& root)
                             { return root.getReferenceCount() <= 1; });

    if (hasUnsavedEdits)
        unsavedLayouts.addIfNotAlreadyThere (layoutRoot.tree);
    else
        unsavedLayouts.removeFirstMatchingValue (layoutRoot.tree);
}

bool LayoutManager::hasUnsavedChanges() const
{
    return unsavedLayouts.contains (layoutRoot.tree);
}

void LayoutManager::layoutChanged()
{
    // Marked first, so a listener that calls hasUnsavedChanges() already gets true.
    setUnsaved (true);

    for (auto* listener : changedListeners)
        listener->currentLayoutChanged();
}

bool LayoutManager::alertLayoutNeedSave()
{
    if (! hasUnsavedChanges())
        return true;

    // True means the caller may go on; any answer other than 1 holds it back.
    return CustomGeneralPopUp::createOkCancelAlertWindow (juce::MessageBoxIconType::QuestionIcon, PopupTexts::unsavedLayoutNewLayout) == 1;
}

bool LayoutManager::saveLayoutAs()
{
    const auto chosen = DialogSeams::fileChoosers().chooseFileToSave ("Save Layout", lastFolder, {}, true);

    if (! chosen.has_value())
        return true;

    auto target = *chosen;

    // The extension is appended, not swapped, so "a.b" keeps its ".b". The dialog asked about
    // overwriting only for the name as chosen; the longer name is another file, so it needs its
    // own question.
    if (target.getFileExtension() != file_handler::layoutExtension)
    {
        target = juce::File (target.getFullPathName() + file_handler::layoutExtension);

        if (target.exists()
            && CustomGeneralPopUp::createOkCancelAlertWindow (juce::MessageBoxIconType::QuestionIcon, PopupTexts::overwriteExistingFile (target.getFileName())) != 1)
            return true;
    }

    if (target.getParentDirectory().isDirectory())
        lastFolder = target.getParentDirectory();

    writeLayoutFile (target);
    return true;
}

bool LayoutManager::saveLayout()
{
    const auto path = getLayoutPath();

    if (path.empty())
    {
        saveLayoutAs();
        return true;
    }

    return writeLayoutFile (juce::File (juce::String (path)));
}

bool LayoutManager::writeLayoutFile (const juce::File& file)
{
    // Refused without an alert. A file named by the extension alone has an empty name, which would
    // leave the layout nameless.
    if (file.getFileExtension() != file_handler::layoutExtension || file.getFileNameWithoutExtension().isEmpty())
        return false;

    // The file holds the layout under the file's name; the layout itself
    // takes that name, and belongs to the file, only once the file is written.
    const auto& nameProperty = v6::OvraVekLayoutInterface::propLayoutName.getProperty();
    auto named = layoutRoot.tree.createCopy();
    named.setProperty (nameProperty, file.getFileNameWithoutExtension(), nullptr);

    if (const auto result = file_handler::writeTreeToFile (named, file); result != file_handler::WriteResult::written)
    {
        CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::WarningIcon, file_handler::saveFailureText (result, file));
        return false;
    }

    layoutRoot.tree.setProperty (nameProperty, file.getFileNameWithoutExtension(), undoManager);
    setLayoutPath (file);
    // Comes after the rename, so an unsaved mark set by a listener while the name changes is
    // cleared as well.
    setUnsaved (false);
    return true;
}

void LayoutManager::setLastOpenDirectory (const juce::File& folder)
{
    if (folder.isDirectory())
        lastFolder = folder;
}

int LayoutManager::getTotalNumElements() const
{
    if (! v6::LayoutInterface::checkTreeValid (content))
        return 0;

    // A record for each of these children, as reading the layout makes them.
    int records = 0;
    // Direct children only: two keyboards, one footswitch and one child of another type give 3.
    for (const auto& child : content)
        if (child.hasType (v6::KeyboardInterface::treeIdentifer()) || child.hasType (v6::GridElementInterface::treeIdentifer())
            || child.hasType (v6::FootswitchInterface::treeIdentifer()))
            ++records;
    return records;
}
