/*
 * Checks the alert windows from their pure layout up to the answers callers receive. The static
 * layout function is tested with plain numbers, then serves as the yardstick for real alert
 * contents that are placed, resized and scrolled off screen. Text is drawn again the way the label
 * draws it, to prove that no character is lost. The answers are tested by putting a recording
 * presenter in place of the modal one for the length of a scope.
 */
#include "app/CustomGeneralPopUp.h"
#include "OffScreenAlert.h"
#include "RecordingDialogs.h"
#include "SyntheticMouse.h"
#include "app/TextTables.h"
#include "app/file_handler.h"

#include <gtest/gtest.h>

#include <optional>

namespace custom_general_pop_up_tests
{
using Layout = CustomAlertWindow::Layout;

// The message area takes 40 % of the window in both forms, 72 of 180 and 92 of 230. What differs
// is its top: half-way down at 90 without buttons, but at 87 of 230 with them, which leaves room
// for the row below.
TEST (CustomAlertWindow, WindowWithoutButtonsIsLowerAndCentresItsMessageLower)
{
    const auto plain = CustomAlertWindow::computeLayout ({});
    const auto asking = CustomAlertWindow::computeLayout ({ 60, 90 });

    EXPECT_EQ (plain.window, juce::Rectangle<int> (0, 0, 500, 180));
    EXPECT_EQ (plain.message, juce::Rectangle<int> (0, 90, 500, 72));
    EXPECT_TRUE (plain.buttons.empty());

    EXPECT_EQ (asking.window, juce::Rectangle<int> (0, 0, 500, 230));
    EXPECT_EQ (asking.message, juce::Rectangle<int> (0, 87, 500, 92));
}

TEST (CustomAlertWindow, ButtonsAreCentredAsAGroupSixteenApartWithBottomsAtNinetyFivePercent)
{
    const auto layout = CustomAlertWindow::computeLayout ({ 60, 90 });

    // Total 60 + 16 + 90 = 166, so the row starts at (500 - 166) / 2 = 167;
    // bottoms at 95 % of 230 = 218.5, rounded to 219.
    ASSERT_EQ (layout.buttons.size(), 2u);
    // The top is the rounded bottom less the height, 219 - 36 = 183, and the second button starts
    // at 167 + 60 + 16 = 243.
    EXPECT_EQ (layout.buttons[0], juce::Rectangle<int> (167, 183, 60, 36));
    EXPECT_EQ (layout.buttons[1], juce::Rectangle<int> (243, 183, 90, 36));
}

TEST (CustomAlertWindow, CrossAndIconSitInTheirFixedPlaces)
{
    for (const auto& layout : { CustomAlertWindow::computeLayout ({}), CustomAlertWindow::computeLayout ({ 50 }) })
    {
        SCOPED_TRACE (layout.window.getHeight());
        EXPECT_EQ (layout.cross, juce::Rectangle<int> (460, 15, 25, 25));
        // The icon's top is a sixth of the height, 30 for 180 but 38.33 for 230, which is why this
        // rectangle is not in whole pixels.
        EXPECT_EQ (layout.icon, juce::Rectangle<float> (225.0f, (float) layout.window.getHeight() / 6.0f, 50.0f, 50.0f));
    }
}

// The window grows by what the message needs beyond its usual 92, but not past the height allowed:
// 150 - 92 = 58, while a message of 5000 on a screen of 600 gets 600 - 230 = 370.
TEST (CustomAlertWindow, ALongerMessageStretchesTheWindowBelowItsTopUpToTheScreen)
{
    const auto plain = CustomAlertWindow::computeLayout ({ 60, 90 });
    struct Case
    {
        int messageHeight, maxHeight, grow;
    };
    const Case cases[] = {
        { 0, 10000, 0 },
        { 92, 10000, 0 }, // exactly the usual area
        { 150, 10000, 58 },
        { 5000, 600, 600 - 230 }, // as high as the screen; the rest scrolls
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.messageHeight);
        const auto layout = CustomAlertWindow::computeLayout ({ 60, 90 }, c.messageHeight, c.maxHeight);
        EXPECT_EQ (layout.window, plain.window.withHeight (230 + c.grow));
        EXPECT_EQ (layout.message, plain.message.withHeight (92 + c.grow));
        // The text height may exceed the area, and that is what makes the message scroll: 5000
        // against 92 + 370 = 462. A shorter text is raised to the full area.
        EXPECT_EQ (layout.messageTextHeight, std::max (c.messageHeight, 92 + c.grow));
        EXPECT_EQ (layout.cross, plain.cross);
        EXPECT_EQ (layout.icon, plain.icon);
        ASSERT_EQ (layout.buttons.size(), 2u);
        // Growth happens between the icon and the buttons, so the button row moves down by it
        // while the cross and the icon stay.
        EXPECT_EQ (layout.buttons[1], plain.buttons[1].translated (0, c.grow));
    }
}

