// Maps of 1,000, 10,000 and 100,000 topics as a user meets them: generated once and saved as
// native archives through the document storage, then opened in a fresh document through the
// storage, laid out by a fresh view with the program's own text measurer, drawn into a
// 1200 × 800 bitmap round the central topic, edited, laid out and drawn again, and saved. Beside
// them a bare validating parse and a bare write of the same map XML, for the ratios; and the heap
// and resident bytes per topic that a document opened and laid out keeps.
//
// The maps: about 100 main topics, up to 4 levels, texts of 1 to 5 words, and per hundred topics
// 3 notes, 5 icons and 2 relationships, each between two topics a dozen places apart (mostly
// cousins, a few hundred pixels apart). They are written to $TMPDIR/tlnear-<topics>.tlap once
// and reused by later runs. A variant whose relationships join topics far apart
// ($TMPDIR/tlscale-<topics>.tlap), so that hundreds of long lines cross every window, is drawn
// by BM_k_RedrawAfterEditFarLines.
//
// Run each size in a fresh process for the memory figures (the first benchmark of a run counts
// what opening and laying out keep, before any other document was made in the process):
//   MapViewScaleBenchmark --benchmark_filter='/100000/'
// Instructions of the relayout and redraw alone, without instrumenting the open and first layout
// before them (one dump per measured call):
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no MapViewScaleBenchmark
//     --benchmark_filter='BM_g_RedrawAfterEdit/100000/' --benchmark_min_time=0.01
#include "CFile.h"
#include "CMemFile.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktDocumentStorageHost.h"
#include "CktFloatRect.h"
#include "CktGraphicsContext.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSchemaCache.h"
#include "CktXmlMassiveAllocator.h"
#include "CktXmlContext.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "MapViewBenchmarkApplication.h"
#include "MapViewBenchmarkMaps.h"
#include "MapViewBenchmarkParse.h"
#include "MapViewBenchmarkStorage.h"
#include "TlBenchmarkMemory.h"
#include "TlSmallBlockAllocator.h"
#include "TlXmlConstants.h"

#include <benchmark/benchmark.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TL_SCALE_CALLGRIND 1
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace MapViewScaleBenchmark {

// Runs the work of one iteration; under callgrind started without instrumentation, only this work
// is counted, each call in its own dump. Nothing more outside valgrind.
template <typename Work>
void Measured(Work work)
{
#ifdef TL_SCALE_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
#endif
    work();
#ifdef TL_SCALE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("measured");
#endif
}

using Host = MapViewBenchmarkSupport::StorageHost;

void StartApplication()
{
    static MapViewBenchmarkSupport::Application application;
}

using MapViewBenchmarkSupport::Words;

std::string MapPath(int64_t topics, const char* kind = "tlscale")
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + kind + "-" + std::to_string(topics) +
           ".tlap";
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), R_OK) == 0;
}

const char NotesXhtml[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>A short note on this topic.</p>"
                          "</body></html>";

// A new, empty map document.
std::unique_ptr<CktDocument> NewMapDocument()
{
    StartApplication();
    auto document = std::make_unique<CktDocument>(nullptr, false);
    Host host;
    bool ok = false;
    document->GetStorage()->NewDocument(kDocumentTypeNone, ok, &host);
    if (!ok)
        throw std::runtime_error("no new document");
    return document;
}

enum class Lines { Near, Far };

// Builds the map in a new document and stores it at the path.
void Generate(int64_t count, Lines lines, const std::string& path)
{
    auto document = NewMapDocument();
    Host host;
    bool ok = false;
    CktTopic* central = document->GetCentralTopic();
    central->GetTextProperty()->SetPlainText(CString(u"Central topic"));
    Words words;
    std::vector<CktTopic*> topics;
    const auto add = [&](CktTopic* parent) {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(words.Next(1 + static_cast<int>(words.Random() % 5)));
        topics.push_back(topic);
        const size_t n = topics.size();
        if (n % 100 == 17 || n % 100 == 51 || n % 100 == 88)
            MapViewBenchmarkSupport::SetNotes(topic, NotesXhtml, u"A short note on this topic.");
        if (n % 20 == 3)
            topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(1 + (n / 20) % 8), false, 0);
        return topic;
    };
    // About 100 main topics; below each, breadth first, as many levels (up to 3 more) as its share
    // of topics needs.
    const int64_t mains = count >= 1000 ? 100 : std::max<int64_t>(1, count / 10);
    const int64_t below = (count - 1 - mains) / mains;
    int64_t branching = 1;
    while (branching + branching * branching + branching * branching * branching < below)
        ++branching;
    for (int64_t m = 0; m < mains; ++m) {
        CktTopic* main = add(central);
        int64_t share = m + 1 < mains ? below : count - 1 - static_cast<int64_t>(topics.size());
        std::vector<CktTopic*> level{main};
        for (int depth = 0; depth < 3 && share > 0; ++depth) {
            std::vector<CktTopic*> next;
            for (CktTopic* parent : level) {
                for (int64_t i = 0; i < branching && share > 0; ++i, --share)
                    next.push_back(add(parent));
            }
            level = std::move(next);
        }
    }
    // Two relationships per hundred topics.
    for (size_t i = 0; i + 50 < topics.size(); i += 50) {
        const size_t to = lines == Lines::Near ? i + 20 : (i * 7 + 50) % topics.size();
        document->GetMap()->AddRelationship(topics[i + 7], topics[to], nullptr);
    }
    document->GetStorage()->Store(CString(path.c_str()), ok, &host);
    if (!ok || host.m_failed)
        throw std::runtime_error("the map was not stored");
}

