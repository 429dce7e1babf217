#include "app/CustomGeneralPopUp.h"

#include "app/AppearanceHelper.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>
#include <numeric>

std::unique_ptr<juce::Drawable> CustomAlertWindow::createIcon (juce::MessageBoxIconType type)
{
    switch (type)
    {
        case juce::MessageBoxIconType::QuestionIcon:
            return makePicture (BinaryData::Vek_question_svg, BinaryData::Vek_question_svgSize);
        case juce::MessageBoxIconType::WarningIcon:
            return makePicture (BinaryData::Vek_warning_svg, BinaryData::Vek_warning_svgSize);
        case juce::MessageBoxIconType::InfoIcon:
            return makePicture (BinaryData::Vek_info_svg, BinaryData::Vek_info_svgSize);
        case juce::MessageBoxIconType::NoIcon:
        default:
            return nullptr;
    }
}

std::unique_ptr<juce::Drawable> CustomAlertWindow::createCrossImage()
{
    return makePicture (BinaryData::delete_svg, BinaryData::delete_svgSize);
}

void CustomAlertWindow::applyAlertColours (juce::LookAndFeel& lookAndFeel)
{
    lookAndFeel.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (ColoursVek::sidePanelBackground));
    lookAndFeel.setColour (juce::AlertWindow::outlineColourId, juce::Colour (ColoursVek::sidePanelBackground));
    lookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff323238));
    lookAndFeel.setColour (juce::ComboBox::outlineColourId, juce::Colour (ColoursVek::textPanel));
    lookAndFeel.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc4c4c4));
}

namespace
{
/** Opens a real CustomAlertWindow and runs it modally. */
class ModalAlertPresenter final : public AlertPresenter
{
public:
    int showAlert (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent) override
    {
        CustomAlertWindow window (icon, message, associatedComponent);

        for (const auto& button : CustomGeneralPopUp::buttonsFor (kind))
            window.addButton (button.text, button.result);

        window.setVisible (true);
        return window.runModalLoop();
    }
};

int ask (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent)
{
    const auto answer = DialogSeams::alerts().showAlert (kind, icon, message, associatedComponent);

    if (kind == AlertKind::information)
        return 0;

    return answer == 1 ? 1 : 0;
}
} // namespace

AlertPresenter& DialogSeams::modalAlertPresenter()
{
    static ModalAlertPresenter presenter;
    return presenter;
}

//==============================================================================
CustomAlertWindow::Layout CustomAlertWindow::computeLayout (const std::vector<int>& buttonWidths, int messageHeight, int maxHeight)
{
    const bool withButtons = ! buttonWidths.empty();
    const int height = withButtons ? heightWithButtons : heightWithoutButtons;

    Layout layout;
    layout.window = { 0, 0, width, height };

    // Message box relative to the window: x 0, width 1, height 0.4, top 0.38 or 0.5.
    const int messageTop = withButtons ? (height * 38 + 50) / 100 : height / 2;
    layout.message = { 0, messageTop, width, (height * 40 + 50) / 100 };

    const auto inner = layout.window.reduced (crossMargin);
    const int side = std::min ({ crossSize, inner.getWidth(), inner.getHeight() });
    layout.cross = { inner.getRight() - side, inner.getY(), side, side };

    layout.icon = { (float) (width - iconSize) * 0.5f, (float) height / 6.0f, (float) iconSize, (float) iconSize };

    if (withButtons)
    {
        const int total = std::accumulate (buttonWidths.begin(), buttonWidths.end(), 0)
                          + buttonGap * (static_cast<int> (buttonWidths.size()) - 1);
        const int bottom = (height * 95 + 50) / 100;
        int x = (width - total) / 2;

        for (const auto w : buttonWidths)
        {
            layout.buttons.emplace_back (x, bottom - buttonHeight, w, buttonHeight);
            x += w + buttonGap;
        }
    }

    // A longer message stretches the window below its top part.
    const int grow = std::clamp (messageHeight - layout.message.getHeight(), 0, std::max (0, maxHeight - height));
    layout.window.setHeight (height + grow);
    layout.message.setHeight (layout.message.getHeight() + grow);
    layout.messageTextHeight = std::max (messageHeight, layout.message.getHeight());

    for (auto& button : layout.buttons)
        button.translate (0, grow);

    return layout;
}

juce::Font CustomAlertWindow::messageFont()
{
    return FontVek::getTextFont().withHeight (messageFontHeight);
}

int CustomAlertWindow::messageHeightFor (const juce::String& message, int labelWidth)
{
    // Wrapped at word ends within the label's border, as the label draws a
    // message of several lines.
    const auto border = juce::Label().getBorderSize();
    juce::GlyphArrangement lines;
    lines.addJustifiedText (messageFont(), message, 0.0f, 0.0f, (float) (labelWidth - border.getLeftAndRight()), juce::Justification::centred);
    return (int) std::ceil (lines.getBoundingBox (0, -1, true).getHeight()) + border.getTopAndBottom();
}

int CustomAlertWindow::buttonWidthForText (const juce::String& text)
{
    const juce::Font font (std::max (15.0f, 0.6f * (float) buttonHeight));
    return font.getStringWidth (text) + buttonHeight;
}

