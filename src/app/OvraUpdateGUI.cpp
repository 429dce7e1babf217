#include "app/OvraUpdateGUI.h"

#include "app/AppearanceHelper.h"
#include "app/CustomGeneralPopUp.h"
#include "app/DialogSeams.h"
#include "app/VersionText.h"
#include "app/WebPageSeam.h"
#include "device/midi_parsing_ovra_2.h"
#include "device/version_helpers.h"

#include <BinaryData.h>

#include <utility>

namespace
{
const juce::Colour lightGrey { 0xFFC4C4C4 };

void setUpPictureButton (juce::DrawableButton& button, const char* data, int size, juce::LookAndFeel& lookAndFeel)
{
    button.setImages (makePicture (data, size).get());
    button.setWantsKeyboardFocus (false);
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::black);
    button.setLookAndFeel (&lookAndFeel);
}
} // namespace

OvraUpdateGUI::OvraUpdateGUI (MidiSysexInterface* deviceLink,
                              juce::Component* overlay,
                              OvraSettingsManager*,
                              std::function<void()> backup,
                              const juce::String& releaseBaseAddress)
    : parent (overlay)
    , device (deviceLink)
    , backupCallback (std::move (backup))
    , releases (releaseBaseAddress, [this] { latestFirmwareVersionAvailable(); })
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarThickness (4);
    viewport.setScrollBarsShown (true, false);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::darkgrey);
    addAndMakeVisible (viewport);

    titleLabel.setText ("OVRA general settings", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    content.addAndMakeVisible (titleLabel);

    separator.setColourPlain (lightGrey);
    separator.setPaddingWidth (30);
    content.addAndMakeVisible (separator);

    firmwareLabel.setText ("OVRA Firmware", juce::dontSendNotification);
    firmwareLabel.setJustificationType (juce::Justification::centredLeft);
    firmwareLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    content.addAndMakeVisible (firmwareLabel);

    setStatusText (DeviceName::Ovra2 + " Disconnected");
    statusLabel.setJustificationType (juce::Justification::centred);
    statusLabel.setFont (juce::Font (13.0f, juce::Font::plain));
    statusLabel.setColour (juce::Label::textColourId, lightGrey);
    content.addAndMakeVisible (statusLabel);

    setUpPictureButton (dropZone, BinaryData::btn_update_download_svg, BinaryData::btn_update_download_svgSize, lookAndFeel);
    content.addAndMakeVisible (dropZone);

    setUpPictureButton (startButton, BinaryData::btn_update_stage2_svg, BinaryData::btn_update_stage2_svgSize, lookAndFeel);
    startButton.onClick = [this] { updateFirmwareButtonClickCallback(); };
    content.addChildComponent (startButton);

    progressBar.setPercentageDisplay (false);
    progressBar.setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xFF242428));
    progressBar.setColour (juce::ProgressBar::foregroundColourId, lightGrey);
    progressBar.setLookAndFeel (&lookAndFeel);
    content.addChildComponent (progressBar);

    inProgressPicture = makePicture (BinaryData::btn_update_stage3_svg, BinaryData::btn_update_stage3_svgSize);
    finishedPicture = makePicture (BinaryData::btn_update_stage4_svg, BinaryData::btn_update_stage4_svgSize);
    content.addChildComponent (*inProgressPicture);
    content.addChildComponent (*finishedPicture);

    setUpPictureButton (checkButton, BinaryData::btn_check_updates_white_svg, BinaryData::btn_check_updates_white_svgSize, lookAndFeel);
    checkButton.onClick = [this] { openDownloadPage(); };
    content.addAndMakeVisible (checkButton);

    downloadPageAddress = juce::URL (HelperText::downloadLatestTouchFirmwareLink);
    downloadLink.setButtonText ("download page");
    downloadLink.setColour (juce::HyperlinkButton::textColourId, lightGrey);
    downloadLink.setFont (juce::Font (13.0f, juce::Font::plain), false, juce::Justification::centred);
    downloadLink.setURL (downloadPageAddress);
    content.addAndMakeVisible (downloadLink);

    resized();
    releases.start();
}

