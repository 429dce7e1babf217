// What the user waits for on a large layout: the canvas with 200 elements of
// mixed kinds (keys, note and control-change buttons, one- and
// two-dimensional faders) and the tabbed settings panel listening to it, as
// in the program. Each benchmark times one user action, settings pages
// included: select all, delete the selection, a rubber band over everything
// (under 100 ms each), a paste of 200 copied elements (under 200 ms), a
// paste of 100 copies whose sources stay, so that every copy steps over the
// occupied places to a free one, in a project read from its file (under
// 150 ms), the undo of a 50-step slider drag written to all 200 (under
// 100 ms), and one step of dragging the whole selection by one grid unit
// (under 50 ms). Select all is also timed over 200 keys, for which the
// multi-edit pages build their full sets of rows (under 50 ms).
// Moving the largest keyboard (1008 keys) by one unit should fit in one
// frame (16 ms); resizing it by one unit, which builds its keys again, under
// 50 ms.

#include "app/RecordingDialogs.h"
#include "app/SideInfoPanel.h"
#include "canvas/KeyboardElement.h"
#include "canvas/PadLayout.h"
#include "panels/TabSettingsPanel.h"
#include "support/SampleRecords.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
namespace ds = data_structure;

constexpr int kElements = 200;

/** 200 (or count) one-unit elements side by side along the bottom rows of
    the grid, of mixed kinds or (keysOnly) all keys. */
ds::v6::Layout mixedLayout (bool keysOnly = false, int count = kElements)
{
    ds::v6::Layout layout;
    layout.uniqueID = 1;
    layout.version = ds::v6::kVersion;

    for (int i = 0; i < count; ++i)
    {
        auto element = samples::gridElement (keysOnly ? 0 : i + i / 5);
        element.geometry = samples::geometry (i % 42, i / 42, 1, 1, 0, (int) ds::v1::Geometry::Orientation::unrotated);
        layout.gridElements.push_back (element);
    }

    return layout;
}

juce::KeyPress command (char letter)
{
    return juce::KeyPress (letter, juce::ModifierKeys::commandModifier, 0);
}

/** The canvas over one layout and the settings panel told of its selection,
    both off-screen at the program's sizes. */
struct Editor
{
    explicit Editor (const ds::v6::Layout& layout)
    {
        layouts.loadLayoutTree (vt_struct::v6::OvraVekLayoutInterface::createTreeFromDataStruct ("bench", LayoutUtils::ovraVekVersion, { layout }));
        showCanvas();
    }

    /** The same over the first slot of a project as the program holds one
        read from its file: the layout is part of the project tree and every
        property is text. */
    explicit Editor (const ds::v6::Project& record)
    {
        const auto built = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("bench", record);
        project = juce::ValueTree::fromXml (built.toXmlString());
        layouts.loadLayoutTree (vt_struct::v6::OvraVekProjectInterface (project).projectLayouts.getLayout (0));
        showCanvas();
    }

    void showCanvas()
    {
        canvas = std::make_unique<PadLayout> (nullptr, layouts, [this]
                                              { return project; });
        canvas->setBounds (0, 0, 840, 535);
        panel = std::make_unique<TabSettingsPanel> (*canvas, help);
        panel->setBounds (0, 0, 350, 800);
        canvas->addElementActivateListener (panel.get());
    }

    ~Editor()
    {
        canvas->removeElementActivateListener (panel.get());
    }

    juce::MouseEvent mouse (juce::Point<int> at, juce::Point<int> pressedAt, juce::ModifierKeys mods = {}) const
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, canvas.get(), canvas.get(), juce::Time(), pressedAt.toFloat(), juce::Time(), 1, at != pressedAt);
    }

    void clickEmptyCanvas()
    {
        canvas->mouseDown (mouse ({ 5, 5 }, { 5, 5 }));
        canvas->mouseUp (mouse ({ 5, 5 }, { 5, 5 }));
    }

    RecordingAlerts alerts;
    SideInfoPanel help;
    juce::UndoManager undo;
    LayoutManager layouts { &undo };
    juce::ValueTree project { "OvraVekProject" };
    std::unique_ptr<PadLayout> canvas;
    std::unique_ptr<TabSettingsPanel> panel;
};

/** Times Ctrl+A over every element of the layout; the selection is cleared
    between runs, untimed. */
void timeSelectAll (benchmark::State& state, const ds::v6::Layout& layout)
{
    Editor editor (layout);

    for (auto _ : state)
    {
        editor.canvas->keyPressed (command ('a'));
        state.PauseTiming();
        editor.clickEmptyCanvas();
        state.ResumeTiming();
    }

    state.counters["elements"] = (double) editor.canvas->getElements().size();
}

void BM_SelectAll (benchmark::State& state)
{
    timeSelectAll (state, mixedLayout());
}
BENCHMARK (BM_SelectAll)->Unit (benchmark::kMillisecond);

