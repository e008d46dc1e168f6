// A 20 MB text must convert in well under a second either way.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/SjisCodec.h"

namespace {

constexpr std::size_t kTextBytes = 20u << 20;

// Japanese prose with ASCII, half-width katakana and line ends.
std::string JapaneseText() {
  const std::string line = "\x8A\xBF\x8E\x9A\x82\xC6\x82\xA9\x82\xC8 FONTX2 \xB1\xB2\xB3 16x16\r\n";
  std::string s;
  s.reserve(kTextBytes + line.size());
  while (s.size() < kTextBytes) s += line;
  return s;
}

void BM_Decode(benchmark::State& state) {
  const std::string text = JapaneseText();
  for (auto _ : state) benchmark::DoNotOptimize(dotbento::SjisToUtf8(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
  const std::string utf8 = dotbento::SjisToUtf8(JapaneseText()).utf8;
  for (auto _ : state) benchmark::DoNotOptimize(dotbento::Utf8ToSjis(utf8));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

// Worst case: a binary file opened as text, every byte undecodable.
void BM_DecodeGarbage(benchmark::State& state) {
  const std::string junk(kTextBytes, '\xFF');
  for (auto _ : state) benchmark::DoNotOptimize(dotbento::SjisToUtf8(junk));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * junk.size()));
}
BENCHMARK(BM_DecodeGarbage)->Unit(benchmark::kMillisecond);

// And back, as the memo saves it: the byte carriers among real characters.
void BM_EncodeGarbage(benchmark::State& state) {
  std::string junk(kTextBytes, '\0');
  std::uint32_t x = 1;
  for (char& c : junk) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  const std::string utf8 = dotbento::SjisToUtf8(junk).utf8;
  for (auto _ : state) benchmark::DoNotOptimize(dotbento::Utf8ToSjis(utf8));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * junk.size()));
}
BENCHMARK(BM_EncodeGarbage)->Unit(benchmark::kMillisecond);

// Text that is mostly without codes (Hangul and emoji typed or pasted in).
void BM_EncodeNoCodes(benchmark::State& state) {
  std::string utf8;
  while (utf8.size() < kTextBytes) utf8 += "한국어 😀 漢字 Café\n";
  for (auto _ : state) benchmark::DoNotOptimize(dotbento::Utf8ToSjis(utf8));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_EncodeNoCodes)->Unit(benchmark::kMillisecond);

}  // namespace
