#include "app/RecordingDialogs.h"
#include "sim/SettleExchange.h"
#include "sim/SimPortLayer.h"
#include "sim/SimulatedOvra2.h"

#include <app/AppearanceHelper.h>
#include <app/MainComponent.h>
#include <app/MainWindowSize.h>
#include <app/TextTables.h>
#include <canvas/BaseElement.h>
#include <canvas/PadLayout.h>
#include <panels/GridAppearancePanels.h>
#include <panels/TabSettingsPanel.h>

#include <gtest/gtest.h>

#include <set>

namespace main_component_tests
{
/** The root component on simulated MIDI ports (nothing plugged in). */
struct Root
{
    sim::SimPortLayer ports;
    juce::uint32 now = 0;
    MainComponent main { ports, [this]
                         { return now; } };
};

TEST (MainComponent, BuildsTheFrameWithSlotZeroSelected)
{
    Root root;
    auto& main = root.main;
    EXPECT_EQ (main.getBounds(), juce::Rectangle<int> (0, 0, 1200, 900));
    EXPECT_EQ (main.getProjectManager().getSelectedSlot(), 0);
    EXPECT_EQ (main.getCreationComponent().getLayoutSelectorPanel().getSelectedLayout(), 0);

    EXPECT_EQ (main.getTopModeBar().getBounds(), juce::Rectangle<int> (0, 0, 1200, 60));
    EXPECT_EQ (main.getCreationComponent().getBounds(), juce::Rectangle<int> (0, 60, 1200, 840));
    for (juce::Component* overlay : { static_cast<juce::Component*> (&main.getFirmwareOverlay()), static_cast<juce::Component*> (&main.getCreditsOverlay()), static_cast<juce::Component*> (&main.getPullPopup()) })
    {
        EXPECT_FALSE (overlay->isVisible());
        EXPECT_EQ (overlay->getBounds(), main.getLocalBounds());
    }
    // The pull pop-up lies in front of the other overlays, all in front of the page.
    EXPECT_EQ (main.getIndexOfChildComponent (&main.getPullPopup()), main.getNumChildComponents() - 1);
    EXPECT_LT (main.getIndexOfChildComponent (&main.getCreationComponent()), main.getIndexOfChildComponent (&main.getFirmwareOverlay()));

    // The firmware panel tells the top bar of a newer firmware: the version button blinks.
    main.getFirmwareOverlay().getUpdateGUI().newFirmwareCallback (true);
    EXPECT_TRUE (main.getTopModeBar().isTimerRunning (TopModeBar::blinkTimerId));
    main.getFirmwareOverlay().getUpdateGUI().newFirmwareCallback (false);
    EXPECT_FALSE (main.getTopModeBar().isTimerRunning (TopModeBar::blinkTimerId));

    main.setSize (1000, 40);
    EXPECT_EQ (main.getTopModeBar().getHeight(), 40);
    EXPECT_EQ (main.getCreationComponent().getHeight(), 0);
}

TEST (MainComponent, ToolBarButtonsKeepTheirPicturesWidthAtTheSmallestWindow)
{
    Root root;
    auto& bar = root.main.getCreationComponent().getToolCreationBar();

    for (const auto& size : { juce::Point<int> (1200, 900), juce::Point<int> (1000, 600) })
    {
        SCOPED_TRACE (size.toString());
        root.main.setSize (size.x, size.y);
        ASSERT_GT (bar.getWidth(), 0);

        std::vector<std::pair<juce::Component*, int>> buttons; // with their pictures' widths
        for (int i = 0; i < bar.getNumToolButtons(); ++i)
            buttons.emplace_back (&bar.getToolButton (i), 25);
        buttons.emplace_back (&bar.getPullButton(), 40);
        buttons.emplace_back (&bar.getPushButton(), 40);

        for (size_t i = 0; i < buttons.size(); ++i)
        {
            const auto bounds = buttons[i].first->getBounds();
            EXPECT_GE (bounds.getWidth(), buttons[i].second) << buttons[i].first->getName();
            EXPECT_GE (bounds.getHeight(), 25) << buttons[i].first->getName();
            EXPECT_TRUE (bar.getLocalBounds().contains (bounds)) << buttons[i].first->getName();
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE (bounds.intersects (buttons[j].first->getBounds())) << buttons[i].first->getName();
        }
    }
}

TEST (MainWindowSize, MinimumHoldsBeforeTheWindowIsShown)
{
    juce::DocumentWindow window ("main", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    juce::ComponentBoundsConstrainer limits;
    MainWindowSize::limit (window, limits);

    EXPECT_FALSE (window.isVisible());
    ASSERT_EQ (window.getConstrainer(), &limits);
    EXPECT_TRUE (window.isResizable());
    EXPECT_EQ (limits.getMinimumWidth(), 1000);
    EXPECT_EQ (limits.getMinimumHeight(), 600);

    auto bounds = juce::Rectangle<int> (0, 0, 800, 500);
    limits.checkBounds (bounds, { 0, 0, 1200, 900 }, { 0, 0, 4000, 4000 }, false, false, true, true);
    EXPECT_EQ (bounds.getWidth(), 1000);
    EXPECT_EQ (bounds.getHeight(), 600);
    window.setConstrainer (nullptr);
}

TEST (MainWindowSize, FirstBoundsLieWithinTheWorkAreaWithTheFrame)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        const char* screen;
        R workArea;
        juce::BorderSize<int> frame;
        R expected;
    };
    const juce::BorderSize<int> none;
    const juce::BorderSize<int> titleBar { 30, 2, 2, 2 };
    const Case cases[] = {
        { "small screen", { 0, 0, 1024, 700 }, none, { 0, 0, 1024, 700 } },
        { "small screen, framed", { 0, 0, 1024, 700 }, titleBar, { 2, 30, 1020, 668 } },
        { "laptop", { 0, 0, 1366, 768 }, none, { 83, 0, 1200, 768 } },
        { "laptop with a panel, framed", { 0, 27, 1366, 741 }, titleBar, { 83, 57, 1200, 709 } },
        { "full HD", { 0, 0, 1920, 1080 }, none, { 360, 90, 1200, 900 } },
        { "full HD, framed", { 0, 0, 1920, 1080 }, titleBar, { 360, 104, 1200, 900 } },
        { "second screen", { 1920, 0, 1366, 768 }, none, { 2003, 0, 1200, 768 } },
        { "screen above the main one", { 0, -1080, 1920, 1080 }, none, { 360, -990, 1200, 900 } },
        { "below the minimum", { 0, 0, 800, 480 }, none, { 0, 0, 1000, 600 } },
        { "below the minimum, framed", { 1920, 0, 800, 480 }, titleBar, { 1922, 30, 1000, 600 } },
        { "narrow and tall", { 0, 0, 900, 1200 }, none, { 0, 150, 1000, 900 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.screen);
        const auto bounds = MainWindowSize::initialBounds (c.workArea, c.frame);
        EXPECT_EQ (bounds, c.expected);
        // Along each axis the framed window lies on the screen, or starts
        // where the screen starts when even the minimum does not fit.
        const auto framed = c.frame.addedTo (bounds);
        if (framed.getWidth() <= c.workArea.getWidth())
            EXPECT_TRUE (framed.getX() >= c.workArea.getX() && framed.getRight() <= c.workArea.getRight()) << framed.toString();
        else
            EXPECT_EQ (framed.getX(), c.workArea.getX());
        if (framed.getHeight() <= c.workArea.getHeight())
            EXPECT_TRUE (framed.getY() >= c.workArea.getY() && framed.getBottom() <= c.workArea.getBottom()) << framed.toString();
        else
            EXPECT_EQ (framed.getY(), c.workArea.getY());
    }
}

TEST (MainComponent, ControllerThatStartsItsFirmwareReachesTheBarsAndIsPulled)
{
    RecordingAlerts alerts;
    sim::SimPortLayer ports;
    sim::ManualClock clock;
    sim::SimulatedOvra2 ovra { ports, clock };
    MainComponent main { ports, [&clock]
                         { return clock.now(); } };
    auto& link = main.getDeviceLink();
    auto& toolBar = main.getCreationComponent().getToolCreationBar();

    ovra.plugIn();
    for (int tick = 0; tick < 4 && ! main.getProjectManager().isPullRunning(); ++tick)
    {
        clock.advance (500);
        link.timerCallback();
        for (int i = 0; i < 1000; ++i)
        {
            bool moved = ovra.pump();
            if (link.hasPendingMessages())
            {
                link.handleAsyncUpdate();
                moved = true;
            }
            if (! moved)
                break;
        }
    }
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_TRUE (main.getTopModeBar().getVersionButton().isEnabled());
    EXPECT_TRUE (toolBar.getPullButton().isEnabled());
    EXPECT_TRUE (main.getProjectManager().isPullRunning()); // the automatic pull
    EXPECT_TRUE (alerts.shown.empty()); // nothing unsaved, nothing asked
}

/** The root component on simulated ports with a controller to plug in and a
    firmware file ready to pick. */
class MainComponentFirmware : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::uint8_t message[] { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x05, 0xF7 };
        ASSERT_TRUE (firmware.getFile().replaceWithData (message, sizeof (message)));
    }

    /** Lets the device link poll ticks times, half a second apart, each
        exchange with the controller settled. */
    void poll (int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick)
        {
            clock.advance (500);
            link.timerCallback();
            sim::settleExchange (ovra, link);
        }
    }

    RecordingAlerts alerts;
    sim::SimPortLayer ports;
    sim::ManualClock clock;
    sim::SimulatedOvra2 ovra { ports, clock };
    MainComponent main { ports, [this]
                         { return clock.now(); } };
    OvraUpdateGUI& panel = main.getFirmwareOverlay().getUpdateGUI();
    ProjectManager& manager = main.getProjectManager();
    MidiSysexInterface& link = main.getDeviceLink();
    const juce::TemporaryFile firmware { ".syx" };
};