OvraUpdateGUI::~OvraUpdateGUI()
{
    stopTimer (streamingTimer);
    stopTimer (idleTimer);
    stopTimer (rebootTimer);
    dropZone.setLookAndFeel (nullptr);
    startButton.setLookAndFeel (nullptr);
    checkButton.setLookAndFeel (nullptr);
    progressBar.setLookAndFeel (nullptr);
    viewport.setViewedComponent (nullptr, false);
}

void OvraUpdateGUI::setStatusText (const juce::String& text) { statusLabel.setText (text, juce::dontSendNotification); }

void OvraUpdateGUI::onSetVisible() { setNewFimrwareState (checkNewFirmwareVersionAvailable()); }

void OvraUpdateGUI::backupAbandoned()
{
    if (step == UpdateStep::backingUp)
        step = UpdateStep::none;
}

//==============================================================================
OvraUpdateGUI::FirmwareState OvraUpdateGUI::checkNewFirmwareVersionAvailable() const
{
    const auto* release = releases.current();

    if (release == nullptr || lastStatus != OvraStatus::Running)
        return undetermined;

    const auto latest = version_helpers::versionWithCommitFromString (release->tagName.toStdString());

    switch (version_helpers::versionCompare (lastFirmwareVersion, latest, true, true, false))
    {
        case 0: return firmwareUpToDate;
        case 1: return newerFirmware;
        case 2: return firmwareUpToDate;
        default: return undetermined;
    }
}

void OvraUpdateGUI::setNewFimrwareState (FirmwareState state)
{
    setOvraUpdateState (state == firmwareUpToDate ? upToDate
                        : state == newerFirmware  ? newerFirmwareAvailable
                                                  : checkForUpdates);

    if (newFirmwareCallback)
        newFirmwareCallback (state == newerFirmware);
}

void OvraUpdateGUI::latestFirmwareVersionAvailable()
{
    releases.takePending();
    setNewFimrwareState (checkNewFirmwareVersionAvailable());
}

void OvraUpdateGUI::showDropZone (bool enabled)
{
    dropZone.setImages (makePicture (BinaryData::btn_update_drop_update_svg, BinaryData::btn_update_drop_update_svgSize).get());
    dropZone.setVisible (true);
    dropZone.setEnabled (enabled);
    dropZone.onClick = enabled ? std::function<void()> ([this] { filePickButtonClickCallback(); }) : std::function<void()>();
}

void OvraUpdateGUI::setOvraUpdateState (OvraUpdateState state)
{
    updateState = state;
    progress = 0.0;

    switch (state)
    {
        case idle:
        case checkForUpdates:
        case newerFirmwareAvailable:
        case upToDate:
            showDropZone (state != idle);
            checkButton.setVisible (state == checkForUpdates || state == newerFirmwareAvailable);
            checkButton.setEnabled (true);
            if (state == newerFirmwareAvailable)
                checkButton.setImages (makePicture (BinaryData::btn_new_firmware_svg, BinaryData::btn_new_firmware_svgSize).get());
            else if (state == checkForUpdates)
                checkButton.setImages (makePicture (BinaryData::btn_check_updates_white_svg, BinaryData::btn_check_updates_white_svgSize).get());
            downloadLink.setVisible (true);
            startButton.setVisible (false);
            progressBar.setVisible (false);
            inProgressPicture->setVisible (false);
            finishedPicture->setVisible (false);
            break;

        case fileAccepted:
            dropZone.setVisible (false);
            checkButton.setVisible (false);
            startButton.setVisible (true);
            progressBar.setVisible (false);
            break;

        case updateInProgress:
            checkButton.setVisible (false);
            startButton.setVisible (false);
            progressBar.setVisible (true);
            inProgressPicture->setVisible (true);
            finishedPicture->setVisible (false);
            break;

        case finished:
            dropZone.setVisible (false);
            checkButton.setVisible (false);
            startButton.setVisible (false);
            progressBar.setVisible (false);
            finishedPicture->setVisible (true);
            inProgressPicture->setVisible (false);
            break;
    }
}

