/*
 * Tests how rows, tab strips and settings pages are laid out, painted, bound to an element's value
 * tree and undone. The RowGroups tests drive ItemPanel and ToggleButtonsBar on their own, while
 * the SettingsPage tests go through NotePage, a small page built here, and two ready-made pages.
 * Loading an element gives a page its tree and undo manager, updateAllElementStates binds the note
 * rows to them, and resized then stacks the rows by their current heights. Tests that hide rows
 * therefore ask for a new layout before they check bounds. The expected pixel values rest on a
 * title, row and bare tab strip of 30 px each.
 */
#include "canvas/CanvasFixture.h"
#include "support/SampleRecords.h"

#include <app/SideInfoPanel.h>
#include <panels/DefaultAppearancePanel.h>
#include <panels/DefaultMidiPanel.h>
#include <panels/SettingsPanelHelpers.h>

#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <memory>

namespace settings_panel_tests
{
namespace ds = data_structure;

/** The first node of the given type below tree, depth first; invalid when
    there is none. */
juce::ValueTree firstOfType (const juce::ValueTree& tree, const juce::Identifier& type)
{
    // A child is tested before its own descendants, and its whole subtree before its next sibling,
    // so with several matches the one earliest in reading order wins. The tree passed in is not
    // itself tested.
    for (const auto& child : tree)
    {
        if (child.hasType (type))
            return child;

        if (auto found = firstOfType (child, type); found.isValid())
            return found;
    }

    return {};
}

/** A key element whose note has the given root. */
juce::ValueTree keyWithRoot (int root)
{
    using namespace canvas_fixture;
    auto tree = elementTree (key (at (0, 0, 2, 2)));
    // The returned ValueTree is a handle to the shared node, so setting the property on this
    // temporary changes tree. The null undo manager keeps the setup out of any undo history.
    firstOfType (tree, "Note").setProperty ("root", root, nullptr);
    return tree;
}

/** A row that only needs a height: a check box bound to nothing. */
std::unique_ptr<CheckboxItem> plainRow()
{
    return std::make_unique<CheckboxItem> ("Row", nullptr, ItemComponent::Type::main);
}

/** A page with a title, the note rows and one tab strip of five rows, laid
    out the way real pages stack their column. */
struct NotePage final : SettingsPanel
{
    NotePage (SideInfoPanel& help, PadLayout& canvas) : SettingsPanel ("Note page", help, canvas)
    {
        // The container only refers to these rows; they remain members of note.
        for (auto* row : note.itemComponents)
            container.addAndMakeVisible (row);

        for (int i = 0; i < 5; ++i)
        {
            // tabRows owns the rows and tabColumn merely parents them, so the vector has to live
            // as long as the page shows them.
            tabRows.push_back (plainRow());
            tabColumn.addAndMakeVisible (tabRows.back().get());
        }

        tabs.addButton ("One", &tabColumn);
        // Adding a tab selects nothing, so without this call the strip would measure 30 px and
        // show no rows. It comes before the callback is set, so this first selection starts no
        // layout.
        tabs.setSelectedButton (0);
        tabs.onLayoutChange = [this] { updateHideShowItems(); };
        container.addAndMakeVisible (tabs);
    }

    // Runs once for each loaded element. The rows are bound before the layout, so the layout sees
    // whatever heights the new element gives them.
    void updateAllElementStates() override
    {
        ++loads;
        auto noteNode = firstOfType (elementTree, "Note");
        note.updateAllElementStates (noteNode, undoManager);
        updateHideShowItems();
    }

    // Records property names only, which lets a test tell whether the page still listens to a
    // given tree.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { heard.add (id.toString()); }

    // A shown or hidden row changes the position of what follows it, so the whole column is
    // stacked again.
    void updateHideShowItems() override { resized(); }

