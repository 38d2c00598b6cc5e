/*
 * Collects one result per benchmark name while the console table prints, then sets each goal
 * beside the figure found for it.
 */
#include "bench/BenchGoals.h"

#include <cstdio>

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median stands for the benchmark.
    for (auto& r : runs) {
        if (r.error_occurred) continue;
        const std::string name = r.run_name.str();
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_.insert(name);
        // Single runs overwrite one another until a median arrives, which then stays; other
        // aggregates are passed over.
        if (r.run_type == Run::RT_Iteration ? !medians_.count(name) : r.aggregate_name == "median") runs_[name] = r;
    }
}

void GoalReporter::printGoals() const {
    std::printf("\n%-52s %12s %12s\n", "goal", "measured", "limit");
    for (auto& g : goals_) {
        auto it = runs_.find(g.bench);
        // A goal whose benchmark was not selected, or gave no usable run, gets no row.
        if (it == runs_.end()) continue;
        const Run& r = it->second;
        // Dividing by the unit's multiplier gives seconds: 2.5 ms / 1000 = 0.0025, which a `scale`
        // of 1000 turns back into 2.5.
        const double seconds = *g.counter ? r.counters.at(g.counter).value
                                          : r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        const double v = seconds * g.scale;
        if (g.limit > 0)
            std::printf("%-52s %9.3f %-2s %9.3f %-2s  %s\n", g.what, v, g.unit, g.limit, g.unit, v < g.limit ? "met" : "MISSED");
        else
            std::printf("%-52s %9.3f %-2s %12s\n", g.what, v, g.unit, "-");
    }
}

int runWithGoals(int argc, char** argv, std::vector<BenchGoal> goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
    // A missed goal shows in the table only; the status stays 0.
    return 0;
}