void OvraUpdateGUI::openDownloadPage() { WebPageSeam::openIfWellFormed (downloadPageAddress); }

//==============================================================================
void OvraUpdateGUI::ovraTouchStatus (OvraStatus status, data_structure::v1::Version firmware)
{
    // The finished picture stays its time: a controller restarts after its
    // update, and that report must not take away what the update came to.
    const bool finishedShown = updateState == finished && isTimerRunning (idleTimer);

    lastStatus = status;
    lastFirmwareVersion = firmware;

    switch (status)
    {
        case OvraStatus::Disconnected:
            // A controller rebooting into its boot loader disconnects on the
            // way; only an update that streams, or none at all, stops here.
            // The link reports the disconnect it is told of at the reboot
            // request with the ports still open; a controller that has gone
            // leaves them closed.
            if (step == UpdateStep::rebooting)
                controllerLeftForReboot = controllerLeftForReboot || device == nullptr || ! device->isConnected();
            else
                stopFirmwareUpdate (false);
            break;

        case OvraStatus::Bootloader:
            if (step == UpdateStep::rebooting)
            {
                stopTimer (rebootTimer);
                step = UpdateStep::streaming;
                startTimer (streamingTimer, streamingPeriodMs);
            }
            break;

        case OvraStatus::Running:
            // Back in its firmware in the middle of the stream, or after it
            // went away for the reboot: the update did not happen. (A
            // controller still answering before it reboots is waited for.)
            if (step == UpdateStep::streaming || (step == UpdateStep::rebooting && controllerLeftForReboot))
                stopFirmwareUpdate (false);
            break;

        default:
            break;
    }

    showControllerState();
    if (finishedShown)
        setOvraUpdateState (finished);
}

void OvraUpdateGUI::showControllerState()
{
    const auto& name = DeviceName::Ovra2;
    const juce::String failed = "update failed";

    switch (lastStatus)
    {
        case OvraStatus::Disconnected:
            setOvraUpdateState (idle);
            setStatusText (name + " Disconnected" + (updateFailed ? "\n(" + failed + ")" : juce::String()));
            break;

        case OvraStatus::Bootloader:
            if (isStarted())
            {
                setOvraUpdateState (updateInProgress);
                setStatusText (name + " update in progress");
            }
            else
            {
                setOvraUpdateState (checkForUpdates);
                setStatusText (name + " Ready for update\n(" + (updateFailed ? failed : versionLabelText (lastFirmwareVersion, true)) + ")");
            }
            break;

        case OvraStatus::Running:
        {
            const auto state = checkNewFirmwareVersionAvailable();
            setNewFimrwareState (state);
            juce::String note;
            if (updateFailed)
                note = "\n(" + failed + ")";
            else if (state == firmwareUpToDate)
                note = "\n(up-to-date)";
            setStatusText (name + " firmware " + versionLabelText (lastFirmwareVersion, true) + note);
            break;
        }

        case OvraStatus::PortNotAvailable:
            setOvraUpdateState (idle);
            setStatusText (name + " port not available : Please close MIDI applications");
            break;

        default:
            break;
    }
}

void OvraUpdateGUI::ovraSavingLayoutDone()
{
    if (step == UpdateStep::backingUp)
        step = UpdateStep::none;
    startFirmwareUpdate();
}

//==============================================================================
bool OvraUpdateGUI::isInterestedInFileDrag (const juce::StringArray& files)
{
    return files.size() == 1 && files[0].contains (".syx");
}

void OvraUpdateGUI::filesDropped (const juce::StringArray& files, int, int)
{
    if (isInterestedInFileDrag (files))
        onFilePicked (juce::File (files[0]));
}

void OvraUpdateGUI::filePickButtonClickCallback()
{
    setEnabled (false);
    const auto chosen = DialogSeams::fileChoosers().chooseFileToOpen ("Pick an update file", juce::File(), {});
    setEnabled (true);

    if (chosen.has_value())
        onFilePicked (*chosen);
}

