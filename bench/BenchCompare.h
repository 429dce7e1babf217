#pragma once

// Times a subject and its reference alternately in every iteration, so that
// their ratio is measured under the same load on a shared machine. The
// reported time is the subject's; the counter named after the reference is
// subject time / reference time. Run with --benchmark_repetitions=5 and read
// the medians. Work that belongs to neither (releasing what both built) can
// be handed over as a third function, which runs untimed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench_compare
{
inline void nothing() {}

template <typename Subject, typename Reference, typename Untimed = void (*)()>
void compare (benchmark::State& state, const std::string& referenceName, Subject&& subject, Reference&& reference, Untimed&& untimed = nothing)
{
    using Clock = std::chrono::steady_clock;
    double subjectSeconds = 0.0;
    double referenceSeconds = 0.0;

    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        subject();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        untimed();

        const auto s = std::chrono::duration<double> (t1 - t0).count();
        subjectSeconds += s;
        referenceSeconds += std::chrono::duration<double> (t2 - t1).count();
        state.SetIterationTime (s);
    }

    state.counters["x_" + referenceName] = referenceSeconds > 0.0 ? subjectSeconds / referenceSeconds : 0.0;
}
} // namespace bench_compare
