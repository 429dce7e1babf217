/*
 * Shows modal questions and messages and turns the answer into 0 or 1. The ready-made alerts at
 * the end go through ask() and the alert seam; the presenter defined here builds a window on the
 * stack, adds the buttons of the kind, and blocks in a modal loop until exitModalState() supplies
 * a result. The window itself handles placement and closing, while its Content holds the visible
 * parts. Geometry runs in two steps: computeLayout() picks the size to ask for, and
 * computeLayoutForSize() arranges the parts in the size actually given, so both must agree on the
 * usual heights.
 */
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
    // JUCE outlines text buttons in the combo box outline colour, so this one sets the edge of the
    // alert's buttons.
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

        // All the buttons go in before the window is shown, since each one added places the window
        // anew.
        for (const auto& button : CustomGeneralPopUp::buttonsFor (kind))
            window.addButton (button.text, button.result);

        window.setVisible (true);
        return window.runModalLoop();
    }
};

int ask (AlertKind kind, juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent)
{
    const auto answer = DialogSeams::showAlert (kind, icon, message, associatedComponent);

    if (kind == AlertKind::information)
        return 0;

    // Whatever number a presenter returns, the callers see 1 for a yes and 0 for everything else.
    return answer == 1 ? 1 : 0;
}
} // namespace

AlertPresenter& DialogSeams::modalAlertPresenter()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static ModalAlertPresenter presenter;
    return presenter;
}

//==============================================================================
CustomAlertWindow::Layout CustomAlertWindow::computeLayout (const std::vector<int>& buttonWidths, int messageHeight, int maxHeight)
{
    // A longer message stretches the window below its top part.
    const int height = buttonWidths.empty() ? heightWithoutButtons : heightWithButtons;
    // The message area depends on the window height alone, so a message height of 0 is enough to
    // read its usual size: 92 with buttons, 72 without.
    const int usualMessageHeight = computeLayoutForSize (buttonWidths, 0, width, height).message.getHeight();
    // A message 150 high in a window with buttons gives 150 - 92 = 58, so a height of 288. With
    // maxHeight 260 the growth stops at 30. A maxHeight below the usual height gives 0, not a
    // smaller window.
    const int grow = std::clamp (messageHeight - usualMessageHeight, 0, std::max (0, maxHeight - height));
    return computeLayoutForSize (buttonWidths, messageHeight, width, height + grow);
}

CustomAlertWindow::Layout CustomAlertWindow::computeLayoutForSize (const std::vector<int>& buttonWidths, int messageHeight, int windowWidth, int windowHeight)
{
    const bool withButtons = ! buttonWidths.empty();
    // The top part is placed as in a window of the usual height.
    const int height = withButtons ? heightWithButtons : heightWithoutButtons;
    // Negative when the window is lower than usual; the message area then shrinks, down to 0, and
    // the buttons move up.
    const int grow = windowHeight - height;

    Layout layout;
    layout.window = { 0, 0, windowWidth, windowHeight };

    // Message box relative to the usual window: x 0, width 1, height 0.4, top 0.38 or 0.5.
    const int messageTop = withButtons ? (height * 38 + 50) / 100 : height / 2;
    // Adding 50 before dividing by 100 rounds to the nearest pixel: 230 * 40 + 50 is 9250, so 92.
    layout.message = { 0, messageTop, windowWidth, std::max (0, (height * 40 + 50) / 100 + grow) };
    // At least the area's height, so a short message is centred in the whole area; a larger value
    // tells resized() to scroll.
    layout.messageTextHeight = std::max (messageHeight, layout.message.getHeight());

    const auto inner = layout.window.reduced (crossMargin);
    const int side = std::max (0, std::min ({ crossSize, inner.getWidth(), inner.getHeight() }));
    layout.cross = { inner.getRight() - side, inner.getY(), side, side };

    layout.icon = { (float) (windowWidth - iconSize) * 0.5f, (float) height / 6.0f, (float) iconSize, (float) iconSize };

    if (withButtons)
    {
        // There is one gap fewer than there are buttons. Widths 80 and 100 give 80 + 100 + 16 =
        // 196, so the row starts at (500 - 196) / 2 = 152 and the second button at 248.
        const int total = std::accumulate (buttonWidths.begin(), buttonWidths.end(), 0)
                          + buttonGap * (static_cast<int> (buttonWidths.size()) - 1);
        // Usually 219, which is 11 above the bottom of a 230 window; adding grow keeps that
        // distance at other heights.
        const int bottom = (height * 95 + 50) / 100 + grow;
        int x = (windowWidth - total) / 2;

        for (const auto w : buttonWidths)
        {
            layout.buttons.emplace_back (x, bottom - buttonHeight, w, buttonHeight);
            x += w + buttonGap;
        }
    }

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
    // Rounded up, so that a fraction of a pixel does not make the label lower than its text.
    return (int) std::ceil (lines.getBoundingBox (0, -1, true).getHeight()) + border.getTopAndBottom();
}

