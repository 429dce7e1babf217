// A user who clicks, drags, types and turns the wheel at random over the main
// window, presses the window's close button, answering every question at
// random and turning the wheel over each question first, and sometimes
// pressing the close button while a question or file dialog is up. The seed
// is fixed, so every run takes the same actions.

#include "app/OffScreenAlert.h"
#include "app/RecordingDialogs.h"
#include "app/RecordingWebPages.h"
#include "app/SyntheticMouse.h"
#include "sim/SimPortLayer.h"

#include <app/ComposePanel.h>
#include <app/MainComponent.h>
#include <canvas/PadLayout.h>
#include <panels/MultiSelectItems.h>
#include <panels/MultiSelectSettingsPanel.h>
#include <panels/SwatchManager.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <iterator>

namespace random_user_session_tests
{
namespace v6 = vt_struct::v6;

/** The main window off-screen on simulated ports (nothing plugged in), with
    every dialog, web page and pop-up answered by the test. */
struct Session
{
    RecordingAlerts alerts;
    ScriptedFileChooser chooser; // every file dialog is cancelled
    RecordingWebPages pages;
    MultiSelectColorSelectorItem::ScopedPopUpLauncher pickers { [] (std::unique_ptr<juce::Component>, juce::Rectangle<int>) {} };
    sim::SimPortLayer ports;
    juce::uint32 now = 0;
    MainComponent main { ports, [this]
                         { return now; } };
    PadLayout& canvas = main.getCreationComponent().getPadLayout();
};

/** False where a press would open what JUCE puts on the desktop (a combo
    box's list, the tab bar's menu of hidden tabs), start a browser, or, for a
    drag, start a real drag and drop. */
bool userMayPress (juce::Component& target, juce::Component& root, bool drag)
{
    for (auto* c = &target; c != nullptr && c != &root; c = c->getParentComponent())
    {
        if (dynamic_cast<juce::ComboBox*> (c) != nullptr || dynamic_cast<juce::HyperlinkButton*> (c) != nullptr)
            return false;
        if (drag && (dynamic_cast<ComposeButton*> (c) != nullptr || dynamic_cast<SwatchButtonBase*> (c) != nullptr))
            return false;
        if (dynamic_cast<juce::TabbedButtonBar*> (c->getParentComponent()) != nullptr && dynamic_cast<juce::TabBarButton*> (c) == nullptr)
            return false;
    }
    return true;
}

/** A key as the window delivers it: to the focused component, then up
    through its parents, each before its key listeners, until one uses it.
    Off-screen no component takes the focus, so the root is told where it is. */
void press (Session& s, juce::Component& focused, const juce::KeyPress& key)
{
    for (auto* c = &focused; c != nullptr && c != &s.main; c = c->getParentComponent())
        if (c->keyPressed (key))
            return;
    if (! s.main.keyPressedWithFocusOn (key, &focused))
        s.main.getProjectManager().keyPressed (key, &s.main);
}

juce::ModifierKeys randomMouseMods (juce::Random& random)
{
    const int extra[] = { 0, 0, 0, juce::ModifierKeys::commandModifier, juce::ModifierKeys::shiftModifier };
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra[random.nextInt (5)]);
}

/** A point of the window, half of the time on the canvas. */
juce::Point<int> randomPoint (Session& s, juce::Random& random)
{
    auto area = s.main.getLocalBounds();
    if (random.nextBool())
        area = s.main.getLocalArea (&s.canvas, s.canvas.getLocalBounds());
    return { area.getX() + random.nextInt (area.getWidth()), area.getY() + random.nextInt (area.getHeight()) };
}

/** Presses at from, moves through steps points to to, and releases there, all
    sent to the component pressed, as the window sends them. Returns the
    component pressed, or null when there was none a user may press. */
