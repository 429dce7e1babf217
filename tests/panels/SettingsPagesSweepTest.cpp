// Every row of every settings page, for every element of every file in
// tests/data that opens: one edit each, after which the layout must still be
// valid, its file must be written and read back, and one undo must give the
// project back as it was.

#include "app/ShellTestBench.h"

#include <app/SideInfoPanel.h>
#include <canvas/BaseElement.h>
#include <canvas/FootswitchElement.h>
#include <canvas/PadLayout.h>
#include <panels/TabSettingsPanel.h>

#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace settings_pages_sweep_tests
{
namespace v6 = vt_struct::v6;

const juce::File dataFolder { OVRA_TEST_DATA_DIR };

/** The project and layout files of tests/data, by name. */
std::vector<std::string> fixtureNames()
{
    std::vector<std::string> names;

    for (const auto& entry : juce::RangedDirectoryIterator (dataFolder, false, "*", juce::File::findFiles))
    {
        const auto extension = entry.getFile().getFileExtension().toLowerCase();
        if (extension == file_handler::projectExtension || extension == file_handler::layoutExtension)
            names.push_back (entry.getFile().getFileName().toStdString());
    }

    std::sort (names.begin(), names.end());
    return names;
}

//==============================================================================
/** Edits known to fail a check. Such an edit is listed apart and does not
    fail the sweep. An entry names the page (its class; empty for every page),
    the row's label and the check; an undo entry also names the only node
    type (and property, when given) that may differ after the undo, so any
    other difference still fails. */
struct KnownFault
{
    const char* page;
    const char* row;
    const char* check;
    const char* node;
    const char* property;
    const char* why;
};

const std::vector<KnownFault> knownFaults {
    { "", "Enabled", "undo", "CVOutput", "index", "enabling a CV gesture picks its output outside the undo history" },
};

/** True when the trees are the same but for the given property (every
    property when none is given) of nodes of the given type. */
bool equivalentBut (const juce::ValueTree& a, const juce::ValueTree& b, const juce::Identifier& nodeType, const char* property)
{
    if (a.getType() != b.getType() || a.getNumChildren() != b.getNumChildren())
        return false;

    const auto ignored = [&] (const juce::Identifier& name)
    { return a.hasType (nodeType) && (property == nullptr || name == juce::Identifier (property)); };

    for (const auto* tree : { &a, &b })
        for (int i = 0; i < tree->getNumProperties(); ++i)
            if (const auto name = tree->getPropertyName (i); ! ignored (name) && a[name] != b[name])
                return false;

    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! equivalentBut (a.getChild (i), b.getChild (i), nodeType, property))
            return false;

    return true;
}

//==============================================================================
/** A row as the sweep finds it on a page: the tab strip (and tab) that shows
    it, when it stands in one. */
struct FoundRow
{
    ItemComponent* row;
    ToggleButtonsBar* bar;
    int tab;
};

/** True when the row and everything between it and the page are shown and
    take room. */
bool isOffered (const ItemComponent& row, const juce::Component& page)
{
    if (row.getTotalHeight() == 0)
        return false;

    for (auto* c = static_cast<const juce::Component*> (&row); c != nullptr && c != &page; c = c->getParentComponent())
        if (! c->isVisible() || c->getHeight() <= 0)
            return false;

    return true;
}

void collectRows (juce::Component& component, juce::Component& page, ToggleButtonsBar* bar, int tab, std::vector<FoundRow>& found)
{
    for (auto* child : component.getChildren())
    {
        if (auto* row = dynamic_cast<ItemComponent*> (child))
        {
            if (isOffered (*row, page))
                found.push_back ({ row, bar, tab });
            continue;
        }

        if (auto* strip = dynamic_cast<ToggleButtonsBar*> (child))
        {
            // Every tab of the strip, each in turn.
            const auto selected = strip->getSelectedIndex();
            for (int i = 0; i < strip->getNumButtons(); ++i)
            {
                strip->setSelectedButton (i);
                collectRows (strip->getContent(), page, strip, i, found);
            }
            strip->setSelectedButton (selected);
            continue;
        }

        collectRows (*child, page, bar, tab, found);
    }
}

