#pragma once

#include "canvas/ElementActivateListener.h"
#include "panels/APIZoneMidiPanel.h"
#include "panels/AbletonLaunchPadMidiPanel.h"
#include "panels/ButtonProgramChangeMidiPanel.h"
#include "panels/ChromaKeyboardMidiPanel.h"
#include "panels/DefaultAppearancePanel.h"
#include "panels/DefaultMidiPanel.h"
#include "panels/FaderMidiPanel.h"
#include "panels/FootswitchMidiPanel.h"
#include "panels/GridAppearancePanels.h"
#include "panels/IsoKeyboardMidiPanel.h"
#include "panels/KeyMidiPanel.h"
#include "panels/KeyboardAppearancePanels.h"
#include "panels/MultiSelectSettingsPanel.h"
#include "panels/SettingsPanelHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

class PadLayout;
class SideInfoPanel;

/** The look of the settings tabs: rounded tabs whose feet curve into the
    page below, a gradient underline under the open tab and the title font.
    The shape kind says which tab it draws: 0 the left one, 2 the right one,
    anything else a piece between two neighbours. */
class RoundTabLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RoundTabLookAndFeel() = default;

    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth) override;
    void drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h) override;
    void createTabButtonShape (juce::TabBarButton& button, juce::Path& path, bool isMouseOver, bool isMouseDown) override;
    void fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path, bool isMouseOver, bool isMouseDown) override;

    void setShapeKind (int kind) noexcept { shapeKind = kind; }

    /** The row under the open tab's text that carries the underline, in the
        button's own coordinates. */
    juce::Rectangle<int> getUnderlineArea (const juce::TabBarButton& button) const;

private:
    int shapeKind = 1;
    float cornerRadius = 7.0f;
};

/** The settings area beside the canvas: a "TUNE" tab with the MIDI page and
    a "STYLE" tab with the appearance page of the selection.

    Every page is built once, with the panel; a change of the canvas's
    selection only puts other pages into the two tabs and loads the selected
    element into them. Which pages serve which element kind is decided in one
    place, the table of makePageRoutes(). */
