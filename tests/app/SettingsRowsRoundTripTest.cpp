// Every value a settings row offers comes back as it was set: the rows of
// every page of every element kind are set, as the user sets them, to the
// lowest value each offers, and in a second pass to the highest; then the
// layout goes through a layout file, a project file, and a push and a pull
// with the simulated controller, and every value of the layout is compared.
//
// The rows and their ranges are found on the pages themselves (every tab of
// every page the settings panel shows for each kind), so a new row, a new
// page or a new element kind is covered without touching this test.

#include "app/ShellTestBench.h"
#include "sim/SettleExchange.h"
#include "support/SampleRecords.h"

#include <app/SideInfoPanel.h>
#include <app/file_handler.h>
#include <canvas/PadLayout.h>
#include <model/layout_image.h>
#include <model/mpak.h>
#include <panels/MultiSelectItems.h>
#include <panels/TabSettingsPanel.h>
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace settings_rows_round_trip_tests
{
namespace ds = data_structure;
namespace v6 = vt_struct::v6;
using sim::Bytes;

/** A step from a node to one of its children: the child's type and its
    place among its siblings of that type. */
struct Step
{
    juce::Identifier type;
    int index;
};

/** Where a node lies below the layout's content, readable in a message. */
juce::String describe (const std::vector<Step>& path)
{
    juce::String text;
    for (const auto& step : path)
        text << "/" << step.type.toString() << "[" << step.index << "]";
    return text;
}

juce::ValueTree childAt (const juce::ValueTree& parent, const Step& step)
{
    int seen = 0;
    for (const auto& child : parent)
        if (child.hasType (step.type) && seen++ == step.index)
            return child;
    return {};
}

/** Every property below expected that actual does not hold as well, as
    "path property: expected -> actual"; properties named in leftAside
    ("Node:property") are not compared. */
void collectDifferences (const juce::ValueTree& expected, const juce::ValueTree& actual, std::vector<Step>& path, const std::set<juce::String>& leftAside, std::vector<juce::String>& out)
{
    if (! actual.isValid())
    {
        out.push_back (describe (path) + " is missing");
        return;
    }

    for (int i = 0; i < expected.getNumProperties(); ++i)
    {
        const auto name = expected.getPropertyName (i);
        if (leftAside.count (expected.getType().toString() + ":" + name.toString()) > 0)
            continue;

        const auto want = readPropertyAsInt64 (expected[name]);
        const auto got = readPropertyAsInt64 (actual[name]);
        if (want != got || ! actual.hasProperty (name))
            out.push_back (describe (path) + " " + name.toString() + ": " + juce::String (want) + " -> " + juce::String (got));
    }

    std::map<juce::String, int> seen;
    for (const auto& child : expected)
    {
        const Step step { child.getType(), seen[child.getType().toString()]++ };
        path.push_back (step);
        collectDifferences (child, childAt (actual, step), path, leftAside, out);
        path.pop_back();
    }
}

std::vector<juce::String> differences (const juce::ValueTree& expected, const juce::ValueTree& actual, const std::set<juce::String>& leftAside = {})
{
    std::vector<juce::String> out;
    std::vector<Step> path;
    collectDifferences (expected, actual, path, leftAside, out);
    return out;
}

/** Every row on the page and on every tab of its tab bars. */
void collectRows (juce::Component& component, std::vector<ItemComponent*>& rows)
{
    if (auto* row = dynamic_cast<ItemComponent*> (&component))
    {
        if (std::find (rows.begin(), rows.end(), row) == rows.end())
            rows.push_back (row);
        return;
    }

    if (auto* bar = dynamic_cast<ToggleButtonsBar*> (&component))
    {
        for (int tab = 0; tab < bar->getNumButtons(); ++tab)
        {
            bar->setSelectedButton (tab);
            for (auto* child : bar->getChildren())
                collectRows (*child, rows);
        }
        return;
    }

    for (auto* child : component.getChildren())
        collectRows (*child, rows);
}

enum class End
{
    lowest,
    highest
};

/** Drags a slider's thumb to its lowest or highest value. */
void setSliderToEnd (juce::Slider& slider, bool high)
{
    slider.setValue (high ? slider.getMaximum() : slider.getMinimum(), juce::sendNotificationSync);
}

/** Drags both thumbs of a range slider to its lowest or highest value. */
void setRangeToEnd (juce::Slider& slider, bool high)
{
    const auto value = high ? slider.getMaximum() : slider.getMinimum();
    slider.setMinAndMaxValues (value, value, juce::sendNotificationSync);
}

/** Sets the row as the user does to the lowest or highest value it offers. */
void setToEnd (ItemComponent& row, End end)
{
    const bool high = end == End::highest;

    if (auto* list = dynamic_cast<ListSelectorItem*> (&row))
    {
        const auto& items = list->getItems();
        if (items.empty())
            return;

        const auto byValue = [] (const ListSelectorItem::Item& a, const ListSelectorItem::Item& b)
        { return a.value < b.value; };
        const auto chosen = high ? std::max_element (items.begin(), items.end(), byValue) : std::min_element (items.begin(), items.end(), byValue);
        list->getComboBox().setSelectedId (chosen->id, juce::sendNotificationSync);
    }
    else if (dynamic_cast<DoubleSliderItem*> (&row) != nullptr)
    {
        setRangeToEnd (static_cast<DoubleSliderItem&> (row).getSlider(), high);
    }
    else if (auto* sliderRow = dynamic_cast<SliderRowBase*> (&row))
    {
        setSliderToEnd (sliderRow->getSlider(), high);
    }
    else if (auto* box = dynamic_cast<CheckboxItem*> (&row))
    {
        box->getToggleButton().setToggleState (high, juce::sendNotificationSync);
    }
    else if (auto* colour = dynamic_cast<ColorSelectorItem*> (&row))
    {
        colour->setColour (high ? juce::Colour (0xffffffff) : juce::Colour (0xff000000));
    }
    else
    {
        ADD_FAILURE() << "a row of a kind this test does not know: " << row.getLabel().getText();
    }
}

/** Every row of the multi-edit page and of every tab of its tab bars. */
void collectMultiEditRows (juce::Component& component, std::vector<MultiSelectRow*>& rows)
{
    if (auto* bar = dynamic_cast<MultiSelectToggleButtonsBar*> (&component))
    {
        for (int tab = 0; tab < bar->buttons.size(); ++tab)
        {
            bar->setSelectedButton (tab);
            collectMultiEditRows (bar->content, rows);
        }
        return;
    }

    if (auto* row = dynamic_cast<MultiSelectRow*> (&component))
    {
        if (std::find (rows.begin(), rows.end(), row) == rows.end())
            rows.push_back (row);
        return;
    }

    for (auto* child : component.getChildren())
        collectMultiEditRows (*child, rows);
}

/** Sets a multi-edit row as the user does to the lowest or highest value it
    offers. */
void setToEnd (MultiSelectRow& row, End end)
{
    const bool high = end == End::highest;

    if (auto* list = dynamic_cast<MultiSelectListSelectorItem*> (&row))
    {
        const auto& items = list->getItems();
        if (items.empty())
            return;

        const auto byValue = [] (const auto& a, const auto& b)
        { return a.second < b.second; };
        const auto chosen = high ? std::max_element (items.begin(), items.end(), byValue) : std::min_element (items.begin(), items.end(), byValue);
        list->getComboBox().setSelectedId (static_cast<int> (chosen - items.begin()) + 1, juce::sendNotificationSync);
    }
    else if (auto* pair = dynamic_cast<MultiSelectDoubleSliderItem*> (&row))
    {
        setRangeToEnd (pair->getSlider(), high);
    }
    else if (auto* sliderRow = dynamic_cast<MultiSelectSliderItem*> (&row))
    {
        setSliderToEnd (sliderRow->getSlider(), high);
    }
    else if (auto* box = dynamic_cast<MultiSelectCheckboxItem*> (&row))
    {
        box->getToggle().setToggleState (high, juce::sendNotificationSync);
    }
    else if (auto* colour = dynamic_cast<MultiSelectColorSelectorItem*> (&row))
    {
        colour->setColor (high ? juce::Colour (0xffffffff) : juce::Colour (0xff000000));
    }
    else
    {
        ADD_FAILURE() << "a multi-edit row of a kind this test does not know";
    }
}

/** A layout holding an element of every kind the pages serve. */
ds::v6::Layout everyKind()
{
    auto layout = samples::everyKindLayout();
    // A sequencer grid element is no element of the version-6 tree.
    std::erase_if (layout.gridElements, [] (const ds::v6::GridElement& element)
                   { return std::holds_alternative<ds::v4::GridElement::SequencerAttributes> (element.attributes); });
    return layout;
}

/** The project manager, its device link and the simulated controller running
    its firmware, with the canvas and the settings panel over the selected
    slot. Questions are answered with Ok. */
class SettingsRowsRoundTrip : public ::testing::Test
    , protected ShellTestBench
{
protected:
    SettingsRowsRoundTrip()
    {
        alerts.defaultAnswer = 1;
        ovra.plugIn();
        for (int i = 0; i < 3; ++i)
        {
            clock.advance (500);
            link.timerCallback();
            settle();
        }

        canvas.setBounds (0, 0, 420, 295);
        panel.setBounds (0, 0, 320, 2000);
    }

    void settle()
    {
        ASSERT_TRUE (sim::settleExchange (ovra, link)) << "the exchange never settled";
    }

    juce::ValueTree content() { return manager.getLayoutManager().getLayoutTree(); }

    /** Puts the layout into slot 0 and shows it. */
    void show (const ds::v6::Layout& layout)
    {
        v6::OvraVekProjectInterface project (manager.getProjectTree());
        ASSERT_TRUE (project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Rows", LayoutUtils::ovraVekVersion, { layout }), 0));
        ASSERT_TRUE (manager.getLayoutManager().loadLayoutTree (manager.getSlotTree (0)));
    }

    /** Loads each element into its pages and sets every row bound into the
        layout to the given end; returns how many rows were set. */
    int setEveryRow (End end)
    {
        std::vector<juce::ValueTree> elements;
        for (const auto& element : content())
            elements.push_back (element);

        int rowsSet = 0;
        for (const auto& element : elements)
        {
            panel.elementActiveChanged (element, &manager.getUndoManager (0));

            for (auto* container : { &panel.getTuneContainer(), &panel.getStyleContainer() })
            {
                std::vector<ItemComponent*> rows;
                collectRows (*container, rows);

                for (auto* row : rows)
                {
                    const auto bound = row->getBoundTree();
                    if (! bound.isValid() || ! (bound == element || bound.isAChildOf (element)))
                        continue;

                    setToEnd (*row, end);
                    ++rowsSet;
                }
            }
        }

        // The multi-edit pages, with the element as the whole selection.
        for (const auto& element : elements)
        {
            panel.multipleElementsActiveChanged ({ element }, &manager.getUndoManager (0));

            for (auto* container : { &panel.getTuneContainer(), &panel.getStyleContainer() })
            {
                std::vector<MultiSelectRow*> rows;
                collectMultiEditRows (*container, rows);

                for (auto* row : rows)
                {
                    setToEnd (*row, end);
                    ++rowsSet;
                }
            }
        }

        panel.noElementActive();
        return rowsSet;
    }

    juce::ValueTree throughLayoutFile()
    {
        const juce::TemporaryFile file (".ovk");
        EXPECT_EQ (file_handler::writeTreeToFile (manager.getSlotTree (0), file.getFile()), file_handler::WriteResult::written);
        const auto loaded = file_handler::loadLayoutFile (file.getFile());
        EXPECT_TRUE (loaded.wasOk());
        EXPECT_TRUE (loaded.getLeftOut().isEmpty());
        return file_handler::firstRevisionContent (loaded.getTree());
    }

    juce::ValueTree throughProjectFile()
    {
        const juce::TemporaryFile file (".ovproj");
        EXPECT_EQ (file_handler::writeTreeToFile (manager.getProjectTree(), file.getFile()), file_handler::WriteResult::written);
        const auto loaded = file_handler::loadProjectFile (file.getFile());
        EXPECT_TRUE (loaded.wasOk());
        EXPECT_TRUE (loaded.getLeftOut().isEmpty());
        return file_handler::firstRevisionContent (v6::OvraVekProjectInterface (loaded.getTree()).projectLayouts.getLayout (0));
    }

    /** Pushes the project, lets the controller keep what it received as the
        layouts it answers with, and pulls the project back. */
    juce::ValueTree throughPushAndPull()
    {
        manager.pushProject();
        settle();
        EXPECT_FALSE (manager.isPushRunning());

        for (int slot = 0; slot < 8; ++slot)
        {
            const auto& files = ovra.fileDump().receivedFiles();
            const auto pushed = files.find ("LYTC0" + std::to_string (slot));
            if (pushed == files.end())
            {
                ADD_FAILURE() << "slot " << slot << " was not pushed";
                return {};
            }

            Bytes image (16384);
            image.resize (mpak::decompress (pushed->second.data(), pushed->second.size(), image.data(), image.size()));
            ovra.fileDump().storeFile ("LYT_0" + std::to_string (slot), image);
        }

        EXPECT_TRUE (manager.pullProject (false));
        for (int step = 0; step < 100 && manager.isPullRunning(); ++step)
        {
            if (manager.isTimerRunning (ProjectManager::pullRequestTimerId))
                manager.timerCallback (ProjectManager::pullRequestTimerId);
            settle();
        }

        EXPECT_FALSE (manager.isPullRunning());
        return file_handler::firstRevisionContent (manager.getSlotTree (0));
    }

    SideInfoPanel help;
    PadLayout canvas { &help, manager.getLayoutManager(), [this]
                       { return manager.getProjectTree(); } };
    TabSettingsPanel panel { canvas, help };
};

TEST_F (SettingsRowsRoundTrip, LowestAndHighestValueOfEveryRowSurviveFilesAndAPushAndPull)
{
    // The binary image of the controller does not carry the aftertouch kind,
    // which lives in the tree only: a pull cannot bring it back.
    const std::set<juce::String> notInTheImage { "PressureTune:pressureType" };

    for (const auto end : { End::lowest, End::highest })
    {
        const auto pass = end == End::lowest ? "lowest" : "highest";
        show (everyKind());
        EXPECT_GT (setEveryRow (end), 100) << pass;
        const auto expected = content().createCopy();
        ASSERT_TRUE (v6::LayoutInterface::checkTreeValid (expected)) << pass;

        for (const auto& difference : differences (expected, throughLayoutFile()))
            ADD_FAILURE() << pass << ", layout file: " << difference;

        for (const auto& difference : differences (expected, throughProjectFile()))
            ADD_FAILURE() << pass << ", project file: " << difference;

        for (const auto& difference : differences (expected, throughPushAndPull(), notInTheImage))
            ADD_FAILURE() << pass << ", push and pull: " << difference;
    }
}

// A tree that holds more than the controller keeps (the files accept it) is
// pushed with the highest value kept, never with the value's low bits.
TEST_F (SettingsRowsRoundTrip, ValueBeyondTheControllerIsPushedAsTheHighestValueKept)
{
    show (samples::makeLayout ({}, { samples::everyKeyboard()[0] }));
    auto keyboard = content().getChildWithName ("Keyboard");
    auto attributes = keyboard.getChildWithName ("KeyboardUnionInterface").getChild (0);
    keyboard.getChildWithName ("KeyAttributes").getChildWithName ("VelocityTune").setProperty ("intensity", 200, nullptr);
    attributes.setProperty ("startNote", 20, nullptr);
    attributes.setProperty ("semitonesLineOffset", 70, nullptr);

    ASSERT_TRUE (manager.pushLayout (0));
    settle();

    const auto& pushed = ovra.fileDump().receivedFiles().at ("LYTC00");
    Bytes image (16384);
    image.resize (mpak::decompress (pushed.data(), pushed.size(), image.data(), image.size()));
    ds::v6::Layout layout;
    ziku::DefaultBinSpanReader reader (image.data(), image.size());
    ASSERT_EQ (ziku::detail::deserializeCustom (layout, reader).error, nullptr);

    ASSERT_EQ (layout.keyboards.size(), 1u);
    const auto& sent = layout.keyboards[0];
    EXPECT_EQ (int { sent.keyAttributes.velocityTune.intensity }, 127);
    const auto& kind = std::get<ds::v6::Keyboard::IsoKeyboardAttributes> (sent.attributes);
    EXPECT_EQ (int { kind.startNote }, 15);
    EXPECT_EQ (int { kind.semitonesLineOffset }, 63);
}
} // namespace settings_rows_round_trip_tests
