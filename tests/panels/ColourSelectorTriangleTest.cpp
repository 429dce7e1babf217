#include "PanelTestHelpers.h"

#include <panels/ColourSelectorTriangle.h>

#include <gtest/gtest.h>

namespace colour_selector_triangle_tests
{
void runMessageLoop()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

juce::Point<int> markerCentre (ColourSpaceMarker& marker)
{
    return marker.getPosition() + juce::Point<int> (ColourSpaceMarker::size / 2, ColourSpaceMarker::size / 2);
}

/** A picker whose view is a 130 px square, so the triangle's circumradius is
    50 and the wheel's centre is (65, 65). */
struct SquareView : ::testing::Test
{
    ColourSelectorTriangle picker { 0, 0 };
    ColourSpaceView& view = picker.getView();

    SquareView() { view.setBounds (0, 0, 130, 130); }

    void press (juce::Point<float> at) { view.mouseDown (mouseAt (view, at)); }
    void drag (juce::Point<float> to) { view.mouseDrag (mouseAt (view, to)); }
    void release() { view.mouseUp (mouseAt (view, {})); }
};

TEST (ColorSelectorVek, TellsListenersOnceALoopTurnLaterWithTheLatestColour)
{
    ColorSelectorVek picker;
    RecordingColourListener twice, once;
    picker.addListener (&twice);
    picker.addListener (&once);
    picker.addListener (&twice);

    runMessageLoop();
    EXPECT_EQ (picker.getColor(), juce::Colour (0xff008000));
    EXPECT_TRUE (once.heard.empty()) << "the start colour is told to nobody";

    picker.setColor (juce::Colours::red, true);
    picker.setColor (juce::Colours::blue, true);
    EXPECT_TRUE (once.heard.empty()) << "listeners are told asynchronously";
    runMessageLoop();
    EXPECT_EQ (once.heard, std::vector<juce::Colour> { juce::Colours::blue });
    EXPECT_EQ (twice.heard, (std::vector<juce::Colour> { juce::Colours::blue, juce::Colours::blue }));

    // The colour already held, or a change without notification, tells nobody.
    picker.setColor (juce::Colours::blue, true);
    picker.setColor (juce::Colours::yellow, false);
    runMessageLoop();
    EXPECT_EQ (once.heard.size(), 1u);

    picker.removeListener (&twice);
    picker.setColor (juce::Colours::red, true);
    runMessageLoop();
    EXPECT_EQ (twice.heard.size(), 2u);
    EXPECT_EQ (once.heard.back(), juce::Colours::red);
}

TEST_F (SquareView, MarkersSitWhereTheColourPutsThem)
{
    struct Case
    {
        juce::uint32 argb;
        juce::Point<int> hueCentre, svCentre;
    };
    const Case cases[] {
        { 0xff000000, { 65, 7 }, { 21, 90 } }, // brightness 0: lower-left corner
        { 0xffffffff, { 65, 7 }, { 108, 90 } }, // no saturation: lower-right corner
        { 0xffff0000, { 65, 7 }, { 65, 15 } }, // full saturation and brightness: apex
        { 0xff00ff00, { 114, 93 }, { 65, 15 } }, // hue a third of the way round, clockwise
    };
    for (const auto& c : cases)
    {
        picker.setCurrentColour (juce::Colour (c.argb), juce::dontSendNotification);
        EXPECT_EQ (markerCentre (view.getHueMarker()), c.hueCentre) << std::hex << c.argb;
        EXPECT_EQ (markerCentre (view.getSaturationBrightnessMarker()), c.svCentre) << std::hex << c.argb;
    }

    // At brightness 0 the saturation does not move the marker.
    picker.setSV (0.7f, 0.0f);
    EXPECT_FLOAT_EQ (picker.getSaturation(), 0.7f);
    EXPECT_EQ (markerCentre (view.getSaturationBrightnessMarker()), juce::Point<int> (21, 90));
}

TEST_F (SquareView, PressTestUsesTheDistanceInWholePixels)
{
    ASSERT_FLOAT_EQ (view.getInnerRadius(), 50.0f);
    press ({ 65.0f + 50.9f, 65.0f });
    EXPECT_EQ (view.getDragMode(), ColourSpaceView::triangle);
    release();
    press ({ 65.0f + 51.0f, 65.0f });
    EXPECT_EQ (view.getDragMode(), ColourSpaceView::hueRing);
    release();
    EXPECT_EQ (view.getDragMode(), ColourSpaceView::none);
}

TEST_F (SquareView, ADragKeepsTheModeItStartedWith)
{
    picker.setCurrentColour (juce::Colours::red, juce::dontSendNotification);

    // Started on the ring, a drag over the triangle still turns the hue.
    press ({ 120.0f, 65.0f });
    EXPECT_FLOAT_EQ (picker.getHue(), 0.25f);
    drag ({ 65.0f, 75.0f });
    EXPECT_FLOAT_EQ (picker.getHue(), 0.5f);
    EXPECT_FLOAT_EQ (picker.getSaturation(), 1.0f);
    EXPECT_FLOAT_EQ (picker.getBrightness(), 1.0f);
    release();

    // Started in the triangle, a drag far outside it keeps to the nearest values.
    press ({ 65.0f, 65.0f });
    EXPECT_FLOAT_EQ (picker.getSaturation(), 0.5f);
    EXPECT_NEAR (picker.getBrightness(), 2.0f / 3.0f, 1e-6);
    drag ({ 200.0f, 200.0f });
    EXPECT_FLOAT_EQ (picker.getSaturation(), 0.0f);
    EXPECT_FLOAT_EQ (picker.getBrightness(), 1.0f);
    EXPECT_FLOAT_EQ (picker.getHue(), 0.5f);
    EXPECT_EQ (picker.getCurrentColour(), juce::Colours::white);
    release();
}

TEST (ColourSpaceView, WideViewCentresTheWheelAndPaintsNothingBesideIt)
{
    ColourSelectorTriangle picker { 0, 0 };
    picker.setCurrentColour (juce::Colours::red, juce::dontSendNotification);
    auto& view = picker.getView();
    view.setBounds (0, 0, 200, 130);
    EXPECT_EQ (view.getWheelArea(), juce::Rectangle<float> (35.0f, 0.0f, 130.0f, 130.0f));
    EXPECT_EQ (markerCentre (view.getSaturationBrightnessMarker()), juce::Point<int> (100, 15));

    juce::Image image (juce::Image::ARGB, 200, 130, true);
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
    }
    EXPECT_TRUE (view.hasPictures());
    EXPECT_EQ (image.getPixelAt (10, 65).getAlpha(), 0) << "left of the wheel";
    EXPECT_EQ (image.getPixelAt (190, 65).getAlpha(), 0) << "right of the wheel";