// A chain: each topic the only sub-topic of the one before, stored at the path.
void GenerateChain(int64_t count, const std::string& path)
{
    auto document = NewMapDocument();
    Host host;
    bool ok = false;
    Words words;
    CktTopic* topic = document->GetCentralTopic();
    topic->GetTextProperty()->SetPlainText(CString(u"Central topic"));
    for (int64_t i = 1; i < count; ++i) {
        topic = topic->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(words.Next(1 + static_cast<int>(words.Random() % 3)));
    }
    document->GetStorage()->Store(CString(path.c_str()), ok, &host);
    if (!ok || host.m_failed)
        throw std::runtime_error("the chain was not stored");
}

// The stored map of the given size, generated on first use.
const std::string& StoredMap(int64_t topics, Lines lines = Lines::Near)
{
    static std::map<std::pair<int64_t, Lines>, std::string> paths;
    auto found = paths.find({topics, lines});
    if (found != paths.end())
        return found->second;
    const std::string path = MapPath(topics, lines == Lines::Near ? "tlnear" : "tlscale");
    if (!Exists(path))
        Generate(topics, lines, path);
    StartApplication();
    CktApplication::Instance()->PurgeXml();
    malloc_trim(0);
    return paths[{topics, lines}] = path;
}

std::unique_ptr<CktDocument> Open(const std::string& path)
{
    return MapViewBenchmarkSupport::OpenStoredMap(path);
}

// A view with the program's own measurer; it lays the map out as it starts.
std::unique_ptr<CktMapViewController> MakeView(CktDocument* document)
{
    auto view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
    view->Initialize();
    return view;
}

// A window of 1200 × 800 pixels at 100 % round the central topic.
std::unique_ptr<CktOffscreenBitmapCanvas> MakeCanvas(CktMapViewController* view, CktDocument* document)
{
    const CktFloatRect central = view->GetTopicViewCache(document->GetCentralTopic())->m_topicRect;
    const float width = 1200.0f * 25.4f / 72.0f;
    const float height = 800.0f * 25.4f / 72.0f;
    const CktFloatRect area(central.x + central.width / 2 - width / 2, central.y + central.height / 2 - height / 2, width,
                            height);
    return std::unique_ptr<CktOffscreenBitmapCanvas>(
        CktOffscreenBitmapCanvas::Create(1200, 800, 0, 0, 1200, 800, area, CktGraphicsContext::kExport));
}

void Draw(CktMapViewController* view, CktOffscreenBitmapCanvas* canvas)
{
    canvas->BeginDrawing();
    view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
}

// A topic in the middle of the map, whose text the edits change.
CktTopic* EditedTopic(CktDocument* document)
{
    CktTopic* main = document->GetCentralTopic()->GetFirstSubTopic();
    for (int i = 0; i < 40 && main->GetNextSibling() != nullptr; ++i)
        main = main->GetNextSibling();
    CktTopic* sub = main->GetFirstSubTopic();
    return sub != nullptr ? sub : main;
}

int64_t HeapInUse()
{
    return TlBenchmarkHeapInUse();
}

// Minor and major page faults of the process so far.
int64_t PageFaults()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<int64_t>(usage.ru_minflt + usage.ru_majflt);
}

int64_t ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

void Finish(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    CktApplication::Instance()->PurgeXml();
}

using MapViewBenchmarkSupport::ArchiveSchemas;
using MapViewBenchmarkSupport::InnerXml;
using MapViewBenchmarkSupport::ParseValidating;

}  // namespace MapViewScaleBenchmark