juce::Component* pressDragRelease (Session& s, juce::Point<int> from, juce::Point<int> to, int steps, juce::ModifierKeys mods)
{
    auto* target = componentUnderMouse (s.main, from);
    if (target == nullptr || ! userMayPress (*target, s.main, steps > 0))
        return nullptr;

    const juce::Component::SafePointer<juce::Component> pressed (target);
    const auto start = target->getLocalPoint (&s.main, from);
    target->mouseDown (mouseEventAt (*target, start, start, mods));

    auto at = start;
    for (int i = 1; i <= steps && pressed != nullptr; ++i)
    {
        at = pressed->getLocalPoint (&s.main, from + (to - from) * i / steps);
        pressed->mouseDrag (mouseEventAt (*pressed, at, start, mods));
    }
    if (pressed != nullptr)
        pressed->mouseUp (mouseEventAt (*pressed, at, start, mods));
    return pressed.getComponent();
}

/** The multi-edit page shown under from, if any: one whose every parent up
    to from is visible. */
MultiSelectSettingsPanel* shownMultiEditPage (juce::Component& from)
{
    for (auto* child : from.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (auto* page = dynamic_cast<MultiSelectSettingsPanel*> (child))
            return page;
        if (auto* page = shownMultiEditPage (*child))
            return page;
    }
    return nullptr;
}

/** The sliders shown under from: every parent up to from is visible. */
void findShownSliders (juce::Component& from, juce::Array<juce::Slider*>& found)
{
    for (auto* child : from.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            found.add (slider);
        findShownSliders (*child, found);
    }
}

/** Whether the window's layout and project trees validate. */
::testing::AssertionResult treesAreValid (Session& s)
{
    if (! v6::OvraVekLayoutInterface::checkTreeValid (s.main.getProjectManager().getLayoutManager().getGlobalLayoutTree()))
        return ::testing::AssertionFailure() << "the current layout does not validate";
    if (! v6::OvraVekProjectInterface::checkTreeValid (s.main.getProjectManager().getProjectTree()))
        return ::testing::AssertionFailure() << "the project does not validate";
    return ::testing::AssertionSuccess();
}

