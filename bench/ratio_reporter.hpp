#pragma once
// The console reporter of the benchmarks that compare the engine with a plain loop: it keeps each
// benchmark's times so that main can print the engine's time as a ratio of the plain one.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bench {

/// Keeps each benchmark's real and CPU time, by function name (and by "name/argument" for
/// benchmarks run with arguments); the mean when runs are repeated. CPU time is the benchmark
/// thread's own: the software GL driver's rasterizer threads are not in it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            const bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            if (mean) means.insert(name);
            if (mean || (r.run_type == Run::RT_Iteration && !means.count(name))) {
                times[name] = r.GetAdjustedRealTime();
                cpu[name] = r.GetAdjustedCPUTime();
                for (const auto& [key, c] : r.counters) counters[name][key] = c.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// The real time of `a` over that of `b`; none when either did not run or `b` took no time.
    std::optional<double> ratio(const std::string& a, const std::string& b) const {
        const auto ta = times.find(a), tb = times.find(b);
        if (ta == times.end() || tb == times.end() || !(tb->second > 0)) return std::nullopt;
        return ta->second / tb->second;
    }
    /// The CPU time of `a` over that of `b`, as ratio() does for real time.
    std::optional<double> cpuRatio(const std::string& a, const std::string& b) const {
        const auto ta = cpu.find(a), tb = cpu.find(b);
        if (ta == cpu.end() || tb == cpu.end() || !(tb->second > 0)) return std::nullopt;
        return ta->second / tb->second;
    }

    /// Counter `key` of benchmark `name`; none when it did not run or has no such counter.
    std::optional<double> counter(const std::string& name, const std::string& key) const {
        const auto b = counters.find(name);
        if (b == counters.end()) return std::nullopt;
        const auto c = b->second.find(key);
        if (c == b->second.end()) return std::nullopt;
        return c->second;
    }

    std::map<std::string, double> times, cpu;
    std::map<std::string, std::map<std::string, double>> counters;

private:
    std::set<std::string> means;
};

}  // namespace bench