/** The characters of a message that are not white space. */
int visibleCharacters (const juce::String& text)
{
    // White space is left out on both sides of the comparison, since line breaks and spaces at a
    // wrap need not become glyphs. The pointer steps by whole characters, so one of several bytes
    // counts once.
    int count = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (! juce::CharacterFunctions::isWhitespace (*p))
            ++count;
    return count;
}

/** The message as the label draws it in the given area, within its border, in
    as many lines as the area's height holds. */
juce::GlyphArrangement drawnAsTheLabelDrawsIt (const juce::String& message, juce::Rectangle<int> labelBounds)
{
    const auto font = CustomAlertWindow::messageFont();
    // Takes the border of a default label, so this stays true to the window only as long as the
    // message label keeps that border.
    const auto area = juce::Label().getBorderSize().subtractedFrom (labelBounds).toFloat();
    juce::GlyphArrangement drawn;
    // The line limit is the number of whole font heights that fit, but at least one, so a very low
    // area still draws something.
    drawn.addFittedText (font, message, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Justification::centred, std::max (1, (int) (area.getHeight() / font.getHeight())), 0.0f);
    return drawn;
}

/** Checks that the label of the given bounds draws every character of the
    message, nothing cut at its top or bottom. */
void expectDrawnWhole (const juce::String& message, juce::Rectangle<int> labelBounds)
{
    auto drawn = drawnAsTheLabelDrawsIt (message, labelBounds);
    int visibleGlyphs = 0;
    for (int i = 0; i < drawn.getNumGlyphs(); ++i)
        if (! drawn.getGlyph (i).isWhitespace())
            ++visibleGlyphs;
    // Fitted text is shortened when it does not fit the lines it may use, so a difference in the
    // counts reveals a message that was cut.
    EXPECT_EQ (visibleGlyphs, visibleCharacters (message)) << "no character left out";

    const auto area = juce::Label().getBorderSize().subtractedFrom (labelBounds).toFloat();
    // The box covers the glyphs from the first to the last, white space included.
    const auto bounds = drawn.getBoundingBox (0, -1, true);
    EXPECT_GE (bounds.getY(), area.getY()) << "nothing cut at the top";
    EXPECT_LE (bounds.getBottom(), area.getBottom()) << "nothing cut at the bottom";
}

TEST (CustomAlertWindow, TheMessageAfterOpeningAnOlderFileShowsWhole)
{
    int checked = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File (OVRA_TEST_DATA_DIR), false, "*.ovk;*.ovproj"))
    {
        const auto& file = entry.getFile();
        const auto loaded = file.hasFileExtension ("ovk") ? file_handler::loadLayoutFile (file) : file_handler::loadProjectFile (file);
        // Files that fail to load or lose nothing produce no such message and are passed over.
        if (! loaded.wasOk() || loaded.getLeftOut().isEmpty())
            continue;

        SCOPED_TRACE (file.getFileName().toStdString());
        const auto message = PopupTexts::contentLeftOut (loaded.getLeftOut());
        const auto layout = CustomAlertWindow::computeLayout ({}, CustomAlertWindow::messageHeightFor (message));
        // Equal heights mean that the text needs no more than the visible area. Were it taller,
        // the check below would measure the label in too small a rectangle.
        ASSERT_EQ (layout.messageTextHeight, layout.message.getHeight()) << "fits without scrolling";
        expectDrawnWhole (message, layout.message.withZeroOrigin());
        ++checked;
    }

    // Without this the test would pass if the folder were empty or each file were skipped.
    EXPECT_GT (checked, 0) << "no fixture opens with content left out";
}

