/*
 * Builds a scrolling palette from a fixed table and starts a drag when one of its buttons is
 * pulled. The panel's constructor turns each table row into a button with picture and label, plus
 * a learn interface that ties the row's help text to the help panel. From then on the button acts
 * alone: its drag handler looks up the enclosing drag container and passes it the element kind, so
 * a parent of the palette must be such a container for a drag to begin.
 */
#include "app/ComposePanel.h"

#include "BinaryData.h"
#include "app/AppearanceHelper.h"
#include "app/SideInfoPanel.h"
#include "app/TextTables.h"

ComposeButton::ComposeButton (ElementType elementType, juce::String labelString)
    : juce::DrawableButton (labelString, juce::DrawableButton::ImageOnButtonBackgroundOriginalSize),
      type (elementType),
      labelText (std::move (labelString))
{
    label.setText (labelText, juce::dontSendNotification);
    label.setFont (FontVek::getTextFont());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colour (ColoursVek::textPanel));
    // The label covers part of the button, so it lets the mouse through; a drag begun on the text
    // then still reaches mouseDrag().
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
}

void ComposeButton::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // mouseDrag() arrives again for each movement of the mouse, so a drag already under way must
    // not be started a second time.
    if (container == nullptr || container->isDragAndDropActive())
        return;
    // The empty image makes JUCE use a snapshot of the button as the drag picture.
    container->startDragging (juce::var (static_cast<int> (type)), this, juce::ScaledImage(), false, nullptr, nullptr);
}

void ComposeButton::resized()
{
    juce::DrawableButton::resized();
    label.setBounds (getLocalBounds().removeFromBottom (juce::jmin (getHeight(), 20)));
}

void ComposeButton::paintButton (juce::Graphics&, bool, bool)
{
    // Only the picture and the label show.
}

//==============================================================================
ComposePanel::ComposePanel (SideInfoPanel& pane)
    : helpPanel (pane)
{
    struct Entry
    {
        const char* label;
        ElementType type;
        const char* picture;
        int pictureSize;
        const juce::String& help;
    };
    const Entry entries[] = {
        { "Key", ElementType::key, BinaryData::key3D_svg, BinaryData::key3D_svgSize, HelperText::key3DHelpText },
        { "Keygrid", ElementType::isoKeyboard, BinaryData::keygrid_svg, BinaryData::keygrid_svgSize, HelperText::isoKeyboardHelpText },
        { "Keyboard", ElementType::chromaKeyboard, BinaryData::keyboard_svg, BinaryData::keyboard_svgSize, HelperText::chromaKeyboardHelpText },
        { "Drumpad", ElementType::drumpadKeyboard, BinaryData::keygrid_svg, BinaryData::keygrid_svgSize, HelperText::drumpadKeyboardHelpText },
        { "Fader 1D", ElementType::fader1d, BinaryData::fader1D_svg, BinaryData::fader1D_svgSize, HelperText::fader1DHelpText },
        { "Fader 2D", ElementType::fader2d, BinaryData::fader2D_svg, BinaryData::fader2D_svgSize, HelperText::fader2DHelpText },
        { "Button", ElementType::programChangeButton, BinaryData::button_svg, BinaryData::button_svgSize, HelperText::buttonHelpText },
        { "ZavoRiv", ElementType::abletonZavoriv, BinaryData::launchpad_svg, BinaryData::launchpad_svgSize, HelperText::launchpadHelpText },
        { "API zone", ElementType::apiZone, BinaryData::apizone_svg, BinaryData::apizone_svgSize, HelperText::apiZoneHelpText },
    };

    // False leaves ownership here: content is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarThickness (4);
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::darkgrey);
    addAndMakeVisible (viewport);
    addAndMakeVisible (seperator);
    addAndMakeVisible (title);

    for (const auto& entry : entries)
    {
        auto* button = buttons.add (new ComposeButton (entry.type, entry.label));
        // setImages() keeps its own copy, so the picture may go at the end of the statement.
        button->setImages (makePicture (entry.picture, entry.pictureSize).get());
        content.addAndMakeVisible (button);
        learnInterfaces.add (new LearnInterface (*button, entry.help, &helpPanel));
    }
}

ComposePanel::~ComposePanel()
{
    // Each learn interface was given a reference to its button, so they go first, while the
    // buttons still exist.
    learnInterfaces.clear();
}

void ComposePanel::paint (juce::Graphics& g)
{
    paintSidePane (g, getLocalBounds());
}

void ComposePanel::resized()
{
    const auto areas = splitSidePane (getLocalBounds());
    title.setBounds (areas.title);
    seperator.setBounds (areas.seperator);

    // Setting the content's bounds to the origin below scrolls the view to the top, so the
    // position is kept here and put back after the layout.
    const auto scroll = viewport.getViewPosition();
    viewport.setBounds (areas.content);
    // Two buttons a row, and as many rows as the buttons need, so the last
    // button lies inside the scrolled area and can always be reached.
    const int rows = (buttons.size() + 1) / 2;
    // Nine buttons give (9 + 1) / 2 = 5 rows and a content height of 5 * 80 = 400.
    const juce::Rectangle<int> contentBounds (0, 0, getWidth(), rows * buttonSize);
    content.setBounds (contentBounds);

    juce::Grid grid;
    using Track = juce::Grid::TrackInfo;
    using Fr = juce::Grid::Fr;
    grid.templateColumns = { Track (Fr (1)), Track (Fr (1)) };
    for (int row = 0; row < rows; ++row)
        grid.templateRows.add (Track (Fr (1)));
    grid.justifyItems = juce::Grid::JustifyItems::center;
    grid.alignItems = juce::Grid::AlignItems::center;
    grid.autoFlow = juce::Grid::AutoFlow::row;
    for (auto* button : buttons)
        grid.items.add (juce::GridItem (*button).withSize (static_cast<float> (buttonSize), static_cast<float> (buttonSize)));
    grid.performLayout (contentBounds);

    viewport.setViewPosition (scroll);
}