/** Where two trees first differ: the path of node types and the property. */
juce::String firstDifference (const juce::ValueTree& a, const juce::ValueTree& b)
{
    const auto here = a.getType().toString();

    if (a.getType() != b.getType())
        return here + " (" + b.getType().toString() + " instead)";

    if (a.getNumChildren() != b.getNumChildren())
    {
        juce::StringArray typesA, typesB;
        for (const auto& c : a)
            typesA.add (c.getType().toString());
        for (const auto& c : b)
            typesB.add (c.getType().toString());
        return here + " children [" + typesA.joinIntoString (",") + "] -> [" + typesB.joinIntoString (",") + "]";
    }

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        if (! b.hasProperty (name) || b[name] != a[name])
            return here + "." + name.toString() + " " + a[name].toString() + " -> " + b[name].toString();
    }

    for (int i = 0; i < b.getNumProperties(); ++i)
        if (! a.hasProperty (b.getPropertyName (i)))
            return here + "." + b.getPropertyName (i).toString() + " added";

    for (int i = 0; i < a.getNumChildren(); ++i)
        if (! a.getChild (i).isEquivalentTo (b.getChild (i)))
            return here + "/" + firstDifference (a.getChild (i), b.getChild (i));

    return "no difference";
}

/** Every property an edit set, as (node, property) of the edited tree: the
    properties that changed and every property of a node that is new. */
void collectChanges (const juce::ValueTree& before, const juce::ValueTree& after, std::vector<std::pair<juce::ValueTree, juce::Identifier>>& changes)
{
    for (int i = 0; i < after.getNumProperties(); ++i)
    {
        const auto name = after.getPropertyName (i);
        if (! before.isValid() || before[name] != after[name])
            changes.emplace_back (after, name);
    }

    const bool sameShape = before.isValid() && before.getNumChildren() == after.getNumChildren();

    for (int i = 0; i < after.getNumChildren(); ++i)
    {
        const auto child = after.getChild (i);
        const auto old = sameShape && before.getChild (i).hasType (child.getType()) ? before.getChild (i) : juce::ValueTree();
        collectChanges (old, child, changes);
    }
}

/** The node of a reopened layout that stands for the given node of the
    layout in memory. The file keeps neither the order of the elements nor
    that of the children of a node, so an element is found by its type and
    rectangle (footswitches by their order) and each node below it by its
    type and its place among the siblings of that type. */
juce::ValueTree counterpartIn (const juce::ValueTree& reopened, juce::ValueTree node)
{
    // The place of a node among its siblings of the same type.
    const auto sameTypeIndex = [] (const juce::ValueTree& tree)
    {
        const auto parent = tree.getParent();
        int index = 0;
        for (int i = 0; i < parent.indexOf (tree); ++i)
            index += parent.getChild (i).hasType (tree.getType()) ? 1 : 0;
        return index;
    };

    std::vector<std::pair<juce::Identifier, int>> path;

    while (node.isValid() && ! node.getParent().hasType (v6::LayoutInterface::treeIdentifer()))
    {
        path.emplace_back (node.getType(), sameTypeIndex (node));
        node = node.getParent();
    }

    if (! node.isValid())
        return {};

    const auto geometry = node.getChildWithName (vt_struct::v2::GeometryInterface::treeIdentifer());
    juce::ValueTree found;
    int seen = 0;

    for (const auto& candidate : reopened)
    {
        if (! candidate.hasType (node.getType()))
            continue;

        const bool match = geometry.isValid() ? candidate.getChildWithName (vt_struct::v2::GeometryInterface::treeIdentifer()).isEquivalentTo (geometry)
                                              : seen == sameTypeIndex (node);
        ++seen;

        if (match)
        {
            found = candidate;
            break;
        }
    }

    for (auto step = path.rbegin(); step != path.rend() && found.isValid(); ++step)
    {
        juce::ValueTree next;
        int index = 0;
        for (const auto& child : found)
            if (child.hasType (step->first) && index++ == step->second)
                next = child;
        found = next;
    }

    return found;
}