    const auto ringBottom = image.getPixelAt (100, 122); // hue one half: cyan
    EXPECT_EQ (ringBottom.getAlpha(), 255);
    EXPECT_LT (ringBottom.getRed(), 40);
    EXPECT_GT (ringBottom.getGreen(), 215);
    EXPECT_GT (ringBottom.getBlue(), 215);

    const auto middle = image.getPixelAt (100, 65); // half saturation, two-thirds brightness, red hue
    EXPECT_NEAR (middle.getRed(), 170, 3);
    EXPECT_NEAR (middle.getGreen(), 85, 3);
    EXPECT_NEAR (middle.getBlue(), 85, 3);

    // A new hue drops the pictures; moving within the triangle keeps them.
    picker.setSV (0.2f, 0.3f);
    EXPECT_TRUE (view.hasPictures());
    picker.setHue (0.6f);
    EXPECT_FALSE (view.hasPictures());
}

TEST (ColourPreviewComp, TypedHexBecomesTheOpaqueColourShownInUpperCase)
{
    ColorSelectorVek picker;
    RecordingColourListener listener;
    picker.addListener (&listener);
    auto* preview = picker.getColourSelectorTriangle().getPreview();
    ASSERT_NE (preview, nullptr);
    auto& label = preview->getValueLabel();
    EXPECT_EQ (label.getText(), "008000");

    // Only six hexadecimal digits get in. The off-screen editor cannot take
    // the keyboard focus (JUCE says so in an assertion message), so the label
    // accepts the text as soon as it changes, as it does on losing the focus.
    label.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    label.getCurrentTextEditor()->insertTextAtCaret ("zzff0000ab");
    runMessageLoop();
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (picker.getColor(), juce::Colour (0xffff0000));
    EXPECT_EQ (label.getText(), "FF0000");
    EXPECT_EQ (listener.heard, std::vector<juce::Colour> { juce::Colour (0xffff0000) });

    // The value on show changes nothing; Escape keeps the shown text.
    preview->updateColourIfNecessary ("ff0000");
    label.showEditor();
    label.getCurrentTextEditor()->setText ("0000ff", false);
    label.getCurrentTextEditor()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    runMessageLoop();
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (label.getText(), "FF0000");
    EXPECT_EQ (listener.heard.size(), 1u);

    preview->updateColourIfNecessary ("");
    EXPECT_EQ (picker.getColor(), juce::Colour (0xff000000));
}
} // namespace colour_selector_triangle_tests
