// The canvas with a layout at the element budget (254 grid elements tiling
// the whole grid, of every grid kind but the session grid, and two
// footswitches): painting all of it into an image of the window's default
// size, and loading that layout into the canvas (every element component
// rebuilt). One frame at 60 Hz is 16.7 ms.

#include "app/LayoutManager.h"
#include "canvas/PadLayout.h"
#include "support/SampleRecords.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <tree/LayoutUtils.h>

namespace
{
struct BudgetCanvas
{
    BudgetCanvas()
    {
        auto layout = samples::layoutOf (0, 254);
        // 2 x 2 tiles, 21 to a row; the last two tiles of the top row are
        // split into 1 x 2 elements, so 254 elements cover all 1008 cells.
        int i = 0;
        for (int row = 0; row < 12; ++row)
        {
            for (int column = 0; column < 21; ++column)
            {
                const auto split = row == 11 && column >= 19;
                for (int part = 0; part < (split ? 2 : 1); ++part)
                    layout.gridElements[(size_t) i++].geometry = LayoutUtils::rectToGeometry ({ column * 2 + part, row * 2, split ? 1 : 2, 2 });
            }
        }
        layouts.loadLayoutTree (vt_struct::v6::OvraVekLayoutInterface::createTreeFromDataStruct ("bench", LayoutUtils::ovraVekVersion, { layout }));
        canvas = std::make_unique<PadLayout> (nullptr, layouts, [] { return juce::ValueTree ("OvraVekProject"); });
        canvas->setBounds (0, 0, 1200, 900);
    }

    juce::UndoManager undo;
    LayoutManager layouts { &undo };
    std::unique_ptr<PadLayout> canvas;
};

void BM_PaintBudgetLayout (benchmark::State& state)
{
    BudgetCanvas c;
    juce::Image image (juce::Image::ARGB, 1200, 900, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        c.canvas->paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = (double) c.canvas->getElements().size();
}
BENCHMARK (BM_PaintBudgetLayout)->Unit (benchmark::kMillisecond);

void BM_LoadBudgetLayout (benchmark::State& state)
{
    BudgetCanvas c;
    for (auto _ : state)
        c.canvas->loadLayoutTree (c.layouts.getLayoutTree());
}
BENCHMARK (BM_LoadBudgetLayout)->Unit (benchmark::kMillisecond);
} // namespace

#include "JuceBenchmarkMain.h"
