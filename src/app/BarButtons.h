#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The images of a bar button; the disabled and toggled-on ones are optional. */
struct BarButtonPictures
{
    const char* normal = nullptr;
    int normalSize = 0;
    const char* disabled = nullptr;
    int disabledSize = 0;
    const char* on = nullptr;
    int onSize = 0;
};

/** Gives a bar button its pictures, takes its keyboard focus away and sets
    its background colour and look. */
void setUpBarButton (juce::DrawableButton& button, const BarButtonPictures& pictures, juce::Colour background, juce::LookAndFeel& look);