/** The write error for a file deep in nested folders: taller than any screen. */
juce::String messageTallerThanTheScreen()
{
    // Makes 62 lines: the opening one, 60 folders and a last line without a line break, so that
    // the final glyph belongs to real text.
    juce::String message ("The file could not be written:\n");
    for (int depth = 1; depth <= 60; ++depth)
        message << "/nested folder number " << depth << "\n";
    message << "the last line";
    return message;
}

// Lays out a real alert for each kind of button row and each placement, then follows the message
// from its first view to its last line. Some screens do not start at the origin, which exposes any
// placement that forgets the screen's own offset.
TEST (CustomAlertWindow, AMessageTallerThanTheScreenScrollsToItsLastLineAboveTheButtons)
{
    const auto message = messageTallerThanTheScreen();

    using R = juce::Rectangle<int>;
    struct Placement
    {
        const char* name;
        R screen;
        std::optional<R> owner; // none: centred on the screen
        bool shrunk = false; // then cut to the room the screen leaves, as the framework keeps windows
    };
    const Placement placements[] = {
        { "over the window on a small screen", { 0, 0, 1024, 700 }, R { 0, 0, 1024, 700 } },
        { "over the window on a laptop's screen with a panel", { 0, 27, 1366, 741 }, R { 83, 27, 1200, 741 } },
        { "over a window low on a second screen", { 1920, 0, 1366, 768 }, R { 1950, 400, 1000, 600 } },
        { "on the screen, without an owner", { 0, 0, 1920, 1080 }, std::nullopt },
        { "at a height it did not ask for", { 0, 0, 1024, 700 }, R { 0, 0, 1024, 700 }, true },
    };

    for (const auto kind : { AlertKind::information, AlertKind::okCancel, AlertKind::yesNo })
    {
        for (const auto& placement : placements)
        {
            SCOPED_TRACE (juce::String (placement.name) + ", buttons: " + juce::String (CustomGeneralPopUp::buttonsFor (kind).size()));
            AlertContent alert (kind, message);
            auto& content = alert.content;

            const auto centre = placement.owner ? placement.owner->getCentre() : placement.screen.getCentre();
            auto bounds = content.placedWithin (centre, placement.screen);
            const auto room = placement.screen.reduced (CustomAlertWindow::screenMargin);
            EXPECT_TRUE (room.contains (bounds)) << bounds.toString();
            EXPECT_EQ (bounds.getHeight(), room.getHeight()) << "as tall as the screen leaves room for";
            // Takes 100 off the height around the same centre, so the content must lay itself out
            // by the size it really has and not by the one it asked for.
            if (placement.shrunk)
                bounds = bounds.withSizeKeepingCentre (bounds.getWidth(), bounds.getHeight() - 100);

            // Setting the size triggers the layout, so each position read below depends on it.
            content.setSize (bounds.getWidth(), bounds.getHeight());
            const auto window = content.getLocalBounds();

            // The message's area grew with the window and scrolls.
            auto& view = content.getMessageView();
            auto& label = content.getMessageLabel();
            EXPECT_EQ (view.getBounds(), content.getLayout().message);
            EXPECT_TRUE (window.contains (view.getBounds()));
            EXPECT_GT (view.getHeight(), 400);
            ASSERT_GT (label.getHeight(), view.getHeight()) << "the message scrolls";
            // A scrolling message gives up the width of the scroll bar, and its height must be
            // measured at that narrower width or the last lines could be lost.
            EXPECT_EQ (label.getWidth(), view.getWidth() - view.getScrollBarThickness());
            expectDrawnWhole (message, label.getLocalBounds());

            // Scrolled to its end, the area shows the last line.
            view.setViewPosition (0, label.getHeight());
            auto drawn = drawnAsTheLabelDrawsIt (message, label.getLocalBounds());
            // Walks back from the last glyph while the baseline stays the same, which ends at the
            // first glyph of the last line.
            int lastLineStart = drawn.getNumGlyphs() - 1;
            while (lastLineStart > 0 && drawn.getGlyph (lastLineStart - 1).getBaselineY() == drawn.getGlyph (lastLineStart).getBaselineY())
                --lastLineStart;
            const auto lastLine = drawn.getBoundingBox (lastLineStart, -1, true);
            EXPECT_GT (lastLine.getY(), (float) view.getHeight()) << "below the first view";
            // The requested offset lies past the end on purpose, and the viewport limits it to the
            // label's height less its own. The glyph box and the view area are both in the label's
            // coordinates, so they can be compared directly.
            EXPECT_TRUE (view.getViewArea().toFloat().contains (lastLine)) << lastLine.toString() << " in " << view.getViewArea().toString();

            // The buttons lie below the message, inside the window, side by side.
            for (int i = 0; i < alert.buttonCount; ++i)
            {
                const auto button = content.getButton (i)->getBounds();
                // The buttons lie outside the scrolled area, so scrolling the message cannot move
                // them or cover them with text.
                EXPECT_GE (button.getY(), view.getBottom()) << i;
                EXPECT_TRUE (window.contains (button)) << i << ": " << button.toString();
                if (i > 0)
                {
                    EXPECT_EQ (button.getX(), content.getButton (i - 1)->getRight() + CustomAlertWindow::buttonGap);
                }
            }
            EXPECT_TRUE (window.contains (content.getCrossButton().getBounds()));
        }
    }
}

