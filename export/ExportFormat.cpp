/*
 * Looks up a format by name and runs it in two steps: the format fills a sink in memory, and only
 * a result marked written is committed to the target.
 */
#include "ExportFormat.h"

#include <algorithm>
#include <iostream>

#include "platform/Errors.h"
#include "platform/FileIO.h"

namespace dotbento {

bool ExportResult::Sound() const {
  // An empty list counts as sound.
  return std::all_of(fonts.begin(), fonts.end(), [](const auto& f) { return f.second.Sound(); });
}

void OutputSink::Commit() {
  if (!IsStandardOutput()) return WriteFileAtomic(path_, data_);
  std::cout.write(data_.data(), static_cast<std::streamsize>(data_.size()));
  std::cout.flush();
  // Tested after the flush, because buffered output may fail only then.
  if (!std::cout) throw FileCreateError(path_, 0);
}

const ExportFormat* FindExportFormat(std::string_view name) {
  for (const ExportFormat* f : ExportFormats())
    if (f->Name() == name) return f;
  return nullptr;
}

ExportResult Export(const ExportFormat& format, const ExportRequest& request,
                    const std::string& outPath) {
  OutputSink sink(outPath);
  ExportResult result = format.Write(request, sink);
  if (result.written) sink.Commit();
  return result;
}

}  // namespace dotbento