void BM_DeleteSelection (benchmark::State& state)
{
    Editor editor (mixedLayout());

    for (auto _ : state)
    {
        state.PauseTiming();
        editor.undo.beginNewTransaction();
        editor.canvas->keyPressed (command ('a'));
        state.ResumeTiming();

        editor.canvas->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));

        state.PauseTiming();
        editor.canvas->buttonUndoClicked();
        state.ResumeTiming();
    }

    state.counters["elements"] = (double) editor.canvas->getElements().size();
}
BENCHMARK (BM_DeleteSelection)->Unit (benchmark::kMillisecond);

void BM_RubberBandOverEverything (benchmark::State& state)
{
    Editor editor (mixedLayout());
    const juce::Point<int> press { 2, 2 }, release { 838, 478 };

    for (auto _ : state)
    {
        editor.canvas->mouseDown (editor.mouse (press, press));
        editor.canvas->mouseDrag (editor.mouse (release, press));
        editor.canvas->mouseUp (editor.mouse (release, press));

        state.PauseTiming();
        editor.clickEmptyCanvas();
        state.ResumeTiming();
    }

    state.counters["elements"] = (double) editor.canvas->getElements().size();
}
BENCHMARK (BM_RubberBandOverEverything)->Unit (benchmark::kMillisecond);

/** Times Ctrl+V; each paste is undone after timing. Answers the number of
    elements the last paste added. */
int timeUndonePastes (benchmark::State& state, Editor& editor)
{
    const auto before = editor.canvas->getElements().size();
    int pasted = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        editor.undo.beginNewTransaction();
        state.ResumeTiming();

        editor.canvas->keyPressed (command ('v'));

        state.PauseTiming();
        pasted = editor.canvas->getElements().size() - before;
        editor.canvas->buttonUndoClicked();
        state.ResumeTiming();
    }

    return pasted;
}

void BM_PasteCopiedElements (benchmark::State& state)
{
    // Copied, then deleted, so that the layout has room for every copy
    // within its element budget; each paste is undone after timing.
    Editor editor (mixedLayout());
    editor.canvas->keyPressed (command ('a'));
    editor.canvas->keyPressed (command ('c'));
    editor.canvas->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    state.counters["pasted"] = (double) timeUndonePastes (state, editor);
}
BENCHMARK (BM_PasteCopiedElements)->Unit (benchmark::kMillisecond);

/** Sources of the paste below: with its 100 copies they stay within the
    layout's budget of 256 records. */
constexpr int kPasteSources = 150;
constexpr int kPastedCopies = 100;

void BM_PasteCopiesBesideTheirSources (benchmark::State& state)
{
    // The first 100 of 150 elements copied and pasted while they stay: each
    // copy tries its source's place and every occupied place after it before
    // it lands on a free one. Each paste is undone after timing.
    ds::v6::Project record;
    record.uniqueID = 7;
    record.version = ds::v6::kVersion;
    record.layouts = { mixedLayout (false, kPasteSources) };
    Editor editor (record);
    editor.clickEmptyCanvas();
    for (int i = 0; i < kPastedCopies; ++i)
        editor.canvas->selectElement (editor.canvas->getElements()[i], true);
    editor.canvas->keyPressed (command ('c'));
    state.counters["pasted"] = (double) timeUndonePastes (state, editor);
}
BENCHMARK (BM_PasteCopiesBesideTheirSources)->Unit (benchmark::kMillisecond);

void BM_DragSelectionOneUnit (benchmark::State& state)
{
    // Select all, press on the first element (bottom-left cell) and drag:
    // each step moves the whole selection one unit up or back down, as the
    // mouse crosses a row of the grid. The rows above are free.
    Editor editor (mixedLayout());
    editor.canvas->keyPressed (command ('a'));
    auto* pressed = editor.canvas->getElements().getFirst();
    const auto unitHeight = (int) editor.canvas->getSizeUnitHeight();
    const auto press = pressed->getBounds().getCentre();
    const auto up = press.translated (0, -unitHeight);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    pressed->mouseDown (editor.mouse (press, press, left));
    bool raised = false;
    int steps = 0;

    for (auto _ : state)
    {
        raised = ! raised;
        pressed->mouseDrag (editor.mouse (raised ? up : press, press, left));

        // The drag's writes pile up in one undo transaction, as in a long
        // drag; keep it from growing without end.
        if (++steps % 64 == 0)
        {
            state.PauseTiming();
            editor.undo.beginNewTransaction();
            state.ResumeTiming();
        }
    }

    state.counters["elements"] = (double) editor.canvas->getNumberSelectedElements();
    if (raised != (editor.canvas->getElements().getLast()->getRectangleUnits().getY() == 5))
        state.SkipWithError ("the selection did not follow the drag");
    pressed->mouseUp (editor.mouse (raised ? up : press, press, left));
}
BENCHMARK (BM_DragSelectionOneUnit)->Unit (benchmark::kMillisecond);

