/*
 * Builds the strip's buttons, hands their clicks to the canvas or the project manager, and starts
 * a pull when the controller is newly reported as running. Status and version reports decide
 * whether pull and push are enabled. The single timer is the guard after a push: while it runs,
 * further pushes, clicked pulls and automatic pulls are ignored. Layout is computed by a static
 * function from the bounds alone, and resized() only applies the result.
 */
#include "app/ToolCreationBar.h"

#include "BinaryData.h"
#include "app/AppearanceHelper.h"
#include "app/BarButtons.h"
#include "app/DialogSeams.h"
#include "app/ProjectManager.h"
#include "app/TextTables.h"
#include "canvas/PadLayout.h"


ToolCreationBar::ToolCreationBar (PadLayout& padLayout, SideInfoPanel& pane, ProjectManager& manager)
    : projectManager (manager), canvas (padLayout), helpPanel (pane)
{
    struct Tool
    {
        const char* name;
        const char* picture;
        int pictureSize;
        std::function<void()> action;
        const juce::String& help;
    };
    const auto onCanvas = [this] (void (PadLayout::*command)())
    { return [this, command] { (canvas.*command)(); }; };
    // The order here is the order on screen. A button's position in toolButtons is also its index
    // in placement.tools, so another entry needs a larger array and new width sums in
    // placeButtons.
    const Tool tools[] = {
        { "exportLayoutButton", BinaryData::btn_export_layout_svg, BinaryData::btn_export_layout_svgSize, [this] { projectManager.getLayoutManager().saveLayoutAs(); }, HelperText::exportLayoutButtonHelpText },
        { "importLayoutButton", BinaryData::btn_import_layout_svg, BinaryData::btn_import_layout_svgSize, [this] { projectManager.buttonLoadFileClicked(); }, HelperText::importLayoutButtonHelpText },
        { "duplicateButton", BinaryData::copy_svg, BinaryData::copy_svgSize, onCanvas (&PadLayout::buttonCopyClicked), HelperText::duplicateButtonHelpText },
        { "undoButton", BinaryData::btn_undo_svg, BinaryData::btn_undo_svgSize, onCanvas (&PadLayout::buttonUndoClicked), HelperText::undoButtonHelpText },
        { "redoButton", BinaryData::btn_redo_svg, BinaryData::btn_redo_svgSize, onCanvas (&PadLayout::buttonRedoClicked), HelperText::redoButtonHelpText },
        { "deleteButton", BinaryData::delete_svg, BinaryData::delete_svgSize, onCanvas (&PadLayout::buttonDeleteClicked), HelperText::deleteButtonHelpText },
        { "rotateCCWButton", BinaryData::btn_rotate_cclock_svg, BinaryData::btn_rotate_cclock_svgSize, onCanvas (&PadLayout::buttonRotationCCWClicked), HelperText::rotateCounterClockButtonHelpText },
        { "rotateCWButton", BinaryData::btn_rotate_clock_svg, BinaryData::btn_rotate_clock_svgSize, onCanvas (&PadLayout::buttonRotationCWClicked), HelperText::rotateClockButtonHelpText },
    };

    const auto background = juce::Colour (ColoursVek::buttonBackground);
    for (const auto& tool : tools)
    {
        auto* button = toolButtons.add (new juce::DrawableButton (tool.name, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize));
        setUpBarButton (*button, { tool.picture, tool.pictureSize }, background, buttonLook);
        button->onClick = tool.action;
        learnInterfaces.add (new LearnInterface (*button, tool.help, &helpPanel));
    }

    setUpBarButton (pullButton,
                    { BinaryData::btn_pull_fromovra_pink_svg, BinaryData::btn_pull_fromovra_pink_svgSize,
                      BinaryData::btn_pull_fromovra_grey_svg, BinaryData::btn_pull_fromovra_grey_svgSize },
                    background,
                    buttonLook);
    pullButton.onClick = [this] { pullClicked(); };
    pullButton.setEnabled (false);
    learnInterfaces.add (new LearnInterface (pullButton, HelperText::pullButtonHelpText, &helpPanel));

    setUpBarButton (pushButton,
                    { BinaryData::btn_push_to_ovra_pink_svg, BinaryData::btn_push_to_ovra_pink_svgSize,
                      BinaryData::btn_push_to_ovra_grey_svg, BinaryData::btn_push_to_ovra_grey_svgSize },
                    background,
                    buttonLook);
    pushButton.onClick = [this] { pushClicked(); };
    pushButton.setEnabled (false);
    learnInterfaces.add (new LearnInterface (pushButton, HelperText::pushButtonHelpText, &helpPanel));

    for (auto* button : toolButtons)
        addAndMakeVisible (button);
    addAndMakeVisible (pullButton);
    addAndMakeVisible (pushButton);

    buttonLook.setColour (juce::PopupMenu::backgroundColourId, background);
}

