/*
 * Builds the program's long-lived objects, connects them and passes window events on to them.
 * Device events go from deviceLink to the panels registered in the constructor, and a slot
 * selection goes from the selector to projectManager. Callbacks tie the firmware panel to the
 * project pull that precedes an update and to the tool bar's automatic pull. Keys, dropped files
 * and close requests are filtered here before projectManager gets them.
 */
#include "app/MainComponent.h"

#include "app/AppearanceHelper.h"
#include "app/DialogSeams.h"
#include "app/file_handler.h"

/** The firmware panel's backup: a pull of the whole project that is saved
    before the update starts. A pull the user declines is told back to the
    panel as an abandoned backup, so the panel never waits for it. */
std::function<void()> saveLayoutsCB (ProjectManager& projectManager, std::function<void()> abandoned)
{
    // The project manager is held by reference, so it must outlive the returned function.
    return [&projectManager, abandoned = std::move (abandoned)]
    {
        // The pull runs whether or not a callback was given; the second test only keeps an empty
        // function from being called, which would throw.
        if (! projectManager.pullProject (true) && abandoned)
            abandoned();
    };
}

// Members are built in the order of their declaration, and some receive others that do not exist
// yet: projectManager gets deviceLink and pullPopup, firmwareOverlay gets deviceLink and
// settingsManager. Their constructors may keep these but not use them. The lambda reaches
// firmwareOverlay only when it is called, so it may name it here.
MainComponent::MainComponent (quavix::MidiPortLayer& ports, MidiSysexInterface::Clock clock)
    : projectManager (deviceLink, pullPopup),
      firmwareOverlay (&deviceLink, &settingsManager, saveLayoutsCB (projectManager, [this]
                                                                      { firmwareOverlay.getUpdateGUI().backupAbandoned(); })),
      topBar (&firmwareOverlay, projectManager),
      deviceLink (&creationComponent, projectManager, ports, std::move (clock)),
      creationComponent (topBar, &creditsOverlay, projectManager),
      settingsManager (firmwareOverlay.getUpdateGUI(), deviceLink)
{
    // Without a parent or a look of its own, this component gets the default look here, so these
    // colours reach every component that uses it.
    auto& look = getLookAndFeel();
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colour (ColoursVek::sidePanelBackground));
    look.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (ColoursVek::sidePanelBackground));
    look.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (ColoursVek::globalBackground));

    auto& toolBar = creationComponent.getToolCreationBar();
    auto& selector = creationComponent.getLayoutSelectorPanel();
    auto& canvas = creationComponent.getPadLayout();
    auto& firmwarePanel = firmwareOverlay.getUpdateGUI();

    // Each listener registered from here on has its removal in the destructor; a new one needs
    // both.
    deviceLink.addOvraStatusListener (&topBar);
    deviceLink.addOvraStatusListener (&firmwarePanel);
    deviceLink.addOvraStatusListener (&toolBar);
    deviceLink.addOvraStatusListener (&selector);
    deviceLink.addOvraSubmoduleListener (&topBar);
    deviceLink.addOvraSubmoduleListener (&firmwarePanel);
    deviceLink.addOvraSubmoduleListener (&canvas);
    deviceLink.addOvraSubmoduleListener (&toolBar);
    deviceLink.addOvraSettingsListener (&settingsManager);
    deviceLink.addOvraUpdateReadyListener (&firmwarePanel);

    // A backup pull that fails, or whose project is not saved, starts no update.
    projectManager.setBackupAbandonedCb ([&firmwarePanel]
                                         { firmwarePanel.backupAbandoned(); });

    // No automatic pull while a firmware update (or its backup) is under way.
    toolBar.setAutomaticPullBlocker ([&firmwarePanel]
                                     { return firmwarePanel.isSavingLayouts() || firmwarePanel.isStarted() || firmwarePanel.isStreaming(); });

    // The project manager is registered before the first selection is made, otherwise it would
    // miss slot 0 being selected.
    selector.addLayoutSelectorListener (&projectManager);
    selector.setSelectedLayout (0, { true, false, false, false, false, false, false, false });

    addAndMakeVisible (topBar);
    addAndMakeVisible (creationComponent);
    // The overlays are added hidden and after the page, so they lie above it once shown, with
    // pullPopup on top.
    addChildComponent (firmwareOverlay);
    addChildComponent (creditsOverlay);
    addChildComponent (pullPopup);

    setSize (1200, 900);
}

