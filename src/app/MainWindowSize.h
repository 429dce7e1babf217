#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main window's size limits and first place on the screen. */
namespace MainWindowSize
{
constexpr int minimumWidth = 1000;
constexpr int minimumHeight = 600;
constexpr int preferredWidth = 1200;
constexpr int preferredHeight = 900;

/** Makes the window resizable with the corner handle and gives it the
    constrainer with the minimum size (no maximum). Called before the window
    is sized and shown, so the minimum holds from the first resize on. The
    constrainer must live as long as the window. */
void limit (juce::ResizableWindow& window, juce::ComponentBoundsConstrainer& constrainer);

/** The window's first bounds (its content, without the frame) on a screen
    whose work area is given, with the native frame drawn around it (empty
    where the frame is not known yet). Window and frame together lie within
    the work area, centred in it: the preferred size, or what the work area
    leaves where that is smaller, but never below the minimum. Where the
    minimum does not fit, the frame's edge lies on the work area's left or top
    edge, so the window's title bar and its top-left corner stay on the
    screen. */
juce::Rectangle<int> initialBounds (juce::Rectangle<int> workArea, juce::BorderSize<int> frame = {});
} // namespace MainWindowSize
