#pragma once
// Google Benchmark's console table, then each goal beside the figure measured for it.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct BenchGoal {
    const char* bench;    // the benchmark's run name
    const char* counter;  // empty: the time per iteration
    const char* what;
    double limit;         // in `unit`; 0: the figure only
    const char* unit;
    double scale;         // seconds to `unit`
};

class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(std::vector<BenchGoal> goals) : goals_(std::move(goals)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void printGoals() const;

private:
    std::vector<BenchGoal> goals_;
    std::map<std::string, Run> runs_;
    std::set<std::string> medians_;
};

// Runs the benchmarks the command line selects, then prints the goals.
int runWithGoals(int argc, char** argv, std::vector<BenchGoal> goals);
