#pragma once
// A console reporter that, after the runs, prints named ratios of two
// benchmarks' real times (their medians when repeated) beside each target.
// Benchmarks are named by function and arguments: "BM_X" or "BM_X/a:1/b:2".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace dotbento::bench {

struct Ratio {
  std::string label;      // what is compared, as printed
  std::string numerator;  // benchmark names
  std::string denominator;
  double target = 0;   // the largest ratio that meets the target; 0: none
  bool below = false;  // the target must be undercut, not only reached
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      times_[name] = r.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-52s %8s %9s\n", "ratio", "value", "target");
    for (const Ratio& q : ratios_) {
      const double n = Time(q.numerator), d = Time(q.denominator);
      if (n <= 0 || d <= 0) {
        std::printf("%-52s %8s\n", q.label.c_str(), "not run");
        continue;
      }
      const double v = n / d;
      const bool met = q.below ? v < q.target : v <= q.target;
      if (q.target > 0)
        std::printf("%-52s %8.2f %s%7.2f %s\n", q.label.c_str(), v, q.below ? "<" : "<=", q.target,
                    met ? "met" : "MISSED");
      else
        std::printf("%-52s %8.2f\n", q.label.c_str(), v);
    }
  }

  // The time of a benchmark run so far, 0 when it has not run.
  double Time(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? 0 : it->second;
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> times_;
};

}  // namespace dotbento::bench
