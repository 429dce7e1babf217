/*
 * Pins the wording of the program's texts, so that a change to a listed one in app/TextTables.h
 * fails here until the expected copy is changed too. Texts that stay the same sit in a table of
 * rows, and one loop compares the two strings of each row. Texts with a part that can vary, an
 * address or a year, have tests of their own that build or search for that part, so it is not
 * spelled out a second time. The tests only read the constants and share no state, so they can run
 * alone and in any order.
 */
#include "app/TextTables.h"

#include <gtest/gtest.h>

namespace text_tables_tests
{
// One row of the table. Rows are filled by brace initialisation in the order of the members, so
// reordering the members means reordering the rows as well. The first and last members have the
// same type, so the compiler would not notice if their two strings were swapped.
struct TextCase
{
    // The constant's name as typed by hand, used only in the failure message. A wrong name does
    // not fail the test but sends the reader to the wrong text, so it has to be renamed along with
    // the constant, which the compiler does not enforce.
    const char* name;
    // A reference, so a row made from a juce::String reads that very object and makes no copy of
    // it. The object has to live at least as long as the row, as the static constants named in the
    // table do. A reference cannot be pointed elsewhere later, which suits rows that are only
    // read.
    const juce::String& actual;
    // The text as a literal, with its line breaks written as \n and its quotes as \". It is kept
    // as a plain pointer and turned into a juce::String only at the comparison, so that the
    // characters are compared and not the pointers.
    const char* expected;
};

// Small differences between similar rows are intended to be kept. For example, buttonHelpText ends
// in "Program Changes" but buttonTypeHelpText in "Program changes", and layoutLoadError has a
// blank after its last line break where projectLoadError has none. Numbers inside a text are
// compared as characters only: the 254 in maxTotalNumberElements is not tied here to any limit in
// the code, so changing such a limit means editing both strings. A new fixed text needs a row of
// its own, as the loop sees nothing that is not listed.
TEST (TextTables, EveryFixedTextReadsExactlyAsWritten)
{
    // Blanks, line breaks and spellings are part of the texts.
    const TextCase cases[] = {
        { "HelperText::key3DHelpText", HelperText::key3DHelpText, "Single MIDI note with X/Y/Z control and absolute or relative position settings" },
        { "HelperText::isoKeyboardHelpText", HelperText::isoKeyboardHelpText, "Isomorphic keyboard with advanced tuning and MPE settings\n\nResize keys by holding shift while resizing" },
        { "HelperText::chromaKeyboardHelpText", HelperText::chromaKeyboardHelpText, "Piano keyboard with advanced tuning and MPE settings\n\nResize keys by holding shift while resizing" },
        { "HelperText::drumpadKeyboardHelpText", HelperText::drumpadKeyboardHelpText, "3D Grid Pad designed for drum racks\n\nResize keys by holding shift while resizing" },
        { "HelperText::buttonHelpText", HelperText::buttonHelpText, "Two state element sending:\n\n - Note\n - Control Changes \n - Program Changes" },
        { "HelperText::fader1DHelpText", HelperText::fader1DHelpText, "One dimensional fader sending Control Change values, enable pressure to add a second control dimension" },
        { "HelperText::fader2DHelpText", HelperText::fader2DHelpText, "Two dimensional fader sending Control Change values from X/Y absolute position, enable pressure to add a third control dimension" },
        { "HelperText::launchpadHelpText", HelperText::launchpadHelpText, "Ableton Live session controller. Trigger Clip and control channel volume, mute, solo and send. Choose between half or full layout size" },
        { "HelperText::apiZoneHelpText", HelperText::apiZoneHelpText, "Program your Ovra to stream multi-touch finger positions via MIDI SysEx. Display pixels, rectangles and bitmaps" },
        { "HelperText::mpeEnabledHelpText", HelperText::mpeEnabledHelpText, "Enable/disable \nMIDI Polyphonic Expression" },
        { "HelperText::channelHelpText", HelperText::channelHelpText, "Set the MIDI Channel of the element" },
        { "HelperText::mpeMasterHelpText", HelperText::mpeMasterHelpText, "Set the master channel, 1 or 16" },
        { "HelperText::nbChannelHelpText", HelperText::nbChannelHelpText, "Set number of MPE MIDI channels\n \nShould correspond to the number of finger with independent control over the element" },
        { "HelperText::degreesOffsetHelpText", HelperText::degreesOffsetHelpText, "Set the number of degrees between each line. This parameter is only taken into account when the \"Show offscale\" tickbox is unchecked. When it is not the case, this parameter is greyed out. Any change to this parameter will disable the \"Show offscale\" tickbox" },
        { "HelperText::semitonesOffsetHelpText", HelperText::semitonesOffsetHelpText, "Set the number of semitones between each line. This parameter is only taken into account when the \"Show offscale\" tickbox is checked. When it is not the case, this parameter is greyed out. Any change to this parameter will enable the \"Show offscale\" tickbox" },
        { "HelperText::drumpadSemitonesHelpText", HelperText::drumpadSemitonesHelpText, "Set the number of semitones between each line" },
        { "HelperText::showOffscaleHelpText", HelperText::showOffscaleHelpText, "Check to display off scale notes by default" },
        { "HelperText::scaleHelpText", HelperText::scaleHelpText, "Set default scale" },
        { "HelperText::rootHelpText", HelperText::rootHelpText, "Set default root note" },
        { "HelperText::octaveHelpText", HelperText::octaveHelpText, "Set default octave" },
        { "HelperText::cc74GestureHelpText", HelperText::cc74GestureHelpText, "Set the axis of the MPE CC74" },
        { "HelperText::initialValueHelpText", HelperText::initialValueHelpText, "Set the first value sent" },
        { "HelperText::minMaxValueHelpText", HelperText::minMaxValueHelpText, "Set the minimum and maximum range of the value\n\nUse LEFT / RIGHT arrow keys for fine adjustements." },
        { "HelperText::glissandoYEnabledHelpText", HelperText::glissandoYEnabledHelpText, "Enable vertical pitchbend between lines" },
        { "HelperText::pitchbendHelpText", HelperText::pitchbendHelpText, "Set pitchbend range (semitones):\n- Number of semitones the maximum pitchbend will correspond to.\n - For example with PB Range 12: 12 semitones down will send pitchbend=-8192 and 12 semitones up will send pitchbend=8191\n\nNote: To have correct behvior, your synth / VST settings should be set accordingly." },
        { "HelperText::smoothingHelpText", HelperText::smoothingHelpText, "Set pitchbend smoothness" },
        { "HelperText::pressureCcTabHelpText", HelperText::pressureCcTabHelpText, "Additional CC on pressure\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { "HelperText::xAbsoluteTabHelpText", HelperText::xAbsoluteTabHelpText, "Horizontal absolute axis\n \nAbsolute axis have their minimum value at one end and their maximum value at the opposite end\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { "HelperText::yAbsoluteTabHelpText", HelperText::yAbsoluteTabHelpText, "Vertical absolute axis\n \nAbsolute axis have their minimum value at one end and their maximum value at the opposite end\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { "HelperText::xRelativeTabHelpText", HelperText::xRelativeTabHelpText, "Horizontal relative axis\n \nRelative axis always start at the initial value and move from there following your movement\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { "HelperText::yRelativeTabHelpText", HelperText::yRelativeTabHelpText, "Vertical relative axis\n \nRelative axis always start at the initial value and move from there following your movement\n\nControl Changes\n- Reserved: Reserved in Midi Spec for specific behavior" },
        { "HelperText::pressureTabHelpText", HelperText::pressureTabHelpText, "Tune the aftertouch settings\n\nSelect Channel Aftertouch or Poly Aftertouch" },
        { "HelperText::glissandoTabHelpText", HelperText::glissandoTabHelpText, "Tune the glissando settings" },
        { "HelperText::vibratoTabHelpText", HelperText::vibratoTabHelpText, "Tune the vibrato settings" },
        { "HelperText::keyCVHelpText", HelperText::keyCVHelpText, "CV outputs are in order if enabled:\nGate, 1V/Octave, Velocity, Pressure, xAbsolute, yAbsolute, xRelative, yRelative\n\nIt starts at the Output index set here." },
        { "HelperText::keyboardCVHelpText", HelperText::keyboardCVHelpText, "For each voice the CV outputs are in order if enabled:\nGate, 1V/Octave, Velocity, Pressure, xAbsolute, yAbsolute, xRelative, yRelative\n\nThe first voice starts at the Output index set here." },
        { "HelperText::velocityCVTabHelpText", HelperText::velocityCVTabHelpText, "" },
        { "HelperText::pressureCVTabHelpText", HelperText::pressureCVTabHelpText, "" },
        { "HelperText::xAbsoluteCVTabHelpText", HelperText::xAbsoluteCVTabHelpText, "" },
        { "HelperText::yAbsoluteCVTabHelpText", HelperText::yAbsoluteCVTabHelpText, "" },
        { "HelperText::xRelativeCVTabHelpText", HelperText::xRelativeCVTabHelpText, "" },
        { "HelperText::yRelativeCVTabHelpText", HelperText::yRelativeCVTabHelpText, "" },
        { "HelperText::xyInitialFaderHelpText", HelperText::xyInitialFaderHelpText, "Set the initial position of the fader" },
        { "HelperText::buttonTypeHelpText", HelperText::buttonTypeHelpText, "Choose the type of button:\n - Note\n - Control Changes \n - Program changes" },
        { "HelperText::buttonLatchedHelpText", HelperText::buttonLatchedHelpText, "Enable / Disable the latching behavior" },
        { "HelperText::buttonControlChangeAHelpText", HelperText::buttonControlChangeAHelpText, "Enable / Disable CC upon activation of the button" },
        { "HelperText::buttonControlChangeBHelpText", HelperText::buttonControlChangeBHelpText, "Enable / Disable CC upon deactivation of the button " },
        { "HelperText::buttonControlChangeControlNumberHelpText", HelperText::buttonControlChangeControlNumberHelpText, "Control Change Number to send" },
        { "HelperText::buttonControlChangeValueHelpText", HelperText::buttonControlChangeValueHelpText, "Control Change Value to send" },
        { "HelperText::buttonProgramChangePresetHelpText", HelperText::buttonProgramChangePresetHelpText, "Pre-fill the Program Change for specific behavior" },
        { "HelperText::buttonProgramChangeTargetLayoutHelpText", HelperText::buttonProgramChangeTargetLayoutHelpText, "Switch to desired layout number" },
        { "HelperText::buttonProgramChangeTargetProjectHelpText", HelperText::buttonProgramChangeTargetProjectHelpText, "Switch to desired project number" },
        { "HelperText::swatchHelpText", HelperText::swatchHelpText, "Hold one color on click. Colors are shared between different elements. Drag and drop a swatch button on the trashcan to delete." },
        { "HelperText::durationHelpText", HelperText::durationHelpText, "Set how long it takes for the released key to get back to its default brightness" },
        { "HelperText::brightnessHelpText", HelperText::brightnessHelpText, "Set pressed key brightness offset" },
        { "HelperText::animationClickHelpText", HelperText::animationClickHelpText, "Set the animation of the impacts on the element" },
        { "HelperText::animationSlideHelpText", HelperText::animationSlideHelpText, "Set the animation of the continuous pressure\non the element" },
        { "HelperText::animationReleaseHelpText", HelperText::animationReleaseHelpText, "Set the animation of the releases of the element" },
        { "HelperText::animationShapeHelpText", HelperText::animationShapeHelpText, "Set the type of animation" },
        { "HelperText::animationColoringHelpText", HelperText::animationColoringHelpText, "Set how the color of the animation should be chosen" },
        { "HelperText::animationColorHelpText", HelperText::animationColorHelpText, "Set the animation color" },
        { "HelperText::animationSpeedHelpText", HelperText::animationSpeedHelpText, "Set how fast the animation changes" },
        { "HelperText::chromaNotesShownSelectorHelpText", HelperText::chromaNotesShownSelectorHelpText, "Show out of scale notes" },
        { "HelperText::degreeNoteSelectorHelpText", HelperText::degreeNoteSelectorHelpText, "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click" },
        { "HelperText::keyboardSelectorHelpText", HelperText::keyboardSelectorHelpText, "Select the notes to style:\n- Select multiple notes: Hold Cmd / Ctrl\n- Select all notes: Double click" },
        { "HelperText::scaleSelectorHelpText", HelperText::scaleSelectorHelpText, "Select the scale to show on the keyboard" },
        { "HelperText::offZoneIntHelpText", HelperText::offZoneIntHelpText, "Set the Off-zone color with a fade between bar and background colors" },
        { "HelperText::duplicateButtonHelpText", HelperText::duplicateButtonHelpText, "Duplicate the selected element(s)\n \nCmd/Ctrl + D" },
        { "HelperText::deleteButtonHelpText", HelperText::deleteButtonHelpText, "Delete the selected element(s)\n \nBackspace or Delete key" },
        { "HelperText::undoButtonHelpText", HelperText::undoButtonHelpText, "Undo previous action\n \nCmd/Ctrl + Z" },
        { "HelperText::redoButtonHelpText", HelperText::redoButtonHelpText, "Redo previous action\n \nCmd/Ctrl + Shift + Z" },
        { "HelperText::rotateClockButtonHelpText", HelperText::rotateClockButtonHelpText, "Rotate element clockwise" },
        { "HelperText::rotateCounterClockButtonHelpText", HelperText::rotateCounterClockButtonHelpText, "Rotate element counter-clockwise" },
        { "HelperText::exportLayoutButtonHelpText", HelperText::exportLayoutButtonHelpText, "Export current layout as file" },
        { "HelperText::importLayoutButtonHelpText", HelperText::importLayoutButtonHelpText, "Import a layout file" },
        { "HelperText::pushButtonHelpText", HelperText::pushButtonHelpText, "Send project to the Ovra memory" },
        { "HelperText::pullButtonHelpText", HelperText::pullButtonHelpText, "Retrieve project from the Ovra" },
        { "HelperText::liveButtonHelpText", HelperText::liveButtonHelpText, "Enable / Disable Ovra preview mode.\n\nLayouts need to be synced manually in order to be saved in the memory of the Ovra." },
        { "HelperText::ovraTouchSettingsButtonHelpText", HelperText::ovraTouchSettingsButtonHelpText, "Change the pressure Range\n\nChoose to merge or separate MPE and classic MIDI\n\nVersion of the Ovra - click to update" },
        { "HelperText::ovraTouchConnectedHelpText", HelperText::ovraTouchConnectedHelpText, "Indicates whether your Ovra  is connected" },
        { "HelperText::openButtonHelpText", HelperText::openButtonHelpText, "Open project" },
        { "HelperText::newProjectButtonHelpText", HelperText::newProjectButtonHelpText, "Create a new Ovra project" },
        { "HelperText::saveProjectButtonHelpText", HelperText::saveProjectButtonHelpText, "Save current Ovra project" },
        { "HelperText::saveAsProjectButtonHelpText", HelperText::saveAsProjectButtonHelpText, "Save current Ovra project into a new project file" },
        { "HelperText::generallLayoutHelpText", HelperText::generallLayoutHelpText, "Element management:\n \n- Resize element by dragging a corner (hold Shift to resize inner keys)\n- Duplicate element by holding Alt and Drag\n- Copy/Paste: Ctrl / Cmd + C / V\n- Undo: Ctrl / Cmd + Z\n- Redo: Ctrl / Cmd + Shift + Z\n- Delete: Del / Backspace" },
        { "HelperText::generalProjectHelpText", HelperText::generalProjectHelpText, "Project management:\nSelect the layout you would like to modify" },
        { "PopupTexts::closeDaw", PopupTexts::closeDaw, "Please make sure any DAW is properly closed before updating the Devez. \n When all DAW are properly closed, click Ok." },
        { "PopupTexts::saveLayouts", PopupTexts::saveLayouts, "This update will reset your Ovra layouts to factory layouts. Would you like to backup the layouts currently saved in your Ovra first?" },
        { "PopupTexts::layoutLoadError", PopupTexts::layoutLoadError, "Layout loading error \n Layout format is not conform, make sure you are using the latest software version\n " },
        { "PopupTexts::projectLoadError", PopupTexts::projectLoadError, "Project loading error \n Layout format is not conform, make sure you are using the latest software version\n" },
        { "PopupTexts::unsavedLayoutNewLayout", PopupTexts::unsavedLayoutNewLayout, "Current layout has some unsaved changes which will be lost.\n Are you sure you want to open new layout ?" },
        { "PopupTexts::unsavedProjectNewProject", PopupTexts::unsavedProjectNewProject, "Current project has some unsaved changes which will be lost.\n Are you sure you want to open new project ?" },
        { "PopupTexts::unsavedProjectPullingProject", PopupTexts::unsavedProjectPullingProject, "Current project has some unsaved changes which will be lost.\n Are you sure you want to pull project from Ovra?" },
        { "PopupTexts::unsavedProjectExit", PopupTexts::unsavedProjectExit, "Current layout or project has some unsaved changes which will be lost.\n Are you sure you want to exit the Ovra Vek ?" },
        { "PopupTexts::maxTotalNumberElements", PopupTexts::maxTotalNumberElements, "Maximum number of elements reached (254)" },
        { "PopupTexts::maxTotalNumberSequencer", PopupTexts::maxTotalNumberSequencer, "Layouts are limited to one sequencer for both alt and main" },
        { "PopupTexts::developmentVersionVek", PopupTexts::developmentVersionVek, "Ovra Vek developement version" },
        { "DeviceName::Ovra2", DeviceName::Ovra2, "Ovra 2" },
    };

    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each text that differs;
    // ASSERT_EQ would stop at the first. The message itself shows the expression c.actual, which
    // is the same for every row, so the name is added to tell them apart. The comparison is exact,
    // upper and lower case included: for the last row "Ovra 2" passes, while "Ovra2" or "ovra 2"
    // would fail and print DeviceName::Ovra2.
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, juce::String (c.expected)) << c.name;
}

// Takes the address from one constant and holds the other three against it, so the address can
// change without an edit here as long as they change together. If only one of the links is
// changed, the comparison with the other link fails, and so does at least one of the notices
// unless both follow.
TEST (TextTables, DownloadLinksShareOneAddressThatTheUpdateNoticesEmbed)
{
    // The software link serves as the reference value for the checks below. With a wrong value
    // here the later lines would report the other constants as different, so when several of them
    // fail at once, look at this constant first.
    const auto address = HelperText::downloadLatestVekSoftwareLink;

    EXPECT_TRUE (address.startsWith ("https://"));
    // Both downloads are expected to lead to the same place. Giving the firmware a page of its own
    // means changing this line and the firmware notice below together.
    EXPECT_EQ (HelperText::downloadLatestTouchFirmwareLink, address);
    // The expected notice is put together from the address, so for an address A it reads "Ovra Vek
    // update required", a line break, then "(A)". The brackets and the break are part of the
    // comparison, and a notice that carries its own outdated copy of the address fails.
    EXPECT_EQ (PopupTexts::vekNeedUpdate, "Ovra Vek update required\n(" + address + ")");
    // Built in the same way, from the software link and not the firmware link. That works because
    // the two have just been compared; if they differ, this line can fail as well.
    EXPECT_EQ (PopupTexts::touchNeedUpdate, "Ovra device update required\n(" + address + ")");
}

// Looks at the constants as the build provides them, with nothing set up beforehand. A build that
// fills in either address fails this test, so such a value has to come with a change here.
TEST (TextTables, ReleaseServerAddressesAreEmptyByDefault)
{
    // isEmpty is true only for a string of no characters at all, so even a single blank as a
    // placeholder would fail.
    EXPECT_TRUE (DownloadURL::latestTouchFirmwareURL.isEmpty());
    // Checked apart from the firmware address, so the report shows which of the two was filled in.
    EXPECT_TRUE (DownloadURL::latestVekSoftwareURL.isEmpty());
}

// The expected year comes from the clock when the test runs. A text with a year typed into it
// would pass during that year and fail from the next one on, so the year has to be worked out by
// the program.
TEST (TextTables, CopyrightNamesTheCurrentYear)
{
    // getYear gives the full year in local time, so in 2031 the text must hold "2031", and "31"
    // alone is not enough. contains accepts the year at any position, which leaves the rest of the
    // wording free: a span such as "2020-2031" passes too.
    EXPECT_TRUE (PopupTexts::copyright.contains (juce::String (juce::Time::getCurrentTime().getYear())));
}
} // namespace text_tables_tests
