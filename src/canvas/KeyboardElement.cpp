/*
 * Mirrors the keys a keyboard record computes as child key components and keeps them current. Tree
 * changes only set flags through keyboardChanged; a timer tick then calls populateKey, which runs
 * populate to reuse, drop or add keys and restack them. A new size or turn does not wait:
 * setPositionCallback rebuilds at once and clears the stale flag, so the next tick has nothing to
 * do. Resizes go through setElementRectangleUnits, where the derived class works out the allowed
 * rectangle and key size before anything is written to the tree.
 */
#include "canvas/KeyboardElement.h"

#include "canvas/KeyElement.h"
#include "canvas/RectangleUtils.h"

#include <model/grid_element.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace keyboard_keys
{
namespace ds = data_structure;

ds::v6::Keyboard readRecord (const juce::ValueTree& keyboard)
{
    ds::v6::Keyboard record;
    vt_struct::v6::KeyboardInterface::createDataStruct (keyboard, record);
    return record;
}

namespace
{
// Kinds whose attributes derive from KeyboardAttributes have a start note; for the others 0 is
// passed on. The test is made at compile time, so kinds without the field still compile.
int startNoteOf (const ds::v6::Keyboard& record)
{
    return std::visit ([] (const auto& kind) -> int {
        if constexpr (std::is_base_of_v<ds::v6::Keyboard::KeyboardAttributes, std::decay_t<decltype (kind)>>)
            return kind.startNote;
        else
            return 0;
    }, record.attributes);
}

int keyCount (const ds::v6::Keyboard& record)
{
    const auto n = record.getNumChildren (startNoteOf (record));
    // The largest unsigned value marks a record without a usable key count. It becomes -1, which
    // makes the loop in populate run zero times.
    return n == 0xFFFFFFFFu ? -1 : (int) n;
}

juce::ValueTree keyTree (const ds::v6::Keyboard& record, int i)
{
    return KeyElement::detachedKeyTree (record.getKeyGeometry (i),
                                        record.keyAttributes.midiChannel,
                                        record.keyAttributes.midiGroup,
                                        record.getMidiNote ((unsigned char) i),
                                        record.getKeyStyle ((unsigned char) i));
}
} // namespace

void populate (BaseElement& owner, const juce::ValueTree& keyboard, const std::function<void (juce::ValueTree)>& add)
{
    const auto record = readRecord (keyboard);
    const auto n = keyCount (record);
    auto& keys = owner.getArrayElements();

    // A count of -1 is raised to 0 here, so a record without a usable count clears all keys.
    const auto keep = juce::jmax (0, n);
    // With 12 components and 8 keys wanted, the last 4 go and components 0 to 7 are bound again
    // below.
    if (keys.size() > keep)
        keys.removeRange (keep, keys.size() - keep);

    std::vector<int> priorities;
    for (int i = 0; i < n; ++i)
    {
        const auto tree = keyTree (record, i);
        if (i < keys.size())
        {
            if (auto* key = dynamic_cast<KeyElement*> (keys[i]))
                key->UpdateElement (tree, nullptr);
        }
        else
        {
            // The callback must append exactly one component to owner's array. Otherwise keys and
            // priorities differ in length, and the index lookups in the sort below no longer
            // match.
            add (tree);
        }
        priorities.push_back ((int) record.getKeyGeometry (i).priority);
    }

    // Keys of higher priority lie above the others, each level in key order.
    std::vector<int> order ((size_t) keys.size());
    std::iota (order.begin(), order.end(), 0);
    // Sorts indices, not components, so component i stays key i for the next rebuild. Priorities
    // 1, 0, 1 give the order 1, 0, 2: the low key goes to the bottom and equal ones keep their key
    // order.
    std::stable_sort (order.begin(), order.end(), [&] (int a, int b) { return priorities[(size_t) a] < priorities[(size_t) b]; });

    // Bringing every key to the front costs a pass over the children per
    // key; skip it when the keys already lie in that order.
    bool stacked = true;
    for (size_t i = 1; i < order.size() && stacked; ++i)
        stacked = owner.getIndexOfChildComponent (keys[order[i - 1]]) < owner.getIndexOfChildComponent (keys[order[i]]);
    if (! stacked)
        for (auto i : order)
            keys[i]->toFront (false);
}

// The key gets no undo manager because its tree is computed, not edited. It can be selected, but
// moving and resizing are left to the keyboard as a whole.
void addKey (BaseElement& owner, juce::ValueTree tree)
{
    auto* key = new KeyElement (owner.getRawPadLayout(), tree, nullptr);
    key->setResizable (false);
    key->setMovable (false);
    key->setSelectable (true);
    key->setMouseToParent (true);
    owner.addAndMakeVisible (key);
    // Adding a child component does not hand over ownership in JUCE; this array is where populate
    // later finds the key to reuse or remove.
    owner.getArrayElements().add (key);
    key->setPositionCallback();
}

// Works in two stages: property names decide first, whatever the node, then the node's type
// decides for any property on it. A start note change therefore ends in the first stage, while a
// colour change in a gradient node is caught in the second.
bool shapesKeys (Kind kind, const juce::ValueTree& node, const juce::Identifier& property)
{
    namespace v2 = vt_struct::v2;
    namespace v4 = vt_struct::v4;
    using Attributes = vt_struct::v6::KeyboardAttributesInterface;

    const auto isOneOf = [] (const juce::Identifier& name, std::initializer_list<juce::Identifier> names) {
        return std::find (names.begin(), names.end(), name) != names.end();
    };
    const auto grid = kind == Kind::grid;
    const auto type = node.getType();

    if (isOneOf (property, { Attributes::propKeyWidth.getProperty(), Attributes::propKeyHeight.getProperty(), Attributes::propChromaNotesShown.getProperty() }))
        return true;
    // The piano's keys also start at its start note, so it follows it like the grids.
    if (property == Attributes::propStartNote.getProperty())
        return kind != Kind::sequencer;
    // For a piano or sequencer these names do not end the test; the node's type still gets its say
    // below.
    if (isOneOf (property, { Attributes::propDegreesLineOffset.getProperty(), Attributes::propSemitonesLineOffset.getProperty(), v2::GeometryInterface::propOrientation.getProperty() }) && grid)
        return true;
    if (isOneOf (type, { v4::ScaleInterface::treeIdentifer(),
                         v4::NoteInterface::treeIdentifer(),
                         v2::StyleLinearGradientInterface::treeIdentifer(),
                         v2::StyleCircularGradientInterface::treeIdentifer(),
                         v2::StyleSolidColorInterface::treeIdentifer(),
                         v2::StyleEdgeColorInterface::treeIdentifer() }))
        return true;
    if (type == v2::StyleRectangularGradientInterface::treeIdentifer())
        return kind != Kind::sequencer;
    if (type == v2::StyleSequencerGradientInterface::treeIdentifer())
        return kind == Kind::sequencer;
    return false;
}

bool isStyleKindSwitch (const juce::ValueTree& parent)
{
    return parent.hasType (vt_struct::v6::StyleAttributesInterface::treeIdentifer()) || parent.hasType (vt_struct::v6::StyleInterface::treeIdentifer());
}
} // namespace keyboard_keys

