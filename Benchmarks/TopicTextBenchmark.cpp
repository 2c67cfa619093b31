// Topic text: reading RTF (it should grow linearly with the input), and laying a topic's text out
// with the widest-word and short-last-line rules through Pango against the fixed-advance engine.
#include "AppKit/TlAttributedString.h"
#include "AppKit/TlTextEngine.h"
#include "CktRichTextCache.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace TopicTextBenchmark {

std::string Rtf(size_t paragraphs)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 LiberationSans;\\f1 LiberationSerif;}{\\colortbl;\\red255\\green0\\blue0;}";
    for (size_t i = 0; i < paragraphs; ++i)
        rtf += "\\f0\\fs24 Plain text of a paragraph, \\b bold\\b0 , {\\i\\cf1 coloured} and \\u8364? money.\\par\n";
    return rtf + "}";
}

TlAttributedString TopicText()
{
    TlTextAttributes attributes;
    attributes.font = TlFont::WithName("LiberationSans", 12.0f);
    return TlAttributedString(u"Quarterly planning: collect the team's proposals and agree on three goals", attributes);
}

// A text of that many characters, in words of seven letters; each line ends after the number of
// characters given, or none.
TlAttributedString LongTopicText(size_t characters, size_t line = 0)
{
    std::u16string string;
    string.reserve(characters + 8);
    while (string.size() < characters)
        string += line != 0 && (string.size() + 8) % line == 0 ? u"abcdefg\n" : u"abcdefg ";
    string.resize(characters);
    TlTextAttributes attributes;
    attributes.font = TlFont::WithName("LiberationSans", 12.0f);
    return TlAttributedString(string, attributes);
}

// One word of that many letters, without a place to break a line.
TlAttributedString LongWord(size_t characters)
{
    std::u16string string;
    string.reserve(characters);
    while (string.size() < characters)
        string += static_cast<char16_t>(u'a' + string.size() % 26);
    TlTextAttributes attributes;
    attributes.font = TlFont::WithName("LiberationSans", 12.0f);
    return TlAttributedString(string, attributes);
}

// The peak resident kilobytes since the last reset.
size_t PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(6)));
    return 0;
}

}  // namespace TopicTextBenchmark

static void BM_ReadRtf(benchmark::State& state)
{
    const std::string rtf = TopicTextBenchmark::Rtf(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TlAttributedString::FromRTF(rtf).GetLength());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRtf)->RangeMultiplier(8)->Range(8, 8 << 9)->Complexity(benchmark::oN);

static void BM_LayOutTopicTextPango(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::CreateTextStorage(120.0, 1e7, text));
}
BENCHMARK(BM_LayOutTopicTextPango);

// The measure of the same wrapping text as a view makes it, from the measures of its words kept
// between measures (the first measure of each word apart).
static void BM_MeasureTopicTextPangoByWords(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    std::unique_ptr<TlWordMeasures> words = TlTextEngine::Pango().CreateWordMeasures();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::MeasureTextStorage(120.0, text, words.get()));
}
BENCHMARK(BM_MeasureTopicTextPangoByWords);

static void BM_MeasureTopicTextPangoInFull(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::MeasureTextStorage(120.0, text));
}
BENCHMARK(BM_MeasureTopicTextPangoInFull);

static void BM_LayOutTopicTextFixed(benchmark::State& state)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine use(engine);
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::CreateTextStorage(120.0, 1e7, text));
}
BENCHMARK(BM_LayOutTopicTextFixed);

// A topic wrapped at 300 points, of one long paragraph (second argument 0) or of lines of that
// many characters: laid out, measured and drawn into a window's worth of bitmap, with the peak
// memory it takes.
static void BM_LayOutAndDrawLongTopicText(benchmark::State& state)
{
    const TlAttributedString text =
        TopicTextBenchmark::LongTopicText(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 800);
    double peakMegabytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";
        const size_t before = TopicTextBenchmark::PeakResidentKilobytes();
        state.ResumeTiming();
        std::unique_ptr<TlTextLayout> layout = CktRichTextCache::CreateTextStorage(300.0, 1e7, text);
        benchmark::DoNotOptimize(layout->GetUsedRect());
        cairo_t* context = cairo_create(surface);
        layout->Draw(context, 0, 0);
        cairo_destroy(context);
        layout.reset();
        state.PauseTiming();
        const size_t peak = TopicTextBenchmark::PeakResidentKilobytes();
        peakMegabytes = std::max(peakMegabytes, static_cast<double>(peak > before ? peak - before : 0) / 1024.0);
        state.ResumeTiming();
    }
    cairo_surface_destroy(surface);
    state.counters["peak_MB"] = peakMegabytes;
}
BENCHMARK(BM_LayOutAndDrawLongTopicText)->Args({100000, 0})->Args({300000, 0})->Args({1000000, 0})->Args({100000, 80})->Args({1000000, 80})->Unit(benchmark::kMillisecond)->Iterations(1);

// A topic wrapped at 300 points holding one word of that many letters: laid out as a view
// measures it, then laid out at its box and drawn as the renderer does, each step's processor
// time apart.
static void BM_LayOutAndDrawLongWord(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::LongWord(static_cast<size_t>(state.range(0)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 800);
    double layOut = 0;
    double draw = 0;
    const auto seconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    for (auto _ : state) {
        const double start = seconds();
        const TlTextRect used = CktRichTextCache::MeasureTextStorage(300.0, text);
        const double measured = seconds();
        std::unique_ptr<TlTextLayout> layout = CktRichTextCache::CreateTextStorage(300.0, 1e7, text);
        cairo_t* context = cairo_create(surface);
        layout->Draw(context, 0, 0);
        cairo_destroy(context);
        benchmark::DoNotOptimize(used);
        layOut += measured - start;
        draw += seconds() - measured;
    }
    cairo_surface_destroy(surface);
    state.counters["layout_s"] = layOut / static_cast<double>(state.iterations());
    state.counters["draw_s"] = draw / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutAndDrawLongWord)->Arg(16000)->Arg(64000)->Arg(128000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity(benchmark::oN);
