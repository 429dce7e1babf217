// Converting and validating a project of eight layouts at the element budget
// (256 records each: keyboards of every kind, grid elements of every kind and
// two footswitches), on the roads a push and a pull take: project tree ->
// validation -> layout records -> binary images, and images -> records ->
// project tree. Each iteration handles one whole project, so the reported time
// is the time per project. Copying the project record is the reference: it
// touches the same data without converting it. Records -> tree is also timed
// against parsing the same project's XML into a tree (juce::parseXML and
// ValueTree::fromXml) in the same iterations, at 16, 64 and 256 records per
// layout (see BenchCompare.h).

#include "BenchCompare.h"
#include "model/project_records.h"
#include "support/SampleLayouts.h"
#include "tree/LayoutUtils.h"
#include "tree/ValueTreeStruct_v6.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
using namespace sample_layouts;
namespace v6 = vt_struct::v6;

constexpr int numLayouts = 8;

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
    const auto records = static_cast<int> (state.range (0));
    const auto project = projectOf (records);
    const auto xml = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", project).toXmlString();

    // Both trees have the same shape and take the same time to tear down,
    // which JUCE does node by node; they are released outside the timing.
    juce::ValueTree converted, parsed;
    bench_compare::compare (
        state,
        "parseXmlFromXml",
        [&]
        { converted = v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", project); },
        [&]
        { parsed = juce::ValueTree::fromXml (*juce::parseXML (xml)); },
        [&]
        {
            converted = {};
            parsed = {};
        });

    state.counters["layoutsPerProject"] = numLayouts;
    state.counters["recordsPerLayout"] = records;
}
BENCHMARK (BM_ProjectRecordToTree)->ArgName ("records")->Arg (16)->Arg (64)->Arg (256)->UseManualTime()->Unit (benchmark::kMillisecond);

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
            bytes += imageOf (layout).size();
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
        images.push_back (imageOf (layout));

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