MainComponent::~MainComponent()
{
    auto& toolBar = creationComponent.getToolCreationBar();
    auto& selector = creationComponent.getLayoutSelectorPanel();
    auto& canvas = creationComponent.getPadLayout();
    auto& firmwarePanel = firmwareOverlay.getUpdateGUI();

    // Members are destroyed in reverse order of declaration: the page with its tool bar, selector
    // and canvas goes before deviceLink, and firmwareOverlay before projectManager. Callbacks and
    // listeners are therefore taken off while both ends still exist.
    projectManager.setBackupAbandonedCb ({});
    toolBar.setAutomaticPullBlocker ({});
    selector.removeLayoutSelectorListener (&projectManager);
    deviceLink.removeOvraStatusListener (&topBar);
    deviceLink.removeOvraUpdateReadyListener (&firmwarePanel);
    deviceLink.removeOvraSettingsListener (&settingsManager);
    deviceLink.removeOvraSubmoduleListener (&toolBar);
    deviceLink.removeOvraSubmoduleListener (&canvas);
    deviceLink.removeOvraSubmoduleListener (&firmwarePanel);
    deviceLink.removeOvraSubmoduleListener (&topBar);
    deviceLink.removeOvraStatusListener (&selector);
    deviceLink.removeOvraStatusListener (&toolBar);
    deviceLink.removeOvraStatusListener (&firmwarePanel);
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MainComponent::resized()
{
    auto bounds = getLocalBounds();
    // The overlays take the full area, so they are placed before removeFromTop shrinks bounds. At
    // 1200 by 900 the top bar gets 60 pixels and the page the remaining 840.
    pullPopup.setBounds (bounds);
    firmwareOverlay.setBounds (bounds);
    creditsOverlay.setBounds (bounds);
    topBar.setBounds (bounds.removeFromTop (juce::jmin (bounds.getHeight(), 60)));
    creationComponent.setBounds (bounds);
}

bool MainComponent::keyPressed (const juce::KeyPress& key)
{
    return keyPressedWithFocusOn (key, juce::Component::getCurrentlyFocusedComponent());
}

bool MainComponent::keyPressedWithFocusOn (const juce::KeyPress& key, const juce::Component* focused)
{
    // True marks the key as used, which stops it from travelling further up.
    if (isCoveredByOverlay())
        return true;
    if (projectManager.keyPressed (key, this))
        return true;

    // The walk starts at the focused component itself, so both a text field and a child inside one
    // count. With no focus the loop is skipped and undo and redo still work.
    for (auto* c = focused; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<const juce::TextEditor*> (c) != nullptr)
            return false;
    return creationComponent.getPadLayout().undoRedoKeyPressed (key);
}

bool MainComponent::isCoveredByOverlay() const
{
    // Only direct children are looked at; an overlay nested deeper would not hold the keys.
    for (auto* child : getChildren())
        if (child->isVisible() && dynamic_cast<const FullWindowOverlay*> (child) != nullptr)
            return true;
    return false;
}

bool MainComponent::closeRequested()
{
    if (DialogSeams::isDialogShown())
    {
        DialogSeams::bringDialogsToFront();
        return false;
    }
    return projectManager.alertProjectNeedSaveBeforeExit();
}

bool MainComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // An empty drag, several files or a folder are refused before the file type is asked for.
    if (files.size() != 1 || juce::File (files[0]).isDirectory())
        return false;
    const auto type = file_handler::getFileType (juce::File (files[0]));
    return type == 0 || type == 1;
}

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    // Only the count is tested again here; the file goes on without another look at its type.
    if (files.size() == 1)
        projectManager.fileDropped (juce::File (files[0]));
}