constexpr int kDragSteps = 50;

/** The number of distinct values a slider can take. */
double valuesOf (juce::Slider& s)
{
    const auto interval = s.getInterval() > 0.0 ? s.getInterval() : 1.0;
    return (s.getMaximum() - s.getMinimum()) / interval + 1.0;
}

/** The first slider row of the shown multi-edit pages with room for one
    distinct value per drag step, or null. */
MultiSelectSliderItem* firstWideSlider (TabSettingsPanel& panel)
{
    for (auto* container : { &panel.getTuneContainer(), &panel.getStyleContainer() })
        if (auto* page = dynamic_cast<MultiSelectSettingsPanel*> (container->getChildComponent (0)))
            for (const auto& [key, section] : page->getSectionKeys())
                if (auto* slider = dynamic_cast<MultiSelectSliderItem*> (page->getControl (key)))
                    if (valuesOf (slider->getSlider()) > kDragSteps)
                        return slider;
    return nullptr;
}

void BM_UndoSliderDragOnEverySelectedElement (benchmark::State& state)
{
    // Mixed kinds share no slider row of more than a few values; 200 keys
    // share rows of a full range.
    Editor editor (mixedLayout (true));
    editor.canvas->keyPressed (command ('a'));

    auto* slider = firstWideSlider (*editor.panel);

    if (slider == nullptr)
    {
        state.SkipWithError ("no common slider row with room for every step");
        return;
    }

    // One interval per step from the lowest value: each step writes a value
    // of its own to every selected element.
    auto& s = slider->getSlider();
    const auto low = s.getMinimum();
    const auto step = s.getInterval() > 0.0 ? s.getInterval() : 1.0;
    int distinct = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        s.setValue (low, juce::sendNotificationSync);
        editor.undo.beginNewTransaction();
        distinct = 0;
        for (int i = 1; i <= kDragSteps; ++i)
        {
            const auto before = s.getValue();
            s.setValue (low + step * i, juce::sendNotificationSync);
            distinct += s.getValue() != before ? 1 : 0;
        }
        editor.undo.beginNewTransaction();
        state.ResumeTiming();

        editor.canvas->buttonUndoClicked();
    }

    state.counters["elements"] = (double) editor.canvas->getNumberSelectedElements();
    state.counters["steps"] = (double) distinct;
}
BENCHMARK (BM_UndoSliderDragOnEverySelectedElement)->Unit (benchmark::kMillisecond);

/** The isomorphic keyboard over the whole grid with 1 x 1 keys: 1008 keys. */
ds::v6::Layout largestKeyboard()
{
    const ds::v4::Scale chromatic { ds::v1::Scale::Name::CHROMATIC };
    ds::v6::Layout layout;
    layout.uniqueID = 1;
    layout.version = ds::v6::kVersion;
    layout.keyboards.push_back (ds::v6::Keyboard::makeIsoKeyboard<1, 1> (0, 0, 42, 24, 1, 1, 0, 0, samples::solid (1), {}, samples::note (0, 4), chromatic, { samples::solid (2) }, { samples::solid (3) }, {}, samples::kUsb));
    return layout;
}

void BM_MoveLargestKeyboard (benchmark::State& state)
{
    // The keyboard fills the grid, so the move is written as a drag step
    // writes it, past the placement check that would refuse it.
    Editor editor (largestKeyboard());
    auto* keyboard = dynamic_cast<KeyboardElement*> (editor.canvas->getElements()[0]);
    auto geometry = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (keyboard->getElementTree());
    int x = 0;

    for (auto _ : state)
    {
        x = 1 - x;
        geometry.setPosition ({ x, 0, 42, 24 }, &editor.undo);
    }

    state.counters["keys"] = (double) keyboard->getArrayElements().size();
}
BENCHMARK (BM_MoveLargestKeyboard)->Unit (benchmark::kMillisecond);

void BM_ResizeLargestKeyboard (benchmark::State& state)
{
    Editor editor (largestKeyboard());
    auto* keyboard = dynamic_cast<KeyboardElement*> (editor.canvas->getElements()[0]);
    int width = 42;

    for (auto _ : state)
    {
        width = width == 42 ? 41 : 42;
        if (! keyboard->trySetRectangleUnits ({ 0, 0, width, 24 }, ds::v1::Geometry::Orientation::unrotated))
            state.SkipWithError ("resize refused");
    }

    state.counters["keys"] = (double) keyboard->getArrayElements().size();
}
BENCHMARK (BM_ResizeLargestKeyboard)->Unit (benchmark::kMillisecond);

void BM_SelectAllOfOneKind (benchmark::State& state)
{
    // 200 keys share most of their properties: the multi-edit pages build
    // and lay out their full sets of rows.
    timeSelectAll (state, mixedLayout (true));
}
BENCHMARK (BM_SelectAllOfOneKind)->Unit (benchmark::kMillisecond);
} // namespace

#include "JuceBenchmarkMain.h"
