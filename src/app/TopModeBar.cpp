/*
 * Runs the top bar: project buttons call the project manager, while status and version reports
 * drive the live button, the settings button and the connection picture. Live mode needs both a
 * running controller and data version 6; both reports store their half of that condition and then
 * apply the shared rule, which also switches live mode off through the callback when the condition
 * fails. A click on the live button is only a request, shown as on or off once the callback
 * accepts it. News of available firmware arrives from the update overlay and makes the settings
 * button pulse on a timer.
 */
#include "app/TopModeBar.h"

#include "BinaryData.h"
#include "app/AppearanceHelper.h"
#include "app/BarButtons.h"
#include "app/OvraUpdatePopUpContainer.h"
#include "app/ProjectManager.h"
#include "app/SideInfoPanel.h"
#include "app/TextTables.h"


#include <cmath>

//==============================================================================
void ComponentDrawable::replace (std::unique_ptr<juce::Drawable>& slot, std::unique_ptr<juce::Drawable> drawable)
{
    // The slot owns the picture and the component only lists it as a child, so the old one is
    // taken off the child list before the assignment below deletes it. Passing null just empties
    // the slot.
    if (slot != nullptr)
        removeChildComponent (slot.get());
    slot = std::move (drawable);
    if (slot != nullptr)
    {
        addChildComponent (*slot);
        // Lets the mouse reach this component itself, rather than the picture lying over it.
        slot->setInterceptsMouseClicks (false, false);
    }
    // The new picture was added hidden. Applying the current state again shows it if it belongs to
    // that state, and resized() fits it to the present bounds.
    setState (state);
    resized();
}

void ComponentDrawable::setDrawableOn (std::unique_ptr<juce::Drawable> drawable) { replace (drawableOn, std::move (drawable)); }
void ComponentDrawable::setDrawableOff (std::unique_ptr<juce::Drawable> drawable) { replace (drawableOff, std::move (drawable)); }
void ComponentDrawable::setDrawableUnavailable (std::unique_ptr<juce::Drawable> drawable) { replace (drawableUnavailable, std::move (drawable)); }

// Keeps at most one picture visible. If the picture for the new state has not been set, nothing is
// shown until replace() supplies it and applies the stored state again.
void ComponentDrawable::setState (DrawbleState newState)
{
    state = newState;
    if (drawableOn != nullptr)
        drawableOn->setVisible (state == on);
    if (drawableOff != nullptr)
        drawableOff->setVisible (state == off);
    if (drawableUnavailable != nullptr)
        drawableUnavailable->setVisible (state == unavailable);
}

void ComponentDrawable::resized()
{
    for (auto* drawable : { drawableOn.get(), drawableOff.get(), drawableUnavailable.get() })
        if (drawable != nullptr)
            drawable->setTransformToFit (getLocalBounds().toFloat(), placement);
}

