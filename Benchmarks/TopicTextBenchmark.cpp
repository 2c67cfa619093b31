// Topic text: reading RTF (it should grow linearly with the input), and laying a topic's text out
// with the widest-word and short-last-line rules through Pango against the fixed-advance engine;
// hostile texts opened, laid out, drawn and zoomed in a map.
#include "AppKit/TlAttributedString.h"
#include "AppKit/TlTextEngine.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRenderer.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktRichTextCache.h"
#include "CktTopicMapViewCache.h"
#include "CktZoomCommand.h"
#include "EktTextCapitalization.h"
#include "MapViewBenchmarkMaps.h"
#include "MapViewBenchmarkStorage.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// Hostile topic texts on the path the user takes: a map whose central topic holds the text,
// opened through the storage, laid out with the program's own text measurer (Pango) and a
// window's worth round the topic drawn as the window draws it; and zoom steps redrawn after.
namespace TopicTextBenchmark {

// A pixel at 100 %, in millimetres.
constexpr float kPixel = 25.4f / 72.0f;

// A window of 1000 × 750 pixels at the zoom round the point.
void DrawWindow(CktMapViewController* view, const CktFloatPoint& centre, float zoom)
{
    const float millimetresPerPixel = kPixel / zoom;
    const CktFloatRect area(centre.x - 500.0f * millimetresPerPixel, centre.y - 375.0f * millimetresPerPixel,
                            1000.0f * millimetresPerPixel, 750.0f * millimetresPerPixel);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(1000, 750, 0, 0, 1000, 750, area, CktGraphicsContext::kDisplay));
    canvas->BeginDrawing();
    view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
}

// The stored map (once per process for each kind): 0 a title of words of seven letters in
// title capitals, 1 one word; of that many characters.
std::string StoredHostileMap(int kind, size_t characters)
{
    const std::string path = "/tmp/tl-topic-text-" + std::to_string(getpid()) + "-" + std::to_string(kind) + "-"
                             + std::to_string(characters) + ".tlap";
    if (std::filesystem::exists(path))
        return path;
    static MapViewBenchmarkSupport::Application application;
    auto document = std::make_unique<CktDocument>(nullptr, false);
    MapViewBenchmarkSupport::StorageHost host;
    bool ok = false;
    document->GetStorage()->NewDocument(kDocumentTypeNone, ok, &host);
    CktTextProperty* text = document->GetCentralTopic()->GetTextProperty();
    const TlAttributedString string = kind == 0 ? LongTopicText(characters) : LongWord(characters);
    text->SetPlainText(CString(string.GetString().c_str()));
    if (kind == 0)
        text->SetTextCapitalization(kTextCapitalizationBookTitleStyle);
    MapViewBenchmarkSupport::StoreMap(document.get(), path);
    static std::vector<std::string> made;
    static const struct Remover {
        ~Remover()
        {
            for (const std::string& each : made)
                std::filesystem::remove(each);
        }
    } remover;
    made.push_back(path);
    return path;
}

std::unique_ptr<CktMapViewController> MakeView(CktDocument* document)
{
    auto view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
    view->Initialize();
    return view;
}

CktFloatPoint CentralTopicCentre(CktMapViewController* view, CktDocument* document)
{
    const CktFloatRect topic = view->GetTopicViewCache(document->GetCentralTopic())->m_topicRect;
    return CktFloatPoint(topic.x + topic.width / 2, topic.y + topic.height / 2);
}

}  // namespace TopicTextBenchmark

// Opening, laying out and drawing a map whose central topic holds a title of words in title
// capitals (first argument 0) or one word (1), of that many characters: each step's processor
// time apart.
static void BM_OpenLayOutAndDrawHostileTopic(benchmark::State& state)
{
    const std::string path = TopicTextBenchmark::StoredHostileMap(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
    double open = 0;
    double layOut = 0;
    double draw = 0;
    const auto seconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    for (auto _ : state) {
        const double start = seconds();
        std::unique_ptr<CktDocument> document = MapViewBenchmarkSupport::OpenStoredMap(path);
        const double opened = seconds();
        std::unique_ptr<CktMapViewController> view = TopicTextBenchmark::MakeView(document.get());
        view->Layout();
        const double laidOut = seconds();
        TopicTextBenchmark::DrawWindow(view.get(), TopicTextBenchmark::CentralTopicCentre(view.get(), document.get()), 1.0f);
        const double drawn = seconds();
        open += opened - start;
        layOut += laidOut - opened;
        draw += drawn - laidOut;
        state.PauseTiming();
        view.reset();
        document.reset();
        state.ResumeTiming();
    }
    const auto each = static_cast<double>(state.iterations());
    state.counters["open_s"] = open / each;
    state.counters["layout_s"] = layOut / each;
    state.counters["draw_s"] = draw / each;
}
BENCHMARK(BM_OpenLayOutAndDrawHostileTopic)
    ->Args({0, 1 << 20})
    ->Args({1, 1 << 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One zoom step (in, then out again, alternately) of a window round a central topic of one word
// of that many characters, once the map is open, laid out and drawn: the zoom command and the
// redraw at the new zoom; with second argument 1, the topic's text measured again between them,
// as a layout of the view that measures the topic does.
static void BM_ZoomStepWithLongWord(benchmark::State& state)
{
    const std::string path = TopicTextBenchmark::StoredHostileMap(1, static_cast<size_t>(state.range(0)));
    std::unique_ptr<CktDocument> document = MapViewBenchmarkSupport::OpenStoredMap(path);
    std::unique_ptr<CktMapViewController> view = TopicTextBenchmark::MakeView(document.get());
    document->AddView(view.get());
    view->Layout();
    CktTopic* central = document->GetCentralTopic();
    const CktFloatPoint centre = TopicTextBenchmark::CentralTopicCentre(view.get(), document.get());
    TopicTextBenchmark::DrawWindow(view.get(), centre, 1.0f);
    bool in = true;
    for (auto _ : state) {
        CktZoomCommand zoom(document.get());
        zoom.SetZoomFactor(in ? 1.25f : 1.0f);
        CktCommand::ProcessInDocument(&zoom);
        if (state.range(1) != 0) {
            CktTopicMapViewCache* record = view->GetTopicViewCache(central);
            record->GetRichTextCache()->Layout(central->GetTextProperty(), record->m_wrapWidth, 0.0f);
        }
        TopicTextBenchmark::DrawWindow(view.get(), centre, in ? 1.25f : 1.0f);
        in = !in;
    }
    document->RemoveView(view.get());
}
BENCHMARK(BM_ZoomStepWithLongWord)->Args({512 << 10, 0})->Args({512 << 10, 1})->Unit(benchmark::kMillisecond)->Iterations(40);
