#pragma once

#include <juce_core/juce_core.h>
#include <tree/LoadReport.h>

#include <utility>
#include <vector>

// Every fixed text that the user reads in help panels and alerts, the
// controller's model name and the release-server base addresses. All entries
// are defined in one translation unit, in dependency order, so a text built
// from another one never sees it unconstructed.

namespace HelperText
{
extern const juce::String key3DHelpText;
extern const juce::String isoKeyboardHelpText;
extern const juce::String chromaKeyboardHelpText;
extern const juce::String drumpadKeyboardHelpText;
extern const juce::String buttonHelpText;
extern const juce::String fader1DHelpText;
extern const juce::String fader2DHelpText;
extern const juce::String launchpadHelpText;
extern const juce::String apiZoneHelpText;
extern const juce::String mpeEnabledHelpText;
extern const juce::String channelHelpText;
extern const juce::String mpeMasterHelpText;
extern const juce::String nbChannelHelpText;
extern const juce::String degreesOffsetHelpText;
extern const juce::String semitonesOffsetHelpText;
extern const juce::String drumpadSemitonesHelpText;
extern const juce::String showOffscaleHelpText;
extern const juce::String scaleHelpText;
extern const juce::String rootHelpText;
extern const juce::String octaveHelpText;
extern const juce::String cc74GestureHelpText;
extern const juce::String initialValueHelpText;
extern const juce::String minMaxValueHelpText;
extern const juce::String glissandoYEnabledHelpText;
extern const juce::String pitchbendHelpText;
extern const juce::String smoothingHelpText;
extern const juce::String pressureCcTabHelpText;
extern const juce::String xAbsoluteTabHelpText;
extern const juce::String yAbsoluteTabHelpText;
extern const juce::String xRelativeTabHelpText;
extern const juce::String yRelativeTabHelpText;
extern const juce::String pressureTabHelpText;
extern const juce::String glissandoTabHelpText;
extern const juce::String vibratoTabHelpText;
extern const juce::String keyCVHelpText;
extern const juce::String keyboardCVHelpText;
extern const juce::String velocityCVTabHelpText;
extern const juce::String pressureCVTabHelpText;
extern const juce::String xAbsoluteCVTabHelpText;
extern const juce::String yAbsoluteCVTabHelpText;
extern const juce::String xRelativeCVTabHelpText;
extern const juce::String yRelativeCVTabHelpText;
extern const juce::String xyInitialFaderHelpText;
extern const juce::String buttonTypeHelpText;
extern const juce::String buttonLatchedHelpText;
extern const juce::String buttonControlChangeAHelpText;
extern const juce::String buttonControlChangeBHelpText;
extern const juce::String buttonControlChangeControlNumberHelpText;
extern const juce::String buttonControlChangeValueHelpText;
extern const juce::String buttonProgramChangePresetHelpText;
extern const juce::String buttonProgramChangeTargetLayoutHelpText;
extern const juce::String buttonProgramChangeTargetProjectHelpText;
extern const juce::String swatchHelpText;
extern const juce::String durationHelpText;
extern const juce::String brightnessHelpText;
extern const juce::String animationClickHelpText;
extern const juce::String animationSlideHelpText;
extern const juce::String animationReleaseHelpText;
extern const juce::String animationShapeHelpText;
extern const juce::String animationColoringHelpText;
extern const juce::String animationColorHelpText;
extern const juce::String animationSpeedHelpText;
extern const juce::String chromaNotesShownSelectorHelpText;
extern const juce::String degreeNoteSelectorHelpText;
extern const juce::String keyboardSelectorHelpText;
extern const juce::String scaleSelectorHelpText;
extern const juce::String offZoneIntHelpText;
extern const juce::String duplicateButtonHelpText;
extern const juce::String deleteButtonHelpText;
extern const juce::String undoButtonHelpText;
extern const juce::String redoButtonHelpText;
extern const juce::String rotateClockButtonHelpText;
extern const juce::String rotateCounterClockButtonHelpText;
extern const juce::String exportLayoutButtonHelpText;
extern const juce::String importLayoutButtonHelpText;
extern const juce::String pushButtonHelpText;
extern const juce::String pullButtonHelpText;
extern const juce::String liveButtonHelpText;
extern const juce::String ovraTouchSettingsButtonHelpText;
extern const juce::String ovraTouchConnectedHelpText;
extern const juce::String openButtonHelpText;
extern const juce::String newProjectButtonHelpText;
extern const juce::String saveProjectButtonHelpText;
extern const juce::String saveAsProjectButtonHelpText;
extern const juce::String generallLayoutHelpText;
extern const juce::String generalProjectHelpText;
extern const juce::String downloadLatestTouchFirmwareLink;
extern const juce::String downloadLatestVekSoftwareLink;
} // namespace HelperText

