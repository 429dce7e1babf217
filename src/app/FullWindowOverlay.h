#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component laid over the whole main window, in front of the page the user
    edits. While it shows it holds the keyboard: it takes the focus as it
    appears, takes it back whenever it lands on a component it covers (the
    window, activated again, gives it back to the component that had it
    before), and uses every key that comes up to it, so that no key reaches
    the page it covers. Escape does what the overlay's own close control does,
    where it has one (closeFromKeyboard). When it hides, the focus goes back
    to the component that held it when the overlay appeared, if that is still
    on screen. */
class FullWindowOverlay : public juce::Component
    , private juce::FocusChangeListener
{
public:
    FullWindowOverlay();
    ~FullWindowOverlay() override;

    /** Uses every key: Escape calls closeFromKeyboard, any other key is held. */
    bool keyPressed (const juce::KeyPress& key) override;
    void visibilityChanged() override;

    /** True when c lies under this overlay: inside one of its parent's
        children that comes before it. */
    bool covers (const juce::Component* c) const;

protected:
    /** Escape: closes the overlay as its close control does. An overlay
        without one keeps showing. */
    virtual void closeFromKeyboard() {}

private:
    void globalFocusChanged (juce::Component* focused) override;
    void takeFocus();

    juce::WeakReference<juce::Component> focusBeforeShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FullWindowOverlay)
};
