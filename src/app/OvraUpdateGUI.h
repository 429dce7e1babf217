#pragma once

#include "app/GUILookAndFeel.h"
#include "app/ReleaseHandOver.h"
#include "app/SeperatorSection.h"
#include "app/TextTables.h"
#include "device/MidiSysexInterface.h"
#include "device/OvraSettingsManager.h"
#include "device/OvraUpdater.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

/**
    The firmware-update panel: the controller's state and firmware version, a
    notice of a newer firmware from the firmware release server, a ".syx" file
    picked or dropped, the questions before the update, the optional backup of
    the controller's layouts, the reboot into the boot loader and the
    streaming of the file, one SysEx message per millisecond.

    Timer 0 is the streaming tick (1 ms); timer 1 brings the panel back to
    idle 10 s after a successful update; timer 2 gives up an update whose
    controller has not reported its boot loader 30 s after the reboot
    request. Message thread only, apart from the release check's own thread.

    While an update runs, the device link carries the firmware alone: the
    project manager's transfers are ended before the reboot request and
    held until the update ends. Every update ends through
    stopFirmwareUpdate: as a success in the tick that hands the file's last
    message to the controller's port (the finished picture then stays its
    10 s whatever the controller reports meanwhile), or as a failure that the status
    label shows ("(update failed)") until a file is picked or an update
    starts again, with the drop zone offered as the controller's state
    allows. A message that reaches no port fails the update. An update is
    offered and decided only from a controller state that the link knows in
    full and has reported to the panel, so no controller running its
    firmware is rebooted without the backup question.
*/
class OvraUpdateGUI final : public juce::Component
    , public juce::MultiTimer
    , public juce::FileDragAndDropTarget
    , public OvraStatusListener
    , public OvraSubmoduleListener
    , public OvraReadyForUpdateListener
    , public OvraUpdatePanel
{
public:
    enum OvraUpdateState
    {
        idle = 0,
        checkForUpdates = 1,
        newerFirmwareAvailable = 2,
        upToDate = 3,
        fileAccepted = 4,
        updateInProgress = 5,
        finished = 6
    };

    enum FirmwareState
    {
        undetermined = 0,
        newerFirmware = 1,
        firmwareUpToDate = 2
    };

    /** Where an update stands; one step at a time. */
    enum class UpdateStep
    {
        none,
        backingUp, // the controller's layouts are being saved first
        rebooting, // the reboot request is sent; waiting for the boot loader
        streaming // the file goes to the boot loader, one message per tick
    };

    static constexpr int streamingTimer = 0;
    static constexpr int idleTimer = 1;
    static constexpr int rebootTimer = 2;
    static constexpr int rebootWaitMs = 30000;
    static constexpr int streamingPeriodMs = 1;
    static constexpr int finishedShownMs = 10000;
    static constexpr int contentHeight = 685;

    /** The settings manager is not used by the panel. The release check asks
        the server at releaseBaseAddress (the firmware release server unless a
        test gives its own). */
    OvraUpdateGUI (MidiSysexInterface* device,
                   juce::Component* parent,
                   OvraSettingsManager* settingsManager,
                   std::function<void()> backupCallback,
                   const juce::String& releaseBaseAddress = DownloadURL::latestTouchFirmwareURL);
    ~OvraUpdateGUI() override;

    /** Told whether a newer firmware is available (set by the top bar). */
    std::function<void (bool)> newFirmwareCallback;

    /** Called when the overlay is shown: the firmware state is evaluated again. */
    void onSetVisible();
    bool isSavingLayouts() const noexcept { return step == UpdateStep::backingUp; }

    /** The backup before the update was abandoned (a failed pull, a failed or
        cancelled save): the update does not start and the overlay can be
        dismissed again. */
    void backupAbandoned();

    // Device link
    void ovraTouchStatus (OvraStatus status, data_structure::v1::Version firmware) override;
    void ovraSubmoduleVersion (data_structure::v1::Version) override {}
    void ovraSavingLayoutDone() override;

    // Files
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void filePickButtonClickCallback();
    void onFilePicked (const juce::File& file);

    // The update
    void updateFirmwareButtonClickCallback();
    void startFirmwareUpdate();
    void continueUpdate();
    void stopFirmwareUpdate (bool success);

    // Release check and firmware state
    void latestFirmwareVersionAvailable();
    FirmwareState checkNewFirmwareVersionAvailable() const;
    void setNewFimrwareState (FirmwareState state);
    void setOvraUpdateState (OvraUpdateState state);
    void openDownloadPage();

    void timerCallback (int timerID) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // What the panel shows, for the overlay and for tests.
    OvraUpdateState getOvraUpdateState() const noexcept { return updateState; }
    UpdateStep getUpdateStep() const noexcept { return step; }
    bool isStreaming() const noexcept { return step == UpdateStep::streaming; }
    bool isStarted() const noexcept { return step == UpdateStep::rebooting || step == UpdateStep::streaming; }
    /** The last update ended without success; shown until the next file or start. */
    bool hasUpdateFailed() const noexcept { return updateFailed; }
    double getProgress() const noexcept { return progress; }
    bool holdsFirmwareFile() const noexcept { return firmwareFile != nullptr; }
    juce::String getStatusText() const { return statusLabel.getText(); }
    juce::DrawableButton& getDropZone() noexcept { return dropZone; }
    juce::DrawableButton& getStartButton() noexcept { return startButton; }
    juce::DrawableButton& getCheckButton() noexcept { return checkButton; }
    juce::HyperlinkButton& getDownloadLink() noexcept { return downloadLink; }
    juce::ProgressBar& getProgressBar() noexcept { return progressBar; }
    juce::Component& getContent() noexcept { return content; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    bool isInProgressPictureVisible() const { return inProgressPicture != nullptr && inProgressPicture->isVisible(); }
    bool isFinishedPictureVisible() const { return finishedPicture != nullptr && finishedPicture->isVisible(); }
    const VersionInfo* getCurrentRelease() const noexcept { return releases.current(); }

private:
    void setUpdaterProgress (double fraction) { progress = fraction; }
    void setStatusText (const juce::String& text);
    /** The controller's state when an update may start from it: the link's
        ports are open, it knows the state in full (the firmware's version
        too) and has reported it to the panel, so the label shows it. Empty
        otherwise, and for a controller in neither its firmware nor its boot
        loader. */
    std::optional<OvraStatus> startableState() const;
    /** Shows the last reported controller state: panel state and status text. */
    void showControllerState();
    void showDropZone (bool enabled);

    GUILookAndFeel lookAndFeel;
    juce::Viewport viewport;
    juce::Component content;
    juce::Component* parent;
    MidiSysexInterface* device;
    std::function<void()> backupCallback;

    juce::Label titleLabel;
    SeperatorSection separator;
    juce::Label firmwareLabel;
    juce::Label statusLabel;
    juce::HyperlinkButton downloadLink;
    juce::DrawableButton checkButton { "checkForUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::URL downloadPageAddress;
    juce::DrawableButton dropZone { "downloadUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton startButton { "startButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };
    std::unique_ptr<juce::Drawable> inProgressPicture, finishedPicture;

    std::unique_ptr<OvraUpdater> firmwareFile;
    UpdateStep step = UpdateStep::none;
    bool controllerLeftForReboot = false; // its ports went away after the reboot request
    int messagesSent = 0; // complete messages streamed in this update
    bool updateFailed = false;
    OvraStatus lastStatus = OvraStatus::Disconnected;
    data_structure::v1::Version lastFirmwareVersion = data_structure::v1::Version::empty();
    OvraUpdateState updateState = idle;

    ReleaseHandOver releases;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OvraUpdateGUI)
};