/** What the edit changed in the layout in memory that the reopened file
    does not hold; empty when everything came back. */
juce::String lostInFile (const juce::ValueTree& slotBefore, const juce::ValueTree& slotAfter, const juce::ValueTree& reopened)
{
    std::vector<std::pair<juce::ValueTree, juce::Identifier>> changes;
    collectChanges (file_handler::firstRevisionContent (slotBefore), file_handler::firstRevisionContent (slotAfter), changes);

    for (const auto& [node, property] : changes)
    {
        const auto there = counterpartIn (reopened, node);
        if (! there.isValid())
            return node.getType().toString() + " is missing";
        if (there[property].toString() != node[property].toString())
            return node.getType().toString() + "." + property.toString() + " " + node[property].toString() + " -> " + there[property].toString();
    }

    return {};
}

/** Changes the row's value to another one, as the user would; returns what
    it did, or an empty text when the row has nothing else to offer. */
juce::String editRow (ItemComponent& row, SettingsPanel& page)
{
    if (auto* colour = dynamic_cast<ColorSelectorItem*> (&row))
    {
        if (colour->getPropertyHolder() == nullptr)
            return {};

        const auto before = colour->getCurrentColour();
        const auto after = juce::Colour (before.getARGB() ^ 0x00808080u);

        if (auto* appearance = dynamic_cast<AppearancePanel*> (&page))
        {
            appearance->buttonClicked (&colour->colourButton);
            appearance->colorChanged (after);
        }
        else
        {
            colour->setColour (after);
        }

        return "colour " + before.toDisplayString (false) + " -> " + after.toDisplayString (false);
    }

    if (auto* twoThumbs = dynamic_cast<DoubleSliderItem*> (&row))
    {
        auto& slider = twoThumbs->getSlider();
        const auto low = slider.getMinimum();
        const auto high = slider.getMaximum();

        if (high <= low)
            return {};

        const auto before = juce::String (slider.getMinValue()) + ".." + juce::String (slider.getMaxValue());

        if (slider.getMaxValue() < high)
            slider.setMaxValue (high, juce::sendNotificationSync, false);
        else if (slider.getMinValue() > low)
            slider.setMinValue (low, juce::sendNotificationSync, false);
        else
            slider.setMaxValue (low + std::round ((high - low) / 2.0), juce::sendNotificationSync, false);

        return "range " + before + " -> " + juce::String (slider.getMinValue()) + ".." + juce::String (slider.getMaxValue());
    }

    if (auto* sliderRow = dynamic_cast<SliderRowBase*> (&row))
    {
        auto& slider = sliderRow->getSlider();
        const auto before = slider.getValue();
        const auto target = before < slider.getMaximum() ? slider.getMaximum() : slider.getMinimum();

        if (juce::approximatelyEqual (target, before))
            return {};

        slider.setValue (target, juce::sendNotificationSync);
        return "slider " + juce::String (before) + " -> " + juce::String (slider.getValue());
    }

    if (auto* box = dynamic_cast<CheckboxItem*> (&row))
    {
        auto& toggle = box->getToggleButton();
        const auto before = toggle.getToggleState();
        toggle.setToggleState (! before, juce::sendNotificationSync);
        return juce::String ("check box ") + (before ? "on -> off" : "off -> on");
    }

    if (auto* list = dynamic_cast<ListSelectorItem*> (&row))
    {
        const auto& items = list->getItems();
        auto& combo = list->getComboBox();

        if (items.size() < 2 && ! (items.size() == 1 && combo.getSelectedId() != items.front().id))
            return {};

        const auto target = combo.getSelectedId() != items.back().id ? items.back() : items.front();
        const auto before = combo.getText();
        combo.setSelectedId (target.id, juce::sendNotificationSync);
        return "list \"" + before + "\" -> \"" + juce::String (target.text) + "\"";
    }

    return {};
}

//==============================================================================
/** The program's project manager, canvas and settings panel, off-screen. */
struct Program
{
    Program()
    {
        canvas.setBounds (0, 0, 420, 295);
        settings.setBounds (0, 0, 300, 900);
        canvas.addElementActivateListener (&settings);
    }

