#pragma once

#include "app/DialogSeams.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

/** The modal alert window of the program: an icon, a centred message, an
    optional row of buttons and a close cross in the top-right corner, on the
    dark side-panel colour. The base window's own title, message and icon stay
    empty. Run it with runModalLoop(); it returns the result of the button
    pressed, or 0 for the cross, Escape and the system's close request. A
    window without buttons also closes with 0 when the mouse is released on it.

    The window puts itself on the desktop when it is built, so tests never
    build one. Everything it shows is its Content, which tests build
    off-screen; its geometry is computeLayout(), a pure function. */
class CustomAlertWindow final : public juce::AlertWindow
{
public:
    static constexpr int width = 500;
    static constexpr int heightWithButtons = 230;
    static constexpr int heightWithoutButtons = 180;
    static constexpr int crossMargin = 15;
    static constexpr int crossSize = 25;
    static constexpr int buttonHeight = 36;
    static constexpr int buttonGap = 16;
    static constexpr float messageFontHeight = 18.0f;
    static constexpr int iconSize = 50;
    /** The gap kept between the window and the edges of the screen's work area. */
    static constexpr int screenMargin = 12;

    /** Where everything of the window goes, for a given set of buttons. */
    struct Layout
    {
        juce::Rectangle<int> window;
        /** The area that shows the message. */
        juce::Rectangle<int> message;
        /** The height of the message's label; taller than its area only
            when the message scrolls there. */
        int messageTextHeight = 0;
        juce::Rectangle<int> cross;
        juce::Rectangle<float> icon;
        std::vector<juce::Rectangle<int>> buttons;
    };

    /** The layout the window asks for, for buttons of the given widths, left
        to right in the order they were added; an empty list is a window
        without buttons. A message taller than its usual area (messageHeight,
        from messageHeightFor()) makes the window taller by the difference, the
        message's area growing and the buttons moving down with it, up to a
        window of maxHeight; beyond that the message scrolls in its area. */
    static Layout computeLayout (const std::vector<int>& buttonWidths, int messageHeight = 0, int maxHeight = std::numeric_limits<int>::max());

    /** The layout in a window of the given size, whatever size that is: the
        top part (cross, icon, top of the message) stays in place, the
        message's area takes the height the window has more or less than
        usual, and the buttons stay below it, at the same distance from the
        window's bottom. The cross keeps to the right edge, the icon and the
        buttons are centred across. */
    static Layout computeLayoutForSize (const std::vector<int>& buttonWidths, int messageHeight, int windowWidth, int windowHeight);

    /** The height the message label needs to show all of the message at the
        given label width: its lines, wrapped as the label wraps them in the
        message font, and the label's border. */
    static int messageHeightFor (const juce::String& message, int labelWidth = width);

    /** The font of the message. */
    static juce::Font messageFont();

    /** A button's width: its text in a plain font of height max (15, 0.6 x 36), plus 36. */
    static int buttonWidthForText (const juce::String& text);

    /** The colours every alert window sets on the look-and-feel it uses (the
        application's default one, as the window installs none of its own). */
    static void applyAlertColours (juce::LookAndFeel& lookAndFeel);

    /** The picture of an icon type; nothing for NoIcon. */
    static std::unique_ptr<juce::Drawable> createIcon (juce::MessageBoxIconType type);
    /** The picture of the close cross. */
    static std::unique_ptr<juce::Drawable> createCrossImage();

    /** What the window shows, filling it: the icon, the message in an area
        that scrolls when the message does not fit, the buttons and the cross.
        It lays itself out for any size it is given. Clicks on its background
        and on the message pass through to the window. */
    class Content final : public juce::Component
    {
    public:
        Content (juce::MessageBoxIconType icon, const juce::String& message);
        ~Content() override;

        /** Adds a button, sized for its text; the caller gives it its action. */
        juce::TextButton& addButton (const juce::String& buttonText);

        /** Called when the close cross is clicked. */
        std::function<void()> onCross;

        /** The size the content asks for when it may be at most maxHeight high. */
        juce::Point<int> preferredSize (int maxHeight) const;

        /** Where a window with this content goes on a screen with the given
            work area, centred on the given point: as tall as the message asks,
            within the work area less the margin; a window of the usual size or
            smaller has its top where a window with buttons would have it. */
        juce::Rectangle<int> placedWithin (juce::Point<int> centre, juce::Rectangle<int> screenArea) const;

        const Layout& getLayout() const noexcept { return currentLayout; }
        juce::Viewport& getMessageView() noexcept { return messageView; }
        juce::Label& getMessageLabel() noexcept { return messageLabel; }
        juce::TextButton* getButton (int index) const noexcept { return buttons[index]; }
        juce::DrawableButton& getCrossButton() noexcept { return crossButton; }

        void paint (juce::Graphics& g) override;
        void resized() override;
        /** A wheel turn anywhere over the alert scrolls the message when it
            has more to show that way, and otherwise does nothing. The event
            ends here: it is handed to no other component. */
        void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    private:
        std::vector<int> buttonWidths() const;
        /** messageHeightFor() the message at the given width, kept for the last width asked. */
        int messageHeightAt (int labelWidth) const;

        juce::Label messageLabel;
        // Scrolls the label only when the message is taller than the window allows.
        juce::Viewport messageView;
        std::unique_ptr<juce::Drawable> icon;
        juce::OwnedArray<juce::TextButton> buttons;
        juce::DrawableButton crossButton { "crossbutton", juce::DrawableButton::ImageOnButtonBackground };
        mutable std::pair<int, int> measuredMessage { -1, 0 }; // label width, height
        Layout currentLayout = computeLayout ({});

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Content)
    };

    CustomAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* owner);
    ~CustomAlertWindow() override;

    /** Adds a button that closes the window with the given result; invalid
        shortcut keys are ignored. */
    void addButton (const juce::String& buttonText, int result, const juce::KeyPress& shortcut1 = {}, const juce::KeyPress& shortcut2 = {});

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    /** Sizes the window for its content and centres it on its owner (the
        active window when there is none, else the main screen), within the
        work area of the screen it opens on. */
    void placeOnScreen();

    Content content;
    juce::Component* ownerComponent;
    bool hasButtons = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAlertWindow)
};

/** The ready-made alerts of the program. Each is shown through the alert seam
    (DialogSeams::showAlert()), which by default builds a CustomAlertWindow, runs
    it modally and destroys it. The call blocks until the user answers. */
class CustomGeneralPopUp final
{
public:
    /** A button of a ready-made alert: its text and the result it closes with. */
    struct ButtonSpec
    {
        juce::String text;
        int result;

        bool operator== (const ButtonSpec&) const = default;
    };

    /** The buttons of each kind, left to right: none; "Ok" 1, "Cancel" 0; "Yes" 1, "No" 0. */
    static std::vector<ButtonSpec> buttonsFor (AlertKind kind);

    /** An information message; always 0. */
    static int createGenericAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent = nullptr);
    /** 1 for "Ok"; 0 for "Cancel", the close cross or Escape. */
    static int createOkCancelAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent = nullptr);
    /** 1 for "Yes"; 0 for "No", the close cross or Escape. */
    static int createYesNoAlertWindow (juce::MessageBoxIconType icon, const juce::String& message, juce::Component* associatedComponent = nullptr);
};
