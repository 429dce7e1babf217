/*
 * Holds the user-facing wording as constants built once during static initialisation, and composes
 * at call time the alerts that carry numbers, names or load reports. The alerts rest on two
 * private helpers: one turns a LoadReport into a heading with a line for each positive count, the
 * other turns layout numbers into a phrase such as "Layouts 3 and 5". Larger messages are put
 * together from smaller ones, from one layout's report up to the question about an incomplete
 * backup. The order of the constants matters, because some are built from others further up.
 */
#include "app/TextTables.h"

#include "app/ProjectPullPopup.h"

namespace
{
/** The one download page that every link and update notice points to. */
const juce::String downloadPageAddress { "https://ovravek.example.org/downloads" };
} // namespace

namespace HelperText
{
// A const at namespace scope has internal linkage unless an extern declaration is already visible.
// The header included above supplies it, so a constant added here also needs its extern line there
// before other translation units can link to it. Static objects in other translation units must
// not read these texts in their constructors, since the order of initialisation between units is
// not fixed.
const juce::String key3DHelpText { "Single MIDI note with X/Y/Z control and absolute or relative position settings" };
const juce::String isoKeyboardHelpText { "Isomorphic keyboard with advanced tuning and MPE settings\n\nResize keys by holding shift while resizing" };
const juce::String chromaKeyboardHelpText { "Piano keyboard with advanced tuning and MPE settings\n\nResize keys by holding shift while resizing" };
const juce::String drumpadKeyboardHelpText { "3D Grid Pad designed for drum racks\n\nResize keys by holding shift while resizing" };
const juce::String buttonHelpText { "Two state element sending:\n\n - Note\n - Control Changes \n - Program Changes" };
const juce::String fader1DHelpText { "One dimensional fader sending Control Change values, enable pressure to add a second control dimension" };
const juce::String fader2DHelpText { "Two dimensional fader sending Control Change values from X/Y absolute position, enable pressure to add a third control dimension" };
const juce::String launchpadHelpText { "Ableton Live session controller. Trigger Clip and control channel volume, mute, solo and send. Choose between half or full layout size" };
const juce::String apiZoneHelpText { "Program your Ovra to stream multi-touch finger positions via MIDI SysEx. Display pixels, rectangles and bitmaps" };
const juce::String mpeEnabledHelpText { "Enable/disable \nMIDI Polyphonic Expression" };
const juce::String channelHelpText { "Set the MIDI Channel of the element" };
// The two choices follow the MPE standard, where channel 1 is the master of the lower zone and
// channel 16 the master of the upper zone.
const juce::String mpeMasterHelpText { "Set the master channel, 1 or 16" };
const juce::String nbChannelHelpText { "Set number of MPE MIDI channels\n \nShould correspond to the number of finger with independent control over the element" };
// This text and semitonesOffsetHelpText mirror each other: degrees count while "Show offscale" is
// unchecked, semitones while it is checked, and editing either value flips the tickbox to its own
// side. A change to that rule has to be made in both.
const juce::String degreesOffsetHelpText { "Set the number of degrees between each line. This parameter is only taken into account when the \"Show offscale\" tickbox is unchecked. When it is not the case, this parameter is greyed out. Any change to this parameter will disable the \"Show offscale\" tickbox" };
const juce::String semitonesOffsetHelpText { "Set the number of semitones between each line. This parameter is only taken into account when the \"Show offscale\" tickbox is checked. When it is not the case, this parameter is greyed out. Any change to this parameter will enable the \"Show offscale\" tickbox" };
const juce::String drumpadSemitonesHelpText { "Set the number of semitones between each line" };
const juce::String showOffscaleHelpText { "Check to display off scale notes by default" };
const juce::String scaleHelpText { "Set default scale" };
const juce::String rootHelpText { "Set default root note" };
const juce::String octaveHelpText { "Set default octave" };
const juce::String cc74GestureHelpText { "Set the axis of the MPE CC74" };
const juce::String initialValueHelpText { "Set the first value sent" };
const juce::String minMaxValueHelpText { "Set the minimum and maximum range of the value\n\nUse LEFT / RIGHT arrow keys for fine adjustements." };
const juce::String glissandoYEnabledHelpText { "Enable vertical pitchbend between lines" };
// The two limits differ by one because pitchbend is a 14-bit value: 16384 steps around zero run
// from -8192 to 8191. With a range of 12, one semitone is about 683 steps.
const juce::String pitchbendHelpText { "Set pitchbend range (semitones):\n- Number of semitones the maximum pitchbend will correspond to.\n - For example with PB Range 12: 12 semitones down will send pitchbend=-8192 and 12 semitones up will send pitchbend=8191\n\nNote: To have correct behvior, your synth / VST settings should be set accordingly." };
const juce::String smoothingHelpText { "Set pitchbend smoothness" };
// The closing paragraph on reserved Control Changes is repeated word for word in the four axis
// texts that follow, so an edit here belongs there too.
const juce::String pressureCcTabHelpText { "Additional CC on pressure\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" };
const juce::String xAbsoluteTabHelpText { "Horizontal absolute axis\n \nAbsolute axis have their minimum value at one end and their maximum value at the opposite end\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" };
const juce::String yAbsoluteTabHelpText { "Vertical absolute axis\n \nAbsolute axis have their minimum value at one end and their maximum value at the opposite end\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" };
// Differs from the absolute text in where the value begins: a relative axis starts from the
// initial value at each touch position, while an absolute axis ties its minimum and maximum to the
// two ends.
const juce::String xRelativeTabHelpText { "Horizontal relative axis\n \nRelative axis always start at the initial value and move from there following your movement\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" };
const juce::String yRelativeTabHelpText { "Vertical relative axis\n \nRelative axis always start at the initial value and move from there following your movement\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" };
const juce::String pressureTabHelpText { "Tune the aftertouch settings\n\nSelect Channel Aftertouch or Poly Aftertouch" };
const juce::String glissandoTabHelpText { "Tune the glissando settings" };
const juce::String vibratoTabHelpText { "Tune the vibrato settings" };
// Users patch their cables by the order of this list, so it has to match the order in which the
// outputs are assigned. keyboardCVHelpText repeats the list for each voice.
const juce::String keyCVHelpText { "CV outputs are in order if enabled:\nGate, 1V/Octave, Velocity, Pressure, xAbsolute, yAbsolute, xRelative, yRelative\n\nIt starts at the Output index set here." };
const juce::String keyboardCVHelpText { "For each voice the CV outputs are in order if enabled:\nGate, 1V/Octave, Velocity, Pressure, xAbsolute, yAbsolute, xRelative, yRelative\n\nThe first voice starts at the Output index set here." };
const juce::String velocityCVTabHelpText {};
const juce::String pressureCVTabHelpText {};
const juce::String xAbsoluteCVTabHelpText {};
const juce::String yAbsoluteCVTabHelpText {};
const juce::String xRelativeCVTabHelpText {};
const juce::String yRelativeCVTabHelpText {};
const juce::String xyInitialFaderHelpText { "Set the initial position of the fader" };
const juce::String buttonTypeHelpText { "Choose the type of button:\n - Note\n - Control Changes \n - Program changes" };
const juce::String buttonLatchedHelpText { "Enable / Disable the latching behavior" };
// A stands for the message on activation and B, in the next text, for the one on deactivation;
// swapping the two would describe the wrong event.
const juce::String buttonControlChangeAHelpText { "Enable / Disable CC upon activation of the button" };
const juce::String buttonControlChangeBHelpText { "Enable / Disable CC upon deactivation of the button " };
const juce::String buttonControlChangeControlNumberHelpText { "Control Change Number to send" };
const juce::String buttonControlChangeValueHelpText { "Control Change Value to send" };
const juce::String buttonProgramChangePresetHelpText { "Pre-fill the Program Change for specific behavior" };
const juce::String buttonProgramChangeTargetLayoutHelpText { "Switch to desired layout number" };
const juce::String buttonProgramChangeTargetProjectHelpText { "Switch to desired project number" };
const juce::String swatchHelpText { "Hold one color on click. Colors are shared between different elements. Drag and drop a swatch button on the trashcan to delete." };
const juce::String durationHelpText { "Set how long it takes for the released key to get back to its default brightness" };
const juce::String brightnessHelpText { "Set pressed key brightness offset" };
const juce::String animationClickHelpText { "Set the animation of the impacts on the element" };
const juce::String animationSlideHelpText { "Set the animation of the continuous pressure\non the element" };
const juce::String animationReleaseHelpText { "Set the animation of the releases of the element" };
const juce::String animationShapeHelpText { "Set the type of animation" };
const juce::String animationColoringHelpText { "Set how the color of the animation should be chosen" };
const juce::String animationColorHelpText { "Set the animation color" };
const juce::String animationSpeedHelpText { "Set how fast the animation changes" };
const juce::String chromaNotesShownSelectorHelpText { "Show out of scale notes" };
// keyboardSelectorHelpText has exactly the same wording, so a changed selection gesture has to be
// edited in both.
const juce::String degreeNoteSelectorHelpText { "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click" };
const juce::String keyboardSelectorHelpText { "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click" };
const juce::String scaleSelectorHelpText { "Select the scale to show on the keyboard" };
const juce::String offZoneIntHelpText { "Set the Off-zone color with a fade between bar and background colors" };
const juce::String duplicateButtonHelpText { "Duplicate the selected element(s)\n \nCmd/Ctrl + D" };
// The keys for delete, undo and redo appear again in generallLayoutHelpText; a changed shortcut
// has to be edited in both places.
const juce::String deleteButtonHelpText { "Delete the selected element(s)\n \nBackspace or Delete key" };
const juce::String undoButtonHelpText { "Undo previous action\n \nCmd/Ctrl + Z" };
const juce::String redoButtonHelpText { "Redo previous action\n \nCmd/Ctrl + Shift + Z" };
const juce::String rotateClockButtonHelpText { "Rotate element clockwise" };
const juce::String rotateCounterClockButtonHelpText { "Rotate element counter-clockwise" };
const juce::String exportLayoutButtonHelpText { "Export current layout as file" };
const juce::String importLayoutButtonHelpText { "Import a layout file" };
const juce::String pushButtonHelpText { "Send project to the Ovra memory" };
const juce::String pullButtonHelpText { "Retrieve project from the Ovra" };
const juce::String liveButtonHelpText { "Enable / Disable Ovra preview mode.\n\nLayouts need to be synced manually in order to be saved in the memory of the Ovra." };
const juce::String ovraTouchSettingsButtonHelpText { "Change the pressure Range\n\nChoose to merge or separate MPE and classic MIDI\n\nVersion of the Ovra - click to update" };
const juce::String ovraTouchConnectedHelpText { "Indicates whether your Ovra  is connected" };
const juce::String openButtonHelpText { "Open project" };
const juce::String newProjectButtonHelpText { "Create a new Ovra project" };
const juce::String saveProjectButtonHelpText { "Save current Ovra project" };
const juce::String saveAsProjectButtonHelpText { "Save current Ovra project into a new project file" };
const juce::String generallLayoutHelpText { "Element management:\n \n- Resize element by dragging a corner (hold Shift to resize inner keys)\n- Duplicate element by holding Alt and Drag\n- Copy/Paste: Ctrl / Cmd + C / V\n- Undo: Ctrl / Cmd + Z\n- Redo: Ctrl / Cmd + Shift + Z\n- Delete: Del / Backspace" };
const juce::String generalProjectHelpText { "Project management:\nSelect the layout you would like to modify" };
// Copied from the address constant at the top, which must therefore stay above this line. These
// links are pages for the user to open; the base addresses for the release checks are kept apart
// in DownloadURL.
const juce::String downloadLatestTouchFirmwareLink { downloadPageAddress };
const juce::String downloadLatestVekSoftwareLink { downloadPageAddress };
} // namespace HelperText