void OvraUpdateGUI::onFilePicked (const juce::File& file)
{
    // Replacing the held file once the update has started (also between the
    // reboot and the boot loader's report) or while the layouts are being
    // saved would pull the file from under the stream.
    if (step != UpdateStep::none)
        return;

    if (! file.existsAsFile())
    {
        setOvraUpdateState (checkForUpdates);
        return;
    }

    // A new file puts the last failure behind.
    if (std::exchange (updateFailed, false))
        showControllerState();

    auto candidate = std::make_unique<OvraUpdater> (file);

    // Only a file that can be sent whole is taken: the controller is never
    // rebooted into its boot loader for one that would leave it there.
    if (! candidate->holdsCompleteMessages())
    {
        firmwareFile.reset();
        setOvraUpdateState (checkForUpdates);
        CustomGeneralPopUp::createGenericAlertWindow (juce::MessageBoxIconType::WarningIcon, PopupTexts::firmwareFileError, parent);
        return;
    }

    firmwareFile = std::move (candidate);
    firmwareFile->progressCallback = [this] (double fraction) { setUpdaterProgress (fraction); };

    setOvraUpdateState (startableState().has_value() ? fileAccepted : checkForUpdates);
}

std::optional<OvraStatus> OvraUpdateGUI::startableState() const
{
    if (device == nullptr || ! device->isConnected() || ! device->isStatusDefinite())
        return std::nullopt;

    const auto status = device->getOvraStatus();
    if ((status != OvraStatus::Running && status != OvraStatus::Bootloader) || status != lastStatus)
        return std::nullopt;

    return status;
}

//==============================================================================
void OvraUpdateGUI::updateFirmwareButtonClickCallback()
{
    if (CustomGeneralPopUp::createOkCancelAlertWindow (juce::MessageBoxIconType::InfoIcon, PopupTexts::closeDaw, parent) == 0)
        return;

    if (firmwareFile == nullptr)
        return;

    // The controller may have changed while the question was up. Whether it
    // is asked about the backup and whether it is rebooted are decided from
    // one state, the link's own, and only once the panel shows it too.
    const auto state = startableState();
    if (! state.has_value())
    {
        showControllerState();
        return;
    }

    if (*state == OvraStatus::Running
        && CustomGeneralPopUp::createYesNoAlertWindow (juce::MessageBoxIconType::WarningIcon, PopupTexts::saveLayouts, parent) == 1)
    {
        step = UpdateStep::backingUp;

        if (backupCallback)
            backupCallback();
        else
            backupAbandoned();

        return;
    }

    startFirmwareUpdate();
}

void OvraUpdateGUI::startFirmwareUpdate()
{
    // A file that cannot be sent whole is never streamed, so the controller
    // is not rebooted for it either.
    if (device == nullptr || ! device->isConnected() || isStarted() || firmwareFile == nullptr || ! firmwareFile->holdsCompleteMessages())
        return;

    // A controller whose state is not known in full (it answered that it runs
    // its firmware, but not yet its version) is neither rebooted nor streamed
    // to; the start is offered again once the state is known.
    if (! device->isStatusDefinite())
    {
        showControllerState();
        return;
    }

    updateFailed = false;
    stopTimer (idleTimer); // a finished picture still shown must not end this update's display
    step = UpdateStep::rebooting;
    controllerLeftForReboot = false;
    messagesSent = 0;
    firmwareFile->startSending();
    startTimer (rebootTimer, rebootWaitMs);

    // From here until the update ends the link carries the firmware alone:
    // a push, pull or live send still running is ended first, on the wire,
    // while the controller can still take its CANCEL.
    device->setFirmwareUpdateRunning (true);

    if (device->getOvraStatus() != OvraStatus::Running)
    {
        ovraTouchStatus (lastStatus, lastFirmwareVersion);
        return;
    }

    device->setOvraTouchStatus (OvraStatus::Disconnected);
    if (! device->sendToOutputs (ovra_2::rebootForUpdate()))
        stopFirmwareUpdate (false);
}

