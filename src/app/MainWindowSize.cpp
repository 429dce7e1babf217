#include "app/MainWindowSize.h"

void MainWindowSize::limit (juce::ResizableWindow& window, juce::ComponentBoundsConstrainer& constrainer)
{
    constrainer.setMinimumSize (minimumWidth, minimumHeight);
    // A window has no constrainer of its own until one is set: the resize
    // handle is made with this one, and the window keeps to it.
    window.setConstrainer (&constrainer);
    window.setResizable (true, true);
}
