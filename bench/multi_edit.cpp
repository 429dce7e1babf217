// Editing many elements at once: 200 selected elements of mixed kinds (keys,
// note and control-change buttons, one- and two-dimensional faders). Opening
// the two multi-edit pages for them should take under 100 ms, and one edit
// written to all of them with undo (both pages listening and refreshing)
// under 50 ms.

#include "panels/MultiSelectSettingsPanel.h"
#include "support/SampleRecords.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
/** Keys, note buttons, control-change buttons and both kinds of fader, in
    turn: they share their MIDI output, channel, style and animations. */
juce::Array<juce::ValueTree> mixedSelection (int count)
{
    juce::Array<juce::ValueTree> elements;

    for (int i = 0; i < count; ++i)
        elements.add (vt_struct::v6::GridElementInterface::createTreeFromDataStruct (samples::gridElement (i + i / 5)));

    return elements;
}

struct Pages
{
    MultiSelectSettingsPanel tune { MultiSelectPanelMode::Tune };
    MultiSelectSettingsPanel style { MultiSelectPanelMode::Style };

    Pages()
    {
        tune.setBounds (0, 0, 400, 800);
        style.setBounds (0, 0, 400, 800);
    }

    void load (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo)
    {
        tune.loadElements (elements, undo);
        style.loadElements (elements, undo);
    }
};

void BM_OpenMultiEditPages (benchmark::State& state)
{
    const auto elements = mixedSelection (static_cast<int> (state.range (0)));
    juce::UndoManager undo;
    Pages pages;

    for (auto _ : state)
        pages.load (elements, &undo);

    state.counters["tuneProperties"] = static_cast<double> (pages.tune.getSectionKeys().size());
    state.counters["styleProperties"] = static_cast<double> (pages.style.getSectionKeys().size());
}
BENCHMARK (BM_OpenMultiEditPages)->Arg (200)->Unit (benchmark::kMillisecond);

void BM_WriteOneEditToEverySelectedElement (benchmark::State& state)
{
    const auto elements = mixedSelection (static_cast<int> (state.range (0)));
    juce::UndoManager undo;
    Pages pages;
    pages.load (elements, &undo);

    // The MIDI channel that every selected element has.
    auto* channel = dynamic_cast<MultiSelectListSelectorItem*> (pages.tune.getControl ("GridElement/GridElementAttribute/midiChannel"));

    if (channel == nullptr)
    {
        for (const auto& [key, section] : pages.tune.getSectionKeys())
            if (key.ends_with ("/midiChannel"))
                channel = dynamic_cast<MultiSelectListSelectorItem*> (pages.tune.getControl (key));
    }

    if (channel == nullptr)
    {
        state.SkipWithError ("no common channel row");
        return;
    }

    int id = 1;

    for (auto _ : state)
    {
        undo.beginNewTransaction();
        id = id % 16 + 1;
        channel->getComboBox().setSelectedId (id, juce::sendNotificationSync);
    }

    state.counters["elements"] = static_cast<double> (elements.size());
}
BENCHMARK (BM_WriteOneEditToEverySelectedElement)->Arg (200)->Unit (benchmark::kMillisecond);
} // namespace

#include "JuceBenchmarkMain.h"
