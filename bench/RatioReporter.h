#pragma once
// A console reporter that prints every result once more as a ratio to the
// benchmark named BM_Floor (its median when repeated).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace dotbento {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred) times_.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double floor = 0;
    // With repetitions, the medians stand for each benchmark.
    auto shown = [](const std::string& name) {
      return name.find('_', 3) == std::string::npos ||
             (name.size() > 7 && name.compare(name.size() - 7, 7, "_median") == 0);
    };
    for (auto& [name, t] : times_)
      if (name.rfind("BM_Floor", 0) == 0 && shown(name)) floor = t;
    if (floor <= 0) return;
    std::printf("\n%-40s %10s\n", "ratio to the floor", "x floor");
    for (auto& [name, t] : times_)
      if (shown(name)) std::printf("%-40s %10.2f\n", name.c_str(), t / floor);
  }

 private:
  std::vector<std::pair<std::string, double>> times_;
};

}  // namespace dotbento
