#include "app/MainWindowSize.h"

#include <algorithm>

void MainWindowSize::limit (juce::ResizableWindow& window, juce::ComponentBoundsConstrainer& constrainer)
{
    constrainer.setMinimumSize (minimumWidth, minimumHeight);
    // A window has no constrainer of its own until one is set: the resize
    // handle is made with this one, and the window keeps to it.
    window.setConstrainer (&constrainer);
    window.setResizable (true, true);
}

juce::Rectangle<int> MainWindowSize::initialBounds (juce::Rectangle<int> workArea, juce::BorderSize<int> frame)
{
    const auto room = frame.subtractedFrom (workArea);

    // Along one axis: the length, and its start centred in the room, or at the
    // room's start when the length does not fit.
    const auto place = [] (int roomStart, int roomLength, int preferred, int minimum)
    {
        const int length = std::max (std::min (preferred, roomLength), minimum);
        return std::pair { roomStart + std::max (0, (roomLength - length) / 2), length };
    };

    const auto [x, w] = place (room.getX(), room.getWidth(), preferredWidth, minimumWidth);
    const auto [y, h] = place (room.getY(), room.getHeight(), preferredHeight, minimumHeight);
    return { x, y, w, h };
}
