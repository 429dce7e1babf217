/*
 * Draws the rounded settings tabs and decides which two pages, one for MIDI and one for
 * appearance, the tabs show for the current selection. Each selection notification becomes a
 * PendingSelection and goes through applySelection, which either keeps it until the running canvas
 * action ends or loads it at once. For a single element, kindOf reduces its tree to three node
 * types, pagesFor looks these up in the route table, and updateTabPanel puts the pages into the
 * two containers and loads the element. The pages are members that only move in and out of the
 * containers, so nothing here creates or deletes one. The tabs borrow their looks and containers
 * from the panel, so the destructor has to detach them first.
 */
#include "panels/TabSettingsPanel.h"

#include "app/AppearanceHelper.h"
#include "app/SideInfoPanel.h"

#include <utility>


//==============================================================================
int RoundTabLookAndFeel::getTabButtonOverlap (int)
{
    // Two radii make the straight sides of neighbouring tabs meet. With a left tab 157 wide and a
    // radius of 7, its side stands at 157 - 7 = 150; the next tab starts at 157 - 14 = 143 and has
    // its own side 7 further in, also at 150. The two feet cross in the overlap.
    return (int) (2.0f * cornerRadius);
}

// Gives each tab an equal share of the bar plus one radius, which fills the bar exactly when there
// are two tabs: on a bar 300 long each gets 150 + 7 = 157, and 2 * 157 less the overlap of 14 is
// 300. Another number of tabs would need a different addition.
int RoundTabLookAndFeel::getTabButtonBestWidth (juce::TabBarButton& button, int)
{
    auto& bar = button.getTabbedButtonBar();
    const auto length = bar.isVertical() ? bar.getHeight() : bar.getWidth();
    // The jmax keeps an empty bar from dividing by zero. The division is between integers, so an
    // odd pixel is dropped.
    return (int) ((float) (length / juce::jmax (1, bar.getNumTabs())) + cornerRadius);
}

void RoundTabLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    juce::Path shape;
    createTabButtonShape (button, shape, isMouseOver, isMouseDown);

    const auto activeArea = button.getActiveArea();
    // createTabButtonShape builds the path from (0, 0), so it has to be moved to where the active
    // area lies in the button before anything is drawn with it.
    shape.applyTransform (juce::AffineTransform::translation ((float) activeArea.getX(), (float) activeArea.getY()));

    // The shadow goes first so that the fill covers its inner part and only the rim stays visible.
    juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 2, { 0, 1 }).drawForPath (g, shape);
    fillTabButtonShape (button, g, shape, isMouseOver, isMouseDown);
    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

juce::Rectangle<int> RoundTabLookAndFeel::getUnderlineArea (const juce::TabBarButton& button) const
{
    auto area = button.getLocalBounds();
    // Drops the lowest pixel row, and the next call keeps the one above it. A button 35 high gets
    // its underline in row 33.
    area.removeFromBottom (1);
    area = area.removeFromBottom (1);

    const auto inset = (int) cornerRadius;

    // Leaves out the side where the tab has a foot, so the line stays under the flat part: kind 0
    // has a foot only on the right, kind 2 only on the left, any other kind on both. A kind 0
    // button 157 wide ends up with a line from x = 10 that is 157 - 7 - 20 = 130 long.
    if (shapeKind != 2)
        area.removeFromRight (inset);

    if (shapeKind != 0)
        area.removeFromLeft (inset);

    return area.reduced (10, 0);
}