TEST (CustomAlertWindow, AShortAlertKeepsItsSizeAndPlaces)
{
    for (const auto kind : { AlertKind::information, AlertKind::okCancel })
    {
        SCOPED_TRACE (static_cast<int> (kind));
        AlertContent alert (kind, "Save the changes of this layout?");
        auto& content = alert.content;

        // The widths are read from the real buttons, because they depend on the captions, and are
        // then given to the pure layout function for the expected places.
        std::vector<int> widths;
        for (int i = 0; i < alert.buttonCount; ++i)
            widths.push_back (content.getButton (i)->getWidth());
        const auto expected = CustomAlertWindow::computeLayout (widths);
        const int height = alert.buttonCount > 0 ? 230 : 180;

        // Centred as a window with buttons would be, on its owner or the screen.
        EXPECT_EQ (content.placedWithin ({ 600, 450 }, { 0, 0, 1366, 768 }), juce::Rectangle<int> (350, 335, 500, height));
        // The top is worked out with the height of 230 in both cases: 540 - 115 = 425, and 450 -
        // 115 = 335 above. The lower window without buttons therefore starts at the same place and
        // only ends 50 higher. Across, 2880 - 250 = 2630.
        EXPECT_EQ (content.placedWithin ({ 2880, 540 }, { 1920, 0, 1920, 1080 }), juce::Rectangle<int> (2630, 425, 500, height));

        content.setSize (500, height);
        EXPECT_EQ (content.getMessageView().getBounds(), expected.message);
        EXPECT_EQ (content.getMessageLabel().getBounds(), expected.message.withZeroOrigin()) << "no scrolling";
        EXPECT_EQ (content.getCrossButton().getBounds(), expected.cross);
        for (int i = 0; i < alert.buttonCount; ++i)
            EXPECT_EQ (content.getButton (i)->getBounds(), expected.buttons[static_cast<size_t> (i)]);
    }
}

