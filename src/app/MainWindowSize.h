#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main window's size limits. */
namespace MainWindowSize
{
constexpr int minimumWidth = 1000;
constexpr int minimumHeight = 600;

/** Makes the window resizable with the corner handle and gives it the
    constrainer with the minimum size (no maximum). Called before the window
    is sized and shown, so the minimum holds from the first resize on. The
    constrainer must live as long as the window. */
void limit (juce::ResizableWindow& window, juce::ComponentBoundsConstrainer& constrainer);
} // namespace MainWindowSize