// Open, first layout and first draw together, with what the document and view keep: the heap
// and resident bytes per topic. First in the program, so that in a fresh process nothing made
// before is counted.
static void BM_a_OpenLayoutDrawMemory(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    double heapPerTopic = 0.0;
    double residentPerTopic = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CktApplication::Instance()->PurgeXml();
        malloc_trim(0);
        const int64_t heap = S::HeapInUse();
        const int64_t resident = S::ResidentBytes();
        state.ResumeTiming();
        auto document = S::Open(path);
        auto view = S::MakeView(document.get());
        auto canvas = S::MakeCanvas(view.get(), document.get());
        S::Draw(view.get(), canvas.get());
        state.PauseTiming();
        canvas.reset();
        heapPerTopic = static_cast<double>(S::HeapInUse() - heap) / static_cast<double>(state.range(0));
        residentPerTopic = static_cast<double>(S::ResidentBytes() - resident) / static_cast<double>(state.range(0));
        view.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["heap_per_topic"] = heapPerTopic;
    state.counters["rss_per_topic"] = residentPerTopic;
    S::Finish(state);
}

// Opening through the storage into a fresh document, with the page faults of the open and the
// heap the opened document keeps.
static void BM_b_Open(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    int64_t faults = 0;
    double heapPerTopic = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t heap = S::HeapInUse();
        const int64_t faultsBefore = S::PageFaults();
        state.ResumeTiming();
        auto document = S::Open(path);
        state.PauseTiming();
        faults += S::PageFaults() - faultsBefore;
        heapPerTopic = static_cast<double>(S::HeapInUse() - heap) / static_cast<double>(state.range(0));
        document.reset();
        CktApplication::Instance()->PurgeXml();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.counters["heap_per_topic"] = heapPerTopic;
    S::Finish(state);
}

// The same map XML through a bare validating parse with the archive's own schemas.
static void BM_c_BareValidatingParse(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    const std::string xml = S::InnerXml(path);
    auto document = S::Open(path);
    auto* cache = dynamic_cast<CktXercesSchemaCache*>(document->GetContext()->GetSchemaCache());
    if (cache == nullptr) {
        state.SkipWithError("no schema cache");
        return;
    }
    for (auto _ : state) {
        if (!S::ParseValidating(cache->GetGrammarPool(), cache, {}, xml))
            state.SkipWithError("the map XML is not valid");
    }
    state.counters["xml_bytes"] = static_cast<double>(xml.size());
    S::Finish(state);
}

// The same parse as a validator in a fresh process makes it: the archive's schemas are compiled
// into a new grammar pool first. This is what the first open of a process compares with.
static void BM_c_BareValidatingParseWithSchemas(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    const std::string xml = S::InnerXml(path);
    const auto schemas = S::ArchiveSchemas(path);
    for (auto _ : state) {
        xercesc::XMLGrammarPoolImpl pool(xercesc::XMLPlatformUtils::fgMemoryManager);
        if (schemas.empty() || !S::ParseValidating(&pool, nullptr, schemas, xml))
            state.SkipWithError("the map XML is not valid");
    }
    S::Finish(state);
}

// The first layout of a fresh view of a freshly opened map.
static void BM_d_FirstLayout(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto document = S::Open(path);
        state.ResumeTiming();
        auto view = S::MakeView(document.get());
        state.PauseTiming();
        view.reset();
        document.reset();
        CktApplication::Instance()->PurgeXml();
        state.ResumeTiming();
    }
    S::Finish(state);
}

// The first draw of a window of the laid-out map, the bitmap made included.
static void BM_e_FirstDraw(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    auto document = S::Open(path);
    for (auto _ : state) {
        state.PauseTiming();
        auto view = S::MakeView(document.get());
        state.ResumeTiming();
        auto canvas = S::MakeCanvas(view.get(), document.get());
        S::Draw(view.get(), canvas.get());
        state.PauseTiming();
        canvas.reset();
        view.reset();
        state.ResumeTiming();
    }
    S::Finish(state);
}

// One topic's text changes (switching between two widths); the view lays out again.
static void BM_f_RelayoutAfterTextEdit(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    auto document = S::Open(S::StoredMap(state.range(0)));
    auto view = S::MakeView(document.get());
    CktTopic* edited = S::EditedTopic(document.get());
    bool switched = false;
    for (auto _ : state) {
        state.PauseTiming();
        switched = !switched;
        edited->GetTextProperty()->SetPlainText(CString(switched ? u"An edited, longer text" : u"Edited"));
        state.ResumeTiming();
        S::Measured([&] { view->Refresh(); });
    }
    S::Finish(state);
}