// Tries each turn of the wheel over each part of the alert. A tall message has to move in the
// wheel's direction unless it is already at that end, and Shift must not turn the movement
// sideways. A short message has to stay put.
TEST (CustomAlertWindow, TheWheelScrollsATallMessageAndLeavesAShortOneWhereverItTurns)
{
    struct Turn
    {
        const char* name;
        float deltaY; // above 0: up
        juce::ModifierKeys mods;
        bool fromTheEnd; // the message scrolled to its end first
        bool movesATallMessage;
    };
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    const Turn turns[] = {
        { "down", -1.0f, {}, false, true },
        { "up at the top", 1.0f, {}, false, false },
        { "up from the end", 1.0f, {}, true, true },
        { "down at the end", -1.0f, {}, true, false },
        { "down with Shift", -1.0f, shift, false, true },
        { "up with Shift from the end", 1.0f, shift, true, true },
        { "up with Shift at the top", 1.0f, shift, false, false },
    };
    const juce::Rectangle<int> screen { 0, 0, 1366, 768 };

    for (const auto kind : { AlertKind::information, AlertKind::okCancel, AlertKind::yesNo })
    {
        for (const bool tall : { false, true })
        {
            AlertContent alert (kind, tall ? messageTallerThanTheScreen() : juce::String ("Save the changes of this layout?"));
            alert.placeOn (screen);
            auto& content = alert.content;
            auto& view = content.getMessageView();
            // The largest offset the view can take. It is 0 for the short message, so its cases
            // "from the end" start at 0 as well.
            const int end = content.getMessageLabel().getHeight() - view.getHeight();
            ASSERT_EQ (end > 0, tall);

            // Where the wheel turns, and what it lands on there: the message
            // and the title let the mouse through to the window, which hands
            // the wheel to the content.
            struct Place
            {
                juce::String name;
                juce::Point<int> point;
                juce::Component* landsOn;
            };
            std::vector<Place> places {
                { "message", view.getBounds().getCentre(), &content },
                { "title", content.getLayout().icon.getCentre().roundToInt(), &content },
                { "cross", content.getCrossButton().getBounds().getCentre(), &content.getCrossButton() },
            };
            for (int i = 0; i < alert.buttonCount; ++i)
                places.push_back ({ content.getButton (i)->getButtonText(), content.getButton (i)->getBounds().getCentre(), content.getButton (i) });

            for (const auto& [place, point, landsOn] : places)
            {
                for (const auto& turn : turns)
                {
                    SCOPED_TRACE (juce::String (tall ? "tall" : "short") + " message, " + juce::String (alert.buttonCount) + " buttons, over the " + place + ", " + turn.name);
                    const int start = turn.fromTheEnd ? end : 0;
                    // Set anew for each turn, since the turn before may have moved the message.
                    view.setViewPosition (0, start);
                    // Makes sure that the event reached the intended component, so a message that
                    // stays put is not just a wheel turn that landed elsewhere.
                    ASSERT_EQ (turnWheelAt (content, point, turn.deltaY, turn.mods), landsOn);

                    const int now = view.getViewPositionY();
                    EXPECT_EQ (view.getViewPositionX(), 0);
                    // Only the direction is compared, because the step is up to the viewport:
                    // jlimit reduces the difference to -1, 0 or 1. Turning up lowers the offset,
                    // so a positive delta expects -1.
                    if (tall && turn.movesATallMessage)
                        EXPECT_EQ (juce::jlimit (-1, 1, now - start), turn.deltaY > 0 ? -1 : 1) << "from " << start << " to " << now;
                    else
                        EXPECT_EQ (now, start);
                }
            }
        }
    }
}

// The agreeing button comes first and carries 1, the refusing one carries 0, the same value that
// closing the window gives.
TEST (CustomGeneralPopUp, EachKindHasItsButtonsInOrder)
{
    using Spec = CustomGeneralPopUp::ButtonSpec;

    EXPECT_TRUE (CustomGeneralPopUp::buttonsFor (AlertKind::information).empty());
    EXPECT_EQ (CustomGeneralPopUp::buttonsFor (AlertKind::okCancel), (std::vector<Spec> { { "Ok", 1 }, { "Cancel", 0 } }));
    EXPECT_EQ (CustomGeneralPopUp::buttonsFor (AlertKind::yesNo), (std::vector<Spec> { { "Yes", 1 }, { "No", 0 } }));
}