void OvraUpdateGUI::continueUpdate()
{
    if (firmwareFile == nullptr)
    {
        stopFirmwareUpdate (false);
        return;
    }

    switch (firmwareFile->getStatus())
    {
        case OvraUpdater::Sending:
        {
            const auto message = firmwareFile->getNextMessage();

            if (! message.has_value() || lastStatus != OvraStatus::Bootloader)
            {
                stopFirmwareUpdate (false);
                return;
            }

            // A message that reached no port (the controller was unplugged,
            // or came back under other ports) leaves the file incomplete:
            // the update has failed, however few messages were left.
            const auto [first, end] = *message;
            if (end - first >= 2 && *first == 0xF0)
            {
                if (! device->sendToOutputs (juce::MidiMessage::createSysExMessage (first + 1, static_cast<int> (end - first - 2))))
                {
                    stopFirmwareUpdate (false);
                    return;
                }
                ++messagesSent;
            }

            // The update is done once its last message is on the port: a
            // controller that restarts at once, before the next tick, has
            // taken the whole file.
            if (! firmwareFile->hasNextMessage())
                stopFirmwareUpdate (messagesSent > 0);
            break;
        }

        case OvraUpdater::Finished:
            // Lone end bytes are not sent: an update that sent no message
            // did not happen.
            stopFirmwareUpdate (messagesSent > 0);
            break;

        case OvraUpdater::Loaded:
            break;

        default:
            stopFirmwareUpdate (false);
            break;
    }
}

void OvraUpdateGUI::stopFirmwareUpdate (bool success)
{
    const bool underWay = isStarted();

    stopTimer (streamingTimer);
    stopTimer (rebootTimer);
    step = UpdateStep::none;
    controllerLeftForReboot = false;
    firmwareFile.reset();

    if (device != nullptr)
        device->setFirmwareUpdateRunning (false);

    if (success)
    {
        updateFailed = false;
        startTimer (idleTimer, finishedShownMs);
        setOvraUpdateState (finished);
    }
    else if (underWay)
    {
        stopTimer (idleTimer);

        // The failure shows with what the controller's state allows: the
        // drop zone, so a file can be dropped and the update started again.
        updateFailed = true;
        showControllerState();
    }
}

void OvraUpdateGUI::timerCallback (int timerID)
{
    if (timerID == streamingTimer)
    {
        continueUpdate();
    }
    else if (timerID == idleTimer)
    {
        stopTimer (idleTimer);
        setOvraUpdateState (idle);
    }
    else if (timerID == rebootTimer)
    {
        stopTimer (rebootTimer);
        if (step == UpdateStep::rebooting)
            stopFirmwareUpdate (false);
    }
}

//==============================================================================
void OvraUpdateGUI::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 7.0f);
}

void OvraUpdateGUI::resized()
{
    const auto scrolled = viewport.getViewPosition();
    viewport.setBounds (getLocalBounds());
    content.setSize (getWidth(), contentHeight);

    auto area = content.getLocalBounds().reduced (5);
    const auto bottom = area.getBottom();

    titleLabel.setBounds (area.removeFromTop (30));
    separator.setBounds (area.removeFromTop (juce::jmin (separator.getTotalHeight(), area.getHeight())));
    area.removeFromTop (10);
    firmwareLabel.setBounds (area.removeFromTop (40));
    statusLabel.setBounds (area.removeFromTop (30));
    checkButton.setBounds (area.removeFromTop (30).withSizeKeepingCentre (172, 30));
    area.removeFromTop (10);

    const auto cell = area.removeFromTop (130).withSizeKeepingCentre (172, 130);
    dropZone.setBounds (cell);
    startButton.setBounds (cell);
    progressBar.setBounds (cell);
    inProgressPicture->setTransformToFit (cell.toFloat(), juce::RectanglePlacement::centred);
    finishedPicture->setTransformToFit (cell.toFloat(), juce::RectanglePlacement::centred);

    downloadLink.setBounds (juce::Rectangle<int> (172, 30).withCentre ({ area.getCentreX(), bottom - 15 }));

    viewport.setViewPosition (scrolled);
}
