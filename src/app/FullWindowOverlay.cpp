#include "app/FullWindowOverlay.h"

FullWindowOverlay::FullWindowOverlay()
{
    setWantsKeyboardFocus (true);
}

FullWindowOverlay::~FullWindowOverlay()
{
    // It listens to the focus only while it shows.
    if (isVisible())
        juce::Desktop::getInstance().removeFocusChangeListener (this);
}

bool FullWindowOverlay::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
        closeFromKeyboard();
    return true;
}

bool FullWindowOverlay::covers (const juce::Component* c) const
{
    const auto* parent = getParentComponent();
    if (c == nullptr || parent == nullptr || ! parent->isParentOf (c))
        return false;

    while (c->getParentComponent() != parent)
        c = c->getParentComponent();
    return parent->getIndexOfChildComponent (c) < parent->getIndexOfChildComponent (this);
}

void FullWindowOverlay::takeFocus()
{
    // Only a component on screen can take the focus.
    if (isShowing())
        grabKeyboardFocus();
}

void FullWindowOverlay::visibilityChanged()
{
    if (isVisible())
    {
        auto* focused = getCurrentlyFocusedComponent();
        focusBeforeShown = focused == this || isParentOf (focused) ? nullptr : focused;
        juce::Desktop::getInstance().addFocusChangeListener (this);
        takeFocus();
        return;
    }

    juce::Desktop::getInstance().removeFocusChangeListener (this);

    // Hiding handed the focus to some component of the window; it goes back
    // where it was. Focus held by another window (an alert) stays there.
    juce::Component* previous = focusBeforeShown.get();
    focusBeforeShown = nullptr;
    auto* focused = getCurrentlyFocusedComponent();
    auto* window = getTopLevelComponent();
    if (previous != nullptr && previous->isShowing() && focused != nullptr && window != nullptr
        && (focused == window || window->isParentOf (focused)))
        previous->grabKeyboardFocus();
}

void FullWindowOverlay::globalFocusChanged (juce::Component* focused)
{
    // The focus landed under the overlay: the overlay takes it back, and
    // gives it there when it hides.
    if (isVisible() && covers (focused))
    {
        focusBeforeShown = focused;
        takeFocus();
    }
}