CustomAlertWindow::CustomAlertWindow (juce::MessageBoxIconType iconType, const juce::String& message, juce::Component* owner)
    : juce::AlertWindow ({}, {}, juce::MessageBoxIconType::NoIcon, owner), icon (createIcon (iconType)), ownerComponent (owner)
{
    const juce::Colour transparent (ColoursVek::transparentWhite);
    const auto cross = createCrossImage();
    crossButton.setImages (cross.get());
    crossButton.setColour (juce::TextButton::buttonColourId, transparent);
    crossButton.setColour (juce::ComboBox::outlineColourId, transparent);
    crossButton.onClick = [this]
    { exitModalState (0); };
    addAndMakeVisible (crossButton);

    // The window installs no look-and-feel of its own, so these colours land
    // on the default one and stay for the rest of the run.
    applyAlertColours (getLookAndFeel());

    centreAroundComponent (owner, width, heightWithButtons);

    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setFont (messageFont());
    messageLabel.setColour (juce::Label::textColourId, juce::Colour (ColoursVek::textPanel));
    messageLabel.setInterceptsMouseClicks (false, false);
    neededMessageHeight = messageHeightFor (message);

    // The window grows with its message as far as the screen it opens on
    // lets it; a message taller than that scrolls.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        screenHeight = display->userArea.getHeight();

    messageView.setViewedComponent (&messageLabel, false);
    messageView.setScrollBarsShown (true, false);
    messageView.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (messageView);

    setSize (width, heightWithButtons);
}

CustomAlertWindow::~CustomAlertWindow() = default;

void CustomAlertWindow::addButton (const juce::String& buttonText, int result, const juce::KeyPress& shortcut1, const juce::KeyPress& shortcut2)
{
    auto* button = buttons.add (new juce::TextButton (buttonText));
    button->setWantsKeyboardFocus (true);
    button->setMouseClickGrabsKeyboardFocus (false);
    button->addShortcut (shortcut1);
    button->addShortcut (shortcut2);
    button->onClick = [this, result]
    { exitModalState (result); };

    for (auto* b : buttons)
        b->setSize (buttonWidthForText (b->getButtonText()), buttonHeight);

    hasButtons = true;
    addAndMakeVisible (button);
    resized();
}

void CustomAlertWindow::resized()
{
    std::vector<int> widths;

    if (hasButtons)
        for (auto* b : buttons)
            widths.push_back (b->getWidth());

    const auto layout = computeLayout (widths, neededMessageHeight, screenHeight);
    currentLayout = layout;

    if (getWidth() != layout.window.getWidth() || getHeight() != layout.window.getHeight())
    {
        // Both come back here. A window grown for its message is centred
        // again, so that it stays on the screen.
        if (layout.window.getHeight() > heightWithButtons)
            centreAroundComponent (ownerComponent, layout.window.getWidth(), layout.window.getHeight());
        else
            setSize (layout.window.getWidth(), layout.window.getHeight());
        return;
    }

    messageView.setBounds (layout.message);
    if (layout.messageTextHeight > layout.message.getHeight())
    {
        // Scrolling: the bar takes its width from the label, which wraps again.
        const int labelWidth = messageView.getWidth() - messageView.getScrollBarThickness();
        messageLabel.setBounds (0, 0, labelWidth, messageHeightFor (messageLabel.getText(), labelWidth));
    }
    else
    {
        messageLabel.setBounds (layout.message.withZeroOrigin());
    }
    crossButton.setBounds (layout.cross);

    for (int i = 0; i < static_cast<int> (layout.buttons.size()); ++i)
    {
        buttons[i]->setBounds (layout.buttons[static_cast<size_t> (i)]);
        buttons[i]->toFront (false);
    }
}

void CustomAlertWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::sidePanelBackground));

    if (icon != nullptr)
        icon->drawWithin (g, currentLayout.icon, juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid, 1.0f);
}

void CustomAlertWindow::mouseUp (const juce::MouseEvent&)
{
    if (! hasButtons)
        exitModalState (0);
}

void CustomAlertWindow::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The label passes the mouse through, so the wheel over it lands here.
    if (messageView.getBounds().contains (event.getPosition()))
        messageView.mouseWheelMove (event.getEventRelativeTo (&messageView), wheel);
}

//==============================================================================
std::vector<CustomGeneralPopUp::ButtonSpec> CustomGeneralPopUp::buttonsFor (AlertKind kind)
{
    switch (kind)
    {
        case AlertKind::okCancel:
            return { { "Ok", 1 }, { "Cancel", 0 } };
        case AlertKind::yesNo:
            return { { "Yes", 1 }, { "No", 0 } };
        case AlertKind::information:
        default:
            return {};
    }
}

int CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent)
{
    return ask (AlertKind::information, icon, message, associatedComponent);
}

int CustomGeneralPopUp::createOkCancelAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent)
{
    return ask (AlertKind::okCancel, icon, message, associatedComponent);
}

int CustomGeneralPopUp::createYesNoAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent)
{
    return ask (AlertKind::yesNo, icon, message, associatedComponent);
}
