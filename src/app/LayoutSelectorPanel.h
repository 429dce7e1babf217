#pragma once

#include "app/GUILookAndFeel.h"
#include "app/LayoutSelectorListener.h"
#include "app/LearnInterface.h"

#include <device/MidiSysexInterface.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class SideInfoPanel;

/** The row of eight numbered layout slot buttons. A click selects the slot
    and tells the listeners, in registration order. */
class LayoutSelectorPanel final : public juce::Component
    , public OvraStatusListener
{
public:
    static constexpr int numSlots = 8;

    LayoutSelectorPanel();
    ~LayoutSelectorPanel() override;

    void addLayoutSelectorListener (LayoutSelectorListener* listener);
    void removeLayoutSelectorListener (LayoutSelectorListener* listener);

    /** Selects the slot (slot 8 or more selects slot 0), keeps the flags and
        tells the listeners. The images are not refreshed here. */
    void setSelectedLayout (int slot, std::array<bool, 8> flags);
    /** Refreshes the slot images from the selection and repaints. */
    void colourNonEmptyLayouts (std::array<bool, 8> flags);
    void setupLearnInterface (SideInfoPanel* pane);

    void ovraTouchStatus (OvraStatus, data_structure::v1::Version) override {}

    int getSelectedLayout() const noexcept { return selectedSlot; }
    juce::DrawableButton& getSlotButton (int slot) { return *slotButtons[static_cast<size_t> (slot)]; }

    /** Bounds of the slot buttons for the given panel bounds. */
    static std::array<juce::Rectangle<int>, numSlots> slotBounds (juce::Rectangle<int> bounds);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void slotClicked (int slot);
    void notifyListeners();

    int selectedSlot = 0;
    std::array<std::unique_ptr<juce::DrawableButton>, numSlots> slotButtons;
    std::array<std::unique_ptr<juce::Drawable>, numSlots> onImages, offImages, greyImages;
    std::array<bool, 8> slotFlags {};
    ToolButtonLookAndFeel buttonLook;
    juce::Array<LayoutSelectorListener*> listeners;
    LearnInterface learn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutSelectorPanel)
};