namespace PopupTexts
{
extern const juce::String closeDaw;
extern const juce::String saveLayouts;
/** A firmware file that cannot be sent whole: refused before anything is sent. */
extern const juce::String firmwareFileError;
extern const juce::String layoutLoadError;
extern const juce::String projectLoadError;
extern const juce::String unsavedLayoutNewLayout;
extern const juce::String unsavedProjectNewProject;
extern const juce::String unsavedProjectPullingProject;
extern const juce::String unsavedProjectExit;
extern const juce::String maxTotalNumberElements;
extern const juce::String maxTotalNumberSequencer;
extern const juce::String developmentVersionVek;
extern const juce::String vekNeedUpdate;
extern const juce::String touchNeedUpdate;
/** The credits line, with the year read when the program started. */
extern const juce::String copyright;

/** Tells, line by line, what opening a file left out or changed and why;
    one line per reason that counts anything. */
juce::String contentLeftOut (const LoadReport& leftOut);

/** Tells, in the same words, what reading a layout (numbered 1 to 8) pulled
    from the controller left out or changed. */
juce::String pulledContentLeftOut (int layoutNumber, const LoadReport& leftOut);

/** Asks before a file chosen for saving replaces an existing one. */
juce::String overwriteExistingFile (const juce::String& fileName);

/** Tells that a file could not be written and nothing was saved. */
juce::String fileWriteError (const juce::String& path);

/** Tells that a file was not saved because the saved file could not have
    kept its owner and group. */
juce::String fileOwnerNotKept (const juce::String& path);

/** Tells that a layout (numbered 1 to 8) was not pushed because its image
    is larger than the controller takes. */
juce::String layoutTooLargeForController (int layoutNumber);

/** Tells that the transfer of layouts (numbered 1 to 8, in the order
    given) to the controller failed. */
juce::String layoutTransferFailed (const std::vector<int>& layoutNumbers);

/** Tells that layouts (numbered 1 to 8, in the order given) were not
    pushed because the controller takes no transfer, so nothing can be sent. */
juce::String layoutsNotSentWithoutTransfer (const std::vector<int>& layoutNumbers);

/** Names the layouts (numbered 1 to 8, in the order given) that a push did
    not send because it stopped at the layout numbered stoppedAt. */
juce::String layoutsNotSentAfterStop (const std::vector<int>& layoutNumbers, int stoppedAt);

/** Tells that a layout (numbered 1 to 8) was not pushed because it does not
    pass validation, and that the push stopped there. */
juce::String layoutNotValidForPush (int layoutNumber);

/** Tells that the image of a layout (numbered 1 to 8) could not be written,
    with the writer's reason, and that the push stopped there. */
juce::String layoutImageNotWritten (int layoutNumber, const juce::String& reason);

/** Tells that pulled layouts (numbered 1 to 8) could not be read and were
    stored as empty layouts. */
juce::String layoutsNotRead (const std::vector<int>& layoutNumbers);

/** Tell that a push, a pull or the backup before a firmware update ended
    because another project was opened (or started) while it ran. */
extern const juce::String pushCancelledForOtherProject;
extern const juce::String pullCancelledForOtherProject;
extern const juce::String backupCancelledForOtherProject;

/** Tells that the backup before a firmware update ended because a layout was
    put into a slot (opened, dropped or new) before the backup was saved. */
extern const juce::String backupCancelledForReplacedLayout;

/** Names the layouts (numbered 1 to 8) that a push did not send because a
    pull was started before it had ended. */
juce::String layoutsNotSentBeforePull (const std::vector<int>& layoutNumbers);

/** Names the pulled layouts (numbered 1 to 8) that could not be read, then
    tells for each layout what reading it left out or changed. */
juce::String pulledLayoutsIncomplete (const std::vector<int>& unreadLayouts, const std::vector<std::pair<int, LoadReport>>& leftOut);

/** Asks whether the firmware update is to go on although the backup of the
    controller's layouts lacks the layouts named (numbered 1 to 8), or lacks
    what reading the layouts named with their reports left out. */
juce::String incompleteBackup (const std::vector<int>& unreadLayouts, const std::vector<std::pair<int, LoadReport>>& leftOut = {});

/** Tells that a pull failed after it had replaced the layouts named first
    (numbered 1 to 8) by the controller's, so the project is not saved, and
    that the layouts named second were not changed. */
juce::String pullFailedPartWay (const std::vector<int>& replaced, const std::vector<int>& unchanged);
} // namespace PopupTexts

namespace DeviceName
{
extern const juce::String Ovra2;
} // namespace DeviceName

/** Base addresses of the two release checks; empty unless a deployment sets them. */
namespace DownloadURL
{
extern const juce::String latestTouchFirmwareURL;
extern const juce::String latestVekSoftwareURL;
} // namespace DownloadURL