// Passes each kind through its public function with a prepared answer. The information alert is
// also answered with 1 and must still return 0, so its result cannot be mistaken for consent.
TEST (CustomGeneralPopUp, ReturnsTheAnswerOfTheSeamAndRecordsKindIconAndText)
{
    struct Case
    {
        AlertKind kind;
        int answer;
        int expected;
    };

    // The cross and Escape answer 0; an information alert is always 0.
    const Case cases[] = {
        { AlertKind::information, 0, 0 },
        { AlertKind::information, 1, 0 },
        { AlertKind::okCancel, 1, 1 },
        { AlertKind::okCancel, 0, 0 },
        { AlertKind::yesNo, 1, 1 },
        { AlertKind::yesNo, 0, 0 },
    };

    for (const auto& c : cases)
    {
        // A fresh recorder for each case keeps the count of shown alerts at one and stops answers
        // from carrying over.
        RecordingAlerts alerts;
        alerts.answers.push_back (c.answer);
        // The line break and the spaces at the start of the second line and at the end show that
        // the text is passed on unchanged.
        const juce::String message ("Line one\n line two ");
        const auto icon = juce::MessageBoxIconType::QuestionIcon;

        // No alert answers -1, so a kind that the switch missed would fail the comparison.
        int result = -1;
        switch (c.kind)
        {
            case AlertKind::information:
                result = CustomGeneralPopUp::createGenericAlertWindow (icon, message);
                break;
            case AlertKind::okCancel:
                result = CustomGeneralPopUp::createOkCancelAlertWindow (icon, message);
                break;
            case AlertKind::yesNo:
                result = CustomGeneralPopUp::createYesNoAlertWindow (icon, message);
                break;
        }

        EXPECT_EQ (result, c.expected) << static_cast<int> (c.kind) << " answered " << c.answer;
        ASSERT_EQ (alerts.shown.size(), 1u);
        EXPECT_EQ (alerts.shown[0].kind, c.kind);
        EXPECT_EQ (alerts.shown[0].icon, icon);
        EXPECT_EQ (alerts.shown[0].message, message);
    }
}

// Compares addresses, so it is the very same presenter that must come back. Restoring relies on
// the scopes closing in reverse order, inner before outer, which local variables guarantee.
TEST (DialogSeams, ScopedPresentersNestAndRestoreThePreviousOne)
{
    auto* modal = &DialogSeams::modalAlertPresenter();
    EXPECT_EQ (&DialogSeams::alerts(), modal);
    {
        RecordingAlerts outer;
        {
            RecordingAlerts inner;
            EXPECT_EQ (&DialogSeams::alerts(), &inner);
        }
        EXPECT_EQ (&DialogSeams::alerts(), &outer);
    }
    EXPECT_EQ (&DialogSeams::alerts(), modal);
}

TEST (CustomAlertWindow, EveryIconAndTheCrossArePicturesInLightGrey)
{
    using Icon = juce::MessageBoxIconType;
    EXPECT_EQ (CustomAlertWindow::createIcon (Icon::NoIcon), nullptr);

    std::vector<std::unique_ptr<juce::Drawable>> pictures;
    pictures.push_back (CustomAlertWindow::createIcon (Icon::QuestionIcon));
    pictures.push_back (CustomAlertWindow::createIcon (Icon::WarningIcon));
    pictures.push_back (CustomAlertWindow::createIcon (Icon::InfoIcon));
    pictures.push_back (CustomAlertWindow::createCrossImage());

    for (const auto& picture : pictures)
    {
        ASSERT_NE (picture, nullptr);
        ASSERT_FALSE (picture->getDrawableBounds().isEmpty());

        // Starts out fully transparent, so each grey pixel found later was drawn by the picture.
        juce::Image image (juce::Image::ARGB, 50, 50, true);
        {
            // The inner scope ends the graphics context before the pixels are read, so that the
            // drawing is complete by then.
            juce::Graphics g (image);
            picture->drawWithin (g, { 0.0f, 0.0f, 50.0f, 50.0f }, juce::RectanglePlacement::centred, 1.0f);
        }

        int grey = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                if (image.getPixelAt (x, y) == juce::Colour (0xffc1c1c8))
                    ++grey;
        // Only exact matches count, which leaves out the blended pixels at the edges. More than 20
        // of the 2500 pixels is a low bar that thin strokes can still pass, while a picture in
        // another colour cannot.
        EXPECT_GT (grey, 20);
    }
}
} // namespace custom_general_pop_up_tests