namespace PopupTexts
{
const juce::String closeDaw { "Please make sure any DAW is properly closed before updating the Devez. \n When all DAW are properly closed, click Ok." };
const juce::String firmwareFileError { "Firmware file error \n This file is not a complete Ovra firmware update (.syx), nothing was sent to your Ovra" };
const juce::String saveLayouts { "This update will reset your Ovra layouts to factory layouts. Would you like to backup the layouts currently saved in your Ovra first?" };
const juce::String layoutLoadError { "Layout loading error \n Layout format is not conform, make sure you are using the latest software version\n " };
const juce::String projectLoadError { "Project loading error \n Layout format is not conform, make sure you are using the latest software version\n" };
const juce::String unsavedLayoutNewLayout { "Current layout has some unsaved changes which will be lost.\n Are you sure you want to open new layout ?" };
const juce::String unsavedProjectNewProject { "Current project has some unsaved changes which will be lost.\n Are you sure you want to open new project ?" };
const juce::String unsavedProjectPullingProject { "Current project has some unsaved changes which will be lost.\n Are you sure you want to pull project from Ovra?" };
const juce::String unsavedProjectExit { "Current layout or project has some unsaved changes which will be lost.\n Are you sure you want to exit the Ovra Vek ?" };
// The limit is typed into the sentence rather than taken from a constant, so a changed limit does
// not reach this text by itself.
const juce::String maxTotalNumberElements { "Maximum number of elements reached (254)" };
const juce::String maxTotalNumberSequencer { "Layouts are limited to one sequencer for both alt and main" };
const juce::String developmentVersionVek { "Ovra Vek developement version" };
// The concatenation runs during static initialisation and reads the link defined above, so
// HelperText has to stay ahead of PopupTexts.
const juce::String vekNeedUpdate { "Ovra Vek update required\n(" + HelperText::downloadLatestVekSoftwareLink + ")" };
const juce::String touchNeedUpdate { "Ovra device update required\n(" + HelperText::downloadLatestVekSoftwareLink + ")" };
const juce::String pushCancelledForOtherProject { "Sending the project to your Ovra was cancelled because another project was opened.\n Push again to send the project now open." };
// Promises that the open project is untouched, so it fits only a pull that ends before writing any
// layout into that project.
const juce::String pullCancelledForOtherProject { "Pulling the project from your Ovra was cancelled because another project was opened.\n The project now open was not changed." };
// Like the next text, this says that nothing was sent, so both fit only a cancellation that comes
// before the first firmware data goes out.
const juce::String backupCancelledForOtherProject { "The firmware update was cancelled because another project was opened while the layouts of your Ovra were backed up.\n Nothing was sent to your Ovra." };
const juce::String backupCancelledForReplacedLayout { "The firmware update was cancelled because a layout was opened or created while the layouts of your Ovra were backed up.\n Nothing was sent to your Ovra." };
// The year is wrapped in a String because adding a bare int to a literal would move the pointer
// instead of appending digits. It is read once, so a program left running over New Year keeps the
// old year.
const juce::String copyright { "Copyright " + juce::String (juce::Time::getCurrentTime().getYear()) + " OvraVek. All rights reserved." };

namespace
{
    /** "Some content of <what> cannot be kept ...", then one line per reason
        that counts anything. */
    juce::String leftOutOf (const juce::String& what, const LoadReport& leftOut)
    {
        // Starts the heading that each later line is appended to. The report should hold at least
        // one positive count, since with none the result is a heading ending in a colon with
        // nothing below it.
        juce::String text { "Some content of " + what + " cannot be kept by this version and was left out" };
        // Values beyond the controller's limit are lowered rather than dropped, so only they add
        // "or changed" to the heading.
        text << (leftOut.valuesBeyondController > 0 ? " or changed:" : ":");

        // Captures the text by reference, so each call appends straight to the string that is
        // returned at the end.
        const auto line = [&text] (int count, const char* one, const char* many)
        {
            // A count of zero adds nothing, 1 takes the singular wording and larger counts the
            // plural: 2 layouts after the eighth give "- 2 layouts after the eighth (...)".
            if (count > 0)
                text << "\n- " << count << " " << (count == 1 ? one : many);
        };

        // The order of these calls is the order of the lines the user reads. Each call passes both
        // wordings whole, because more than the noun changes between singular and plural.
        line (leftOut.layoutsBeyondEighth, "layout after the eighth (a project holds eight layouts)", "layouts after the eighth (a project holds eight layouts)");
        // The limits 48, 4 and 2 are written out in both wordings, so a changed limit has to be
        // edited twice in this line.
        line (leftOut.elementsBeyondRoom, "element beyond what its layout could hold (at most 48 grid elements, 4 keyboards and 2 footswitches)", "elements beyond what their layout could hold (at most 48 grid elements, 4 keyboards and 2 footswitches)");
        line (leftOut.alternatePageElements, "element of the alternate page, which layouts no longer have", "elements of the alternate page, which layouts no longer have");
        line (leftOut.elementsWithoutDataVersion, "element of a layout without a usable data version", "elements of layouts without a usable data version");
        line (leftOut.mismatchedElements, "element whose settings do not match its kind", "elements whose settings do not match their kind");
        line (leftOut.gridElementsWithoutKind, "grid element of a kind that this version cannot edit", "grid elements of a kind that this version cannot edit");
        line (leftOut.keyboardsWithoutKind, "keyboard of a kind that this version cannot edit", "keyboards of a kind that this version cannot edit");
        // Comes last as the one reason that alters content instead of leaving it out, and it goes
        // with the "or changed" in the heading.
        line (leftOut.valuesBeyondController, "setting above what the controller keeps, set to the highest value it keeps", "settings above what the controller keeps, each set to the highest value it keeps");
        return text;
    }
} // namespace

juce::String contentLeftOut (const LoadReport& leftOut)
{
    // The phrase is placed after "Some content of", so it has to read as a noun there.
    return leftOutOf ("the opened file", leftOut);
}

juce::String pulledContentLeftOut (int layoutNumber, const LoadReport& leftOut)
{
    // For number 3 the heading begins "Some content of layout 3 pulled from the controller cannot
    // be kept". Naming the layout keeps the reports apart when several are joined into one
    // message.
    return leftOutOf ("layout " + juce::String (layoutNumber) + " pulled from the controller", leftOut);
}

juce::String overwriteExistingFile (const juce::String& fileName)
{
    // The quotes mark where the name begins and ends, which helps with names that contain spaces.
    return "\"" + fileName + "\" already exists.\n Do you want to overwrite it?";
}

juce::String fileWriteError (const juce::String& path)
{
    // The path gets a line of its own, so that a long one does not break up the sentences around
    // it.
    return "Saving error \n The file could not be written:\n" + path + "\n Your changes are not saved.";
}

juce::String fileOwnerNotKept (const juce::String& path)
{
    // Kept apart from fileWriteError() because the cause differs: here the write was given up to
    // preserve owner and group, which the user may be able to solve by saving elsewhere.
    return "Saving error \n The file could not be written without changing its owner or group:\n" + path + "\n Your changes are not saved.";
}

juce::String layoutTooLargeForController (int layoutNumber)
{
    // Unlike layoutNotValidForPush() and layoutImageNotWritten(), this does not say that the push
    // stopped; it speaks of this one layout only.
    return "Layout " + juce::String (layoutNumber) + " is too large for the controller and was not sent.\n Remove some elements and push again.";
}

namespace
{
    /** "Layout 3" or "Layouts 3, 5 and 6". */
    juce::String layoutsNamed (const std::vector<int>& numbers)
    {
        // Expects at least one number: an empty list would give "Layouts " with no number after
        // it. Numbers appear in the order given, neither sorted nor stripped of duplicates.
        juce::String text (numbers.size() == 1 ? "Layout " : "Layouts ");
        for (std::size_t i = 0; i < numbers.size(); ++i)
        {
            // The separator goes in front of each number but the first, and the last one gets "
            // and ". For 3, 5 and 6 the loop appends "3", then ", 5", then " and 6"; for two
            // numbers only " and " is used.
            if (i > 0)
                text << (i + 1 == numbers.size() ? " and " : ", ");
            text << numbers[i];
        }
        return text;
    }
} // namespace

juce::String layoutTransferFailed (const std::vector<int>& layoutNumbers)
{
    // "Could not be sent" reads the same for one layout and for several, so only layoutsNamed()
    // has to choose between singular and plural.
    return layoutsNamed (layoutNumbers) + " could not be sent to the controller.\n Please check the connection and push again.";
}

juce::String layoutsNotSentWithoutTransfer (const std::vector<int>& layoutNumbers)
{
    return layoutsNamed (layoutNumbers) + " could not be sent because the controller is not ready to receive layouts: nothing can be sent to it.\n Please check the connection and push again.";
}

juce::String layoutsNotSentAfterStop (const std::vector<int>& layoutNumbers, int stoppedAt)
{
    // The verb follows the size of the list, not stoppedAt: layouts 4 and 5 with a stop at 3 give
    // "Layouts 4 and 5 were not sent because the push stopped at layout 3."
    return layoutsNamed (layoutNumbers) + (layoutNumbers.size() == 1 ? " was" : " were") + " not sent because the push stopped at layout " + juce::String (stoppedAt) + ".";
}

juce::String layoutsNotSentBeforePull (const std::vector<int>& layoutNumbers)
{
    // The warning about two projects is there because layouts sent before the pull began stay on
    // the controller beside those the push did not reach.
    return layoutsNamed (layoutNumbers) + " could not be sent to the controller because a pull was started before the push had ended.\n The controller may now hold layouts of two projects.";
}

juce::String layoutNotValidForPush (int layoutNumber)
{
    // The second sentence pairs with layoutsNotSentAfterStop(), which can name the layouts that
    // were left over after this one.
    return "Layout " + juce::String (layoutNumber) + " is not a valid layout and was not sent.\n The push stopped at this layout.";
}

juce::String layoutImageNotWritten (int layoutNumber, const juce::String& reason)
{
    // The reason lands in brackets in the middle of a sentence, so a short phrase without a
    // closing full stop reads best.
    return "Layout " + juce::String (layoutNumber) + " could not be converted for the controller (" + reason + ") and was not sent.\n The push stopped at this layout.";
}

juce::String layoutsNotRead (const std::vector<int>& layoutNumbers)
{
    // Verb and noun must agree with the name at the start: layout 2 alone "was replaced by an
    // empty layout.", while layouts 2 and 7 "were replaced by empty layouts."
    const bool one = layoutNumbers.size() == 1;
    return layoutsNamed (layoutNumbers) + " could not be read from the controller and " + (one ? "was" : "were")
           + " replaced by " + (one ? "an empty layout." : "empty layouts.");
}

juce::String pulledLayoutsIncomplete (const std::vector<int>& unreadLayouts, const std::vector<std::pair<int, LoadReport>>& leftOut)
{
    // Collecting the parts first and joining them afterwards puts line breaks only between parts,
    // so neither end gets a stray one. With both lists empty the result is an empty string.
    juce::StringArray lines;
    // Without this test an empty list would still produce a sentence, one that names no layout.
    if (! unreadLayouts.empty())
        lines.add (layoutsNotRead (unreadLayouts));
    // Each pair adds a complete report with its own heading, even if all its counts are zero, so
    // callers should pass only layouts that lost or changed something.
    for (const auto& [layoutNumber, report] : leftOut)
        lines.add (pulledContentLeftOut (layoutNumber, report));
    return lines.joinIntoString ("\n");
}

juce::String incompleteBackup (const std::vector<int>& unreadLayouts, const std::vector<std::pair<int, LoadReport>>& leftOut)
{
    // The question follows the full list of losses on a new line. At least one of the lists should
    // have an entry, or the question would refer to an incomplete backup without saying what it
    // lacks.
    return pulledLayoutsIncomplete (unreadLayouts, leftOut) + "\n Do you want to go on with the firmware update with this incomplete backup?";
}

juce::String pullFailedPartWay (const std::vector<int>& replaced, const std::vector<int>& unchanged)
{
    // Governs only the sentence on the replaced layouts; the unchanged ones are counted separately
    // below, as one list can hold a single layout while the other holds several. The replaced list
    // must not be empty, because its sentence is written without a test.
    const bool one = replaced.size() == 1;
    // The failure text is read when the function runs, not while the constants are built, so it
    // does not depend on the initialisation order between translation units. A full stop is added
    // here, so that text should not end with its own.
    juce::String text { ProjectPullComponent::failureText + ".\n " + layoutsNamed (replaced) + (one ? " was" : " were")
                        + " replaced by " + (one ? "the layout" : "the layouts") + " of the controller, and the project is not saved." };

    // When the pull had already replaced every layout there is nothing to name, and the sentence
    // is dropped. Otherwise layouts 1 and 2 replaced and 3 unchanged end the message with "Layout
    // 3 was not changed."
    if (! unchanged.empty())
        text << " " << layoutsNamed (unchanged) << (unchanged.size() == 1 ? " was" : " were") << " not changed.";

    return text;
}
} // namespace PopupTexts

namespace DeviceName
{
const juce::String Ovra2 { "Ovra 2" };
} // namespace DeviceName

namespace DownloadURL
{
const juce::String latestTouchFirmwareURL {};
const juce::String latestVekSoftwareURL {};
} // namespace DownloadURL
