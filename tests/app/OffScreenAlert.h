#pragma once

// An alert as the program's alert seam shows it, built off-screen: what the
// alert window holds (its content) with the buttons of the alert's kind. The
// window itself puts itself on the desktop, so tests never build it.

#include "app/CustomGeneralPopUp.h"

/** An alert's content, built off-screen, with the buttons of the given kind. */
struct AlertContent
{
    AlertContent (AlertKind kind, const juce::String& message, juce::MessageBoxIconType icon = juce::MessageBoxIconType::WarningIcon)
        : content (icon, message)
    {
        for (const auto& button : CustomGeneralPopUp::buttonsFor (kind))
            content.addButton (button.text);
        buttonCount = static_cast<int> (CustomGeneralPopUp::buttonsFor (kind).size());
    }

    /** Gives the content the size its window takes on the given screen. */
    void placeOn (juce::Rectangle<int> screen)
    {
        const auto bounds = content.placedWithin (screen.getCentre(), screen);
        content.setSize (bounds.getWidth(), bounds.getHeight());
    }

    CustomAlertWindow::Content content;
    int buttonCount = 0;
};