void RoundTabLookAndFeel::drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    // The underline is drawn before the text transform is added below, because getUnderlineArea
    // answers in untransformed button coordinates.
    if (button.isFrontTab())
    {
        const auto underline = getUnderlineArea (button);
        g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (ColoursVek::titleGradientStart),
                                                             juce::Colour (ColoursVek::titleGradientEnd),
                                                             underline));
        g.drawRect (underline, 1);
    }

    auto& bar = button.getTabbedButtonBar();
    const auto area = button.getTextArea().toFloat();
    auto length = area.getWidth();
    auto depth = area.getHeight();

    // On a vertical bar the text runs along the height of the area, so length and depth trade
    // places. The text is then laid out as if horizontal and turned by the transform.
    if (bar.isVertical())
        std::swap (length, depth);

    juce::AffineTransform transform;

    switch (bar.getOrientation())
    {
        // A quarter turn anticlockwise from the bottom left corner makes the text read upwards;
        // the case for tabs at the right turns clockwise from the top right corner, so it reads
        // downwards.
        case juce::TabbedButtonBar::TabsAtLeft:
            transform = transform.rotated (juce::MathConstants<float>::pi * -0.5f).translated (area.getX(), area.getBottom());
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            transform = transform.rotated (juce::MathConstants<float>::pi * 0.5f).translated (area.getRight(), area.getY());
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom:
        default:
            transform = transform.translated (area.getX(), area.getY());
            break;
    }

    juce::Colour colour;

    // A colour counts if either the button or this look has it set, and the front colour is tried
    // only for the open tab, which otherwise falls back to the common text colour. The checks come
    // before findColour because it has no meaningful answer for an id that was never set. The last
    // resort contrasts with the tab's own background.
    if (button.isFrontTab() && (button.isColourSpecified (juce::TabbedButtonBar::frontTextColourId) || isColourSpecified (juce::TabbedButtonBar::frontTextColourId)))
        colour = button.findColour (juce::TabbedButtonBar::frontTextColourId);
    else if (button.isColourSpecified (juce::TabbedButtonBar::tabTextColourId) || isColourSpecified (juce::TabbedButtonBar::tabTextColourId))
        colour = button.findColour (juce::TabbedButtonBar::tabTextColourId);
    else
        colour = button.getTabBackgroundColour().contrasting();

    // Disabled is tested first, so a disabled tab stays faint even under the mouse.
    const auto alpha = ! button.isEnabled() ? 0.3f : (isMouseOver || isMouseDown) ? 1.0f : 0.8f;

    g.setColour (colour.withMultipliedAlpha (alpha));
    g.setFont (FontVek::getTitleFont());
    g.addTransform (transform);
    // The last argument is the most lines the text may wrap to, one for each 12 pixels of depth
    // but at least one: a depth of 35 allows two, a depth below 24 just one.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) length, (int) depth, juce::Justification::centred, juce::jmax (1, (int) depth / 12));
}

// Shades the 15 percent of the bar nearest the page, darkest at the page edge and fading out into
// the bar.
void RoundTabLookAndFeel::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    constexpr float shadowSize = 0.15f;
    // Both end points start at (0, 0), so each case below sets only the coordinates that differ.
    // Tabs at the right or bottom have the page at coordinate 0 and move just the transparent end.
    juce::ColourGradient gradient (juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f), 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, 0.0f, false);
    juce::Rectangle<int> shadow;

    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtLeft:
            gradient.point1.x = (float) w;
            gradient.point2.x = (float) w * (1.0f - shadowSize);
            shadow.setBounds ((int) gradient.point2.x, 0, w - (int) gradient.point2.x, h);
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            gradient.point2.x = (float) w * shadowSize;
            shadow.setBounds (0, 0, (int) gradient.point2.x, h);
            break;
        case juce::TabbedButtonBar::TabsAtBottom:
            gradient.point2.y = (float) h * shadowSize;
            shadow.setBounds (0, 0, w, (int) gradient.point2.y);
            break;
        case juce::TabbedButtonBar::TabsAtTop:
        default:
            // For a bar 35 high the gradient runs from 35 up to 29.75. The strip then starts at
            // the truncated 29 and is 35 - 29 = 6 high, so rounding never leaves a gap at the page
            // edge.
            gradient.point1.y = (float) h;
            gradient.point2.y = (float) h * (1.0f - shadowSize);
            shadow.setBounds (0, (int) gradient.point2.y, w, h - (int) gradient.point2.y);
            break;
    }

    g.setGradientFill (gradient);
    g.fillRect (shadow.expanded (2, 2));
}