TEST_F (MainComponentFirmware, BackupThatIsDeclinedOrFailsLeavesThePanelFree)
{
    ovra.plugIn();
    poll (6);
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);

    // The automatic pull that the connection started gives up unanswered.
    ASSERT_TRUE (manager.isPullRunning());
    for (int i = 0; i < 3; ++i)
        manager.timerCallback (2);
    ASSERT_FALSE (manager.isPullRunning());
    panel.onFilePicked (firmware.getFile());

    // The project has unsaved changes and the user keeps them: no pull, no update.
    manager.currentLayoutChanged();
    alerts.answers.assign ({ 1, 1, 0 }); // daw closed, back up, keep the project
    panel.updateFirmwareButtonClickCallback();
    EXPECT_FALSE (manager.isPullRunning());
    EXPECT_FALSE (panel.isSavingLayouts());
    EXPECT_FALSE (panel.isStarted());

    // A backup pull whose answers never come gives up: the panel is told.
    alerts.answers.assign ({ 1, 1, 1 });
    panel.updateFirmwareButtonClickCallback();
    ASSERT_TRUE (manager.isPullRunning());
    EXPECT_TRUE (panel.isSavingLayouts());
    ovra.unplug();
    for (int i = 0; i < 3; ++i)
        manager.timerCallback (2);
    EXPECT_FALSE (panel.isSavingLayouts());
    EXPECT_FALSE (panel.isStarted());
}

