// Converting and validating a project of eight layouts at the element budget
// (256 records each: keyboards of every kind, grid elements of every kind and
// two footswitches), on the roads a push and a pull take: project tree ->
// validation -> layout records -> binary images, and images -> records ->
// project tree. Each iteration handles one whole project, so the reported time
// is the time per project. Copying the project record is the reference: it
// touches the same data without converting it.

#include "model/factories.h"
#include "model/layout_image.h"
#include "model/project_records.h"
#include "tree/LayoutUtils.h"
#include "tree/ValueTreeStruct_v6.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{
namespace ds = data_structure;
namespace v6 = vt_struct::v6;
using ds::v6::GridElement;
using ds::v6::Keyboard;
using ds::v6::Layout;
using ds::v6::Style;

constexpr int numLayouts = 8;

ds::v1::Geometry rect (int x, int y, int w, int h)
{
    ds::v1::Geometry g;
    g.xPos = static_cast<std::uint8_t> (x);
    g.yPos = static_cast<std::uint8_t> (y);
    g.width = static_cast<std::uint8_t> (w);
    g.height = static_cast<std::uint8_t> (h);
    return g;
}

ds::v4::Note note (int root, int octave)
{
    ds::v4::Note n;
    n.root = static_cast<ds::v1::Note::Root> (root);
    n.baseOctave = static_cast<std::uint8_t> (octave);
    return n;
}

Style solid (int i)
{
    return Style::makeSolidColorStyle ({ static_cast<std::uint8_t> (i), 64, 128 }, -1, 255);
}

Keyboard keyboard (int i)
{
    const ds::v4::MidiOutputDest usb { 1, 0, 0, 0 };
    const ds::v4::Scale major { ds::v1::Scale::Name::MAJOR };
    std::array<Style, 12> chroma;
    for (std::size_t k = 0; k < chroma.size(); ++k)
        chroma[k] = solid (static_cast<int> (k));
    std::array<Style, 7> degrees;
    for (std::size_t k = 0; k < degrees.size(); ++k)
        degrees[k] = solid (static_cast<int> (k + 20));

    switch (i % 4)
    {
        case 0:
            return Keyboard::makeIsoKeyboard (0, 0, 16, 16, 4, 4, 0, 0, solid (i), {}, note (0, 4), major, chroma, degrees, Style {}, usb);
        case 1:
            return Keyboard::makeChromaKeyboard (0, 0, 24, 6, 4, 0, 0, solid (i), {}, note (0, 4), { ds::v1::Scale::Name::CHROMATIC }, chroma, degrees, solid (2), usb);
        case 2:
            return Keyboard::makeDrumpadKeyboard (0, 0, 16, 16, 4, 4, 9, 0, solid (i), {}, note (0, 3), chroma, degrees, Style {}, usb);
        default:
            return Keyboard::makeSequencerKeyboard (0, 0, solid (i), {}, note (0, 4), major, chroma, degrees, Style {}, usb);
    }
}

GridElement gridElement (int i)
{
    const ds::v4::MidiOutputDest usb { 1, 0, 0, 0 };
    const auto cell = rect (i % 40, i % 22, 2, 2);
    switch (i % 7)
    {
        case 0:
        {
            const ds::v5::GridElement::KeyAttributes key;
            return GridElement::makeKey (cell, 0, 0, note (i % 12, 4), solid (i), {}, key.velocityTune, key.liftTune, key.pressureTune, key.vibratoTune, {}, {}, {}, {}, {}, {}, usb);
        }
        case 1:
            return GridElement::makeButtonNote (cell, 0, 0, solid (i), false, note (i % 12, 4), {}, {});
        case 2:
            return GridElement::makeButtonControlChange (cell, 0, 0, Style::makeButtonCenterFillStyle ({ 1, 2, 3 }, 1), true, { false, 20 }, 127, { true, 21 }, 0, {});
        case 3:
            return GridElement::makeButtonProgramChange (cell, 1, 0, solid (i), false, true, 0, 1, true, 5, false, 0, 0, false, 0, {});
        case 4:
            return GridElement::makeFader1D (cell, 0, 0, Style::makeFader1DStyle ({ 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }), {}, 64, {}, {}, {}, {}, usb);
        case 5:
            return GridElement::makeFader2D (cell, 0, 0, Style::makeFader2DStyle ({ 5, 5, 5 }), {}, {}, 10, 20, {}, {}, {}, {}, {}, usb);
        default:
            return GridElement::makeAPIZone (cell, static_cast<std::uint8_t> (i % 128), 10, 0);
    }
}