void RoundTabLookAndFeel::createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool isMouseOver, bool isMouseDown)
{
    // The curved feet are worked out for tabs above the page only; other orientations take the
    // stock JUCE shape.
    if (button.getTabbedButtonBar().getOrientation() != juce::TabbedButtonBar::TabsAtTop)
    {
        juce::LookAndFeel_V2::createTabButtonShape (button, path, isMouseOver, isMouseDown);
        return;
    }

    const auto area = button.getActiveArea();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();
    const auto r = cornerRadius;
    constexpr auto quarter = juce::MathConstants<float>::halfPi;
    constexpr auto pi = juce::MathConstants<float>::pi;

    // Angles run clockwise from twelve o'clock.
    const auto leftSide = [&] (float x)
    {
        // Runs up the left side at x and rounds the top corner, ending at (x + r, 0). The arc goes
        // from nine o'clock to twelve.
        path.lineTo (x, r);
        path.addCentredArc (x + r, r, r, r, 0.0f, -quarter, 0.0f);
    };
    const auto rightSide = [&] (float x)
    {
        // Rounds the top corner from (x - r, 0) to (x, r). Callers therefore first draw the top
        // edge to x - r, and continue down from (x, r).
        path.addCentredArc (x - r, r, r, r, 0.0f, 0.0f, quarter);
    };
    // The concave foot on the left: from (0, h) up to (r, h - r).
    const auto leftFoot = [&]
    {
        path.addCentredArc (0.0f, h - r, r, r, 0.0f, pi, quarter);
    };
    // The concave foot on the right: from (w - r, h - r) down to (w, h).
    const auto rightFoot = [&]
    {
        path.addCentredArc (w, h - r, r, r, 0.0f, -quarter, -pi);
    };

    path.startNewSubPath (0.0f, h);

    if (shapeKind == 0)
    {
        // The left tab has no left foot, so its side rises straight from the start point at x = 0.
        // On the right the side stands one radius in, which leaves room for the foot: for w = 157
        // the top edge ends at 143, the side is at 150 and the foot reaches 157.
        leftSide (0.0f);
        path.lineTo (w - 2.0f * r, 0.0f);
        rightSide (w - r);
        path.lineTo (w - r, h - r);
        rightFoot();
    }
    else if (shapeKind == 2)
    {
        leftFoot();
        leftSide (r);
        path.lineTo (w - r, 0.0f);
        rightSide (w);
        path.lineTo (w, h);
    }
    else
    {
        leftFoot();
        leftSide (r);
        path.lineTo (w - 2.0f * r, 0.0f);
        rightSide (w - r);
        path.lineTo (w - r, h - r);
        rightFoot();
    }

    path.closeSubPath();
}

void RoundTabLookAndFeel::fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool, bool)
{
    const auto colour = button.getTabBackgroundColour();
    // Tabs behind the open one are filled at nine tenths of their opacity, which sets the open tab
    // apart.
    g.setColour (button.isFrontTab() ? colour : colour.withMultipliedAlpha (0.9f));
    g.fillPath (path);
}