    ~Program() { canvas.removeElementActivateListener (&settings); }

    juce::UndoManager& undo() { return shell.manager.getUndoManager (shell.manager.getSelectedSlot()); }
    juce::ValueTree slotRoot() { return shell.manager.getSlotTree (shell.manager.getSelectedSlot()); }
    juce::ValueTree content() { return shell.manager.getLayoutManager().getLayoutTree(); }

    void selectSlot (int slot)
    {
        ProjectManager::SlotFlags flags {};
        shell.manager.layoutSelectionChanged (flags, slot);
    }

    /** The children of the current layout that the canvas shows and selects. */
    std::vector<int> elementIndexes()
    {
        std::vector<int> indexes;
        const auto layout = content();

        for (int i = 0; i < layout.getNumChildren(); ++i)
        {
            const auto type = layout.getChild (i).getType();
            if (type == v6::GridElementInterface::treeIdentifer() || type == v6::KeyboardInterface::treeIdentifer() || type == v6::FootswitchInterface::treeIdentifer())
                indexes.push_back (i);
        }

        return indexes;
    }

    /** Selects the i-th child of the layout on the canvas, as a click does,
        so that the settings panel loads its pages afresh. */
    bool selectChild (int i)
    {
        const auto child = content().getChild (i);
        canvas.deSelectAllElement();

        for (auto* element : canvas.getElements())
        {
            if (element->getElementTree() == child)
            {
                canvas.selectElement (element, false);
                return true;
            }
        }

        for (int f = 0; f < 2; ++f)
        {
            auto& footswitch = canvas.getFootswitchElement (f);
            if (footswitch.hasElemeentTree() && footswitch.getElementTree() == child)
            {
                canvas.selectFootswitchElement (&footswitch);
                return true;
            }
        }

        return false;
    }

    std::vector<SettingsPanel*> shownPages()
    {
        std::vector<SettingsPanel*> pages;
        for (auto* container : { &settings.getTuneContainer(), &settings.getStyleContainer() })
            if (auto* page = dynamic_cast<SettingsPanel*> (container->getChildComponent (0)))
                pages.push_back (page);
        return pages;
    }

    ShellTestBench shell;
    SideInfoPanel help;
    PadLayout canvas { help, shell.manager };
    TabSettingsPanel settings { canvas, help };
};

juce::String pageName (const SettingsPanel& page)
{
    // The class name is the mangled name without its leading length.
    return juce::String (typeid (page).name()).trimCharactersAtStart ("0123456789");
}

/** The known fault that a failed check of an edit of the row is; for the
    undo check only when the trees differ in nothing but what the entry
    names. */
const KnownFault* findKnown (const juce::String& page, const juce::String& row, const juce::String& check, const juce::ValueTree& before, const juce::ValueTree& after)
{
    for (const auto& known : knownFaults)
    {
        if ((juce::String (known.page).isNotEmpty() && page != known.page) || row != known.row || check != known.check)
            continue;

        if (known.node == nullptr || equivalentBut (before, after, known.node, known.property))
            return &known;
    }

    return nullptr;
}

class SettingsPagesSweep : public ::testing::TestWithParam<std::string>
{
protected:
    ~SettingsPagesSweep() override { folder.deleteRecursively(); }

    /** Edits every row offered for the element at child index i of the
        current slot, one after the other, each undone before the next. */
    void sweepElement (int slot, int child)
    {
        // A child the canvas shows no component for (a grid element of no
        // known kind) cannot be selected, so it has no pages.
        if (! program.selectChild (child))
            return;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        const auto elementType = program.content().getChild (child).getType().toString();
        const auto pages = program.shownPages();

        for (auto* page : pages)
        {
            std::vector<FoundRow> rows;
            collectRows (*page, *page, nullptr, -1, rows);

            for (const auto& found : rows)
            {
                // The pages follow the undo; an element that was replaced
                // (and put back) is selected again, as the user would.
                if (page->getElementTree() != program.content().getChild (child))
                {
                    ASSERT_TRUE (program.selectChild (child)) << "child " << child;
                }
                if (found.bar != nullptr && found.bar->getSelectedIndex() != found.tab)
                    found.bar->setSelectedButton (found.tab);
                if (! isOffered (*found.row, *page))
                    continue;

                checkEdit (slot, child, elementType, *page, *found.row);
            }
        }
    }