//==============================================================================
TopModeBar::TopModeBar (OvraUpdatePopUpContainer* overlay, ProjectManager& manager)
    : projectManager (manager), firmwareOverlay (overlay)
{
    projectName.setColour (juce::Label::textColourId, juce::Colours::white);
    projectName.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    projectName.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    projectName.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    projectName.setJustificationType (juce::Justification::centredLeft);
    projectName.setEditable (false, false, false);
    projectName.setBorderSize (juce::BorderSize<int> (0));
    addAndMakeVisible (projectName);
    seperator.setPaddingWidth (0);
    addAndMakeVisible (seperator);

    struct ProjectButton
    {
        const char* name;
        const char* picture;
        int pictureSize;
        std::function<void()> action;
        const juce::String& help;
    };
    const ProjectButton buttons[] = {
        { "openButton", BinaryData::btn_open_project_svg, BinaryData::btn_open_project_svgSize, [this] { projectManager.buttonLoadProjectClicked(); }, HelperText::openButtonHelpText },
        { "newProjectButton", BinaryData::btn_new_project_svg, BinaryData::btn_new_project_svgSize, [this] { projectManager.resetProject ("New Project"); }, HelperText::newProjectButtonHelpText },
        { "saveProjButton", BinaryData::btn_save_project_svg, BinaryData::btn_save_project_svgSize, [this] { projectManager.saveProjectToFile(); }, HelperText::saveProjectButtonHelpText },
        { "saveAsProjButton", BinaryData::btn_saveas_project_svg, BinaryData::btn_saveas_project_svgSize, [this] { projectManager.saveAsProjectToFile(); }, HelperText::saveAsProjectButtonHelpText },
    };
    for (const auto& entry : buttons)
    {
        auto* button = projectButtons.add (new juce::DrawableButton (entry.name, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize));
        button->onClick = entry.action;
        addLearn (*button, entry.help);
    }
    for (auto* button : projectButtons)
    {
        // Pictures are matched by position, which works because the loop above added one button
        // per entry in the same order.
        const auto& entry = buttons[projectButtons.indexOf (button)];
        setUpBarButton (*button, { entry.picture, entry.pictureSize }, juce::Colour (ColoursVek::buttonBackground), buttonLook);
        addAndMakeVisible (button);
    }

    const auto barColour = juce::Colour (ColoursVek::topBarBackground);
    setUpBarButton (liveButton,
                    { BinaryData::btn_live_off_svg, BinaryData::btn_live_off_svgSize,
                      BinaryData::btn_live_unavailable_svg, BinaryData::btn_live_unavailable_svgSize,
                      BinaryData::btn_live_on_svg, BinaryData::btn_live_on_svgSize },
                    barColour,
                    buttonLook);
    liveButton.setColour (juce::TextButton::buttonOnColourId, barColour);
    addAndMakeVisible (liveButton);
    // Stays disabled until applyLiveRule() has seen both a running controller and a usable data
    // version.
    liveButton.setEnabled (false);
    liveButton.addListener (this);
    addLearn (liveButton, HelperText::liveButtonHelpText);

    indicator.setDrawableOn (makePicture (BinaryData::ovratouch_on_svg, BinaryData::ovratouch_on_svgSize));
    indicator.setDrawableOff (makePicture (BinaryData::ovratouch_off_svg, BinaryData::ovratouch_off_svgSize));
    indicator.setDrawableUnavailable (makePicture (BinaryData::ovratouch_used_svg, BinaryData::ovratouch_used_svgSize));
    addLearn (indicator, HelperText::ovraTouchConnectedHelpText);
    addAndMakeVisible (indicator);
    indicator.setState (ComponentDrawable::off);

    setUpBarButton (versionButton,
                    { BinaryData::btn_ovra_settings_on_svg, BinaryData::btn_ovra_settings_on_svgSize,
                      BinaryData::btn_ovra_settings_off_svg, BinaryData::btn_ovra_settings_off_svgSize },
                    barColour,
                    buttonLook);
    versionButton.setEnabled (false);
    versionButton.onClick = [this]
    {
        if (firmwareOverlay != nullptr)
            firmwareOverlay->openUpdateWindow();
    };
    versionButton.setColour (juce::TextButton::buttonOnColourId, barColour);
    addAndMakeVisible (versionButton);
    addLearn (versionButton, HelperText::ovraTouchSettingsButtonHelpText);

    // The callback captures this, so the destructor has to clear it; an overlay passed in must
    // therefore outlive the bar.
    if (firmwareOverlay != nullptr)
        firmwareOverlay->getUpdateGUI().newFirmwareCallback = [this] (bool available)
        { showNewVersionAvailable (available); };
}

TopModeBar::~TopModeBar()
{
    liveButton.removeListener (this);
    liveButton.setLookAndFeel (nullptr);
    versionButton.setLookAndFeel (nullptr);
    for (auto* button : projectButtons)
        button->setLookAndFeel (nullptr);
    setupLearnInterface (nullptr);
    if (firmwareOverlay != nullptr)
        firmwareOverlay->getUpdateGUI().newFirmwareCallback = nullptr;
    stopTimer (blinkTimerId);
}

void TopModeBar::addLearn (juce::Component& component, const juce::String& text)
{
    // Created without a panel; setupLearnInterface() supplies it later and, given null, detaches
    // it again, as the destructor does.
    learnInterfaces.add (new LearnInterface (component, text, nullptr));
}

void TopModeBar::setupLearnInterface (SideInfoPanel* pane)
{
    for (auto* learn : learnInterfaces)
        learn->setSideInfoPanel (pane);
}

void TopModeBar::setProjectName (const std::string& name)
{
    projectName.setText (juce::String (name), juce::dontSendNotification);
}

void TopModeBar::setLiveButtonCb (const std::function<bool (bool)>& callback)
{
    liveCallback = callback;
}

void TopModeBar::setLiveEnable (bool on)
{
    // Goes through a simulated click so that the live callback is asked just as for a real one.
    // triggerClick() is asynchronous, so the toggle state has not changed yet when this returns,
    // and the callback may still refuse. A disabled button ignores the request.
    if (liveButton.isEnabled() && liveButton.getToggleState() != on)
        liveButton.triggerClick();
}

void TopModeBar::showNewVersionAvailable (bool available)
{
    if (available)
    {
        // Opacity is computed from the time elapsed since this moment, not from a count of ticks,
        // so late timer ticks do not slow the pulse.
        blinkStart = juce::Time::currentTimeMillis();
        startTimer (blinkTimerId, blinkPeriodMs);
    }
    else
    {
        stopTimer (blinkTimerId);
        // The last tick may have left the button half transparent, so full opacity is restored.
        versionButton.setAlpha (1.0f);
    }
}

float TopModeBar::blinkOpacity (double seconds)
{
    // Swings between 0.5 and 1 and repeats about every 2.5 seconds, since the absolute value
    // halves the sine's period: 0 s gives 0.5, 1.25 s gives about 1, 2.5 s about 0.5 again.
    return static_cast<float> (0.5 + 0.5 * std::abs (std::sin (1.2566370801612687 * seconds)));
}

