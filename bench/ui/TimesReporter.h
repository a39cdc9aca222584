#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The usual console table, keeping each benchmark's CPU time (the median when repeated) so that
// a reporter deriving from it can print ratios of them at the end.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  TimesReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        cpu_[r.run_name.str()] = r.GetAdjustedCPUTime();
  }

 protected:
  // 0 for a benchmark that did not run.
  double cpu(const std::string& name) const {
    const auto it = cpu_.find(name);
    return it == cpu_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> cpu_;
};