TEST_F (MainComponentFirmware, UpdateWhoseControllerReturnsInItsFirmwareFreesTheAutomaticPull)
{
    ovra.plugIn();
    poll (6);
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);
    for (int i = 0; i < 3; ++i) // the automatic pull gives up unanswered
        manager.timerCallback (2);
    ASSERT_FALSE (manager.isPullRunning());

    panel.onFilePicked (firmware.getFile());
    alerts.answers.assign ({ 1, 0 }); // daw closed, no backup
    panel.updateFirmwareButtonClickCallback();
    sim::settleExchange (ovra, link);
    ASSERT_EQ (ovra.rebootsForUpdate(), 1);

    ovra.unplug();
    poll (2);
    ovra.plugIn(); // back in its firmware
    poll (4);
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_FALSE (panel.isStarted());
    EXPECT_TRUE (panel.hasUpdateFailed());
    EXPECT_TRUE (manager.isPullRunning()); // the automatic pull of the returning controller
}

TEST (MainComponent, AcceptsOneProjectOrLayoutFileDrag)
{
    Root root;
    const auto folder = juce::File::createTempFile ("dir.ovproj");
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::StringArray files;
        bool accepted;
    };
    const Case cases[] = {
        { { "/tmp/a.ovk" }, true },
        { { "/tmp/a.ovproj" }, true },
        { { "/tmp/a.ovproj", "/tmp/b.ovproj" }, false },
        { { "/tmp/a.syx" }, false },
        { {}, false },
        { { folder.getFullPathName() }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.files.joinIntoString (","));
        EXPECT_EQ (root.main.isInterestedInFileDrag (c.files), c.accepted);
    }
    folder.deleteRecursively();
}

