/*
 * Builds and drives one settings page for two kinds of fader, with hasXAxis deciding whether the X
 * parts take part. The constructor fills the tab panels and installs the pick callbacks; loading
 * an element then runs updateAllElementStates, which binds the rows to nodes below the element's
 * attribute node. From there, property changes and tab switches both end in updateHideShowItems,
 * which reads the tree again, sets the visible rows and both warnings, and finishes with resized.
 * The two classes at the end supply the title, the axis flag and the descriptors of their kind.
 */
#include "panels/FaderMidiPanel.h"

#include "app/TextTables.h"
#include "canvas/PadLayout.h"
#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_counts.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
namespace v3 = vt_struct::v3;
namespace v4 = vt_struct::v4;
} // namespace

// The X axis needs both the flag and a descriptor: withXAxis set with a null initialX still gives
// a one-dimensional page, so the null pointer never reaches initialXItem.
FaderMidiPanel::FaderMidiPanel (const juce::String& title,
                                bool withXAxis,
                                PropertyHolderBase& channel,
                                PropertyHolderBase& group,
                                PropertyHolderBase* initialX,
                                PropertyHolderBase& initialY,
                                SideInfoPanel& sideInfo,
                                PadLayout& canvas)
    : SettingsPanel (title, sideInfo, canvas), midiSection (channel, group), hasXAxis (withXAxis && initialX != nullptr)
{
    using namespace midi_page_helpers;
    setRoundedCorner (topRight | bottomLeft | bottomRight);

    midiSection.addTo (container);
    addHelp (midiSection.channelItem, HelperText::channelHelpText);

    // The X members exist on the one-dimensional page too, but there they are never filled, bound
    // or added. A new X row therefore needs this guard in the constructor, the binding, the row
    // update and the layout.
    if (hasXAxis)
    {
        initialXItem.setPropertyAndName ("Initial X", initialX, mainRow, true);
        initialXItem.setMinAndMaxLabels ("Min", "Max");
        addHelp (initialXItem, HelperText::xyInitialFaderHelpText);
        container.addAndMakeVisible (initialXItem);
    }

    initialYItem.setPropertyAndName ("Initial Y", &initialY, mainRow, true);
    initialYItem.setMinAndMaxLabels ("Min", "Max");
    addHelp (initialYItem, HelperText::xyInitialFaderHelpText);
    container.addAndMakeVisible (initialYItem);

    addSection (container, ccSeparator, ccTitle);

    if (hasXAxis)
        setUpCCGesture (ccXAbsolute, ccXPanel, HelperText::xAbsoluteTabHelpText);
    setUpCCGesture (ccYAbsolute, ccYPanel, HelperText::yAbsoluteTabHelpText);
    setUpCCGesture (ccPressure, ccPressurePanel, HelperText::pressureCcTabHelpText);

    using midi_row_callbacks::ChannelSource;
    if (hasXAxis)
        midi_row_callbacks::installCCPick (*this, padLayout, ccXAbsolute.controllerItemStruct.enabledItem, ChannelSource::gridElement);
    midi_row_callbacks::installCCPick (*this, padLayout, ccYAbsolute.controllerItemStruct.enabledItem, ChannelSource::gridElement);
    midi_row_callbacks::installPressureAnimationLink (*this, padLayout, ccPressure.controllerItemStruct.enabledItem);

    addHelp (*ccTabs.addButton ("Pressure", &ccPressurePanel), HelperText::pressureCcTabHelpText);
    if (hasXAxis)
        addHelp (*ccTabs.addButton ("X abs", &ccXPanel), HelperText::xAbsoluteTabHelpText);
    addHelp (*ccTabs.addButton ("Y abs", &ccYPanel), HelperText::yAbsoluteTabHelpText);
    // Selecting before onLayoutChange is assigned keeps this first choice from running
    // updateHideShowItems while the CV half of the page is still unbuilt.
    ccTabs.setSelectedButton (1);
    // A tab switch is no property change of the fader, so the bar has to ask for the update
    // itself.
    ccTabs.onLayoutChange = [this]
    { updateHideShowItems(); };
    container.addAndMakeVisible (ccTabs);
    container.addAndMakeVisible (ccWarning);

    addSection (container, cvSeparator, cvTitle);

    setUpCVGesture (cvPressure, cvPressurePanel, HelperText::pressureCVTabHelpText);
    setUpCVGesture (cvYAbsolute, cvYPanel, HelperText::yAbsoluteCVTabHelpText);
    if (hasXAxis)
        setUpCVGesture (cvXAbsolute, cvXPanel, HelperText::xAbsoluteCVTabHelpText);

    addHelp (*cvTabs.addButton ("Pressure", &cvPressurePanel), HelperText::pressureCVTabHelpText);
    if (hasXAxis)
        addHelp (*cvTabs.addButton ("X abs", &cvXPanel), HelperText::xAbsoluteCVTabHelpText);
    addHelp (*cvTabs.addButton ("Y abs", &cvYPanel), HelperText::yAbsoluteCVTabHelpText);
    cvTabs.setSelectedButton (1);
    cvTabs.onLayoutChange = [this]
    { updateHideShowItems(); };
    container.addAndMakeVisible (cvTabs);
    container.addAndMakeVisible (cvWarning);
}

