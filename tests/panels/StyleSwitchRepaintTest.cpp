/*
 * Checks that a style change on one canvas element repaints that element and leaves its neighbour
 * alone. The expected look comes from a second element, built from the same tree as it stands at
 * that moment and compared pixel by pixel. The first test changes the style through the settings
 * pages and then undoes and redoes it with the canvas buttons. The second swaps whole child nodes
 * in the tree, so the element must read the new nodes and not hold on to the old ones.
 */
#include "canvas/CanvasFixture.h"

#include <app/SideInfoPanel.h>
#include <panels/GridAppearancePanels.h>

#include <gtest/gtest.h>

#include <functional>

namespace style_switch_repaint_tests
{
using namespace canvas_fixture;
namespace ds = data_structure;

// Paints the component with its children straight into an image of its size, so the result does
// not depend on a pending repaint.
juce::Image snapshot (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

/** What an element built from the tree of element as it is now looks like,
    selected as element is. */
juce::Image builtFrom (BaseElement& element)
{
    Canvas fresh (layoutWith ({ gridRecord (element.getElementTree()) }));
    auto& built = fresh.element (0);
    if (element.selected() != built.selected())
        element.selected() ? fresh.canvas->selectElement (&built, false) : fresh.canvas->deSelectAllElement();
    // The image is returned by value and so outlives the temporary canvas.
    return snapshot (built);
}

juce::ValueTree propertiesOf (const juce::ValueTree& element)
{
    return element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0);
}

TEST (StyleSwitch, RepaintsTheElementInTheStyleItsTreeHoldsThroughUndoAndRedo)
{
    using Style = ds::v6::Style;
    SideInfoPanel help;
    std::array<juce::Colour, 8> swatches {};

    // The order must match the pages array below, which is indexed with these values.
    enum Page
    {
        keyPage,
        buttonPage,
        fader1DPage,
        fader2DPage
    };
    struct Case
    {
        const char* name;
        int sample; // of samples::everyGridElement
        Page page;
        ds::v1::Geometry place;
        Style style;
        int kind; // picked in the "Style" list; 0: the first colour edit of a fader
        const char* switchedTo;
    };
    // The common start for all cases but one. The switch to a solid colour starts from a circular
    // gradient, as it would otherwise change nothing.
    const auto solid = Style::makeSolidColorStyle ({ 0x20, 0xc0, 0x40 }, 0, 0);
    const Case cases[] = {
        { "key to linear gradient", 0, keyPage, at (4, 4, 8, 8), solid, 2, "LinearGradientProperties" },
        { "key to circular gradient", 0, keyPage, at (4, 4, 8, 8), solid, 4, "CircularGradientProperties" },
        { "key to rectangular gradient", 0, keyPage, at (4, 4, 8, 8), solid, 5, "RectangularGradientProperties" },
        { "key to edge colour", 0, keyPage, at (4, 4, 8, 8), solid, 6, "EdgeColorProperties" },
        { "key from circular gradient to solid", 0, keyPage, at (4, 4, 8, 8), Style::makeCircularGradientStyle ({ 250, 250, 0 }, { 0, 0, 250 }, 0, 0, 127), 1, "SolidColorProperties" },
        { "button to dual intensity", 1, buttonPage, at (4, 4, 3, 3), solid, 9, "ButtonDualIntensityProperties" },
        { "button to dual colour", 1, buttonPage, at (4, 4, 3, 3), solid, 10, "ButtonDualColorProperties" },
        { "button to centre fill", 1, buttonPage, at (4, 4, 3, 3), solid, 11, "ButtonCenterFillProperties" },
        { "fader 1D to its own style", 5, fader1DPage, at (4, 4, 2, 10), solid, 0, "Fader1DProperties" },
        { "fader 2D to its own style", 6, fader2DPage, at (4, 4, 8, 8), solid, 0, "Fader2DProperties" },
    };

    for (const auto& t : cases)
    {
        SCOPED_TRACE (t.name);
        auto record = samples::everyGridElement()[(size_t) t.sample];
        record.geometry = t.place;
        record.style = t.style;
        // The second element begins at 30, while the one under test ends at 12 at most, so an
        // overlap cannot cause it to be repainted.
        Canvas c (layoutWith ({ record, key (at (30, 4, 6, 6)) }));
        ASSERT_EQ (c.canvas->getElements().size(), 2);
        auto& element = c.element (0);
        auto& other = c.element (1);
        auto tree = element.getElementTree();

        KeyAppearancePanel keys (&swatches, help, *c.canvas);
        ButtonAppearancePanel buttons ("Button", &swatches, help, *c.canvas);
        Fader1DAppearancePanel fader1D (&swatches, help, *c.canvas);
        Fader2DAppearancePanel fader2D (&swatches, help, *c.canvas);
        SettingsPanel* pages[] = { &keys, &buttons, &fader1D, &fader2D };
        auto& page = *pages[t.page];
        page.setBounds (0, 0, 300, 600);
        page.loadElementState (tree, &c.undo);
        // Lets updates posted by loading finish, so that they are not counted as part of the
        // switch.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        // Makes the switch an undo step of its own for the undo and redo steps below.
        c.undo.beginNewTransaction();

        const auto before = snapshot (element);
        // Proves that both ways of drawing agree before the switch, so a later difference comes
        // from the switch.
        ASSERT_EQ (differingPixels (before, builtFrom (element)), 0);

        // The order counts: undo needs the switch before it, and redo needs the undo.
        const std::pair<const char*, std::function<void()>> steps[] = {
            { "switch", [&]
              {
                  if (t.kind == 0)
                  {
                      // In the fader cases no kind is picked from a list; the first colour edit
                      // turns the solid style into the fader's own.
                      dynamic_cast<FaderAppearancePanel&> (page).colorChanged (juce::Colour (0x10, 0x20, 0xf0));
                      return;
                  }
                  auto& list = dynamic_cast<StyleEditorAppearancePanel&> (page).getStylePanel().getStyleItem();
                  int id = 0;
                  // A failure here leaves only the lambda, and the checks after the step still
                  // run.
                  ASSERT_TRUE (list.getIndexFromValue (t.kind, id));
                  list.getComboBox().setSelectedId (id, juce::sendNotificationSync);
              } },
            { "undo", [&]
              { c.canvas->buttonUndoClicked(); } },
            { "redo", [&]
              { c.canvas->buttonRedoClicked(); } },
        };
        for (const auto& [step, action] : steps)
        {
            SCOPED_TRACE (step);
            // The areas come back in the order of the elements passed in: first the edited one,
            // then its neighbour.
            const auto areas = repaintsDuring ({ &element, &other }, action);
            EXPECT_TRUE (areas[0].containsRectangle (element.getLocalBounds())) << "the element was not repainted";
            EXPECT_TRUE (areas[1].isEmpty()) << "another element was repainted";

            // Both the switch and the redo end in the new style. The std::string makes this a
            // comparison of text and not of pointers.
            const bool switched = std::string (step) != "undo";
            EXPECT_EQ (propertiesOf (tree).hasType (t.switchedTo), switched);
            const auto now = snapshot (element);
            EXPECT_EQ (differingPixels (now, builtFrom (element)), 0);
            // A matching rebuild alone would also pass if the new style looked like the old one,
            // so the picture must differ from the start, and after undo equal it.
            if (switched)
                EXPECT_GT (differingPixels (now, before), 0) << "the switch does not show";
            else
                EXPECT_EQ (differingPixels (now, before), 0);
        }
    }
}
TEST (StyleSwitch, ElementReadsANodeThatTookThePlaceOfItsStyleOrGeometry)
{
    const auto solid = ds::v6::Style::makeSolidColorStyle ({ 0x20, 0xc0, 0x40 }, 0, 0);
    Canvas c (layoutWith ({ key (at (4, 4, 8, 8), solid), key (at (30, 4, 6, 6)) }));
    auto& element = c.element (0);
    auto tree = element.getElementTree();
    const auto before = snapshot (element);

    const auto replace = [&] (const char* type, juce::ValueTree node)
    {
        const auto old = tree.getChildWithName (type);
        // Read before the removal, as a removed child has no index. The new node then takes the
        // same place among its siblings.
        const auto index = tree.indexOf (old);
        tree.removeChild (old, &c.undo);
        tree.addChild (node, index, &c.undo);
    };
    const auto areas = repaintsDuring ({ &element, &c.element (1) }, [&]
                                       {
        replace ("Style", vt_struct::v6::StyleInterface::createTreeFromDataStruct (ds::v6::Style::makeCircularGradientStyle ({ 250, 250, 0 }, { 0, 0, 250 }, 0, 0, 127)));
        replace ("Geometry", vt_struct::v2::GeometryInterface::createTreeFromDataStruct (at (10, 10, 6, 6))); });
    EXPECT_TRUE (areas[0].containsRectangle (element.getLocalBounds()));
    EXPECT_TRUE (areas[1].isEmpty());
    EXPECT_EQ (element.getBounds(), c.canvas->convertRectPadUnitsToBounds (R (10, 10, 6, 6), 24));
    EXPECT_EQ (differingPixels (snapshot (element), builtFrom (element)), 0);

    // The replacements start no new transaction, so one undo brings back both the style and the
    // geometry.
    c.undo.undo();
    EXPECT_EQ (element.getBounds(), c.canvas->convertRectPadUnitsToBounds (R (4, 4, 8, 8), 24));
    EXPECT_EQ (differingPixels (snapshot (element), before), 0);
}
} // namespace style_switch_repaint_tests
