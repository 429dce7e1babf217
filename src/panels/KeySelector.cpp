/*
 * Draws clickable cells and turns clicks on them into a selection of root notes or scale degrees.
 * A cell decides when a click counts but not what it selects: it calls the callback its owning
 * selector installed, and the owner changes its selection vector through the key_selection
 * templates. The owner then refreshes the cells' selected flags from that vector and passes the
 * vector to its listeners. In the degree selector the layout also depends on the number of cells
 * and on whether an "Off" cell is available, so resized() has to run again after either changes.
 */
#include "panels/KeySelector.h"

#include "canvas/BaseElement.h"

#include <model/keyboard.h>

#include <array>

//==============================================================================
KeySelector::KeySelector (const int& cellId, const std::string& name)
    : id (cellId)
{
    // Without a name the label is not added as a child, which is how the piano keys stay blank.
    if (name.empty())
        return;

    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    nameLabel.setJustificationType (juce::Justification::centred);
    // The label covers the whole cell, so it must let clicks through or the cell's own mouse
    // handlers would not receive them.
    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setFont (nameLabel.getFont().withHeight (11.0f));
    addAndMakeVisible (nameLabel);
}

// Losing availability also clears the selected flag; regaining it does not bring the flag back,
// which takes a later refresh from the owner's selection.
void KeySelector::setAvailable (bool isAvailable)
{
    available = isAvailable;

    if (! available)
        selected = false;

    repaint();
}

void KeySelector::setSelectState (bool isSelected)
{
    if (! available)
        return;

    selected = isSelected;
    repaint();
}

// A press on an unselected cell is reported immediately. One on a selected cell waits for the
// release, with the flag cleared so that actsOnRelease() lets it through.
void KeySelector::mouseDown (const juce::MouseEvent&)
{
    if (selected || ! available)
    {
        pressedWhileUnselected = false;
        return;
    }

    // Set before the callback, because the callback normally selects this cell. Without the flag
    // the release would count as a second click, and with the command modifier held it would
    // toggle the cell straight off again.
    pressedWhileUnselected = true;
    keySelectedCallback (this, false);
}

void KeySelector::mouseUp (const juce::MouseEvent&)
{
    if (actsOnRelease())
        keySelectedCallback (this, false);
}

// JUCE calls this after the second mouseUp, which has already reported a plain click. If that
// click toggled the cell off with the command modifier, actsOnRelease() is false and nothing more
// happens.
void KeySelector::mouseDoubleClick (const juce::MouseEvent&)
{
    if (actsOnRelease())
        keySelectedCallback (this, true);
}

void KeySelector::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    const auto bounds = getLocalBounds().toFloat();

    if (! available)
    {
        const auto x = bounds.getX() + 1.0f;
        const auto y = bounds.getY() + 1.0f;
        const auto w = juce::jmax (bounds.getWidth() - 2.0f, 0.0f);
        const auto h = juce::jmax (bounds.getHeight() - 2.0f, 0.0f);
        g.setColour (juce::Colours::darkgrey);
        // Strikes the unavailable cell through from bottom left to top right, one pixel inside its
        // edges.
        g.drawLine (x, y + h, x + w, y, 2.0f);
    }

    g.setColour (selected ? juce::Colours::white : (available ? juce::Colours::grey : juce::Colours::darkgrey));
    SelectBorderElement::drawRoundedRectangleInside (g, bounds, 3.0f, 2.0f);
}

void KeySelector::resized()
{
    nameLabel.setBounds (getLocalBounds());
}

//==============================================================================
KeyboardSelector::KeyboardSelector()
{
    // Ids 0 to 11 double as Root values, and the loop order gives resized() the cells from left to
    // right.
    for (int i = 0; i < 12; ++i)
    {
        auto* key = keys.add (new KeySelector (i, {}));
        key->keySelectedCallback = [this] (KeySelector* cell, bool selectAll)
        { keySelectedChanged (cell, selectAll); };
        addAndMakeVisible (key);
    }
}

void KeyboardSelector::keySelectedChanged (KeySelector* key, bool selectAll)
{
    std::vector<Root> all;

    for (auto* cell : keys)
        all.push_back (static_cast<Root> (cell->getId()));

    // key->isSelected() still holds the state from before this click, since the cells are
    // refreshed afterwards; applyClick needs that to choose between adding and removing.
    key_selection::applyClick (selection, static_cast<Root> (key->getId()), key->isSelected(), selectAll, all, juce::ModifierKeys::currentModifiers.isCommandDown());
    refreshAndNotify();
}

void KeyboardSelector::setKeySelect (const Root& root, bool select)
{
    key_selection::applySet (selection, root, select);
    refreshAndNotify();
}