//==============================================================================
KeyboardElement::KeyboardElement (PadLayout* canvasToUse, juce::ValueTree keyboardTree, juce::UndoManager* undo)
    : BaseElement (canvasToUse, keyboardTree, undo),
      keyboard (keyboardTree)
{
    // This timer runs for the component's whole life; ticks without a pending change cost only two
    // flag tests.
    startTimer (kRebuildTimerId, kRebuildMs);
}

KeyboardElement::~KeyboardElement()
{
    // Both timers stop before any member is destroyed, so no tick can reach a keyboard that is
    // partly gone.
    stopTimer (kRebuildTimerId);
    stopTimer (kSettleTimerId);
}

void KeyboardElement::keyboardChanged()
{
    changing = true;
    keysStale = true;
    // Starting a running timer restarts its countdown. Changes at 0, 30 and 120 ms therefore
    // settle at about 320 ms.
    startTimer (kSettleTimerId, kSettleMs);
}

void KeyboardElement::timerCallback (int id)
{
    if (id == kRebuildTimerId)
    {
        if (changing && keysStale)
            populateKey();
    }
    else if (id == kSettleTimerId)
    {
        // The rebuild period must stay shorter than the settle period, since a tick that comes
        // after this flag has dropped builds nothing.
        changing = false;
    }
}