/** 64 keyboards, 190 grid elements and two footswitches. */
Layout budgetLayout (int slot)
{
    Layout layout;
    layout.uniqueID = static_cast<std::uint64_t> (slot + 1);
    layout.version = ds::v6::kVersion;
    for (int i = 0; i < 64; ++i)
        layout.keyboards.push_back (keyboard (i + slot));
    for (int i = 0; i < 190; ++i)
        layout.gridElements.push_back (gridElement (i + slot));

    ds::v6::Footswitch footswitch;
    footswitch.attributes = ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes { note (0, 4), {} };
    layout.nonVisibleElements.push_back ({ footswitch });
    footswitch.attributes = ds::v4::Footswitch::FootswitchExpressionPedalAttributes {};
    layout.nonVisibleElements.push_back ({ footswitch });
    return layout;
}

ds::v6::Project budgetProject()
{
    ds::v6::Project project;
    project.uniqueID = 7;
    project.version = ds::v6::kVersion;
    for (int slot = 0; slot < numLayouts; ++slot)
        project.layouts.push_back (budgetLayout (slot));
    return project;
}

std::vector<std::uint8_t> writeImage (const Layout& layout)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::detail::serializeCustom (layout, writer);
    if (result.error != nullptr)
        throw std::invalid_argument (result.error);
    return std::move (writer.buffer());
}

void setCounters (benchmark::State& state)
{
    state.counters["layoutsPerProject"] = numLayouts;
    state.counters["recordsPerLayout"] = 256;
}

void BM_CopyProjectRecord (benchmark::State& state)
{
    const auto project = budgetProject();
    for (auto _ : state)
    {
        ds::v6::Project copy (project);
        benchmark::DoNotOptimize (copy);
    }
    setCounters (state);
}
BENCHMARK (BM_CopyProjectRecord)->Unit (benchmark::kMillisecond);

void BM_ProjectRecordToTree (benchmark::State& state)
{
    const auto project = budgetProject();
    for (auto _ : state)
    {
        auto tree = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", project);
        benchmark::DoNotOptimize (tree);
    }
    setCounters (state);
}
BENCHMARK (BM_ProjectRecordToTree)->Unit (benchmark::kMillisecond);

void BM_ValidateProjectTree (benchmark::State& state)
{
    const auto tree = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", budgetProject());
    if (! v6::OvraVekProjectInterface::checkTreeValid (tree))
        throw std::logic_error ("the benchmark project must be valid");

    for (auto _ : state)
        benchmark::DoNotOptimize (v6::OvraVekProjectInterface::checkTreeValid (tree));
    setCounters (state);
}
BENCHMARK (BM_ValidateProjectTree)->Unit (benchmark::kMillisecond);

void BM_ProjectTreeToRecord (benchmark::State& state)
{
    const auto tree = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", budgetProject());
    for (auto _ : state)
    {
        ds::v6::Project project;
        v6::OvraVekProjectInterface::createDataStruct (tree, project);
        benchmark::DoNotOptimize (project);
    }
    setCounters (state);
}
BENCHMARK (BM_ProjectTreeToRecord)->Unit (benchmark::kMillisecond);

// A push: each slot's layout root is validated, read into its record and
// written as an image.
void BM_PushProjectTreeToImages (benchmark::State& state)
{
    const auto tree = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", budgetProject());
    const v6::OvraVekProjectInterface project (tree);
    std::size_t bytes = 0;

    for (auto _ : state)
    {
        bytes = 0;
        for (int slot = 0; slot < numLayouts; ++slot)
        {
            const auto root = project.projectLayouts.getLayout (slot);
            if (! v6::OvraVekLayoutInterface::checkTreeValid (root))
                throw std::logic_error ("invalid slot");

            Layout layout;
            v6::LayoutTagInterface::createDataStruct (v6::OvraVekLayoutInterface (root).revisions.getLastLayoutTagTree(), layout);
            bytes += writeImage (layout).size();
        }
        benchmark::DoNotOptimize (bytes);
    }
    setCounters (state);
    state.counters["imageBytesPerProject"] = static_cast<double> (bytes);
}
BENCHMARK (BM_PushProjectTreeToImages)->Unit (benchmark::kMillisecond);

// A pull: eight images are read into records, each turned into a layout root
// and put into its slot of a project tree.
void BM_PullImagesToProjectTree (benchmark::State& state)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const auto& layout : budgetProject().layouts)
        images.push_back (writeImage (layout));

    for (auto _ : state)
    {
        auto tree = v6::OvraVekProjectInterface::createTreeEmptyProject ("Bench");
        v6::OvraVekProjectInterface project (tree);

        for (int slot = 0; slot < numLayouts; ++slot)
        {
            const auto& image = images[static_cast<std::size_t> (slot)];
            Layout layout;
            ziku::DefaultBinSpanReader reader (image.data(), image.size());
            ziku::detail::deserializeCustom (layout, reader);

            const auto root = v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Pulled", LayoutUtils::ovraVekVersion, { layout });
            if (! project.fillLayoutInTree (root, slot))
                throw std::logic_error ("pulled layout refused");
        }
        benchmark::DoNotOptimize (tree);
    }
    setCounters (state);
}
BENCHMARK (BM_PullImagesToProjectTree)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
