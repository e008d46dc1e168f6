#pragma once
// The main of a window benchmark: the program's application object on the
// offscreen platform unless another one is asked for.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "main/Application.h"

namespace dotbento::bench {

inline int RunWindowBenchmarks(int argc, char** argv, TDialogs* dialogs) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv, dialogs);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace dotbento::bench