juce::Point<int> KeyboardElement::keySize() const
{
    const auto kind = vt_struct::v6::KeyboardUnionInterface::getAttributesTree (keyboard.keyboardUnion.tree);
    using Attributes = vt_struct::v6::KeyboardAttributesInterface;
    // A missing property reads as 0, which callers must treat as no usable key size before they
    // divide by it.
    return { (int) kind.getProperty (Attributes::propKeyWidth.getProperty(), 0), (int) kind.getProperty (Attributes::propKeyHeight.getProperty(), 0) };
}

juce::Rectangle<int> KeyboardElement::placeFrame (const juce::Rectangle<int>& r, Orientation o, juce::Point<int> frame) const
{
    // Turns a frame size back into grid units with the same conversion that produced it. This
    // relies on the conversion being its own inverse, as a swap of width and height is.
    const auto size = frameSize ({ 0, 0, frame.x, frame.y }, o);
    return RectangleUtils::createRectangleFromSize (r, size.x, size.y, RectangleUtils::getRectangleAnchor (getRectangleUnits(), r));
}

bool KeyboardElement::setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o)
{
    const auto current = getRectangleUnits();
    const auto currentOrientation = getGeometry().orientation;
    // Same size and orientation means a plain move: it is accepted as it is, with r untouched and
    // no key size written.
    if (r.getWidth() == current.getWidth() && r.getHeight() == current.getHeight() && o == currentOrientation)
        return true;

    juce::Rectangle<int> out;
    int keyWidth = 0, keyHeight = 0;
    const auto allowed = juce::ModifierKeys::currentModifiers.isShiftDown()
                             ? getAllowedRectangleResizingElements (r, o, out, keyWidth, keyHeight)
                             : getAllowedRectangleAddingElements (r, o, out, keyWidth, keyHeight);
    // A drag too small to change the outcome is refused here, so it leaves no writes in the tree
    // or the undo history.
    if (! allowed || (out == current && o == currentOrientation))
        return false;

    auto kind = vt_struct::v6::KeyboardUnionInterface::getAttributesTree (keyboard.keyboardUnion.tree);
    using Attributes = vt_struct::v6::KeyboardAttributesInterface;
    // The limit keeps key sizes within 1 to 255. Both are written only after the rectangle was
    // accepted, so a refused resize leaves the old key size in place.
    Attributes::propKeyHeight.setValueIntToTree (kind, juce::jlimit (1, 255, keyHeight), undoManager, false);
    Attributes::propKeyWidth.setValueIntToTree (kind, juce::jlimit (1, 255, keyWidth), undoManager, false);
    r = out;
    return true;
}

void KeyboardElement::addKey3DElementGraphic (juce::ValueTree key)
{
    keyboard_keys::addKey (*this, key);
}

void KeyboardElement::populateKey()
{
    const auto g = getGeometry();
    keysBuiltFor = { g.width, g.height, (int) g.orientation };
    // Cleared before the build, so a change reported while populate runs would mark the keys stale
    // again and not be lost.
    keysStale = false;
    // Goes through the virtual method rather than calling addKey directly, so a derived keyboard
    // can add its keys in its own way.
    keyboard_keys::populate (*this, elementTree, [this] (juce::ValueTree key) { addKey3DElementGraphic (key); });
    // Must come after populate, since new or restacked keys end up in front of the frames.
    raiseFrames();
}

void KeyboardElement::setPositionCallback (const juce::Rectangle<int>& r)
{
    BaseElement::setPositionCallback (r);

    // The keys sit in the keyboard's own frame: a move leaves them as they
    // are, only a new size or turn gives the keys new places.
    const auto g = getGeometry();
    // The initial values of -1 match no real size, so the first call builds the keys unless
    // populateKey has already run.
    if (keysBuiltFor != std::array<int, 3> { g.width, g.height, (int) g.orientation })
        populateKey();
}

void KeyboardElement::refreshTreeViews()
{
    BaseElement::refreshTreeViews();
    // keySize and the key size writes go through this view; left as it was, they would still work
    // on the previously bound tree.
    keyboard = vt_struct::v6::KeyboardInterface (elementTree);
}

void KeyboardElement::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    BaseElement::valueTreeChildAdded (parent, child);
    // Switching to another style kind brings in a new child node instead of changing a property,
    // so it has to be caught here.
    if (keyboard_keys::isStyleKindSwitch (parent))
        keyboardChanged();
}