TEST (MainComponent, PaintsEachRegionOffScreen)
{
    Root root;
    juce::Image image (juce::Image::ARGB, 1200, 900, true);
    {
        juce::Graphics g (image);
        root.main.paintEntireComponent (g, true);
    }
    const auto at = [&] (int x, int y)
    { return image.getPixelAt (x, y).getARGB(); };
    EXPECT_EQ (at (600, 30), ColoursVek::topBarBackground); // top bar, between its controls
    EXPECT_EQ (at (600, 85), ColoursVek::globalBackground); // empty strip under the top bar
    EXPECT_EQ (at (15, 200), ColoursVek::sidePanelBackground); // palette, left of its buttons
    EXPECT_EQ (at (125, 700), ColoursVek::sidePanelBackground); // help pane
    EXPECT_EQ (at (5, 400), ColoursVek::globalBackground); // margin beside the palette

    // Regions that hold drawn content show more than one colour.
    const auto coloursIn = [&] (juce::Rectangle<int> area)
    {
        std::set<juce::uint32> seen;
        for (int y = area.getY(); y < area.getBottom(); y += 2)
            for (int x = area.getX(); x < area.getRight(); x += 2)
                seen.insert (at (x, y));
        return seen.size();
    };
    EXPECT_GT (coloursIn ({ 0, 0, 1200, 60 }), 2u);
    EXPECT_GT (coloursIn ({ 10, 110, 230, 300 }), 2u);
    EXPECT_GT (coloursIn ({ 960, 110, 230, 300 }), 1u);
}

/** The first component of type T under root, depth first; null when none. */
template <typename T>
T* findUnder (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<T*> (child))
            return found;
        if (auto* found = findUnder<T> (*child))
            return found;
    }
    return nullptr;
}

/** A key press as the window's peer delivers it: to the focused component,
    then up through its parents until one uses it (no component of the window
    has key listeners; the root's keyPressed takes the project manager's
    shortcuts). Off-screen no component can take the focus, so the root is
    told where it is. */
bool pressWithFocusOn (MainComponent& main, juce::Component& focused, const juce::KeyPress& key)
{
    for (auto* c = &focused; c != nullptr && c != &main; c = c->getParentComponent())
        if (c->keyPressed (key))
            return true;
    return main.keyPressedWithFocusOn (key, &focused);
}

