/*
 * Drives a row of colour swatches with synthetic mouse and drag events, and checks it against the
 * colour array behind it and a colour picker. The fixture binds one row to an array and a picker;
 * the tests then click swatches, drop them on the trash or bind a second row to the same array. A
 * click moves a colour either way: from the picker into an empty swatch, or from a filled swatch
 * back into the picker. The message loop has to run before the listener's record is checked.
 */
#include "PanelTestHelpers.h"

#include <panels/ColourSelectorTriangle.h>
#include <panels/SwatchManager.h>

#include <gtest/gtest.h>

namespace swatch_manager_tests
{
// Colour equality compares all four channels, so a default juce::Colour (0x00000000) would not
// match this transparent white.
const juce::Colour empty { 0x00ffffff };
// The colour the picker starts with: the first click stores it before any test calls setColor.
const juce::Colour green { 0xff008000 };

void click (juce::Component& button, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, bool releaseOver = true)
{
    button.mouseDown (mouseAt (button, { 9.0f, 9.0f }, mods));
    button.mouseUp (mouseAt (button, releaseOver ? juce::Point<float> (9.0f, 9.0f) : juce::Point<float> (150.0f, 9.0f), mods));
}

juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description, juce::Component& source)
{
    return { description, &source, {} };
}

struct SwatchRow : ::testing::Test
{
    // Filled with orange so that the first test can see the row's constructor clear it.
    SwatchManager::Swatches swatches = [] {
        SwatchManager::Swatches filled;
        filled.fill (juce::Colours::orange);
        return filled;
    }();
    ColorSelectorVek picker;
    RecordingColourListener listener;
    // Declared after the array and the picker it points to, so it is destroyed before them.
    SwatchManager row { &swatches };

    SwatchRow()
    {
        row.setColorSelectorVek (&picker);
        row.setBounds (0, 0, 240, 30);
        picker.addListener (&listener);
    }

    void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }
};

TEST_F (SwatchRow, EmptySwatchStoresThePickerColourAndAFilledOneLoadsItBack)
{
    for (const auto& entry : swatches)
        EXPECT_EQ (entry, empty) << "building a row empties its array";

    auto& swatch = row.getSwatchButton (0);
    click (swatch);
    EXPECT_EQ (swatches[0], green);
    EXPECT_TRUE (swatch.getColorized());

    // The listener later reports green alone, so this change made with false goes unheard.
    picker.setColor (juce::Colours::blue, false);
    click (swatch);
    EXPECT_EQ (picker.getColor(), green);
    runMessageLoop();
    EXPECT_EQ (listener.heard, std::vector<juce::Colour> { green });

    // Loading the colour already in the picker tells nobody.
    click (swatch);
    runMessageLoop();
    EXPECT_EQ (listener.heard.size(), 1u);

    // A release away from the swatch (the end of a drag) loads nothing.
    picker.setColor (juce::Colours::blue, false);
    click (swatch, juce::ModifierKeys::leftButtonModifier, false);
    runMessageLoop();
    EXPECT_EQ (picker.getColor(), juce::Colours::blue);
    EXPECT_EQ (swatches[0], green);
    EXPECT_EQ (listener.heard.size(), 1u);
}

TEST_F (SwatchRow, SwatchDroppedOnTheTrashIsEmptied)
{
    auto& trash = row.getTrash();
    auto& two = row.getSwatchButton (2);
    auto& three = row.getSwatchButton (3);
    click (two);
    click (three);

    // The drag has to enter first: that sets the highlight which the drop must then clear.
    trash.itemDragEnter (dragOf (SwatchButtonBase::elementType, two));
    EXPECT_TRUE (trash.isHighlighted());
    trash.itemDropped (dragOf (SwatchButtonBase::elementType, two));
    EXPECT_EQ (swatches[2], empty);
    EXPECT_FALSE (two.getColorized());
    EXPECT_FALSE (trash.isHighlighted());

    // Anything but a swatch drag only restores the trash.
    trash.itemDragEnter (dragOf ("Fader", three));
    trash.itemDropped (dragOf ("Fader", three));
    EXPECT_EQ (swatches[3], green);
    EXPECT_TRUE (three.getColorized());
    EXPECT_FALSE (trash.isHighlighted());
}

TEST_F (SwatchRow, ShiftClickOnTheTrashEmptiesEverySwatch)
{
    for (int i = 0; i < 3; ++i)
        click (row.getSwatchButton (i));

    click (row.getTrash());
    EXPECT_EQ (swatches[1], green) << "a plain click does nothing";

    click (row.getTrash(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    for (int i = 0; i < SwatchManager::numSwatches; ++i)
    {
        EXPECT_EQ (swatches[static_cast<size_t> (i)], empty);
        EXPECT_FALSE (row.getSwatchButton (i).getColorized());
    }
}

TEST_F (SwatchRow, RowsSharingAnArrayAgreeAfterRepaintAll)
{
    // Building a row empties the shared array, so this one must exist before the click; built
    // afterwards it would wipe swatch 3.
    SwatchManager other { &swatches };
    click (row.getSwatchButton (3));
    EXPECT_FALSE (other.getSwatchButton (3).getColorized());
    other.repaintAll();
    EXPECT_TRUE (other.getSwatchButton (3).getColorized());

    // A stored 0x00FFFFFF is an empty swatch.
    swatches[3] = empty;
    other.repaintAll();
    EXPECT_FALSE (other.getSwatchButton (3).getColorized());

    // Without a picker a click marks the swatch filled but stores nothing,
    // so the next repaint shows it empty again.
    click (other.getSwatchButton (5));
    EXPECT_TRUE (other.getSwatchButton (5).getColorized());
    EXPECT_EQ (swatches[5], empty);
    other.repaintAll();
    EXPECT_FALSE (other.getSwatchButton (5).getColorized());
}
} // namespace swatch_manager_tests