// Leaves the callbacks to the constructor, because the axes take a controller pick and pressure
// takes the animation link. The CV counterpart installs its own, which is the same for each
// gesture.
void FaderMidiPanel::setUpCCGesture (CCGestureItemStruct& gesture, ItemPanel& panel, const juce::String& helpText)
{
    using namespace midi_page_helpers;
    fillPanel (panel, gesture.itemComponents);

    addHelp (gesture.controllerItemStruct.enabledItem, helpText);
    addHelp (gesture.controllerItemStruct.controllerItem, helpText);
    addHelp (gesture.ccAttributesItemStruct.minMaxItem, HelperText::minMaxValueHelpText);
}

void FaderMidiPanel::setUpCVGesture (CVGestureAbsoluteItemStruct& gesture, ItemPanel& panel, const juce::String& helpText)
{
    using namespace midi_page_helpers;
    fillPanel (panel, gesture.itemComponents);

    auto& output = gesture.cvContinuousItemStruct.cvOutputItemStruct;
    addHelp (output.enabledItem, helpText);
    addHelp (output.outputItem, helpText);
    addHelp (gesture.cvContinuousItemStruct.minMaxItem, HelperText::minMaxValueHelpText);

    midi_row_callbacks::installCVPick (*this, padLayout, output.enabledItem, midi_row_callbacks::OwnCVUses::currentOutput);
}

void FaderMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    const auto attributes = attributeNodeOf (elementTree);

    midiSection.bind (attributes, undoManager);
    if (hasXAxis)
        initialXItem.setPropertyCallback (attributes, undoManager);
    initialYItem.setPropertyCallback (attributes, undoManager);

    if (hasXAxis)
        bindGroup (ccXAbsolute, childOf (attributes, v3::CCXAbsoluteInterface::treeIdentifer()), undoManager);
    bindGroup (ccYAbsolute, childOf (attributes, v3::CCYAbsoluteInterface::treeIdentifer()), undoManager);
    bindGroup (ccPressure, childOf (attributes, v3::CCPressureInterface::treeIdentifer()), undoManager);

    // The CV properties lie one level deeper than the controller ones: the gesture's node holds a
    // continuous node, and that inner node is what gets bound. updateHideShowItems passes the
    // outer node, because there showGroupRows receives the whole gesture.
    bindGroup (cvPressure.cvContinuousItemStruct, childOf (childOf (attributes, v4::CVPressureInterface::treeIdentifer()), v4::CVContinousInterface::treeIdentifer()), undoManager);
    bindGroup (cvYAbsolute.cvContinuousItemStruct, childOf (childOf (attributes, v4::CVYAbsoluteInterface::treeIdentifer()), v4::CVContinousInterface::treeIdentifer()), undoManager);
    if (hasXAxis)
        bindGroup (cvXAbsolute.cvContinuousItemStruct, childOf (childOf (attributes, v4::CVXAbsoluteInterface::treeIdentifer()), v4::CVContinousInterface::treeIdentifer()), undoManager);

    // Loading a fader is not a property change, so without this call the page would keep the
    // visible rows and warnings of the fader shown before.
    updateHideShowItems();
}

void FaderMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

void FaderMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    const auto attributes = attributeNodeOf (elementTree);

    if (hasXAxis)
        showGroupRows (ccXAbsolute, childOf (attributes, v3::CCXAbsoluteInterface::treeIdentifer()));
    showGroupRows (ccYAbsolute, childOf (attributes, v3::CCYAbsoluteInterface::treeIdentifer()));
    showGroupRows (ccPressure, childOf (attributes, v3::CCPressureInterface::treeIdentifer()));

    // Read once for both warnings; showing rows changes no element.
    const auto layout = midi_page_counts::layoutRecord (padLayout.getLayoutManager().getLayoutTree());
    showCCWarning (ccWarning, elementTree, layout);

    showGroupRows (cvPressure, childOf (attributes, v4::CVPressureInterface::treeIdentifer()));
    showGroupRows (cvYAbsolute, childOf (attributes, v4::CVYAbsoluteInterface::treeIdentifer()));
    if (hasXAxis)
        showGroupRows (cvXAbsolute, childOf (attributes, v4::CVXAbsoluteInterface::treeIdentifer()));

    showCVWarning (cvWarning, elementTree, layout);

    // JUCE does not lay a component out again when its children are merely shown or hidden, so the
    // column is rebuilt here, after the groups and both warnings are up to date.
    resized();
}

void FaderMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    Column column { { nullptr, topGap }, entry (titleSection) };
    // The channel row has to be the last one appendTo adds, because the one-dimensional page
    // inserts its warning at end() - 1, directly before the final entry: output, channel becomes
    // output, warning, channel.
    midiSection.appendTo (column);

    // The one-dimensional page warns about controllers right under "Midi",
    // above "Channel"; the two-dimensional one under "Control Change".
    if (! hasXAxis)
        column.insert (column.end() - 1, entry (ccWarning));
    else
        column.push_back (entry (initialXItem));

    column.insert (column.end(), { entry (initialYItem), entry (ccSeparator), entry (ccTitle) });

    if (hasXAxis)
        column.push_back (entry (ccWarning));

    column.insert (column.end(), { entry (ccTabs), entry (cvSeparator), entry (cvTitle), entry (cvWarning), entry (cvTabs) });
    addItemComponentsToContainer (column);
    // JUCE calls resized() by itself only when a component's size changes. Rows shown or hidden
    // inside a part that keeps its size would stay at their old places without this explicit call.
    for (auto* part : std::initializer_list<juce::Component*> { &ccWarning, &ccTabs, &cvWarning, &cvTabs })
        part->resized();
}

//==============================================================================
Fader1DMidiPanel::Fader1DMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FaderMidiPanel ("Fader1D",
                      false,
                      vt_struct::v4::Fader1DAttributesInterface::propMidiChannel,
                      vt_struct::v4::Fader1DAttributesInterface::propMidiGroup,
                      nullptr,
                      vt_struct::v4::Fader1DAttributesInterface::propInitialYValue,
                      sideInfo,
                      canvas)
{
}

// The X descriptor travels as a pointer, unlike the others, because the one-dimensional page has
// none to give and passes nullptr.
Fader2DMidiPanel::Fader2DMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FaderMidiPanel ("Fader2D",
                      true,
                      vt_struct::v4::Fader2DAttributesInterface::propMidiChannel,
                      vt_struct::v4::Fader2DAttributesInterface::propMidiGroup,
                      &vt_struct::v4::Fader2DAttributesInterface::propInitialXValue,
                      vt_struct::v4::Fader2DAttributesInterface::propInitialYValue,
                      sideInfo,
                      canvas)
{
}