    void checkEdit (int slot, int child, const juce::String& elementType, SettingsPanel& page, ItemComponent& row)
    {
        auto& undo = program.undo();
        auto slotRoot = program.slotRoot();
        const auto before = slotRoot.createCopy();

        undo.beginNewTransaction();
        const auto edit = editRow (row, page);
        if (edit.isEmpty())
            return;

        ++editedRows;
        const auto fail = [&] (const char* check, const juce::String& detail)
        {
            const auto text = "slot " + juce::String (slot) + ", child " + juce::String (child) + " (" + elementType + "), "
                              + pageName (page) + " \"" + row.getLabel().getText() + "\" [" + check + "] " + edit + ": " + detail;
            if (const auto* fault = findKnown (pageName (page), row.getLabel().getText(), check, before, slotRoot))
                known.add (text + " (known: " + fault->why + ")");
            else
                failures.add (text);
        };

        if (! v6::OvraVekLayoutInterface::checkTreeValid (slotRoot))
            fail ("valid", "the layout no longer validates: " + firstDifference (before, slotRoot));

        // The layout file is written and read back as the program does.
        const auto file = folder.getChildFile ("swept.ovk");
        if (file_handler::writeTreeToFile (slotRoot, file) != file_handler::WriteResult::written)
            fail ("reopens", "the layout file could not be written");
        else if (const auto reopened = file_handler::loadLayoutFile (file); ! reopened.wasOk())
            fail ("reopens", "the saved layout file does not open");
        else if (const auto lost = lostInFile (before, slotRoot, file_handler::firstRevisionContent (reopened.getTree())); lost.isNotEmpty())
            fail ("reopens", "the saved layout file opens with other values: " + lost);

        undo.undo();
        if (! slotRoot.isEquivalentTo (before))
        {
            fail ("undo", "one undo leaves " + firstDifference (before, slotRoot));

            // The next edit starts from the slot as it was.
            undo.clearUndoHistory();
            slotRoot.copyPropertiesAndChildrenFrom (before, nullptr);
            program.shell.manager.getLayoutManager().loadLayoutTree (slotRoot);
        }
    }

    Program program;
    juce::TemporaryFile scratch;
    juce::File folder = scratch.getFile();
    juce::StringArray failures, known;
    int editedRows = 0;
};

TEST_P (SettingsPagesSweep, EveryRowEditKeepsTheLayoutValidSavableAndUndoable)
{
    const auto file = dataFolder.getChildFile (GetParam());
    const bool project = file.getFileExtension().toLowerCase() == file_handler::projectExtension;

    if (! (project ? program.shell.manager.loadProject (file) : program.shell.manager.loadLayout (file)))
        GTEST_SKIP() << "the file does not open";

    ASSERT_TRUE (folder.createDirectory());

    for (int slot = 0; slot < (project ? ProjectManager::numSlots : 1); ++slot)
    {
        program.selectSlot (slot);
        for (auto child : program.elementIndexes())
            sweepElement (slot, child);
    }

    EXPECT_GT (editedRows, 0);

    if (! known.isEmpty())
        std::cout << known.size() << " edits fail as known:\n  " << known.joinIntoString ("\n  ") << "\n";

    EXPECT_TRUE (failures.isEmpty()) << failures.size() << " of " << editedRows << " edits failed:\n  " << failures.joinIntoString ("\n  ");
}

std::string testName (const ::testing::TestParamInfo<std::string>& info)
{
    auto name = info.param;
    std::replace_if (
        name.begin(),
        name.end(),
        [] (char c)
        { return ! std::isalnum (static_cast<unsigned char> (c)); },
        '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P (DataFiles, SettingsPagesSweep, ::testing::ValuesIn (fixtureNames()), testName);
} // namespace settings_pages_sweep_tests
