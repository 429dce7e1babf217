/*
 * Draws a row of slot buttons and tells the registered listeners which slot is selected. A click
 * and a call of setSelectedLayout both store the selection and the flags first and then run
 * notifyListeners. Neither of them touches the pictures: a new selection shows on the buttons only
 * after colourNonEmptyLayouts has run.
 */
#include "app/LayoutSelectorPanel.h"

#include "BinaryData.h"
#include "app/AppearanceHelper.h"
#include "app/TextTables.h"

namespace
{
std::unique_ptr<juce::Drawable> slotPicture (int slot, const char* state)
{
    int size = 0;
    // The resource names count from 1 with two digits, so slot 0 in state "on" gives
    // "_01_num_on_svg".
    const auto name = juce::String::formatted ("_%02d_num_%s_svg", slot + 1, state);
    const char* data = BinaryData::getNamedResource (name.toRawUTF8(), size);
    return makePicture (data, size);
}
} // namespace

LayoutSelectorPanel::LayoutSelectorPanel()
    : learn (*this, HelperText::generalProjectHelpText, nullptr)
{
    for (int i = 0; i < numSlots; ++i)
    {
        auto& button = slotButtons[static_cast<size_t> (i)];
        button = std::make_unique<juce::DrawableButton> ("slot" + juce::String (i + 1), juce::DrawableButton::ImageStretched);
        button->onClick = [this, i]
        { slotClicked (i); };
        // Neither keys nor clicks move the keyboard focus to a slot button; it stays where the
        // user was working.
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (ColoursVek::sidePanelBackground));
        button->setLookAndFeel (&buttonLook);
        addAndMakeVisible (*button);
    }
    for (int i = 0; i < numSlots; ++i)
    {
        const auto index = static_cast<size_t> (i);
        onImages[index] = slotPicture (i, "on");
        offImages[index] = slotPicture (i, "off");
        greyImages[index] = slotPicture (i, "grey");
    }
    // The first pictures are set here, with slot 0 selected, because the buttons have none until
    // setImages is called.
    colourNonEmptyLayouts (slotFlags);
}

LayoutSelectorPanel::~LayoutSelectorPanel()
{
    // buttonLook is declared after slotButtons and so is destroyed before them; the buttons must
    // let go of it first.
    for (auto& button : slotButtons)
        button->setLookAndFeel (nullptr);
}

void LayoutSelectorPanel::addLayoutSelectorListener (LayoutSelectorListener* listener)
{
    listeners.addIfNotAlreadyThere (listener);
}

void LayoutSelectorPanel::removeLayoutSelectorListener (LayoutSelectorListener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

void LayoutSelectorPanel::setSelectedLayout (int slot, std::array<bool, 8> newFlags)
{
    selectedSlot = (slot >= 0 && slot < numSlots) ? slot : 0;
    slotFlags = newFlags;
    notifyListeners();
}

void LayoutSelectorPanel::slotClicked (int slot)
{
    selectedSlot = slot;
    // A click raises every flag before the listeners are told, whatever the flags were.
    slotFlags.fill (true);
    notifyListeners();
}

void LayoutSelectorPanel::notifyListeners()
{
    // A listener may change the list while it is told; walk a copy.
    const auto current = listeners;
    // The listeners get a reference to this panel's own flags, so what one of them writes is seen
    // by the next. One removed during the walk is still called in it and has to stay alive until
    // the walk ends.
    for (auto* listener : current)
        listener->layoutSelectionChanged (slotFlags, selectedSlot);
}

void LayoutSelectorPanel::colourNonEmptyLayouts (std::array<bool, 8>)
{
    for (int i = 0; i < numSlots; ++i)
    {
        const auto index = static_cast<size_t> (i);
        auto* normal = i == selectedSlot ? onImages[index].get() : offImages[index].get();
        // The second picture is the one for the pointer over the button, so an unselected slot
        // lights up on hover.
        slotButtons[index]->setImages (normal, onImages[index].get());
    }
    repaint();
}

void LayoutSelectorPanel::setupLearnInterface (SideInfoPanel* pane)
{
    learn.setSideInfoPanel (pane);
}

std::array<juce::Rectangle<int>, LayoutSelectorPanel::numSlots> LayoutSelectorPanel::slotBounds (juce::Rectangle<int> bounds)
{
    const int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // For 900 by 60 the side is min (55, 50) = 50, the gap 6 and the margin (900 - 400 - 42) / 2 =
    // 229. The slots then start at 229, 285 and so on, and the last ends at 671, again 229 from
    // the edge.
    const int side = static_cast<int> (std::min (static_cast<float> (h - 5), static_cast<float> (w) / 18.0f));
    const int gap = static_cast<int> (static_cast<float> (side) * 0.125f);
    const int margin = juce::jlimit (0, juce::jmax (0, w), static_cast<int> (static_cast<float> (w - 8 * side - 7 * gap) * 0.5f));

    std::array<juce::Rectangle<int>, numSlots> result;
    int left = x + margin;
    const int right = x + w;
    for (auto& slot : result)
    {
        // In a panel too small for the row, a slot is cut at the right edge or gets width 0, never
        // a negative size.
        const int width = juce::jlimit (0, juce::jmax (0, right - left), side);
        slot = { left, y + (h - side) / 2, width, juce::jmax (0, side) };
        left = juce::jmin (right, left + side + gap);
    }
    return result;
}

void LayoutSelectorPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (ColoursVek::sidePanelBackground));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), static_cast<float> (NumericConsts::roundedCorner));
}

void LayoutSelectorPanel::resized()
{
    const auto bounds = slotBounds (getLocalBounds());
    for (size_t i = 0; i < bounds.size(); ++i)
        slotButtons[i]->setBounds (bounds[i]);
}
