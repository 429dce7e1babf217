#include "app/DisplayCheck.h"
#include "app/MainComponent.h"
#include "app/MainWindowSize.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

class GUI_ovraApplication final : public juce::JUCEApplication
{
public:
    GUI_ovraApplication() = default;

    const juce::String getApplicationName() override { return "OvraVek for Ovra 2"; }
    const juce::String getApplicationVersion() override { return "0.0.1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<MainWindow> (getApplicationName());
    }

    void shutdown() override { mainWindow = nullptr; }

    void systemRequestedQuit() override { quit(); }

    void anotherInstanceStarted (const juce::String&) override {}

    class MainWindow final : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name)
            : DocumentWindow (name,
                              juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (
                                  juce::ResizableWindow::backgroundColourId),
                              DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (true);
            setContentOwned (new MainComponent(), true);
            MainWindowSize::limit (*this, sizeLimits);
            placeOnScreen();
            setVisible (true);
        }

        ~MainWindow() override { setConstrainer (nullptr); }

        /** Asks about unsaved changes first, and nothing while another
            question is up (MainComponent::closeRequested); a quit requested by
            the system (systemRequestedQuit) leaves without asking. */
        void closeButtonPressed() override
        {
            auto* main = dynamic_cast<MainComponent*> (getContentComponent());
            if (main == nullptr || main->closeRequested())
                JUCEApplication::getInstance()->systemRequestedQuit();
        }

    private:
        /** Sizes and centres the window within the work area of the main
            screen, with its native frame where that is known already. */
        void placeOnScreen()
        {
            const auto* screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            if (screen == nullptr)
            {
                centreWithSize (getWidth(), getHeight());
                return;
            }

            juce::BorderSize<int> frame;
            if (auto* peer = getPeer())
                if (const auto known = peer->getFrameSizeIfPresent())
                    frame = *known;

            setBounds (MainWindowSize::initialBounds (screen->userArea, frame));
        }

        juce::ComponentBoundsConstrainer sizeLimits;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    std::unique_ptr<MainWindow> mainWindow;
};

JUCE_CREATE_APPLICATION_DEFINE (GUI_ovraApplication)

int main (int argc, char* argv[])
{
    // Without a display the framework would fail deep inside its window code;
    // say what is missing and leave instead.
    if (const auto problem = findDisplayProblem())
    {
        std::fputs ((*problem + "\n").toRawUTF8(), stderr);
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