int CustomAlertWindow::buttonWidthForText (const juce::String& text)
{
    // With a button height of 36 the font is 21.6 high, and the 36 added below is the room beside
    // the text, both sides together.
    const juce::Font font (std::max (15.0f, 0.6f * (float) buttonHeight));
    return font.getStringWidth (text) + buttonHeight;
}

//==============================================================================
CustomAlertWindow::Content::Content (juce::MessageBoxIconType iconType, const juce::String& message)
    : icon (createIcon (iconType))
{
    // Clicks on the background reach the window, which closes an alert
    // without buttons on them and lets the user drag it.
    setInterceptsMouseClicks (false, true);

    const juce::Colour transparent (ColoursVek::transparentWhite);
    const auto cross = createCrossImage();
    crossButton.setImages (cross.get());
    crossButton.setColour (juce::TextButton::buttonColourId, transparent);
    crossButton.setColour (juce::ComboBox::outlineColourId, transparent);
    crossButton.onClick = [this]
    {
        // Empty until an owner sets it, and calling an empty std::function would throw.
        if (onCross)
            onCross();
    };
    addAndMakeVisible (crossButton);

    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setFont (messageFont());
    messageLabel.setColour (juce::Label::textColourId, juce::Colour (ColoursVek::textPanel));
    messageLabel.setInterceptsMouseClicks (false, false);

    messageView.setViewedComponent (&messageLabel, false);
    messageView.setScrollBarsShown (true, false);
    // Clicks on the text pass through the view, while its scroll bar, a child, still takes them.
    messageView.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (messageView);

    // The first size triggers resized(), which fills currentLayout and places the children before
    // any window sizes the content.
    setSize (width, heightWithButtons);
}

CustomAlertWindow::Content::~Content() = default;

juce::TextButton& CustomAlertWindow::Content::addButton (const juce::String& buttonText)
{
    auto* button = buttons.add (new juce::TextButton (buttonText));
    button->setWantsKeyboardFocus (true);
    button->setMouseClickGrabsKeyboardFocus (false);

    // The width must be set before the layout runs, because buttonWidths() reads it back from the
    // buttons.
    for (auto* b : buttons)
        b->setSize (buttonWidthForText (b->getButtonText()), buttonHeight);

    addAndMakeVisible (button);
    // Adding a child does not change this component's size, so the layout is run by hand.
    resized();
    return *button;
}

std::vector<int> CustomAlertWindow::Content::buttonWidths() const
{
    std::vector<int> widths;
    for (auto* b : buttons)
        widths.push_back (b->getWidth());
    return widths;
}

int CustomAlertWindow::Content::messageHeightAt (int labelWidth) const
{
    // Keyed by the width alone, so the message must stay as the constructor set it. The starting
    // width of -1 matches no real label.
    if (measuredMessage.first != labelWidth)
        measuredMessage = { labelWidth, messageHeightFor (messageLabel.getText(), labelWidth) };
    return measuredMessage.second;
}

juce::Point<int> CustomAlertWindow::Content::preferredSize (int maxHeight) const
{
    const auto window = computeLayout (buttonWidths(), messageHeightAt (width), maxHeight).window;
    return { window.getWidth(), window.getHeight() };
}

juce::Rectangle<int> CustomAlertWindow::Content::placedWithin (juce::Point<int> centre, juce::Rectangle<int> screenArea) const
{
    // The window asks for no more than the room it is then kept within, so
    // that keeping it there never cuts it.
    const auto room = screenArea.reduced (screenMargin);
    const auto size = preferredSize (room.getHeight());
    // For a centre at y 500 a window 180 high starts at 500 - 115 = 385, the same as one 230 high;
    // one 288 high starts at 356.
    const int top = centre.y - std::max (size.y, heightWithButtons) / 2;
    return juce::Rectangle<int> (centre.x - size.x / 2, top, size.x, size.y).constrainedWithin (room);
}

