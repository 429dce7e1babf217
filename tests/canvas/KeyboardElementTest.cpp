/*
 * Checks how keyboard elements turn a record into key components and keep the two in step. A
 * Canvas loads a layout with keyboards, and the tests then either ask an element for a new
 * rectangle or write to its value tree and look at the keys that result. A rectangle request
 * rebuilds the keys at once, whereas a property change on a KeyboardElement waits for its rebuild
 * tick, and the settle tick ends that phase; a sequencer follows without a tick. Shift is read
 * from JUCE's global modifier state, so the tests set it there.
 */
#include "canvas/CanvasFixture.h"
#include "canvas/ChromaKeyboardElement.h"
#include "canvas/KeyElement.h"
#include "canvas/KeygridElement.h"
#include "canvas/SequencerElement.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace keyboard_element_tests
{
using namespace canvas_fixture;
using O = ds::v1::Geometry::Orientation;
using ds::v6::Keyboard;
using ds::v6::Style;

const ds::v4::Scale chromatic { ds::v1::Scale::Name::CHROMATIC };

Keyboard iso (int x, int y, int w, int h, int kw, int kh)
{
    // Keys measure kw by kh in the keyboard's own frame. The numbers are cut to 8 bits, so they
    // must lie in 0 to 255.
    return Keyboard::makeIsoKeyboard<1, 1> ((std::uint8_t) x, (std::uint8_t) y, (std::uint8_t) w, (std::uint8_t) h, (std::uint8_t) kw, (std::uint8_t) kh, 0, 0, samples::solid (1), {}, samples::note (0, 4), chromatic, { samples::solid (2) }, { samples::solid (2) }, Style {}, samples::kUsb);
}

Keyboard piano (int x, int y, int w, int h, int kw)
{
    // No key height is passed, since the keys of this kind run the full height of the keyboard.
    return Keyboard::makeChromaKeyboard<1, 1> ((std::uint8_t) x, (std::uint8_t) y, (std::uint8_t) w, (std::uint8_t) h, (std::uint8_t) kw, 0, 0, samples::solid (1), {}, samples::note (0, 4), chromatic, { samples::solid (2) }, { samples::solid (2) }, Style {}, samples::kUsb);
}

ds::v6::Layout layoutOf (std::vector<Keyboard> keyboards, std::vector<ds::v6::GridElement> elements = {})
{
    auto layout = layoutWith (std::move (elements));
    layout.keyboards = std::move (keyboards);
    return layout;
}

juce::ValueTree kindNode (BaseElement& keyboard)
{
    // The node returned is a handle to the live record, not a copy. Setting a property on it
    // therefore counts as an edit of the keyboard, which the tests use to trigger rebuilds.
    return vt_struct::v6::KeyboardUnionInterface::getAttributesTree (keyboard.getElementTree().getChildWithName (vt_struct::v6::KeyboardUnionInterface::treeIdentifer()));
}

std::vector<juce::Rectangle<int>> keyRects (BaseElement& keyboard)
{
    std::vector<juce::Rectangle<int>> rects;
    for (auto* key : keyboard.getArrayElements())
        rects.push_back (key->getRectangleUnits());
    // Sorting by row and then column makes the comparison independent of the order in which the
    // element creates or stacks its keys.
    std::sort (rects.begin(), rects.end(), [] (auto a, auto b) { return std::make_pair (a.getY(), a.getX()) < std::make_pair (b.getY(), b.getX()); });
    return rects;
}

/** Holds Shift down (as the resize border sees it) while alive. */
struct ShiftHeld
{
    explicit ShiftHeld (bool held) { juce::ModifierKeys::currentModifiers = held ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys(); }
    // The state is global and would leak into later tests if it stayed set. It is reset to no
    // modifiers, not to what was held before, so two of these must not be nested.
    ~ShiftHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

TEST (KeyboardElement, LoadedKeyboardsGetTheComponentOfTheirKind)
{
    // Elements come in the order of the records, so index 0 must be the first keyboard and index 1
    // the second.
    Canvas c (layoutOf ({ samples::keyboard (0), samples::keyboard (2) }));
    ASSERT_EQ (c.canvas->getElements().size(), 2);
    EXPECT_NE (dynamic_cast<IsoKeyboardElement*> (&c.element (0)), nullptr);
    EXPECT_NE (dynamic_cast<DrumpadKeyboardElement*> (&c.element (1)), nullptr);

    Canvas piano (layoutOf ({ samples::keyboard (1) }));
    EXPECT_NE (dynamic_cast<ChromaKeyboardElement*> (&piano.element (0)), nullptr);
    Canvas sequencer (layoutOf ({ samples::keyboard (3) }));
    EXPECT_NE (dynamic_cast<SequencerElement*> (&sequencer.element (0)), nullptr);
}

TEST (KeyboardElement, GridResizeSnapsToWholeKeysOrResizesKeysWithShift)
{
    struct Case
    {
        juce::Rectangle<int> request;
        bool shift;
        bool accepted;
        juce::Rectangle<int> result;
        int keyWidth;
        int keys;
    };
    // The start is 4 by 2 keys of 4 by 4 units. Without Shift the key size stays and the key count
    // is rounded down: 21 / 4 gives 5 columns, so 20 units and 10 keys. With Shift the count stays
    // and the key size is rounded down: 24 / 4 columns makes keys 6 wide, while 7 / 4 makes them 1
    // wide and is refused. A request that moves the left edge keeps the right one, here at 26.
    const Case cases[] = {
        { R (10, 0, 19, 8), false, false, R (10, 0, 16, 8), 4, 8 }, // snaps back to the current size
        { R (10, 0, 21, 8), false, true, R (10, 0, 20, 8), 4, 10 },
        { R (7, 0, 19, 8), false, false, R (10, 0, 16, 8), 4, 8 }, // left edge: right edge kept
        { R (6, 0, 20, 8), false, true, R (6, 0, 20, 8), 4, 10 },
        { R (10, 0, 3, 8), false, false, R (10, 0, 16, 8), 4, 8 }, // narrower than one key
        { R (10, 0, 24, 8), true, true, R (10, 0, 24, 8), 6, 8 },
        { R (10, 0, 7, 8), true, false, R (10, 0, 16, 8), 4, 8 }, // keys narrower than 2
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE (k.request.toString() + (k.shift ? " shift" : ""));
        // A new canvas for each case keeps an accepted resize from becoming the start of the next
        // one.
        Canvas c (layoutOf ({ iso (10, 0, 16, 8, 4, 4) }));
        auto& keyboard = c.element (0);
        const ShiftHeld shift (k.shift);

        // The checks after this one run for refused requests too, where rectangle, key width and
        // key count must all be the old ones.
        EXPECT_EQ (keyboard.trySetRectangleUnits (k.request, O::unrotated), k.accepted);
        EXPECT_EQ (keyboard.getRectangleUnits(), k.result);
        EXPECT_EQ ((int) kindNode (keyboard).getProperty ("keyWidth"), k.keyWidth);
        EXPECT_EQ (keyboard.getArrayElements().size(), k.keys);
    }
}

TEST (KeyboardElement, MoveKeepsTheKeysAndAResizeOrTurnBuildsThemAgain)
{
    // Keys are bound to detached trees that every build replaces, so a key
    // still bound to its tree was not built again.
    const auto keyTrees = [] (BaseElement& keyboard)
    {
        std::vector<juce::ValueTree> trees;
        for (auto* key : keyboard.getArrayElements())
            trees.push_back (key->getElementTree());
        // Comparing two ValueTrees with == asks whether they share the same data, not whether
        // their contents match. The handles returned also keep the old trees alive, so a new tree
        // can never be taken for a released one.
        return trees;
    };

    for (const auto& keyboardRecord : { iso (10, 0, 16, 8, 4, 4), piano (10, 0, 16, 8, 4) })
    {
        Canvas c (layoutOf ({ keyboardRecord }));
        auto& keyboard = c.element (0);
        const auto trees = keyTrees (keyboard);
        std::vector<juce::Rectangle<int>> bounds;
        for (auto* key : keyboard.getArrayElements())
            bounds.push_back (key->getBounds());

        ASSERT_TRUE (keyboard.trySetRectangleUnits (R (12, 3, 16, 8), O::unrotated));
        // The component itself has to move, which the unchanged keys below would not reveal: their
        // bounds are relative to the keyboard.
        EXPECT_EQ (keyboard.getPosition(), c.canvas->convertRectPadUnitsToBounds (R (12, 3, 16, 8), 24).getPosition());
        EXPECT_EQ (keyTrees (keyboard), trees);
        for (int i = 0; i < keyboard.getArrayElements().size(); ++i)
            EXPECT_EQ (keyboard.getArrayElements()[i]->getBounds(), bounds[(size_t) i]);

        // The width goes from 16 to 20, a whole number of 4-unit keys, so both kinds accept it
        // without rounding.
        ASSERT_TRUE (keyboard.trySetRectangleUnits (R (12, 3, 20, 8), O::unrotated));
        EXPECT_NE (keyTrees (keyboard).front(), trees.front());

        // A turn that keeps the size still gives every key a new place.
        const auto before = keyTrees (keyboard);
        ASSERT_TRUE (keyboard.trySetRectangleUnits (R (12, 3, 20, 8), O::rotated180));
        EXPECT_NE (keyTrees (keyboard).front(), before.front());
    }
}

TEST (KeyboardElement, TurnedGridSnapsAlongItsOwnFrame)
{
    // Turned a quarter, the keyboard's frame width runs along the grid height.
    auto turned = iso (10, 0, 8, 16, 4, 2);
    // The factory takes no orientation, so it is set on the record before loading. The 8 by 16
    // rectangle then holds a frame 16 wide and 8 high.
    turned.geometry.orientation = O::rotated90;
    Canvas c (layoutOf ({ turned }));
    auto& keyboard = c.element (0);

    // The grid height 21 is the frame's width and gives 21 / 4 = 5 columns, 20 units; the grid
    // width 9 is the frame's height and gives 9 / 2 = 4 rows, 8 units. A key of 4 by 2 in the
    // frame stands 2 wide and 4 high on the grid.
    EXPECT_TRUE (keyboard.trySetRectangleUnits (R (10, 0, 9, 21), O::rotated90));
    EXPECT_EQ (keyboard.getRectangleUnits(), R (10, 0, 8, 20));
    EXPECT_EQ (keyboard.getArrayElements().size(), 5 * 4);
    for (auto* key : keyboard.getArrayElements())
        EXPECT_EQ (key->getBounds().getWidth() > key->getBounds().getHeight(), false) << "keys turn with the keyboard";
}

TEST (KeyboardElement, PianoResizeKeepsKeysAsTallAsTheKeyboard)
{
    Canvas c (layoutOf ({ piano (0, 0, 12, 10, 3) }));
    auto& keyboard = c.element (0);

    // The width is unchanged here and in the next request, so it is the height of 3 that is
    // refused while 6 is accepted.
    EXPECT_FALSE (keyboard.trySetRectangleUnits (R (0, 0, 12, 3), O::unrotated));
    EXPECT_TRUE (keyboard.trySetRectangleUnits (R (0, 0, 12, 6), O::unrotated));
    EXPECT_EQ ((int) kindNode (keyboard).getProperty ("keyHeight"), 6);

    const ShiftHeld shift (true);
    // Twelve units with keys of 3 make 4 white keys. Shift keeps those 4, so 17 / 4 gives a key
    // width of 4 and the keyboard ends at 16, not at the requested 17.
    EXPECT_TRUE (keyboard.trySetRectangleUnits (R (0, 0, 17, 8), O::unrotated));
    EXPECT_EQ (keyboard.getRectangleUnits(), R (0, 0, 16, 8));
    EXPECT_EQ ((int) kindNode (keyboard).getProperty ("keyWidth"), 4);
    EXPECT_EQ ((int) kindNode (keyboard).getProperty ("keyHeight"), 8);

    // Undo takes the key size back with the rectangle.
    c.undo.undo();
    EXPECT_EQ ((int) kindNode (keyboard).getProperty ("keyWidth"), 3);
}

TEST (KeyboardElement, KeysFollowTheRecordCutAtTheKeyboardEdge)
{
    Canvas pianoCanvas (layoutOf ({ piano (0, 0, 12, 10, 3) }));
    auto& keyboard = pianoCanvas.element (0);
    // White keys start at 0, 3, 6 and 9 with the full height of 10. Black keys are 3 wide and take
    // the top 4 rows from x = 1, 4 and 10; there is none at 7, between the third and fourth white
    // key. The one at 10 would reach 13 and is cut to 2 units at the keyboard's edge, 12.
    EXPECT_EQ (keyRects (keyboard),
               (std::vector<juce::Rectangle<int>> { R (0, 0, 3, 10), R (3, 0, 3, 10), R (6, 0, 3, 10), R (9, 0, 3, 10), R (1, 6, 3, 4), R (4, 6, 3, 4), R (10, 6, 2, 4) }));

    // Black keys (priority 1) lie above every white key.
    int lastWhite = -1, firstBlack = 1000;
    for (auto* key : keyboard.getArrayElements())
    {
        // JUCE paints children with a higher index in front, so comparing the highest white index
        // with the lowest black one covers every pair.
        const auto z = keyboard.getIndexOfChildComponent (key);
        if (key->getRectangleUnits().getHeight() == 10)
            lastWhite = std::max (lastWhite, z);
        else
            firstBlack = std::min (firstBlack, z);
    }
    EXPECT_LT (lastWhite, firstBlack);

    // Keys of 4 start at columns 0, 4 and 8 and at rows 0 and 4. Ten by six units leave 2 units
    // for the last column and 2 for the upper row, so the corner key is 2 by 2.
    Canvas grid (layoutOf ({ iso (0, 0, 10, 6, 4, 4) }));
    EXPECT_EQ (keyRects (grid.element (0)),
               (std::vector<juce::Rectangle<int>> { R (0, 0, 4, 4), R (4, 0, 4, 4), R (8, 0, 2, 4), R (0, 4, 4, 2), R (4, 4, 4, 2), R (8, 4, 2, 2) }));
}

TEST (KeyboardElement, ChangesRebuildKeysAtTheNextTickUntilTheySettle)
{
    Canvas c (layoutOf ({ iso (0, 0, 8, 8, 4, 4) }));
    auto& keyboard = dynamic_cast<KeyboardElement&> (c.element (0));
    // The first key is looked up anew at each call, as a rebuild replaces the trees to which the
    // keys are bound.
    const auto keyTree = [&] { return keyboard.getArrayElements()[0]->getElementTree(); };
    const auto before = keyTree();

    // Halving the key width doubles the columns: 8 / 2 = 4 by 2 rows makes 8 keys, against 4
    // before. The count thus tells whether the rebuild has happened yet.
    kindNode (keyboard).setProperty ("keyWidth", 2, nullptr);
    EXPECT_TRUE (keyboard.isChanging());
    EXPECT_EQ (keyboard.getArrayElements().size(), 4) << "rebuilt before the tick";

    // The callback is called directly, so the order of rebuild and settle ticks is fixed and no
    // message loop has to run.
    keyboard.timerCallback (KeyboardElement::kRebuildTimerId);
    EXPECT_EQ (keyboard.getArrayElements().size(), 8);
    EXPECT_NE (keyTree(), before);

    // Only the settle tick ends the changing state. A rebuild tick that comes after it must leave
    // the keys as they are.
    keyboard.timerCallback (KeyboardElement::kSettleTimerId);
    EXPECT_FALSE (keyboard.isChanging());
    const auto settled = keyTree();
    keyboard.timerCallback (KeyboardElement::kRebuildTimerId);
    EXPECT_EQ (keyTree(), settled) << "rebuilt after settling";

    // A colour change of the key styles rebuilds too.
    auto solid = keyboard.getElementTree().getChildWithName (vt_struct::v6::KeyboardUnionInterface::treeIdentifer());
    // The search goes depth first and stops at the first match. It is a std::function because it
    // has to call itself by name; an invalid tree means that nothing was found.
    std::function<juce::ValueTree (juce::ValueTree)> find = [&] (juce::ValueTree n) -> juce::ValueTree {
        if (n.hasType ("SolidColorProperties"))
            return n;
        for (auto child : n)
            if (auto f = find (child); f.isValid())
                return f;
        return {};
    };
    auto colour = find (solid);
    ASSERT_TRUE (colour.isValid());
    const auto name = colour.getPropertyName (0);
    // Flipping the lowest bit guarantees a different value. ValueTree tells its listeners nothing
    // when a property is set to the value it already has.
    colour.setProperty (name, (int) colour.getProperty (name) ^ 1, nullptr);
    EXPECT_TRUE (keyboard.isChanging());
    keyboard.timerCallback (KeyboardElement::kRebuildTimerId);
    // Settling here makes sure that the changing state seen after the resize below comes from the
    // resize.
    keyboard.timerCallback (KeyboardElement::kSettleTimerId);

    // A resize with Shift writes the key size (a change) and builds the keys
    // at once; the ticks after it have nothing left to build.
    {
        const ShiftHeld shift (true);
        // The keys are 2 wide by now, in 4 columns, so 12 units make them 3 wide. A width that
        // left the key size alone would write no change and prove nothing.
        ASSERT_TRUE (keyboard.trySetRectangleUnits (R (0, 0, 12, 8), O::unrotated));
    }
    // Without this state the ticks below would do nothing anyway, and the comparison after them
    // would pass for the wrong reason.
    ASSERT_TRUE (keyboard.isChanging());
    const auto resized = keyTree();
    keyboard.timerCallback (KeyboardElement::kRebuildTimerId);
    keyboard.timerCallback (KeyboardElement::kRebuildTimerId);
    EXPECT_EQ (keyTree(), resized) << "built again after the resize";
}

TEST (KeyboardElement, DropProposals)
{
    // The empty-canvas proposals are centred like those of single elements: 16 by 16 around (20,
    // 12) starts at (12, 4), and 12 by 10 at (14, 7). Around (0, 0) the 16 units would begin at
    // -8, so 8 remain on each axis.
    Canvas empty;
    juce::Rectangle<int> out;
    EXPECT_TRUE (IsoKeyboardElement::getLargestRectAtPoint (empty.canvas.get(), { 20, 12 }, out));
    EXPECT_EQ (out, R (12, 4, 16, 16));
    EXPECT_TRUE (DrumpadKeyboardElement::getLargestRectAtPoint (empty.canvas.get(), { 0, 0 }, out));
    EXPECT_EQ (out, R (0, 0, 8, 8));
    EXPECT_TRUE (ChromaKeyboardElement::getLargestRectAtPoint (empty.canvas.get(), { 20, 12 }, out));
    EXPECT_EQ (out, R (14, 7, 12, 10));
    EXPECT_TRUE (SequencerElement::getLargestRectAtPoint (empty.canvas.get(), { 3, 3 }, out));
    EXPECT_EQ (out, R (0, 0, 42, 24));

    // A key in the far corner, away from the pointer, is enough for a refusal, since a sequencer
    // takes the whole surface or nothing.
    Canvas occupied (layoutWith ({ key (at (40, 22, 2, 2)) }));
    EXPECT_FALSE (SequencerElement::getLargestRectAtPoint (occupied.canvas.get(), { 3, 3 }, out));
}

TEST (SequencerElement, CoversTheSurfaceActsOnTheKeyboardAndNeverMoves)
{
    Canvas c (layoutOf ({ samples::keyboard (3) }));
    auto& sequencer = c.element (0);
    const auto keyboardTree = c.layouts.getLayoutTree().getChild (0);

    // The element works on the keyboard's own node in the layout, so an edit through either one
    // reaches the other.
    EXPECT_EQ (sequencer.getElementTree(), keyboardTree);
    EXPECT_EQ (sequencer.getRectangleUnits(), R (0, 0, 42, 24));
    EXPECT_FALSE (sequencer.getArrayElements().isEmpty());
    // Another rectangle is refused, and so is the same rectangle with another orientation.
    EXPECT_FALSE (sequencer.trySetRectangleUnits (R (1, 0, 41, 24), O::unrotated));
    EXPECT_FALSE (sequencer.trySetRectangleUnits (R (0, 0, 42, 24), O::rotated180));

    // Its keys follow the keyboard at once.
    const auto keys = sequencer.getArrayElements().size();
    kindNode (sequencer).setProperty ("keyHeight", 7, nullptr);
    // No timer callback is called in between, unlike in the tests of KeyboardElement.
    EXPECT_NE (sequencer.getArrayElements().size(), keys);

    // The picture's top row lands on the bottom row of the surface: its green
    // triangle lights grid cell (21, 0).
    const auto snapshot = c.canvas->createComponentSnapshot (c.canvas->getLocalBounds());
    // Pad y grows upwards, so the top edge of row 0 is y = 1. Adding 5 pixels to the right and
    // down from there reaches the centre of cell (21, 0).
    const auto cell = c.canvas->convertPadUnitsToBounds ({ 21, 1 }, PadLayout::kPadHeightUnits) + juce::Point<int> (5, 5);
    const auto pixel = snapshot.getPixelAt (cell.x, cell.y);
    EXPECT_GT (pixel.getGreen(), 150);
    EXPECT_LT (pixel.getRed(), 60);
}
} // namespace keyboard_element_tests