ToolCreationBar::~ToolCreationBar()
{
    // The help objects were given references to the buttons, so they go first. buttonLook is
    // declared after the buttons and is therefore destroyed before them; JUCE expects no component
    // to be using a look-and-feel when it dies, hence the resets.
    learnInterfaces.clear();
    for (auto* button : toolButtons)
        button->setLookAndFeel (nullptr);
    pullButton.setLookAndFeel (nullptr);
    pushButton.setLookAndFeel (nullptr);
}

void ToolCreationBar::setAutomaticPullBlocker (std::function<bool()> isBusy)
{
    automaticPullBlocker = std::move (isBusy);
}

void ToolCreationBar::pushClicked()
{
    if (isTimerRunning())
        return;
    // Started before the push, so that a status report arriving while the push is under way
    // already finds the guard up.
    startTimer (pushGuardMs);
    projectManager.pushProject();
}

void ToolCreationBar::pullClicked()
{
    if (isTimerRunning())
        return;
    projectManager.pullProject (false);
}

void ToolCreationBar::timerCallback()
{
    // A JUCE timer repeats until stopped; stopping at the first tick makes the guard last one
    // period.
    stopTimer();
}

bool ToolCreationBar::automaticPullHeldOff() const
{
    if (isTimerRunning() || projectManager.isPullRunning() || projectManager.isPushRunning())
        return true;
    // A question on screen (an alert or a file dialog) must not get a second
    // one stacked on top of it, nor a pull under it: a project file chosen in
    // the dialog would open into the pull.
    if (DialogSeams::isDialogShown())
        return true;
    return automaticPullBlocker && automaticPullBlocker();
}

void ToolCreationBar::ovraTouchStatus (OvraStatus status, data_structure::v1::Version)
{
    const auto value = static_cast<std::uint8_t> (status);
    // Only changes count. A repeated Running report would otherwise start another pull and
    // re-enable a push button that the version check had disabled. lastStatus begins at 0, so a
    // first report with that value is taken as no change.
    if (value == lastStatus)
        return;
    lastStatus = value;

    if (status != OvraStatus::Running)
    {
        pullButton.setEnabled (false);
        pushButton.setEnabled (false);
        return;
    }
    pullButton.setEnabled (true);
    pushButton.setEnabled (true);
    // A pull held off here is not queued: the status is already stored, so the next automatic pull
    // needs the controller to leave Running and return to it.
    if (! automaticPullHeldOff())
        projectManager.pullProject (false);
}

void ToolCreationBar::ovraSubmoduleVersion (data_structure::v1::Version version)
{
    // An empty version gives no verdict and leaves push as it was. Otherwise major version 5, say,
    // disables push but not pull.
    if (version.isEmpty())
        return;
    pushButton.setEnabled (version.major == 6);
}

ToolCreationBar::Placement ToolCreationBar::placeButtons (juce::Rectangle<int> bounds)
{
    Placement placement;
    const int y = bounds.getY(), h = bounds.getHeight();

    // A bar too narrow for the buttons at the side its height gives shrinks
    // the buttons (not the gaps) until all ten fit, rather than squeezing the
    // last ones to nothing.
    const auto widthNeeded = [] (int s)
    { return 8 * (s + buttonSpacing) + 2 * static_cast<int> (10.0 + 1.6 * s); };
    // For bounds of 500 by 60, side starts at 45 and needs 8 * 55 + 2 * 82 = 604. Side 36 still
    // needs 502; side 35 needs 8 * 45 + 2 * 66 = 492 and is taken. At a height of 15 or less side
    // is not positive, the loop is skipped and the buttons come out empty.
    int side = h - heightMargin;
    while (side > 0 && widthNeeded (side) > bounds.getWidth())
        --side;
    const int top = y + (h - side) / 2;

    auto area = bounds;
    for (auto& tool : placement.tools)
    {
        // Clamped to the width left, because even at side 0 the gaps alone need 100 pixels and a
        // narrower bar would run out.
        const auto slot = area.removeFromLeft (juce::jlimit (0, area.getWidth(), side + buttonSpacing));
        tool = { slot.getX(), top, juce::jlimit (0, slot.getWidth(), side), juce::jmax (0, side) };
    }

    const int areaWidth = static_cast<int> (10.0 + 1.6 * side);
    const int buttonWidth = static_cast<int> (1.6 * side);
    const auto place = [&]
    {
        const auto slot = area.removeFromRight (juce::jlimit (0, area.getWidth(), areaWidth));
        return juce::Rectangle<int> (slot.getX(), top, juce::jlimit (0, slot.getWidth(), buttonWidth), juce::jmax (0, side));
    };
    // Slots are cut from the right end, so push has to be placed first to be outermost, with pull
    // to its left.
    placement.push = place();
    placement.pull = place();
    return placement;
}

void ToolCreationBar::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void ToolCreationBar::resized()
{
    const auto placement = placeButtons (getLocalBounds());
    for (int i = 0; i < toolButtons.size(); ++i)
        toolButtons[i]->setBounds (placement.tools[static_cast<size_t> (i)]);
    pullButton.setBounds (placement.pull);
    pushButton.setBounds (placement.push);
}
