/*
 * Checks the drawing code by numbers and by single pixels. The width of a progress fill is
 * computed without painting, while progress bars and button backgrounds are painted into
 * off-screen images and read back at chosen points, so no window is needed. The button checks
 * share a helper that builds a fresh button and image on each call, so nothing painted for one
 * check reaches the next.
 */
#include "app/GUILookAndFeel.h"
#include "app/AppearanceHelper.h"

#include <gtest/gtest.h>

namespace gui_look_and_feel_tests
{
TEST (GUILookAndFeel, ProgressFillIsLimitedToTheTrack)
{
    struct Case
    {
        double progress;
        int track;
        int expected;
    };

    // Progress outside 0 to 1 is limited, so 1.7 fills all 198 pixels and -0.3 fills none. The
    // width is rounded, not cut: 0.335 of 100 is 33.5 and must give 34.
    const Case cases[] = {
        { 0.0, 198, 0 },
        { 0.5, 198, 99 },
        { 1.0, 198, 198 },
        { 1.7, 198, 198 },
        { -0.3, 198, 0 },
        { 0.333, 100, 33 },
        { 0.335, 100, 34 },
        { 0.5, 0, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (GUILookAndFeel::progressFillWidth (c.progress, c.track), c.expected) << c.progress << " of " << c.track;
}

TEST (GUILookAndFeel, ProgressOfZeroDrawsTheTrackOnly)
{
    juce::Image image (juce::Image::ARGB, 200, 20, true);
    {
        juce::Graphics g (image);
        GUILookAndFeel::paintProgress (g, 200, 20, 0.0);
    }
    EXPECT_EQ (image.getPixelAt (100, 10), juce::Colour (ColoursVek::padBackground));

    {
        // The full bar goes over the same image, so the pixel that just showed the bare track must
        // now change colour.
        juce::Graphics g (image);
        GUILookAndFeel::paintProgress (g, 200, 20, 1.0);
    }
    EXPECT_NE (image.getPixelAt (100, 10), juce::Colour (ColoursVek::padBackground));
}

/** Paints a button's background off-screen and answers the colour of a pixel. */
juce::Colour pixelOfButton (juce::LookAndFeel& lookAndFeel, int connectedEdges, int x, int y)
{
    juce::TextButton button;
    button.setBounds (0, 0, 80, 40);
    button.setConnectedEdges (connectedEdges);
    // Red outline and blue fill let one pixel tell which of the two was drawn there.
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);

    // The image starts cleared, so a corner the button leaves unpainted reads as transparent.
    juce::Image image (juce::Image::ARGB, 80, 40, true);
    juce::Graphics g (image);
    lookAndFeel.drawButtonBackground (g, button, juce::Colours::blue, false, false);
    return image.getPixelAt (x, y);
}

TEST (GUILookAndFeel, ConnectedButtonHasSquareCornersAndAnOutlineUnconnectedOneNeither)
{
    const int allEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                         | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom;
    GUILookAndFeel gui;
    ToolButtonLookAndFeel tool;

    for (juce::LookAndFeel* lookAndFeel : { static_cast<juce::LookAndFeel*> (&gui), static_cast<juce::LookAndFeel*> (&tool) })
    {
        // Square corner: the red outline reaches the corner pixel and the top edge.
        EXPECT_GT (pixelOfButton (*lookAndFeel, allEdges, 0, 0).getRed(), 0);
        // Channels are compared instead of exact colours, because an edge pixel may be a blend of
        // outline and fill.
        const auto connectedEdge = pixelOfButton (*lookAndFeel, allEdges, 40, 0);
        EXPECT_GT (connectedEdge.getRed(), connectedEdge.getBlue());
        // Rounded and unoutlined: the corner stays empty and the edge shows the blue fill.
        EXPECT_TRUE (pixelOfButton (*lookAndFeel, 0, 0, 0).isTransparent());
        const auto plainEdge = pixelOfButton (*lookAndFeel, 0, 40, 0);
        EXPECT_LT (plainEdge.getRed(), plainEdge.getBlue());
    }

    // Only the corners next to a connected side are square.
    EXPECT_GT (pixelOfButton (gui, juce::Button::ConnectedOnLeft, 0, 0).getAlpha(), 0);
    // Column 79 is the last of the 80 pixels, on the side that is not connected.
    EXPECT_TRUE (pixelOfButton (gui, juce::Button::ConnectedOnLeft, 79, 0).isTransparent());
}
} // namespace gui_look_and_feel_tests
