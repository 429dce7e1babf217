/*
 * Decodes up to three embedded pictures and applies them together with the focus, colour and look
 * settings. A missing optional picture reaches setImages as null. The button does not own the
 * look, so it must be detached before the look is destroyed.
 */
#include "app/BarButtons.h"

#include "app/AppearanceHelper.h"

void setUpBarButton (juce::DrawableButton& button, const BarButtonPictures& pictures, juce::Colour background, juce::LookAndFeel& look)
{
    const auto normal = makePicture (pictures.normal, pictures.normalSize);
    const auto disabled = makePicture (pictures.disabled, pictures.disabledSize);
    const auto on = makePicture (pictures.on, pictures.onSize);
    // The button keeps copies of the drawables it is given.
    button.setImages (normal.get(), nullptr, nullptr, disabled.get(), on.get());
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
    button.setColour (juce::TextButton::buttonColourId, background);
    button.setLookAndFeel (&look);
}