//==============================================================================
namespace
{
/** What decides the pages of an element: its node type, the type of its kind
    node and, for a button, the type of the button's own kind node. */
struct ElementKind
{
    juce::Identifier element, kind, buttonKind;
};

// Follows the fixed nesting of each element type down to its kind node. A grid button, for
// example, goes GridElement, GridElementAttribute, ButtonAttributes, ButtonAttributesUnion,
// ButtonNoteAttributes, and yields the first, third and last of these. A missing child gives an
// invalid tree, whose children are invalid and whose type is null, so an incomplete element needs
// no checks here and simply matches no route.
ElementKind kindOf (const juce::ValueTree& element)
{
    juce::ValueTree kindNode;

    if (element.hasType ("GridElement"))
        kindNode = element.getChildWithName ("GridElementAttribute").getChild (0);
    else if (element.hasType ("Keyboard"))
        kindNode = element.getChildWithName ("KeyboardUnionInterface").getChild (0);
    else if (element.hasType ("Footswitch"))
        kindNode = element.getChildWithName ("FootswitchAttributesUnion").getChild (0);

    juce::Identifier buttonKind;

    if (kindNode.hasType ("ButtonAttributes"))
        buttonKind = kindNode.getChildWithName ("ButtonAttributesUnion").getChild (0).getType();

    return { element.getType(), kindNode.getType(), buttonKind };
}

// These must spell the same types that kindOf tests for. If one side changes alone, its routes
// stop matching and those elements get the default pages without any error.
constexpr const char* gridNode = "GridElement";
constexpr const char* keyboardNode = "Keyboard";
constexpr const char* footswitchNode = "Footswitch";
constexpr const char* buttonNode = "ButtonAttributes";
} // namespace

std::vector<TabSettingsPanel::PageRoute> TabSettingsPanel::makePageRoutes()
{
    // Routes hold references to the page members, not copies, so one page can serve several rows,
    // as the button appearance page does for four button kinds.
    auto& noStyle = secondDefaultAppearancePanel;

    // One line per element kind: element node, kind node, button kind (none
    // but for buttons), MIDI page, appearance page. Footswitches have no
    // appearance settings.
    return {
        { gridNode, "Fader1DAttributes", {}, { fader1DMidiPanel, fader1DAppearancePanel } },
        { gridNode, "Fader2DAttributes", {}, { fader2DMidiPanel, fader2DAppearancePanel } },
        { gridNode, "KeyAttributes", {}, { keyMidiPanel, keyAppearancePanel } },
        { gridNode, buttonNode, "ButtonNoteAttributes", { buttonNoteMidiPanel, buttonAppearancePanel } },
        { gridNode, buttonNode, "ButtonControlChangeAttributes", { buttonControlChangeMidiPanel, buttonAppearancePanel } },
        { gridNode, buttonNode, "ButtonProgramChangeAttributes", { buttonProgramChangeMidiPanel, buttonAppearancePanel } },
        { gridNode, buttonNode, "ButtonControlVoltageAttributes", { buttonControlVoltageMidiPanel, buttonAppearancePanel } },
        { gridNode, "AbletonZavorivAttributes", {}, { abletonLaunchPadMidiPanel, firstDefaultAppearancePanel } },
        { gridNode, "APIZoneAttributes", {}, { apiZoneMidiPanel, apiZoneAppearancePanel } },
        { keyboardNode, "IsoKeyboardAttributes", {}, { isoKeyboardMidiPanel, isoKeyboardAppearancePanel } },
        { keyboardNode, "ChromaKeyboardAttributes", {}, { chromaKeyboardMidiPanel, chromaKeyboardAppearancePanel } },
        { keyboardNode, "DrumpadKeyboardAttributes", {}, { drumpadKeyboardMidiPanel, drumpadKeyboardAppearancePanel } },
        { keyboardNode, "SequencerKeyboardAttributes", {}, { sequencerKeyboardMidiPanel, sequencerKeyboardAppearancePanel } },
        { footswitchNode, "ButtonNoteAttributes", {}, { footswitchNoteMidiPanel, noStyle } },
        { footswitchNode, "ButtonControlChangeAttributes", {}, { footswitchControlChangeMidiPanel, noStyle } },
        { footswitchNode, "ButtonProgramChangeAttributes", {}, { footswitchProgramChangeMidiPanel, noStyle } },
        { footswitchNode, "ButtonControlVoltageAttributes", {}, { footswitchControlVoltageMidiPanel, noStyle } },
        { footswitchNode, "FootswitchExpressionPedalAttributes", {}, { footswitchExpressivityMidiPanel, noStyle } },
        { footswitchNode, "FootswitchDisabledPedalAttributes", {}, { footswitchDisabledMidiPanel, noStyle } },
    };
}