TEST (MainComponentRandomUser, ClicksDragsKeysAndWheelTurnsLeaveTheProgramRunningAndTheLayoutValid)
{
    Session s;
    juce::Random random (20261218);
    ASSERT_TRUE (treesAreValid (s));

    // Each question gets a few wheel turns over it, anywhere on it, as the
    // alert window shows it, then a random answer.
    int wheelTurnsOverQuestions = 0;
    // The close button pressed while a question or dialog is up brings it
    // to the front and asks nothing.
    int closesWhileAsked = 0;
    bool closing = false;
    const auto pressCloseWhileAsked = [&]
    {
        if (random.nextInt (3) != 0)
            return;
        closing = true;
        EXPECT_FALSE (s.main.closeRequested()) << "the program would quit";
        closing = false;
        ++closesWhileAsked;
    };
    s.chooser.whileShown = pressCloseWhileAsked;
    s.alerts.whileShown = [&] (const RecordedAlert& alert)
    {
        if (closing)
            ADD_FAILURE() << "the close button asked over a question: " << alert.message;
        pressCloseWhileAsked();
        AlertContent shown (alert.kind, alert.message, alert.icon);
        shown.placeOn ({ 0, 0, 1366, 768 });
        for (int turn = 0; turn < 3; ++turn)
        {
            const juce::Point<int> at (random.nextInt (shown.content.getWidth()), random.nextInt (shown.content.getHeight()));
            const juce::ModifierKeys mods (random.nextInt (3) == 0 ? juce::ModifierKeys::shiftModifier : 0);
            if (turnWheelAt (shown.content, at, random.nextBool() ? 1.0f : -1.0f, mods) != nullptr)
                ++wheelTurnsOverQuestions;
        }
        s.alerts.defaultAnswer = random.nextInt (2);
    };

    const juce::KeyPress keys[] = {
        { 'z', juce::ModifierKeys::commandModifier, 0 },
        { 'z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0 },
        juce::KeyPress (juce::KeyPress::deleteKey),
        { 'a', juce::ModifierKeys::commandModifier, 0 },
        { 'c', juce::ModifierKeys::commandModifier, 0 },
        { 'v', juce::ModifierKeys::commandModifier, 0 },
        { 'n', juce::ModifierKeys::commandModifier, 0 }, // a new layout: asks when there are changes
    };
    juce::Component::SafePointer<juce::Component> focused (&s.canvas);

    int wheelTurnsOverMultiEdit = 0;
    int closeRequests = 0;

    constexpr int actions = 4000;
    for (int step = 1; step <= actions; ++step)
    {
        SCOPED_TRACE ("action " + juce::String (step));
        switch (random.nextInt (12))
        {
            case 0:
            case 1:
            {
                // A click; it gives the keyboard focus to what takes it.
                if (auto* pressed = pressDragRelease (s, randomPoint (s, random), {}, 0, randomMouseMods (random)))
                    for (auto* c = pressed; c != nullptr && c != &s.main; c = c->getParentComponent())
                        if (c->getWantsKeyboardFocus())
                        {
                            focused = c;
                            break;
                        }
                break;
            }
            case 2:
            case 3:
            {
                const auto from = randomPoint (s, random);
                const juce::Point<int> by (random.nextInt ({ -150, 150 }), random.nextInt ({ -150, 150 }));
                pressDragRelease (s, from, from + by, 1 + random.nextInt (4), randomMouseMods (random));
                break;
            }
            case 4:
            case 5:
                press (s, focused != nullptr ? *focused : static_cast<juce::Component&> (s.canvas), keys[random.nextInt ((int) std::size (keys))]);
                break;
            case 6:
            case 7:
            {
                const juce::ModifierKeys mods (random.nextInt (3) == 0 ? juce::ModifierKeys::shiftModifier : 0);
                turnWheelAt (s.main, randomPoint (s, random), random.nextBool() ? 1.0f : -1.0f, mods);
                break;
            }
            case 8:
                // An element dropped from the palette.
                s.canvas.createElementAtLocation ({ random.nextInt (42), random.nextInt (24) }, static_cast<ElementType> (random.nextInt (12)));
                break;
            case 10:
                // The window's close button; the program's quit is left out.
                s.main.closeRequested();
                ++closeRequests;
                break;
            case 11:
                // The wheel over the multi-edit page scrolls it and writes
                // into no selected element.
                if (auto* page = shownMultiEditPage (s.main))
                {
                    const auto& layout = s.main.getProjectManager().getLayoutManager().getGlobalLayoutTree();
                    const auto before = layout.createCopy();
                    // Anywhere on the page, or on one of its sliders where
                    // the page shows it.
                    const auto area = s.main.getLocalArea (page, page->getLocalBounds());
                    juce::Point<int> at (area.getX() + random.nextInt (area.getWidth()), area.getY() + random.nextInt (area.getHeight()));
                    juce::Array<juce::Slider*> sliders;
                    findShownSliders (*page, sliders);
                    if (! sliders.isEmpty() && random.nextBool())
                    {
                        auto* slider = sliders[random.nextInt (sliders.size())];
                        const auto centre = s.main.getLocalArea (slider, slider->getLocalBounds()).getCentre();
                        if (area.contains (centre))
                            at = centre;
                    }
                    turnWheelAt (s.main, at, random.nextBool() ? 1.0f : -1.0f);
                    EXPECT_TRUE (layout.isEquivalentTo (before));
                    ++wheelTurnsOverMultiEdit;
                }
                break;
            default:
                // The pause that ends one undo step.
                s.canvas.timerCallback (PadLayout::kUndoTimerId);
                break;
        }

        if (step % 100 == 0)
        {
            ASSERT_TRUE (treesAreValid (s));
        }
    }

    EXPECT_TRUE (treesAreValid (s));
    EXPECT_GT (s.alerts.shown.size(), 0u) << "no question came up";
    EXPECT_GT (wheelTurnsOverQuestions, 0);
    EXPECT_GT (closesWhileAsked, 0);
    EXPECT_GT (closeRequests, 0);
    EXPECT_GT (wheelTurnsOverMultiEdit, 0);
}
} // namespace random_user_session_tests