void TopModeBar::timerCallback (int timerID)
{
    if (timerID != blinkTimerId)
        return;
    const auto seconds = static_cast<double> (juce::Time::currentTimeMillis() - blinkStart) / 1000.0;
    versionButton.setAlpha (blinkOpacity (seconds));
}

void TopModeBar::applyLiveRule()
{
    // Acts only when the outcome changes, so repeated reports do not call the callback again.
    // Gaining permission merely enables the button and leaves live mode off until it is requested.
    // Losing it clears the toggle without a notification, then tells the callback false and
    // ignores its answer, because the mode cannot continue.
    const bool allowed = deviceRunning && dataVersionUsable;
    if (liveButton.isEnabled() == allowed)
        return;
    if (allowed)
    {
        liveButton.setEnabled (true);
        return;
    }
    liveButton.setToggleState (false, juce::dontSendNotification);
    liveButton.setEnabled (false);
    if (liveCallback)
        liveCallback (false);
}

void TopModeBar::ovraTouchStatus (OvraStatus status, data_structure::v1::Version)
{
    deviceRunning = status == OvraStatus::Running;
    // A version counts only for the current run: after leaving Running, live mode waits for a new
    // version report. One that arrives shortly before the Running report is kept, because Running
    // does not reset it.
    if (! deviceRunning)
        dataVersionUsable = false;
    applyLiveRule();

    switch (status)
    {
        case OvraStatus::Bootloader:
            // The settings button opens the update window, so it stays usable in the bootloader;
            // its toggle state tells the two connected cases apart, off here and on for Running.
            versionButton.setEnabled (true);
            versionButton.setToggleState (false, juce::dontSendNotification);
            indicator.setState (ComponentDrawable::on);
            break;
        case OvraStatus::Running:
            versionButton.setEnabled (true);
            versionButton.setToggleState (true, juce::dontSendNotification);
            indicator.setState (ComponentDrawable::on);
            break;
        case OvraStatus::PortNotAvailable:
            versionButton.setEnabled (false);
            versionButton.setToggleState (false, juce::dontSendNotification);
            indicator.setState (ComponentDrawable::unavailable);
            break;
        case OvraStatus::Disconnected:
        default:
            versionButton.setEnabled (false);
            versionButton.setToggleState (false, juce::dontSendNotification);
            indicator.setState (ComponentDrawable::off);
            break;
    }
}

void TopModeBar::ovraSubmoduleVersion (data_structure::v1::Version version)
{
    if (version.isEmpty())
        return;
    dataVersionUsable = version.major == 6;
    applyLiveRule();
}

void TopModeBar::buttonClicked (juce::Button* button)
{
    if (button != &liveButton || ! liveButton.isEnabled())
        return;
    // The toggle follows the callback's answer. From off, the callback is asked with true; if it
    // returns false, or none is set, the button stays off.
    const bool requested = ! liveButton.getToggleState();
    if (liveCallback && liveCallback (requested))
        liveButton.setToggleState (requested, juce::dontSendNotification);
}

void TopModeBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::topBarBackground));
}

void TopModeBar::resized()
{
    auto area = getLocalBounds();
    const int y = area.getY(), h = area.getHeight();
    area.removeFromLeft (juce::jmin (area.getWidth(), 10));
    area.removeFromRight (juce::jmin (area.getWidth(), 10));

    const auto nameBlock = area.removeFromLeft (juce::jmin (area.getWidth(), 150));
    // In a bar at least 170 wide the block spans 10 to 160 and x is 0, so name and separator span
    // 15 to 155. At height 80 the name covers 10 to 60 and the separator 60 to 70. The
    // intersections clip both when the bar is too small.
    const int x = nameBlock.getX() - 10;
    projectName.setBounds (juce::Rectangle<int> (x + 15, y + 10, 140, juce::jmax (0, h - 30)).getIntersection (nameBlock.withY (y).withHeight (h)));
    seperator.setBounds (juce::Rectangle<int> (x + 15, y + h - 20, 140, 10).getIntersection (nameBlock.withY (y).withHeight (h)));

    for (auto* button : projectButtons)
    {
        const auto slot = area.removeFromLeft (juce::jmin (area.getWidth(), 43));
        button->setBounds (slot.getX(), y + (h - 57) / 2, slot.getWidth(), 57);
    }

    const auto place = [&] (juce::Component& component, int slotWidth)
    {
        // Slots are taken from what the left side leaves, so in a narrow bar the live button,
        // placed last, loses its room first. At width 800 the indicator takes 715 to 790; the
        // settings slot is 630 to 715 and its 75 wide button is centred at 635.
        const auto slot = area.removeFromRight (juce::jmin (area.getWidth(), slotWidth));
        component.setBounds (slot.getX() + (slotWidth - 75) / 2, y + (h - 60) / 2, juce::jmin (75, slot.getWidth()), 60);
    };
    place (indicator, 75);
    place (versionButton, 85);
    place (liveButton, 85);
}