TabSettingsPanel::Pages TabSettingsPanel::pagesFor (const juce::ValueTree& element)
{
    const auto kind = kindOf (element);

    // All three types must agree, so a button of an unlisted kind does not match the other button
    // rows. It falls through to the default pages, as does an invalid element.
    for (const auto& route : pageRoutes)
        if (route.element == kind.element && route.kind == kind.kind && route.buttonKind == kind.buttonKind)
            return route.pages;

    return { defaultMidiPanel, secondDefaultAppearancePanel };
}

//==============================================================================
TabSettingsPanel::TabSettingsPanel (PadLayout& padLayout, SideInfoPanel& pane)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop), canvas (padLayout), helpPanel (pane)
{
    const auto looks = { &tuneLookAndFeel, &styleLookAndFeel, &panelLookAndFeel };
    const auto tabText = juce::Colour (ColoursVek::titlePanel);
    const auto background = juce::Colour (ColoursVek::sidePanelBackground);

    for (auto* look : looks)
    {
        look->setColour (juce::TabbedButtonBar::tabTextColourId, tabText);
        look->setColour (juce::TabbedButtonBar::frontTextColourId, tabText);
    }

    // A negative indent makes the page area one pixel larger on each side instead of smaller.
    setIndent (-1);
    setTabBarDepth (tabBarDepth);
    // The kinds follow the tab order set below: left tab first, right tab second.
    // panelLookAndFeel, which serves the component as a whole, keeps its middle shape.
    tuneLookAndFeel.setShapeKind (0);
    styleLookAndFeel.setShapeKind (2);

    showInContainer (tuneContainer, defaultMidiPanel);
    showInContainer (styleContainer, secondDefaultAppearancePanel);

    for (auto* look : looks)
    {
        look->setColour (juce::ComboBox::backgroundColourId, background);
        look->setColour (juce::PopupMenu::backgroundColourId, background);
    }

    setLookAndFeel (&panelLookAndFeel);
    // The last argument tells the tabbed component not to delete the container, which is a member
    // of this panel.
    addTab ("TUNE", background, &tuneContainer, false);
    // A tab's button exists only once addTab has run, so its own look can be set no earlier than
    // here.
    getTabbedButtonBar().getTabButton (0)->setLookAndFeel (&tuneLookAndFeel);
    addTab ("STYLE", background, &styleContainer, false);
    getTabbedButtonBar().getTabButton (1)->setLookAndFeel (&styleLookAndFeel);
    setCurrentTabIndex (0);
}

// Members are destroyed before the TabbedComponent base, whose buttons would otherwise still point
// to looks and containers that are gone. The buttons let go of their looks before clearTabs, since
// after it there are none left to reach.
TabSettingsPanel::~TabSettingsPanel()
{
    for (int i = 0; i < getNumTabs(); ++i)
        getTabbedButtonBar().getTabButton (i)->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
    clearTabs();
}

void TabSettingsPanel::showInContainer (TabPanel& container, juce::Component& page)
{
    if (container.getNumChildComponents() > 1)
        return;

    // This only detaches the old page and does not delete it, so it can be shown again later with
    // its state kept.
    container.removeAllChildren();
    container.addAndMakeVisible (page);
    // Adding a child does not trigger a resize, and the container's own size may not have changed,
    // so the layout is asked for explicitly.
    container.resized();
}

// A direct call bypasses applySelection: it neither waits for a running action nor counts as a
// page load.
void TabSettingsPanel::updateTabPanel (SettingsPanel& midiPanel, SettingsPanel& appearancePanel, juce::ValueTree element, juce::UndoManager* undo)
{
    showInContainer (tuneContainer, midiPanel);
    midiPanel.loadElementState (element, undo);
    showInContainer (styleContainer, appearancePanel);
    appearancePanel.loadElementState (element, undo);
}

