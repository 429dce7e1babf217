#pragma once

#include "app/CreationComponent.h"
#include "app/OvraUpdatePopUpContainer.h"
#include "app/ProjectManager.h"
#include "app/ProjectPullPopup.h"
#include "app/TopModeBar.h"
#include "app/VekUpdatePopUpContainer.h"

#include <device/MidiSysexInterface.h>
#include <device/OvraSettingsManager.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The pull of the whole project that backs the controller's layouts up
    before a firmware update (and offers to save them afterwards); a pull the
    user declines calls `abandoned`. */
std::function<void()> saveLayoutsCB (ProjectManager& projectManager, std::function<void()> abandoned);

/** Root component of the main window: owns the editor's long-lived objects,
    builds and wires them in order, lays out the top bar, the editor page
    and the full-window overlays, and takes one dropped project or layout
    file. */
class MainComponent final : public juce::Component
    , public juce::DragAndDropContainer
    , public juce::FileDragAndDropTarget
{
public:
    /** The MIDI ports default to the real ones; tests pass their own. */
    explicit MainComponent (quavix::MidiPortLayer& ports = quavix::JuceMidiPortLayer::getInstance(),
                            MidiSysexInterface::Clock clock = {});
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Keys that came up from wherever the focus is in the window and that
        nothing on the way used. While a full-window overlay shows, they are
        held here, whatever component has the focus: nothing under the overlay
        acts on them. Otherwise the project manager's shortcuts come first
        (ProjectManager::keyPressed); then the
        undo and redo keys work here as on the canvas
        (PadLayout::undoRedoKeyPressed), so that they also follow a pick in
        the settings panel. A text field keeps those two for its own editing,
        even when it has nothing to undo. */
    bool keyPressed (const juce::KeyPress& key) override;
    /** The same for a key sent to focused (null: no component has the focus). */
    bool keyPressedWithFocusOn (const juce::KeyPress& key, const juce::Component* focused);

    /** The window's close button. While the program holds a question, an
        alert or a file dialog up, the press only brings that to the front and
        answers false: a second question opened from inside the window
        system's close event, on top of the first, may never be painted, and
        would take the clicks meant for the one on the screen. Otherwise it
        asks about unsaved changes
        (ProjectManager::alertProjectNeedSaveBeforeExit). True when the
        program may quit. */
    bool closeRequested();

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    ProjectManager& getProjectManager() noexcept { return projectManager; }
    TopModeBar& getTopModeBar() noexcept { return topBar; }
    CreationComponent& getCreationComponent() noexcept { return creationComponent; }
    MidiSysexInterface& getDeviceLink() noexcept { return deviceLink; }
    ProjectPullPopup& getPullPopup() noexcept { return pullPopup; }
    OvraUpdatePopUpContainer& getFirmwareOverlay() noexcept { return firmwareOverlay; }
    VekUpdatePopUpContainer& getCreditsOverlay() noexcept { return creditsOverlay; }

    /** True while a full-window overlay that holds the keyboard shows. */
    bool isCoveredByOverlay() const;

private:
    ProjectManager projectManager;
    OvraUpdatePopUpContainer firmwareOverlay;
    VekUpdatePopUpContainer creditsOverlay;
    ProjectPullPopup pullPopup;
    TopModeBar topBar;
    MidiSysexInterface deviceLink;
    CreationComponent creationComponent;
    OvraSettingsManager settingsManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