TEST (MainComponent, UndoAndRedoKeysTakeBackAPickInTheSettingsPanel)
{
    Root root;
    auto& main = root.main;
    auto& canvas = main.getCreationComponent().getPadLayout();
    ASSERT_TRUE (canvas.createElementAtLocation ({ 20, 12 }, ElementType::key));
    canvas.timerCallback (PadLayout::kUndoTimerId); // the step of the drop ends
    ASSERT_EQ (canvas.getNumberSelectedElements(), 1);
    auto element = canvas.getSelectedElements().getFirst()->getElementTree();
    const auto kindOf = [&element]
    { return element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0).getType().toString(); };
    const auto before = kindOf();

    auto* settings = findUnder<TabSettingsPanel> (main);
    ASSERT_NE (settings, nullptr);
    settings->setCurrentTabIndex (1); // the STYLE page
    auto* page = findUnder<KeyAppearancePanel> (*settings);
    ASSERT_NE (page, nullptr);
    ASSERT_NE (page->getParentComponent(), nullptr) << "the key's page is not shown";
    auto& list = page->getStylePanel().getStyleItem();
    auto& box = list.getComboBox();
    const auto shownBefore = box.getText();
    int id = 0;
    ASSERT_TRUE (list.getIndexFromValue (6, id));
    ASSERT_NE (box.getSelectedId(), id);
    box.setSelectedId (id, juce::sendNotificationSync); // Edge Color, picked with the mouse
    ASSERT_EQ (kindOf(), "EdgeColorProperties");

    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redo ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);

    // The canvas's other keys stay with the canvas.
    EXPECT_FALSE (pressWithFocusOn (main, box, juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_FALSE (pressWithFocusOn (main, box, juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (canvas.getElements().size(), 1);

    // One Ctrl+Z takes back the pick, and only the pick; the page follows.
    EXPECT_TRUE (pressWithFocusOn (main, box, undo));
    EXPECT_EQ (kindOf(), before);
    EXPECT_EQ (canvas.getElements().size(), 1);
    EXPECT_EQ (box.getText(), shownBefore);
    EXPECT_EQ (canvas.getNumberSelectedElements(), 1);

    EXPECT_TRUE (pressWithFocusOn (main, box, redo));
    EXPECT_EQ (kindOf(), "EdgeColorProperties");
    EXPECT_EQ (box.getText(), "Edge Color");

    // A text field keeps the keys, whether it has something to undo or not.
    juce::TextEditor field;
    page->addAndMakeVisible (field);
    for (const bool typed : { true, false })
    {
        SCOPED_TRACE (typed ? "field with typed text" : "field with nothing to undo");
        if (typed)
            field.insertTextAtCaret ("abc");
        pressWithFocusOn (main, field, undo);
        EXPECT_EQ (kindOf(), "EdgeColorProperties");
        EXPECT_TRUE (field.isEmpty());
    }
    EXPECT_TRUE (canvas.getUndoManager()->canUndo());
}

/** Where the window's keyboard focus is while overlay shows, when the user
    left it on behind. Off-screen JUCE gives the focus to no component, so the
    test follows the window's rule: a shown component that wants the focus
    takes it as it appears; otherwise the focus stays where it was. */
juce::Component& focusWith (juce::Component& overlay, juce::Component& behind)
{
    return overlay.isVisible() && overlay.getWantsKeyboardFocus() ? overlay : behind;
}

TEST (MainComponent, FullWindowOverlaysHoldEveryKeyAndHandItBackWhenClosed)
{
    struct Key
    {
        const char* name;
        juce::KeyPress key;
        int elementsAfter, selectedAfter; // once the key acts; -1: not looked at
    };
    const auto command = [] (juce::juce_wchar letter)
    { return juce::KeyPress (letter, juce::ModifierKeys::commandModifier, 0); };
    // From two keys, the second one selected.
    const Key keys[] = {
        { "Delete", juce::KeyPress (juce::KeyPress::deleteKey), 1, 0 },
        { "Backspace", juce::KeyPress (juce::KeyPress::backspaceKey), 1, 0 },
        { "Ctrl+Z", command ('z'), 1, -1 },
        { "Ctrl+D", command ('d'), 3, -1 },
        { "Ctrl+A", command ('a'), 2, 2 },
        { "Ctrl+N", command ('n'), 0, 0 }, // the project manager's, answered Ok
    };
    enum class Overlay
    {
        credits,
        firmware
    };

    for (const auto overlayKind : { Overlay::credits, Overlay::firmware })
    {
        for (const auto& row : keys)
        {
            SCOPED_TRACE (juce::String (overlayKind == Overlay::credits ? "credits overlay, " : "firmware overlay, ") + row.name);
            Root root;
            RecordingAlerts alerts;
            alerts.defaultAnswer = 1;
            auto& main = root.main;
            auto& canvas = main.getCreationComponent().getPadLayout();
            for (const auto at : { juce::Point<int> (6, 6), juce::Point<int> (24, 14) })
            {
                ASSERT_TRUE (canvas.createElementAtLocation (at, ElementType::key));
                canvas.timerCallback (PadLayout::kUndoTimerId);
            }
            ASSERT_EQ (canvas.getElements().size(), 2);
            ASSERT_EQ (canvas.getNumberSelectedElements(), 1);
            const auto layoutBefore = main.getProjectManager().getSlotTree (0).toXmlString();
            const auto unchanged = [&]
            {
                EXPECT_EQ (main.getProjectManager().getSlotTree (0).toXmlString(), layoutBefore);
                EXPECT_EQ (canvas.getElements().size(), 2);
                EXPECT_EQ (canvas.getNumberSelectedElements(), 1);
            };

            juce::Component& overlay = overlayKind == Overlay::credits ? static_cast<juce::Component&> (main.getCreditsOverlay())
                                                                       : main.getFirmwareOverlay();
            if (overlayKind == Overlay::credits)
                main.getCreditsOverlay().openUpdateWindow();
            else
                main.getFirmwareOverlay().openUpdateWindow();
            ASSERT_TRUE (overlay.isVisible());

            // The canvas had the focus; the overlay holds the key.
            EXPECT_TRUE (pressWithFocusOn (main, focusWith (overlay, canvas), row.key));
            unchanged();
            // Wherever else the focus was left behind the overlay, the
            // window's own keys are held as well.
            auto* settings = findUnder<TabSettingsPanel> (main);
            ASSERT_NE (settings, nullptr);
            pressWithFocusOn (main, focusWith (overlay, *settings), row.key);
            unchanged();
            EXPECT_TRUE (alerts.shown.empty());

            // Escape closes the credits overlay, as its cross does; the
            // firmware overlay has no cross and stays.
            pressWithFocusOn (main, focusWith (overlay, canvas), juce::KeyPress (juce::KeyPress::escapeKey));
            unchanged();
            EXPECT_EQ (overlay.isVisible(), overlayKind == Overlay::firmware);
            overlay.setVisible (false); // as a click on the veil does
            EXPECT_FALSE (main.isCoveredByOverlay());

            // With the overlay closed the focus is back on the canvas, and the key acts.
            EXPECT_TRUE (pressWithFocusOn (main, focusWith (overlay, canvas), row.key));
            EXPECT_EQ (canvas.getElements().size(), row.elementsAfter);
            if (row.selectedAfter >= 0)
            {
                EXPECT_EQ (canvas.getNumberSelectedElements(), row.selectedAfter);
            }
        }
    }
}

TEST (MainComponent, CloseRequestWhileAQuestionOrFileDialogIsUpAsksNothingAndKeepsTheLayout)
{
    struct Case
    {
        const char* name;
        juce::KeyPress key;
        std::deque<int> answers; // to the questions before the dialog
    };
    const auto command = [] (juce::juce_wchar letter, int extra = 0)
    { return juce::KeyPress (letter, juce::ModifierKeys::commandModifier | extra, 0); };
    const Case cases[] = {
        { "new layout question", command ('n'), {} },
        { "Save Layout dialog", command ('s'), {} },
        { "Save Layout As dialog", command ('s', juce::ModifierKeys::shiftModifier), {} },
        { "Open dialog after its question", command ('o'), { 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Root root;
        RecordingAlerts alerts;
        ScriptedFileChooser chooser; // cancelled
        auto& main = root.main;
        auto& canvas = main.getCreationComponent().getPadLayout();
        ASSERT_TRUE (canvas.createElementAtLocation ({ 6, 6 }, ElementType::key));
        canvas.timerCallback (PadLayout::kUndoTimerId);
        const auto layoutBefore = main.getProjectManager().getSlotTree (0).toXmlString();

        // The close button is pressed while each question and dialog is up;
        // whatever it asks would be answered Ok.
        std::vector<bool> closeAnswers;
        int questionsInsideAClose = 0;
        bool closing = false;
        const auto pressClose = [&]
        {
            closing = true;
            closeAnswers.push_back (main.closeRequested());
            closing = false;
        };
        alerts.answers = c.answers;
        alerts.whileShown = [&] (const RecordedAlert&)
        {
            if (closing)
            {
                ++questionsInsideAClose;
                alerts.answers.push_front (1);
                return;
            }
            pressClose();
        };
        chooser.whileShown = pressClose;

        EXPECT_TRUE (main.keyPressedWithFocusOn (c.key, &canvas));
        EXPECT_EQ (questionsInsideAClose, 0);
        EXPECT_FALSE (closeAnswers.empty());
        EXPECT_EQ (std::count (closeAnswers.begin(), closeAnswers.end(), true), 0) << "the program would quit";
        EXPECT_EQ (canvas.getElements().size(), 1);
        EXPECT_EQ (main.getProjectManager().getSlotTree (0).toXmlString(), layoutBefore);

        // With nothing else up the close button asks about the unsaved
        // changes: Cancel keeps the program and the layout, Ok quits.
        alerts.whileShown = {};
        const auto asked = alerts.shown.size();
        alerts.answers = { 0 };
        EXPECT_FALSE (main.closeRequested());
        ASSERT_EQ (alerts.shown.size(), asked + 1);
        EXPECT_EQ (alerts.shown.back().message, PopupTexts::unsavedProjectExit);
        EXPECT_EQ (canvas.getElements().size(), 1);
        alerts.answers = { 1 };
        EXPECT_TRUE (main.closeRequested());
    }
}

TEST (MainComponent, AnOverlayCoversOnlyWhatLiesBehindIt)
{
    Root root;
    auto& main = root.main;
    auto& canvas = main.getCreationComponent().getPadLayout();
    auto& credits = main.getCreditsOverlay();
    auto& firmware = main.getFirmwareOverlay();
    for (FullWindowOverlay* overlay : { static_cast<FullWindowOverlay*> (&credits), static_cast<FullWindowOverlay*> (&firmware) })
    {
        EXPECT_TRUE (overlay->covers (&canvas));
        EXPECT_TRUE (overlay->covers (&main.getTopModeBar()));
        EXPECT_FALSE (overlay->covers (overlay));
        EXPECT_FALSE (overlay->covers (&main.getPullPopup())) << "it lies in front";
        EXPECT_FALSE (overlay->covers (&main));
        EXPECT_FALSE (overlay->covers (nullptr));
    }
    EXPECT_FALSE (firmware.covers (&credits.getCreditsPanel().getCloseButton()));
    EXPECT_TRUE (credits.covers (&firmware.getUpdateGUI()));
    juce::Component elsewhere;
    EXPECT_FALSE (credits.covers (&elsewhere));
}

TEST (FontVek, EmbeddedFacesLoadWithTheirFamilyNames)
{
    auto title = FontVek::getTitleTypeface();
    auto text = FontVek::getTextTypeface();
    ASSERT_NE (title, nullptr);
    ASSERT_NE (text, nullptr);
    EXPECT_EQ (title->getName(), "Montserrat");
    EXPECT_EQ (text->getName(), "Montserrat");
    EXPECT_EQ (title->getStyle(), "SemiBold");
    EXPECT_EQ (text->getStyle(), "Regular");
}

TEST (FontVek, SharedFontsHaveTheirHeightsAndCopiesAreIndependent)
{
    auto title = FontVek::getTitleFont();
    EXPECT_FLOAT_EQ (title.getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (title.getExtraKerningFactor(), 0.15f);
    EXPECT_EQ (title.getTypefaceStyle(), "SemiBold");

    auto text = FontVek::getTextFont();
    EXPECT_FLOAT_EQ (text.getHeight(), 16.0f);
    EXPECT_FLOAT_EQ (text.getExtraKerningFactor(), 0.0f);

    auto bigger = text.withHeight (18.0f);
    EXPECT_FLOAT_EQ (bigger.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (FontVek::getTextFont().getHeight(), 16.0f);
    EXPECT_GT (text.getStringWidthFloat ("OvraVek"), 0.0f);
}
} // namespace main_component_tests