// Cells are refreshed first, so a listener that reads them sees the state matching the selection
// it receives. Listeners are told even when the selection did not change.
void KeyboardSelector::refreshAndNotify()
{
    key_selection::refreshCells (keys, selection);
    notifyListeners();
}

void KeyboardSelector::notifyListeners()
{
    // Listeners must not be added or removed from inside the callback, as that would change the
    // vector being iterated.
    for (auto* listener : listeners)
        listener->keysSelectedChanged (selection);
}

void KeyboardSelector::resized()
{
    using Keyboard = data_structure::v6::Keyboard;

    const auto area = getLocalBounds().reduced (10);
    const auto last = static_cast<std::size_t> ((keys.size() - 1) % 12);
    // White keys before the last cell, plus one if that cell is white itself, gives the number of
    // equal columns.
    const int whiteKeys = Keyboard::kNumWhiteKeysBefore[last] + Keyboard::kIsWhiteKey[last];
    const float keyWidth = static_cast<float> (area.getWidth()) / static_cast<float> (whiteKeys);
    const int cellWidth = static_cast<int> (keyWidth);

    int whitePlaced = 0;

    for (auto* key : keys)
    {
        const bool white = Keyboard::kIsWhiteKey[static_cast<std::size_t> (key->getId() % 12)] != 0;
        const float offset = static_cast<float> (area.getX()) + static_cast<float> (whitePlaced) * keyWidth;
        // A black key is centred on the boundary between its white neighbours. With an area
        // starting at 10 and columns 20 wide, the key after the first white one has offset 30 and
        // left edge 30 - 10 = 20.
        const int left = white ? static_cast<int> (offset) : static_cast<int> (offset - static_cast<float> (cellWidth / 2));
        const int height = white ? area.getHeight() : static_cast<int> (static_cast<float> (area.getHeight()) * 0.5f);
        // Clips a cell at the right edge of the area.
        const int width = juce::jlimit (0, cellWidth, area.getRight() - left);
        key->setBounds (left, area.getY(), width, height);

        if (white)
            ++whitePlaced;
    }

    // Black keys overlap their white neighbours, so they are raised to be drawn on top and get the
    // clicks there. This changes the child order, not the order of keys.
    for (auto* key : keys)
        if (Keyboard::kIsWhiteKey[static_cast<std::size_t> (key->getId() % 12)] == 0)
            key->toFront (false);
}

//==============================================================================
DegreeNoteSelector::DegreeNoteSelector()
{
    setDegrees ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, off });

    for (auto* label : { &offScaleLabel, &degreesLabel })
    {
        label->setText (label == &offScaleLabel ? "Off Scale" : "Degrees", juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setJustificationType (juce::Justification::left);
        addAndMakeVisible (label);
    }
}

// New cells start available and unselected, even where the kept selection holds their id, until
// the next refresh.
void DegreeNoteSelector::setDegrees (const std::vector<ScaleDegree>& degrees)
{
    for (auto* key : keys)
        removeChildComponent (key);

    keys.clear();

    for (const auto degree : degrees)
    {
        auto* key = keys.add (new KeySelector (degree, scaleDegreeToName (degree)));
        key->keySelectedCallback = [this] (KeySelector* cell, bool selectAll)
        { keySelectedChanged (cell, selectAll); };
        addAndMakeVisible (key);
    }
}

std::string DegreeNoteSelector::scaleDegreeToName (const ScaleDegree& degree)
{
    // Indexed by degree, so the order must match the ids, with "All" at 12 and "Off" at 13. A
    // larger value gives an empty name and hence a cell without a label.
    static const std::array<const char*, 14> degreeLetters { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "All", "Off" };
    return degree < degreeLetters.size() ? degreeLetters[degree] : "";
}

void DegreeNoteSelector::keySelectedChanged (KeySelector* key, bool selectAll)
{
    const auto chosen = static_cast<ScaleDegree> (key->getId());
    std::vector<ScaleDegree> allDegrees;

    // A double click on "All" or "Off" selects that cell alone.
    if (chosen == all || chosen == off)
        selectAll = false;

    // Collects the plain degrees that a double click on one of them selects together.
    for (auto* cell : keys)
        if (cell->getId() != all && cell->getId() != off)
            allDegrees.push_back (static_cast<ScaleDegree> (cell->getId()));

    key_selection::applyClick (selection, chosen, key->isSelected(), selectAll, allDegrees, juce::ModifierKeys::currentModifiers.isCommandDown());
    refreshAndNotify();
}

void DegreeNoteSelector::setKeySelect (const ScaleDegree& degree, bool select)
{
    if (findKey (degree) == nullptr)
        return;

    key_selection::applySet (selection, degree, select);
    refreshAndNotify();
}