    void resized() override
    {
        SettingsPanel::resized();
        // Heights are read afresh on each pass, and a hidden entry contributes 0. The null entry
        // is a plain 10 px gap, which stays even when the rows around it are hidden.
        addItemComponentsToContainer ({ { &titleSection, titleSection.getTotalHeight() },
                                        { &note.rootNoteItem, note.rootNoteItem.getTotalHeight() },
                                        { nullptr, 10 },
                                        { &note.octaveItem, note.octaveItem.getTotalHeight() },
                                        { &tabs, tabs.getTotalHeight() } });
    }

    NoteItemStruct note;
    ItemPanel tabColumn;
    std::vector<std::unique_ptr<CheckboxItem>> tabRows;
    ToggleButtonsBar tabs;
    int loads = 0;
    juce::StringArray heard;
};

// Pages keep using the help panel and canvas they are given. Each test creates its pages as
// locals, so they are destroyed before these members.
struct SettingsPanelFixture : ::testing::Test
{
    SideInfoPanel help;
    canvas_fixture::Canvas canvas;
    juce::UndoManager undo;
};

using SettingsPage = SettingsPanelFixture;

juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

TEST (RowGroups, ItemPanelStacksShownRowsAndCollapsesHiddenOnes)
{
    ItemPanel column;
    std::vector<std::unique_ptr<CheckboxItem>> rows;
    for (int i = 0; i < 4; ++i)
    {
        rows.push_back (plainRow());
        column.addAndMakeVisible (rows.back().get());
    }
    rows[1]->showItemComponent (false);
    // Three shown rows need 90 px and the panel has 70, so the last row is cut to fit instead of
    // running past the bottom edge.
    column.setBounds (0, 0, 200, 70);

    // 30, 0, 30, then only the 10 px left for the last row.
    const juce::Rectangle<int> expected[] = { { 0, 0, 200, 30 }, { 0, 30, 200, 0 }, { 0, 30, 200, 30 }, { 0, 60, 200, 10 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rows[(size_t) i]->getBounds(), expected[i]) << "row " << i;
}

TEST (RowGroups, TabStripHeightFollowsShownRowsOfTheSelectedTab)
{
    ItemPanel first, second;
    std::vector<std::unique_ptr<CheckboxItem>> rows;
    for (int i = 0; i < 5; ++i)
    {
        rows.push_back (plainRow());
        first.addAndMakeVisible (rows.back().get());
    }
    rows[0]->showItemComponent (false);
    rows[3]->showItemComponent (false);

    // Declared after its columns and therefore destroyed before them, so the bar is not left
    // pointing at a dead column.
    ToggleButtonsBar bar;
    EXPECT_EQ (bar.getTotalHeight(), 30); // no tab yet
    bar.addButton ("First", &first);
    bar.addButton ("Second", &second);
    bar.setSelectedButton (0);
    // 30 px for the strip plus 3 * 30 px for the shown rows.
    EXPECT_EQ (bar.getTotalHeight(), 120); // 3 of 5 rows shown
    bar.setSelectedButton (1);
    EXPECT_EQ (bar.getTotalHeight(), 30); // an empty column

    int layoutChanges = 0;
    bar.onLayoutChange = [&] { ++layoutChanges; };
    bar.showItemComponent (false);
    // Hiding the bar drops the strip's own 30 px too, not just the column.
    EXPECT_EQ (bar.getTotalHeight(), 0);
    bar.showItemComponent (false);
    EXPECT_EQ (layoutChanges, 1); // only a change of the shown state reports
}

TEST (RowGroups, TabStripSwapsColumnsAndReportsEveryTabSelection)
{
    ItemPanel first, second;
    ToggleButtonsBar bar;
    auto* one = bar.addButton ("One", &first);
    auto* two = bar.addButton ("Two", &second);
    EXPECT_EQ (bar.getContent().getNumChildComponents(), 0); // adding selects nothing

    int layoutChanges = 0;
    bar.onLayoutChange = [&] { ++layoutChanges; };

    bar.setSelectedButton (1);
    EXPECT_EQ (bar.getContent().getChildComponent (0), &second);
    EXPECT_TRUE (two->getToggleState());
    EXPECT_FALSE (one->getToggleState());

    // Selecting the tab already shown keeps its column and still reports.
    bar.setSelectedButton (1);
    // Selecting again must not add the column a second time.
    EXPECT_EQ (bar.getContent().getNumChildComponents(), 1);
    EXPECT_EQ (bar.getContent().getChildComponent (0), &second);
    EXPECT_EQ (layoutChanges, 2);

    // Out of range: ignored.
    bar.setSelectedButton (2);
    // With two tabs the valid indices are 0 and 1. A rejected index leaves the selection alone and
    // sends no layout report.
    bar.setSelectedButton (-1);
    EXPECT_EQ (bar.getSelectedIndex(), 1);
    EXPECT_EQ (layoutChanges, 2);

    // A button that is not the bar's changes only its own state.
    juce::TextButton stranger;
    bar.buttonClicked (&stranger);
    EXPECT_TRUE (stranger.getToggleState());
    EXPECT_TRUE (two->getToggleState());
    EXPECT_EQ (bar.getSelectedIndex(), 1);
    EXPECT_EQ (layoutChanges, 2);
}

TEST (RowGroups, TabStripSplitsTheBarAndGivesTheRestToTheColumn)
{
    ItemPanel columns[3];
    ToggleButtonsBar bar;
    for (auto& column : columns)
        bar.addButton ("Tab", &column);
    // The third column is selected so that it is the one placed in the content area and resized
    // below.
    bar.setSelectedButton (2);
    bar.setBounds (0, 0, 300, 150);

    // 290 px between the margins, 96 px each (integer division), 20 px high.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (bar.getButton (i)->getBounds(), juce::Rectangle<int> (5 + 96 * i, 5, 96, 20)) << "button " << i;

    // The strip takes the top 30 px of 150, leaving 120. The column's bounds are relative to this
    // content area, hence its y of 0.
    EXPECT_EQ (bar.getContent().getBounds(), juce::Rectangle<int> (0, 30, 300, 120));
    EXPECT_EQ (columns[2].getBounds(), juce::Rectangle<int> (0, 0, 300, 120));
}

TEST_F (SettingsPage, ColumnStacksEntriesAndKeepsTheScrollPosition)
{
    NotePage page (help, *canvas.canvas);
    page.setBounds (0, 0, 230, 100);

    // Title 30, root 30, gap 10, octave 30, tab strip 30 + 5 rows.
    EXPECT_EQ (page.getContainer().getHeight(), 280);
    EXPECT_EQ (page.note.rootNoteItem.getBounds(), juce::Rectangle<int> (5, 30, 220, 30));
    EXPECT_EQ (page.note.octaveItem.getBounds(), juce::Rectangle<int> (5, 70, 220, 30));
    EXPECT_EQ (page.tabs.getBounds(), juce::Rectangle<int> (5, 100, 220, 180));

    // The view is 100 px high over a 280 px column, so offsets up to 180 are valid and 150 is
    // kept.
    page.getViewport().setViewPosition (0, 150);
    // Hiding one 30 px row leaves 250 px, whose largest offset is exactly 150, so the position
    // still just fits.
    page.tabRows[0]->showItemComponent (false);
    page.updateHideShowItems();
    EXPECT_EQ (page.getContainer().getHeight(), 250);
    EXPECT_EQ (page.getViewport().getViewPositionY(), 150);

    // Shorter than the scrolled place: the view moves up as far as it must.
    page.note.showItemComponents (false);
    page.updateHideShowItems();
    EXPECT_EQ (page.getContainer().getHeight(), 190);
    EXPECT_EQ (page.getViewport().getViewPositionY(), 90);
    EXPECT_EQ (page.tabs.getY(), 40);
}

TEST_F (SettingsPage, PaintsRoundedCornersOfItsMaskOnly)
{
    DefaultMidiPanel midi (help, *canvas.canvas);
    DefaultAppearancePanel appearance (help, *canvas.canvas);
    NotePage plain (help, *canvas.canvas);

    struct Case
    {
        SettingsPanel* page;
        bool roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight;
    };
    // The masks match the expected corners bit by bit: 14 is binary 1110 and leaves the top left
    // square, 13 is 1101 and leaves the top right square. Bit 0 is thus the top left, bit 1 the
    // top right, and the two higher bits the bottom corners.
    const Case cases[] = {
        { &midi, false, true, true, true }, // mask 14
        { &appearance, true, false, true, true }, // mask 13
        { &plain, false, false, false, false }, // mask 0
    };

    for (const auto& c : cases)
    {
        c.page->setBounds (0, 0, 60, 40);
        // The image starts fully transparent, so an alpha of 0 after painting means the page left
        // that pixel untouched, as it does outside a rounded corner.
        juce::Image image (juce::Image::ARGB, 60, 40, true);
        {
            // The inner scope ends the graphics context before the pixels are read.
            juce::Graphics g (image);
            c.page->paintEntireComponent (g, false);
        }
        const auto background = juce::Colour (SettingsPanel::backgroundColour);
        EXPECT_EQ (pixel (image, 0, 0).getAlpha() == 0, c.roundTopLeft);
        EXPECT_EQ (pixel (image, 59, 0).getAlpha() == 0, c.roundTopRight);
        EXPECT_EQ (pixel (image, 0, 39).getAlpha() == 0, c.roundBottomLeft);
        EXPECT_EQ (pixel (image, 59, 39).getAlpha() == 0, c.roundBottomRight);
        EXPECT_EQ (pixel (image, 30, 20), background);
    }
}

TEST_F (SettingsPage, LoadingBindsRowsWithoutWritingAndMovesThemToTheNextElement)
{
    auto first = keyWithRoot (0);
    auto second = keyWithRoot (7);
    NotePage page (help, *canvas.canvas);
    page.setBounds (0, 0, 230, 400);

    // A deep copy, since a plain ValueTree copy would share the node and compare equal whatever
    // was written.
    const auto before = second.createCopy();
    page.loadElementState (first, &undo);
    page.loadElementState (second, &undo);
    EXPECT_TRUE (second.isEquivalentTo (before));
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (page.loads, 2);
    EXPECT_EQ (page.note.rootNoteItem.getComboBox().getText(), "G");

    const auto firstBefore = first.createCopy();
    // The synchronous notification makes the edit reach the tree before the next line checks it.
    // Item ids are one above the root, because a combo box reserves id 0 for no selection: id 3
    // writes root 2.
    page.note.rootNoteItem.getComboBox().setSelectedId (3, juce::sendNotificationSync); // "D"
    EXPECT_EQ ((int) firstOfType (second, "Note")["root"], 2);
    EXPECT_TRUE (first.isEquivalentTo (firstBefore));
    EXPECT_TRUE (page.heard.contains ("root")); // the page hears its element's whole subtree

    undo.undo();
    EXPECT_EQ ((int) firstOfType (second, "Note")["root"], 7);

    // The previous element is no longer heard.
    page.heard.clear();
    // Root 4 would change the text if the rows were still bound to the first element; they keep
    // showing root 7, which is "G".
    firstOfType (first, "Note").setProperty ("root", 4, nullptr);
    EXPECT_TRUE (page.heard.isEmpty());
    EXPECT_EQ (page.note.rootNoteItem.getComboBox().getText(), "G");
}

TEST_F (SettingsPage, EnabledControllerTakesTheLeastUsedNumberWithUndo)
{
    // Number 1 is the key's own pressure controller; 2 is used by a button.
    struct Case
    {
        bool xAbsoluteOnOne;
        int expected;
    };
    // In the first case the X gesture is off, so its 1 is not counted as a use. In the second, 1
    // and 2 have one other use each and 3 has none, so 3 wins.
    const Case cases[] = {
        { false, 1 }, // its own use does not count: 1 stays free
        { true, 3 }, // 1 is also used by the key's X gesture, 2 by the button
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        const auto key = samples::makeKey (0, samples::on (1), c.xAbsoluteOnOne ? samples::on (1) : samples::off (1));
        const auto button = samples::makeCCButton (0, samples::on (2), samples::off (2));
        auto project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
            "p", samples::makeProject ({ samples::makeLayout ({ key, button }) }));
        auto keyTree = firstOfType (project, "GridElement");
        auto controller = firstOfType (firstOfType (keyTree, "CCPressure"), "Controller");
        ASSERT_TRUE (controller.isValid());

        // A fresh history for each case, so the undo below can only revert this case's assignment.
        juce::UndoManager projectUndo;
        NotePage page (help, *canvas.canvas);
        page.loadElementState (keyTree, &projectUndo);
        page.assignCCToEnabledGesture (project, controller, 0);
        EXPECT_EQ ((int) controller["value"], c.expected);

        projectUndo.undo();
        // In the first case the value was 1 all along, so this check tells something only in the
        // second, where it goes from 3 back to 1.
        EXPECT_EQ ((int) controller["value"], 1);
    }
}

TEST_F (SettingsPage, EnabledCVOutputTakesTheLeastUsedIndexOutsideUndo)
{
    using Button = ds::v6::GridElement;
    // The index serves twice, as the button's cell position and as its CV output.
    const auto cvButton = [] (int index)
    { return Button::makeButtonControlVoltage (samples::cell (index, 2, 2), samples::solid (1), false, { samples::cvOn ((std::uint8_t) index), 0, 100 }, {}); };
    auto layout = vt_struct::v6::LayoutInterface::createTreeFromDataStruct (samples::makeLayout ({ cvButton (0), cvButton (1), cvButton (0) }));
    auto edited = layout.getChild (2);
    auto output = firstOfType (edited, "CVOutput");
    // The expected result depends on this start: the layout uses output 0 twice and output 1 once.
    ASSERT_EQ ((int) output["index"], 0);

    NotePage page (help, *canvas.canvas);
    page.loadElementState (edited, &undo);
    edited.setProperty ("mark", 1, &undo); // an undoable edit before the assignment
    // Closes the transaction holding the mark. An undoable assignment would land in a newer one,
    // and the single undo below would then revert the index and leave the mark.
    undo.beginNewTransaction();

    // The edited button's own use, taken off the layout's counts. Outputs 0 and 1 are left with
    // one use each and output 2 with none, so 2 is chosen.
    cv_helpers::CVCount own;
    own[0] = 1;
    page.assignCVToEnabledGesture (layout, output, own);
    EXPECT_EQ ((int) output["index"], 2);

    undo.undo();
    EXPECT_EQ ((int) output["index"], 2);
    EXPECT_FALSE (edited.hasProperty ("mark"));
}

TEST_F (SettingsPage, BlankPagesShowNothingAndNeverWrite)
{
    DefaultMidiPanel midi (help, *canvas.canvas);
    DefaultAppearancePanel appearance (help, *canvas.canvas);
    auto element = keyWithRoot (3);
    const auto before = element.createCopy();

    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (SettingsPanel* page : { static_cast<SettingsPanel*> (&midi), static_cast<SettingsPanel*> (&appearance) })
    {
        page->setBounds (0, 0, 230, 500);
        page->loadElementState (element, &undo);
        EXPECT_EQ (page->getTitleSection().getBounds(), juce::Rectangle<int> (5, 0, 220, 30));
        // With no entries to stack, the title keeps its usual place while the scrolling area has
        // no size, even on a page 500 px high.
        EXPECT_TRUE (page->getViewport().getBounds().isEmpty());
    }

    // Checked after both pages have loaded the same element in turn, so a write by either one
    // would show here.
    EXPECT_TRUE (element.isEquivalentTo (before));
    EXPECT_FALSE (undo.canUndo());
}
} // namespace settings_panel_tests