void CustomAlertWindow::Content::resized()
{
    const auto layout = computeLayoutForSize (buttonWidths(), messageHeightAt (getWidth()), getWidth(), getHeight());
    currentLayout = layout;

    messageView.setBounds (layout.message);
    if (layout.messageTextHeight > layout.message.getHeight())
    {
        // Scrolling: the bar takes its width from the label, which wraps again.
        const int labelWidth = std::max (0, messageView.getWidth() - messageView.getScrollBarThickness());
        // The narrower label may need more lines, so its height is measured again at that width.
        messageLabel.setBounds (0, 0, labelWidth, messageHeightAt (labelWidth));
    }
    else
    {
        messageLabel.setBounds (layout.message.withZeroOrigin());
    }
    crossButton.setBounds (layout.cross);

    for (int i = 0; i < buttons.size(); ++i)
    {
        // layout.buttons was built from buttonWidths() in this same order, so index i exists and
        // means the same button.
        buttons[i]->setBounds (layout.buttons[static_cast<size_t> (i)]);
        buttons[i]->toFront (false);
    }
}

void CustomAlertWindow::Content::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // Only the view's scrolling, never its mouseWheelMove(): a view with
    // nothing to scroll hands the wheel up to its parents, this content and
    // the window, which would hand it straight back.
    messageView.useMouseWheelMoveIfNeeded (event.getEventRelativeTo (&messageView), wheel);
}

void CustomAlertWindow::Content::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::sidePanelBackground));

    if (icon != nullptr)
        icon->drawWithin (g, currentLayout.icon, juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid, 1.0f);
}

//==============================================================================
CustomAlertWindow::CustomAlertWindow (juce::MessageBoxIconType iconType, const juce::String& message, juce::Component* owner)
    : juce::AlertWindow ({}, {}, juce::MessageBoxIconType::NoIcon, owner), content (iconType, message), ownerComponent (owner)
{
    content.onCross = [this]
    { exitModalState (0); };
    addAndMakeVisible (content);

    // The window installs no look-and-feel of its own, so these colours land
    // on the default one and stay for the rest of the run.
    applyAlertColours (getLookAndFeel());

    // Places the window as one without buttons; each addButton() call places it again.
    placeOnScreen();
}

CustomAlertWindow::~CustomAlertWindow() = default;

void CustomAlertWindow::placeOnScreen()
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    juce::Component* anchor = ownerComponent != nullptr ? ownerComponent : juce::TopLevelWindow::getActiveTopLevelWindow();
    // This window may itself be the active one, and a component with empty bounds has no useful
    // centre; both cases fall back to the primary display.
    if (anchor == this || (anchor != nullptr && anchor->getBounds().isEmpty()))
        anchor = nullptr;

    const auto* screen = anchor != nullptr ? displays.getDisplayForRect (anchor->getScreenBounds()) : displays.getPrimaryDisplay();
    if (screen == nullptr)
    {
        // Without a display there is no work area to limit the height, so the message gets all it
        // asks for.
        const auto size = content.preferredSize (std::numeric_limits<int>::max());
        centreAroundComponent (anchor, size.x, size.y);
        return;
    }

    const auto centre = anchor != nullptr ? anchor->getScreenBounds().getCentre() : screen->userArea.getCentre();
    setBounds (content.placedWithin (centre, screen->userArea));
}

void CustomAlertWindow::addButton (const juce::String& buttonText, int result, const juce::KeyPress& shortcut1, const juce::KeyPress& shortcut2)
{
    auto& button = content.addButton (buttonText);
    button.addShortcut (shortcut1);
    button.addShortcut (shortcut2);
    button.onClick = [this, result]
    { exitModalState (result); };

    // From here on a click on the background no longer closes the window, and the next line makes
    // room for the row of buttons.
    hasButtons = true;
    placeOnScreen();
}

void CustomAlertWindow::resized()
{
    // Whatever size the window is given, by this class or by the framework,
    // the content lays itself out for it.
    content.setBounds (getLocalBounds());
}

void CustomAlertWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (ColoursVek::sidePanelBackground));
}

void CustomAlertWindow::mouseUp (const juce::MouseEvent&)
{
    // A release over the icon or the message counts too, since the content lets the mouse through
    // there.
    if (! hasButtons)
        exitModalState (0);
}

void CustomAlertWindow::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The content and the message pass the mouse through, so the wheel over
    // them lands here; the content takes it and hands it on to no one.
    content.mouseWheelMove (event.getEventRelativeTo (&content), wheel);
}

//==============================================================================
std::vector<CustomGeneralPopUp::ButtonSpec> CustomGeneralPopUp::buttonsFor (AlertKind kind)
{
    // Cancel and No share 0 with the close cross, so ask() has to look for 1 alone.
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
