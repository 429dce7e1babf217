/*
 * Listens to the mouse of one component and its nested children, and writes the help text to the
 * pane on entry and an empty text on exit.
 */
#include "app/LearnInterface.h"

#include "app/SideInfoPanel.h"

LearnInterface::LearnInterface (juce::Component& watchedComponent, const juce::String& helpText, SideInfoPanel* helpPane)
    : watched (&watchedComponent), pane (helpPane), text (helpText)
{
    watchedComponent.addMouseListener (this, true);
}

LearnInterface::~LearnInterface()
{
    // The pointer is null once the component is gone; a living one must not keep a destroyed
    // listener.
    if (auto* component = watched.getComponent())
        component->removeMouseListener (this);
}

void LearnInterface::setLearnText (const juce::String& newText)
{
    text = newText;
}

void LearnInterface::setSideInfoPanel (SideInfoPanel* newPane)
{
    pane = newPane;
}

void LearnInterface::mouseEnter (const juce::MouseEvent&)
{
    if (pane != nullptr)
        pane->setText (text);
}

void LearnInterface::mouseExit (const juce::MouseEvent&)
{
    if (pane != nullptr)
        pane->setText ({});
}
