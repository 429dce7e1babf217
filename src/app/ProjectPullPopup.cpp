/*
 * Shows the progress of a pull over a dimmed backdrop. Progress and error reports reach the panel,
 * which switches the owning pop-up's process flag and starts its timer. That flag decides whether
 * a click or a timer tick may hide the pop-up, so it is cleared before each countdown starts.
 */
#include "app/ProjectPullPopup.h"

#include "app/AppearanceHelper.h"

ProjectPullComponent::ProjectPullComponent (ProjectPullPopup* owner)
    : popup (owner)
{
    label.setText (idleText, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);

    progressBar.setPercentageDisplay (false);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (ColoursVek::padBackground));
    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colour (ColoursVek::textPanel));
    progressBar.setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (progressBar);

    resized();
}

ProjectPullComponent::~ProjectPullComponent()
{
    progressBar.setLookAndFeel (nullptr);
}

void ProjectPullComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::sidePanelBackground));
}

void ProjectPullComponent::resized()
{
    label.setBoundsRelative (0.05f, 0.7f, 0.9f, 0.2f);
    // In a 400 by 200 panel the bar sits at (100, 60), 200 wide and 30 high.
    progressBar.setBoundsRelative (0.25f, 0.3f, 0.5f, 0.15f);
}

void ProjectPullComponent::setProgress (double newProgress)
{
    // A cleared flag marks a new pull, so this also replaces a failure text left from the last
    // one.
    if (! popup->getProcessState())
    {
        label.setText (pullingText, juce::dontSendNotification);
        popup->setProcessState (true);
    }

    if (newProgress >= 1.0)
    {
        popup->setProcessState (false);
        popup->startTimer (ProjectPullPopup::hideAfterEndMs);
    }

    progress = newProgress;
}

void ProjectPullComponent::notifyError()
{
    popup->setProcessState (false);
    popup->startTimer (ProjectPullPopup::hideAfterErrorMs);
    label.setText (failureText, juce::dontSendNotification);
    // The bar holds a reference to this value, so assigning it is enough to empty the bar.
    progress = 0.0;

    // The user may have clicked the pop-up away while the last request waited.
    popup->setVisible (true);
}

//==============================================================================
ProjectPullPopup::ProjectPullPopup()
{
    addMouseListener (this, true);
    addAndMakeVisible (panel);
}

ProjectPullPopup::~ProjectPullPopup()
{
    removeMouseListener (this);
}

void ProjectPullPopup::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::fiftyPcTransparentGlobalBackground));
}

void ProjectPullPopup::resized()
{
    const auto area = getLocalBounds();
    panel.setBounds (area.getX() + area.getWidth() / 2 - panelWidth / 2,
                     area.getY() + area.getHeight() / 2 - panelHeight / 2,
                     panelWidth,
                     panelHeight);
}

void ProjectPullPopup::mouseDown (const juce::MouseEvent& event)
{
    // The listener also delivers clicks on the panel and its children; only the backdrop itself
    // counts.
    if (! processState && event.eventComponent == this)
        setVisible (false);
}

void ProjectPullPopup::timerCallback()
{
    // A countdown left from an earlier pull keeps ticking without effect while a new one runs.
    if (processState)
        return;

    stopTimer();
    setVisible (false);
}