// For example, degrees { 0, 2 } with available false disables those two cells and enables the
// others. If a cell is still selected afterwards, listeners are not notified.
void DegreeNoteSelector::setKeyAvailable (const std::vector<ScaleDegree>& degrees, bool available)
{
    for (auto* key : keys)
    {
        const bool listed = std::find (degrees.begin(), degrees.end(), static_cast<ScaleDegree> (key->getId())) != degrees.end();
        key->setAvailable (listed ? available : ! available);
    }

    for (auto* key : keys)
        if (key->isSelected())
            return;

    // Runs after every cell has its new availability. With no available cell, the selection stays
    // as it is.
    for (auto* key : keys)
    {
        if (key->isAvailable())
        {
            setKeySelect (static_cast<ScaleDegree> (key->getId()), true);
            return;
        }
    }
}

bool DegreeNoteSelector::checkDegreeExist (const ScaleDegree& degree, bool mustBeAvailable) const
{
    const auto* key = findKey (degree);
    return key != nullptr && (! mustBeAvailable || key->isAvailable());
}

KeySelector* DegreeNoteSelector::findKey (ScaleDegree degree) const
{
    for (auto* key : keys)
        if (key->getId() == degree)
            return key;

    return nullptr;
}

void DegreeNoteSelector::refreshAndNotify()
{
    key_selection::refreshCells (keys, selection);
    notifyListeners();
}

void DegreeNoteSelector::notifyListeners()
{
    for (auto* listener : listeners)
        listener->degreeSelectedChanged (selection);
}

bool DegreeNoteSelector::hasAvailableOffKey() const
{
    for (auto* key : keys)
        if (key->getId() == off && key->isAvailable())
            return true;

    return false;
}

// Counts an "All" cell and unavailable cells too, since both take a place in the degree rows.
int DegreeNoteSelector::countNonOffKeys() const
{
    int n = 0;

    for (auto* key : keys)
        if (key->getId() != off)
            ++n;

    return n;
}

int DegreeNoteSelector::getTotalHeight (const int&) const
{
    if (! shown || keys.isEmpty())
        return 0;

    // Adding 5 before dividing by 6 rounds the row count up: 11 cells give 16 / 6 = 2 rows, or 60,
    // and an available "Off" cell makes it 90.
    return 30 * ((countNonOffKeys() + 5) / 6) + (hasAvailableOffKey() ? 30 : 0);
}

void DegreeNoteSelector::resized()
{
    const auto bounds = getLocalBounds();
    const int x = bounds.getX();
    const int y = bounds.getY();
    const int w = bounds.getWidth();
    const int degreeHeight = juce::jmin (bounds.getHeight(), 30 * ((countNonOffKeys() + 5) / 6));
    const int labelWidth = juce::jmax (0, juce::jmin (w - 10, 72));

    degreesLabel.setBounds (x + 5, y + 5, labelWidth, juce::jlimit (0, 20, degreeHeight - 10));

    // Six columns share the width left after 5 of margin on each side and 72 for the labels. A
    // width of 232 gives a side of 25, and below 82 the side is negative, so the cell size is held
    // at 0.
    const float side = static_cast<float> (w - 10 - 72) / 6.0f;
    const int cellSize = juce::jmax (0, static_cast<int> (side));
    const bool offPlaced = hasAvailableOffKey();
    int column = 0, offColumn = 0;

    for (auto* key : keys)
    {
        if (key->getId() == off)
        {
            if (! offPlaced)
            {
                // Empty bounds hide the cell, matching getTotalHeight(), which reserves no row for
                // it.
                key->setBounds ({});
                continue;
            }

            key->setBounds (static_cast<int> (static_cast<float> (x + 77) + static_cast<float> (offColumn % 6) * side),
                            static_cast<int> (static_cast<float> (y + degreeHeight + 5) + static_cast<float> (offColumn / 6) * side),
                            cellSize,
                            cellSize);
            // "Off" cells have their own counter, so they leave no gap among the degrees wherever
            // they stand in keys.
            ++offColumn;
            continue;
        }

        // With a side of 25, the eighth cell has column 7: second place in the second row, at x +
        // 102, y + 30.
        key->setBounds (static_cast<int> (static_cast<float> (x + 5 + 72) + static_cast<float> (column % 6) * side),
                        static_cast<int> (static_cast<float> (y + 5) + static_cast<float> (column / 6) * side),
                        cellSize,
                        cellSize);
        ++column;
    }

    if (offPlaced)
        offScaleLabel.setBounds (x + 5, y + degreeHeight + 5, labelWidth, 20);
    else
        offScaleLabel.setBounds ({});
}