void TabSettingsPanel::elementActiveChanged (juce::ValueTree element, juce::UndoManager* undo)
{
    applySelection ({ PendingSelection::Kind::single, { element }, undo });
}

void TabSettingsPanel::noElementActive()
{
    applySelection ({ PendingSelection::Kind::none, {}, nullptr });
}

void TabSettingsPanel::multipleElementsActiveChanged (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo)
{
    applySelection ({ PendingSelection::Kind::several, elements, undo });
}

void TabSettingsPanel::selectionActionStarted()
{
    // This is a flag and not a counter, so the first end closes the action however many starts
    // came before it.
    insideAction = true;
    multiSelectTunePanel.holdRefreshes (true);
    multiSelectStylePanel.holdRefreshes (true);
}

void TabSettingsPanel::selectionActionEnded()
{
    // Must be cleared before applySelection runs, which would otherwise just store the selection
    // again.
    insideAction = false;
    // The exchange empties the slot before the pages load, so the selection is applied once and is
    // not left over for the next action. With nothing pending, the pages on show stay as they are.
    if (auto pending = std::exchange (pendingSelection, std::nullopt))
        applySelection (*pending);
    // Released only after the new selection is in place, so the held refresh does not run for
    // elements that applySelection has just dropped.
    multiSelectTunePanel.holdRefreshes (false);
    multiSelectStylePanel.holdRefreshes (false);
}

void TabSettingsPanel::applySelection (const PendingSelection& selection)
{
    if (insideAction)
    {
        // Overwrites whatever was kept before. If an action reports nothing selected and then one
        // element, only the element's pages are loaded and the load count rises by one.
        pendingSelection = selection;
        return;
    }

    // The pages on show may be put away or bound to another element: a drag
    // held on one of their rows must not go on writing into what they showed.
    ItemComponent::endGesturesIn (tuneContainer);
    ItemComponent::endGesturesIn (styleContainer);

    ++numPageLoads;
    switch (selection.kind)
    {
        case PendingSelection::Kind::single:
        {
            // The multi-edit pages of an earlier selection would otherwise go
            // on following those elements out of sight, and write the
            // channels when their MPE state changes.
            clearMultiSelectPanels();
            // The single element travels as an array of one, put there by elementActiveChanged.
            const auto element = selection.elements.getFirst();
            const auto pages = pagesFor (element);
            updateTabPanel (pages.midi, pages.appearance, element, selection.undo);
            break;
        }
        case PendingSelection::Kind::none:
            clearMultiSelectPanels();
            showInContainer (tuneContainer, defaultMidiPanel);
            showInContainer (styleContainer, secondDefaultAppearancePanel);
            break;
        case PendingSelection::Kind::several:
            updateMultiSelectPanels (selection.elements, selection.undo);
            break;
    }
}

void TabSettingsPanel::updateMultiSelectPanels (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo)
{
    // Loading comes before showing, the reverse of updateTabPanel, so the resized() call in
    // showInContainer runs with the new elements already loaded.
    loadMultiSelectPanels (elements, undo);
    showInContainer (tuneContainer, getMultiSelectTunePanel());
    showInContainer (styleContainer, getMultiSelectStylePanel());
}

//==============================================================================
void TabSettingsPanel::clearMultiSelectPanels()
{
    multiSelectTunePanel.clear();
    multiSelectStylePanel.clear();
}

void TabSettingsPanel::loadMultiSelectPanels (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo)
{
    // Both panels get the same elements and undo manager, whichever tab is open, so switching tabs
    // needs no further load.
    multiSelectTunePanel.loadElements (elements, undo);
    multiSelectStylePanel.loadElements (elements, undo);
}

juce::Component& TabSettingsPanel::getMultiSelectTunePanel()
{
    return multiSelectTunePanel;
}

juce::Component& TabSettingsPanel::getMultiSelectStylePanel()
{
    return multiSelectStylePanel;
}