class TabSettingsPanel final : public juce::TabbedComponent
    , public ElementActivateListener
{
public:
    /** Only stores the canvas: it may be built after this panel. */
    TabSettingsPanel (PadLayout& canvas, SideInfoPanel& helpPanel);
    ~TabSettingsPanel() override;

    void elementActiveChanged (juce::ValueTree element, juce::UndoManager* undo) override;
    void noElementActive() override;
    void multipleElementsActiveChanged (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo) override;
    /** Inside an action of the canvas only the last notification is kept;
        its pages are loaded once, when the action ends, and the multi-edit
        pages refresh their rows once for all the property changes the
        action made. */
    void selectionActionStarted() override;
    void selectionActionEnded() override;

    /** How many times pages were loaded for a selection (one element, none
        or several), for inspection. */
    int getNumPageLoads() const noexcept { return numPageLoads; }

    /** Shows the two pages and loads the element into both. */
    void updateTabPanel (SettingsPanel& midiPanel, SettingsPanel& appearancePanel, juce::ValueTree element, juce::UndoManager* undo);
    /** Loads the selection into the multi-edit panels and shows them. */
    void updateMultiSelectPanels (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo);

    /** Draws nothing: the tabs and pages paint themselves and what lies
        behind shows around the tabs. */
    void paint (juce::Graphics&) override {}

    TabPanel& getTuneContainer() noexcept { return tuneContainer; }
    TabPanel& getStyleContainer() noexcept { return styleContainer; }
    DefaultMidiPanel& getDefaultMidiPanel() noexcept { return defaultMidiPanel; }
    /** The blank page of the ZavoRiv grid, which has no appearance settings. */
    DefaultAppearancePanel& getLaunchPadAppearancePanel() noexcept { return firstDefaultAppearancePanel; }
    /** The blank page of everything else without appearance settings. */
    DefaultAppearancePanel& getDefaultAppearancePanel() noexcept { return secondDefaultAppearancePanel; }
    RoundTabLookAndFeel& getTabLookAndFeel (int tab) noexcept { return tab == 0 ? tuneLookAndFeel : styleLookAndFeel; }

private:
    struct Pages
    {
        SettingsPanel& midi;
        SettingsPanel& appearance;
    };

    /** The pages that show an element, found from its node type and the node
        type of its kind node. Kinds without pages of their own get the blank
        pages. */
    Pages pagesFor (const juce::ValueTree& element);

    /** One element kind and its pages: the element's node type, the type of
        its kind node and, for a button, the type of the button's own kind
        node (null for every other kind). */
    struct PageRoute
    {
        juce::Identifier element, kind, buttonKind;
        Pages pages;
    };
    /** The routes of every element kind with pages of its own, built once
        with the panel. */
    std::vector<PageRoute> makePageRoutes();

    /** Puts page into a container that holds at most one page, replacing it. */
    static void showInContainer (TabPanel& container, juce::Component& page);

    // Several selected elements: the multi-edit panels, shown instead of the
    // pages of one element.
    void clearMultiSelectPanels();
    void loadMultiSelectPanels (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo);
    juce::Component& getMultiSelectTunePanel();
    juce::Component& getMultiSelectStylePanel();

    // The selection notification an action of the canvas left, applied
    // when the action ends.
    struct PendingSelection
    {
        enum class Kind
        {
            single,
            none,
            several
        } kind;
        juce::Array<juce::ValueTree> elements;
        juce::UndoManager* undo;
    };
    void applySelection (const PendingSelection& selection);

    bool insideAction = false;
    std::optional<PendingSelection> pendingSelection;
    int numPageLoads = 0;

    PadLayout& canvas;
    SideInfoPanel& helpPanel;

    std::array<juce::Colour, 8> swatches {};

    RoundTabLookAndFeel tuneLookAndFeel, styleLookAndFeel, panelLookAndFeel;
    int tabBarDepth = 35;

    TabPanel tuneContainer, styleContainer;

    // Every page is a member, built once with the panel (MIDI pages with the
    // help panel and the canvas, element appearance pages with the swatches
    // as well) and routed to its element kind in makePageRoutes().

    // MIDI pages.
    KeyMidiPanel keyMidiPanel { helpPanel, canvas };
    ButtonNoteMidiPanel buttonNoteMidiPanel { helpPanel, canvas };
    ButtonProgramChangeMidiPanel buttonProgramChangeMidiPanel { helpPanel, canvas };
    ButtonControlChangeMidiPanel buttonControlChangeMidiPanel { helpPanel, canvas };
    ButtonControlVoltageMidiPanel buttonControlVoltageMidiPanel { helpPanel, canvas };
    DefaultMidiPanel defaultMidiPanel { helpPanel, canvas };
    IsoKeyboardMidiPanel isoKeyboardMidiPanel { helpPanel, canvas };
    SequencerKeyboardMidiPanel sequencerKeyboardMidiPanel { helpPanel, canvas };
    DrumpadKeyboardMidiPanel drumpadKeyboardMidiPanel { helpPanel, canvas };
    ChromaKeyboardMidiPanel chromaKeyboardMidiPanel { helpPanel, canvas };
    Fader1DMidiPanel fader1DMidiPanel { helpPanel, canvas };
    Fader2DMidiPanel fader2DMidiPanel { helpPanel, canvas };
    AbletonLaunchPadMidiPanel abletonLaunchPadMidiPanel { helpPanel, canvas };
    APIZoneMidiPanel apiZoneMidiPanel { helpPanel, canvas };
    FootswitchDisabledMidiPanel footswitchDisabledMidiPanel { helpPanel, canvas };
    FootswitchNoteMidiPanel footswitchNoteMidiPanel { helpPanel, canvas };
    FootswitchControlChangeMidiPanel footswitchControlChangeMidiPanel { helpPanel, canvas };
    FootswitchProgramChangeMidiPanel footswitchProgramChangeMidiPanel { helpPanel, canvas };
    FootswitchControlVoltageMidiPanel footswitchControlVoltageMidiPanel { helpPanel, canvas };
    FootswitchExpressivityMidiPanel footswitchExpressivityMidiPanel { helpPanel, canvas };

    // Appearance pages.
    Fader1DAppearancePanel fader1DAppearancePanel { &swatches, helpPanel, canvas };
    KeyAppearancePanel keyAppearancePanel { &swatches, helpPanel, canvas };
    Fader2DAppearancePanel fader2DAppearancePanel { &swatches, helpPanel, canvas };
    IsoKeyboardAppearancePanel isoKeyboardAppearancePanel { &swatches, helpPanel, canvas };
    ChromaKeyboardAppearancePanel chromaKeyboardAppearancePanel { &swatches, helpPanel, canvas };
    DrumpadKeyboardAppearancePanel drumpadKeyboardAppearancePanel { &swatches, helpPanel, canvas };
    ButtonAppearancePanel buttonAppearancePanel { "Button", &swatches, helpPanel, canvas };
    DefaultAppearancePanel firstDefaultAppearancePanel { helpPanel, canvas };
    SequencerKeyboardAppearancePanel sequencerKeyboardAppearancePanel { &swatches, helpPanel, canvas };
    APIZoneAppearancePanel apiZoneAppearancePanel { &swatches, helpPanel, canvas };
    DefaultAppearancePanel secondDefaultAppearancePanel { helpPanel, canvas };

    // Pages of several selected elements.
    MultiSelectSettingsPanel multiSelectTunePanel { MultiSelectPanelMode::Tune };
    MultiSelectSettingsPanel multiSelectStylePanel { MultiSelectPanelMode::Style };

    // After the pages it refers to.
    const std::vector<PageRoute> pageRoutes = makePageRoutes();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabSettingsPanel)
};
