// Loading a project file of eight layouts at the element budget through the
// whole reading road (read, parse, version, validation, conversion), against
// the bare parse of the same file into a value tree as the reference.

#include "app/DialogSeams.h"
#include "app/file_handler.h"
#include "support/SampleRecords.h"
#include "tree/ValueTreeStruct_v6.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace
{
class SilentAlerts final : public AlertPresenter
{
public:
    int showAlert (AlertKind, juce::MessageBoxIconType, const juce::String&, juce::Component*) override { return 0; }
};

/** The budget project written once as a project file. */
const juce::File& projectFile()
{
    static const juce::TemporaryFile file (".ovproj");
    static const bool written = [&]
    {
        const auto tree = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("Bench", samples::budgetProject());
        return file_handler::writeTreeToFile (tree, file.getFile()) == file_handler::WriteResult::written;
    }();

    if (! written)
        throw std::runtime_error ("the benchmark project could not be written");

    return file.getFile();
}

void setCounters (benchmark::State& state)
{
    state.counters["fileBytes"] = static_cast<double> (projectFile().getSize());
}

void BM_BareParseOfProjectFile (benchmark::State& state)
{
    const auto& file = projectFile();
    for (auto _ : state)
    {
        const auto xml = juce::parseXML (file);
        auto tree = juce::ValueTree::fromXml (*xml);
        benchmark::DoNotOptimize (tree);
    }
    setCounters (state);
}
BENCHMARK (BM_BareParseOfProjectFile)->Unit (benchmark::kMillisecond);

void BM_LoadProjectFile (benchmark::State& state)
{
    SilentAlerts alerts;
    const DialogSeams::ScopedAlertPresenter scope (alerts);
    const auto& file = projectFile();

    for (auto _ : state)
    {
        const auto result = file_handler::loadProjectFile (file);
        if (! result.wasOk())
            throw std::logic_error ("the benchmark project must load");
        benchmark::DoNotOptimize (result);
    }
    setCounters (state);
}
BENCHMARK (BM_LoadProjectFile)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