// The window drawn again after one edit and its relayout, into the window's bitmap.
static void RedrawAfterEdit(benchmark::State& state, MapViewScaleBenchmark::Lines lines)
{
    namespace S = MapViewScaleBenchmark;
    auto document = S::Open(S::StoredMap(state.range(0), lines));
    auto view = S::MakeView(document.get());
    auto canvas = S::MakeCanvas(view.get(), document.get());
    S::Draw(view.get(), canvas.get());
    CktTopic* edited = S::EditedTopic(document.get());
    bool switched = false;
    for (auto _ : state) {
        state.PauseTiming();
        switched = !switched;
        edited->GetTextProperty()->SetPlainText(CString(switched ? u"An edited, longer text" : u"Edited"));
        view->Refresh();
        state.ResumeTiming();
        S::Measured([&] { S::Draw(view.get(), canvas.get()); });
    }
    S::Finish(state);
}

static void BM_g_RedrawAfterEdit(benchmark::State& state)
{
    RedrawAfterEdit(state, MapViewScaleBenchmark::Lines::Near);
}

// The same on the map whose relationships join far-apart topics: the lines crossing the window
// grow with the map.
static void BM_k_RedrawAfterEditFarLines(benchmark::State& state)
{
    RedrawAfterEdit(state, MapViewScaleBenchmark::Lines::Far);
}

// Saving the opened, laid-out and edited map through the storage to a new path.
static void BM_h_Save(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    auto document = S::Open(path);
    auto view = S::MakeView(document.get());
    S::EditedTopic(document.get())->GetTextProperty()->SetPlainText(CString(u"Edited"));
    view->Refresh();
    const std::string target = path + ".saved.tlap";
    for (auto _ : state) {
        S::Host host;
        bool ok = false;
        document->GetStorage()->Store(CString(target.c_str()), ok, &host);
        if (!ok || host.m_failed)
            state.SkipWithError("the map was not stored");
    }
    view.reset();
    document.reset();
    std::remove(target.c_str());
    S::Finish(state);
}

// The same map written bare: its XML into an archive entry, the archive to a file. The map is
// in the state the save meets it in (laid out by a view and edited), so that the ratio shows
// what saving adds to writing, not what a larger heap costs.
static void BM_i_BareWrite(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    const std::string& path = S::StoredMap(state.range(0));
    auto document = S::Open(path);
    auto view = S::MakeView(document.get());
    S::EditedTopic(document.get())->GetTextProperty()->SetPlainText(CString(u"Edited"));
    view->Refresh();
    const std::string target = path + ".bare.zip";
    for (auto _ : state) {
        CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
        CktZipFile* inner = archive.AddFile(CString(u"Document.xml"), CString(), 1, 0, 0, nullptr);
        document->GetMap()->WriteToFile(inner, XmlUtf8Encoding, false, nullptr);
        inner->Close();
        CFile file(CString(target.c_str()).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite);
        archive.Save(&file);
        file.Flush();
    }
    view.reset();
    document.reset();
    std::remove(target.c_str());
    S::Finish(state);
}

// A chain of topics opened and laid out by a fresh view: open and layout should grow about
// linearly with its length. The longest chain stays within the reader's nesting limit (two
// elements per topic).
static void BM_j_DeepChainOpenAndLayout(benchmark::State& state)
{
    namespace S = MapViewScaleBenchmark;
    S::StartApplication();
    const std::string path = S::MapPath(state.range(0), "tlchain");
    if (!S::Exists(path))
        S::GenerateChain(state.range(0), path);
    for (auto _ : state) {
        auto document = S::Open(path);
        auto view = S::MakeView(document.get());
        state.PauseTiming();
        view.reset();
        document.reset();
        state.ResumeTiming();
    }
    S::Finish(state);
}

#define TL_SCALE_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()
BENCHMARK(BM_a_OpenLayoutDrawMemory) TL_SCALE_SIZES->Iterations(1);
BENCHMARK(BM_b_Open) TL_SCALE_SIZES;
BENCHMARK(BM_c_BareValidatingParse) TL_SCALE_SIZES;
BENCHMARK(BM_c_BareValidatingParseWithSchemas) TL_SCALE_SIZES;
BENCHMARK(BM_d_FirstLayout) TL_SCALE_SIZES;
BENCHMARK(BM_e_FirstDraw) TL_SCALE_SIZES;
BENCHMARK(BM_f_RelayoutAfterTextEdit) TL_SCALE_SIZES;
BENCHMARK(BM_g_RedrawAfterEdit) TL_SCALE_SIZES;
BENCHMARK(BM_h_Save) TL_SCALE_SIZES;
BENCHMARK(BM_i_BareWrite) TL_SCALE_SIZES;
BENCHMARK(BM_k_RedrawAfterEditFarLines) TL_SCALE_SIZES;
BENCHMARK(BM_j_DeepChainOpenAndLayout)->Arg(120)->Arg(240)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Complexity();
