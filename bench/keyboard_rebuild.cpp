// The largest keyboard the surface holds: an isomorphic keyboard over the
// whole 42 x 24 grid with 1 x 1 keys, 1008 key components. Rebuilding its keys
// (every key rebound to a fresh key tree) should take under 50 ms, one
// rebuild tick.

#include "app/LayoutManager.h"
#include "canvas/KeygridElement.h"
#include "canvas/PadLayout.h"
#include "support/SampleRecords.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <tree/LayoutUtils.h>

namespace
{
void BM_RebuildLargestKeyboard (benchmark::State& state)
{
    namespace ds = data_structure;
    const ds::v4::Scale chromatic { ds::v1::Scale::Name::CHROMATIC };
    ds::v6::Layout layout;
    layout.uniqueID = 1;
    layout.version = ds::v6::kVersion;
    layout.keyboards.push_back (ds::v6::Keyboard::makeIsoKeyboard<1, 1> (0, 0, 42, 24, 1, 1, 0, 0, samples::solid (1), {}, samples::note (0, 4), chromatic, { samples::solid (2) }, { samples::solid (3) }, {}, samples::kUsb));

    juce::UndoManager undo;
    LayoutManager layouts { &undo };
    layouts.loadLayoutTree (vt_struct::v6::OvraVekLayoutInterface::createTreeFromDataStruct ("bench", LayoutUtils::ovraVekVersion, { layout }));
    PadLayout canvas (nullptr, layouts, [] { return juce::ValueTree ("OvraVekProject"); });
    canvas.setBounds (0, 0, 1200, 900);

    auto* keyboard = dynamic_cast<KeyboardElement*> (canvas.getElements()[0]);
    for (auto _ : state)
        keyboard->populateKey();
    state.counters["keys"] = (double) keyboard->getArrayElements().size();
}
BENCHMARK (BM_RebuildLargestKeyboard)->Unit (benchmark::kMillisecond);
} // namespace

#include "JuceBenchmarkMain.h"
