// Time and memory to build, delete and free a tree of 1,000,000 elements with 3 attributes
// each, and to build it again from the recycled nodes; and building runs of children of an
// element-only type row by row, each run followed by a later particle's.
#include "CString.h"
#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlMarker.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSchemaTypeMap.h"
#include "TlBenchmarkMemory.h"
#include "TlXmlClassStatics.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>

namespace {

// Runs its benchmarks on one process-wide Fixture, which starts the XML services and a domain,
// makes a context with an empty builder and holds the names in use. Deleted nodes go to pools
// first and are given back by FreeEverything, and each tree benchmark puts the timer around a
// different stage of that path. The tree benchmarks take the fixture from Shared, which has built
// and freed one tree beforehand; the runs benchmark takes it from Started, without that tree. Each
// tree benchmark empties the pools before its loop and again in every pass, so that no pass
// inherits nodes from another.
constexpr int64_t TreeElements = 1000000;
// A full branch is 1,000 elements, itself included. The root and 999 full branches make 999,001,
// so the thousandth branch gets only 998 leaves and the total is exactly 1,000,000.
constexpr int64_t ChildrenPerBranch = 999;
const char16_t BenchmarkNamespaceUri[] = u"http://schemas.thoughtloom.org/Benchmarks/Xml";

}  // namespace

// A pooled element class of mixed content, as a document class is.
class CktBenchmarkElement : public CktXmlElement {
    DECLARE_XML_SCHEMA_CLASS(CktBenchmarkElement, CktXmlElement, CktXmlSchemaTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktBenchmarkElement)
};

// The type map behind these macros is the static xmlSchemaTypeMapCktBenchmarkElement: the fixture
// sets its content kind and the recycling benchmark reads its pool.
IMPLEMENT_XML_SCHEMA_CLASS(CktBenchmarkElement, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,
                           BenchmarkNamespaceUri, u"BenchmarkType")
IMPLEMENT_XML_ELEMENT_FACTORY(CktBenchmarkElement)

// An element-only class of the content model (Row*, Column*, Tail), as a table is.
class CktBenchmarkTableElement : public CktXmlElement {
    DECLARE_XML_SCHEMA_CLASS(CktBenchmarkTableElement, CktXmlElement, CktXmlSchemaTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktBenchmarkTableElement)
public:
    static const CktXmlName& RowName();
    static const CktXmlName& ColumnName();
    static const CktXmlName& TailName();
    bool HasMarkers() const override { return true; }
    const CktXmlNodeList* GetMarkers() const override;
};

IMPLEMENT_XML_SCHEMA_CLASS(CktBenchmarkTableElement, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,
                           BenchmarkNamespaceUri, u"BenchmarkTableType")
IMPLEMENT_XML_ELEMENT_FACTORY(CktBenchmarkTableElement)

const CktXmlName& CktBenchmarkTableElement::RowName()
{
    // A function-local static, so the returned reference outlives the call; GetMarkers relies on
    // this when it takes the name's address.
    static const CktXmlName name{CString(BenchmarkNamespaceUri), CString(u"Row")};
    return name;
}

const CktXmlName& CktBenchmarkTableElement::ColumnName()
{
    static const CktXmlName name{CString(BenchmarkNamespaceUri), CString(u"Column")};
    return name;
}

const CktXmlName& CktBenchmarkTableElement::TailName()
{
    static const CktXmlName name{CString(BenchmarkNamespaceUri), CString(u"Tail")};
    return name;
}

// The first call makes the list and every table element shares it, so it must not be changed or
// freed through any one of them.
const CktXmlNodeList* CktBenchmarkTableElement::GetMarkers() const
{
    static CktXmlNodeList* templates = [] {
        auto* made = new CktXmlNodeList();
        // The order of the names is the order of the content model: rows, columns, tail. Each of
        // the three may repeat without limit, the tail too.
        for (const CktXmlName* name : {&RowName(), &ColumnName(), &TailName()}) {
            auto* marker = new CktXmlMarker(*name, CktXmlMarker::UnboundedMaxOccurs, 0, nullptr);
            marker->ClearContext();
            made->AddTail(marker);
        }
        return made;
    }();
    return templates;
}

namespace {

// Adds no schema and matches none: elements here are made directly through New and NewAndAdd of
// their classes, not read from a document.
class NullBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext*) override {}
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>&) override {}
};

struct Fixture {
    Fixture()
    {
        // Members are initialised before this body runs, so the baseline already holds the domain
        // object and the names, but not what Startup and CreateContext allocate.
        residentAtStart = TlBenchmarkResidentBytes();
        // Both content kinds are set before the first element of either class exists.
        CktBenchmarkElement::xmlSchemaTypeMapCktBenchmarkElement.SetContentKind(CktXmlSchemaTypeMap::MixedContentKind);
        CktBenchmarkTableElement::xmlSchemaTypeMapCktBenchmarkTableElement.SetContentKind(
            CktXmlSchemaTypeMap::ElementOnlyContentKind);
        CktXmlServiceFactory::Startup();
        domain.Startup();
        context = domain.CreateContext(nullptr, &builder);
    }
    void WarmUp();
    // What the process held resident before any tree was made.
    int64_t residentAtStart = 0;
    CktXmlDomain domain;
    NullBuilder builder;
    CktXmlContext* context = nullptr;
    const CktXmlName root{CString(BenchmarkNamespaceUri), CString(u"Map")};
    const CktXmlName branch{CString(BenchmarkNamespaceUri), CString(u"Topic")};
    const CktXmlName leaf{CString(BenchmarkNamespaceUri), CString(u"SubTopic")};
    // Attribute names have no namespace, unlike the element names above.
    const CktXmlName attributes[3] = {CktXmlName(CString(), CString(u"id")), CktXmlName(CString(), CString(u"width")),
                                      CktXmlName(CString(), CString(u"label"))};
};

Fixture& Shared();

// Every element gets the same three values, of 12, 4 and 5 characters, so the cost per element
// does not depend on its place in the tree.
void AddAttributes(const Fixture& fixture, CktXmlElement* element)
{
    element->AddAttribute(fixture.attributes[0], u"B2C4D6E8F0A1");
    element->AddAttribute(fixture.attributes[1], u"42.5");
    element->AddAttribute(fixture.attributes[2], u"Topic");
}

// A root, branches under it and up to 999 leaves under each branch: 1,000,000 elements.
CktXmlElement* BuildTree(const Fixture& fixture)
{
    // New takes no name, so the root is named in a separate step; NewAndAdd takes the parent and
    // the name together.
    CktBenchmarkElement* root = CktBenchmarkElement::New(fixture.context);
    root->SetName(fixture.root);
    AddAttributes(fixture, root);
    int64_t count = 1;
    while (count < TreeElements) {
        CktXmlElement* branch = CktBenchmarkElement::NewAndAdd(root, fixture.branch);
        AddAttributes(fixture, branch);
        ++count;
        // The second condition cuts the last branch short once the total is reached.
        for (int64_t i = 0; i < ChildrenPerBranch && count < TreeElements; ++i, ++count)
            AddAttributes(fixture, CktBenchmarkElement::NewAndAdd(branch, fixture.leaf));
    }
    return root;
}

// The order matters: the pools are emptied into the garbage first, and only then is the garbage
// freed. The other way round, the nodes just purged would stay allocated.
void FreeEverything(Fixture& fixture)
{
    fixture.domain.PurgeAllPoolsToGarbage();
    fixture.domain.FreeAllGrabage();
}

// One tree built and freed before anything is timed, so that every measurement finds the
// allocators and the name tables as the following ones do.
void Fixture::WarmUp()
{
    // Works on this object and must not call Shared: it runs inside the initialiser of Shared's
    // static, which would be entered again.
    BuildTree(*this)->Delete();
    FreeEverything(*this);
}

// Started, without the warm-up tree.
Fixture& Started()
{
    static Fixture fixture;
    return fixture;
}

Fixture& Shared()
{
    Fixture& fixture = Started();
    // The comma expression ties the warm-up to the initialisation of a static, so it runs once, on
    // the first call, even when Started made the fixture long before.
    static const bool warm = (fixture.WarmUp(), true);
    (void)warm;
    return fixture;
}

double PeakRssMegabytes()
{
    // On Linux ru_maxrss is in kilobytes, so 2,048,000 gives 2000 MB. It is the peak of the whole
    // process so far and never falls, so it includes whatever ran earlier.
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Times the building alone, with nodes newly allocated. The memory figures are overwritten in
// every pass, so those of the last one are reported.
void BM_BuildTree(benchmark::State& state)
{
    Fixture& fixture = Shared();
    FreeEverything(fixture);
    int64_t heapBytes = 0;
    int64_t treeResident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Read while the timer is paused and the pools are empty, so the difference after the
        // build is the tree's own heap.
        const int64_t before = TlBenchmarkHeapInUse();
        state.ResumeTiming();
        CktXmlElement* root = BuildTree(fixture);
        state.PauseTiming();
        heapBytes = TlBenchmarkHeapInUse() - before;
        // Must be read before the tree is deleted. Unlike the heap figure it counts from the start
        // of the fixture, so it also holds what the process has kept since then.
        treeResident = TlBenchmarkResidentBytes() - fixture.residentAtStart;
        root->Delete();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
    // If the two figures fail the check against each other, none of the counters below is set.
    if (!TlBenchmarkCheckHeapAgainstResident(state, heapBytes, treeResident))
        return;
    state.counters["tree_resident_MB"] = static_cast<double>(treeResident) / (1024.0 * 1024.0);
    state.counters["elements"] = static_cast<double>(TreeElements);
    state.counters["heap_MB"] = static_cast<double>(heapBytes) / (1024.0 * 1024.0);
    // A tree of 400,000,000 heap bytes would show 400 here.
    state.counters["bytes_per_element"] = static_cast<double>(heapBytes) / TreeElements;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// Times only the step that takes the tree apart and puts its nodes in the pools; the build before
// it and the freeing after it are paused.
void BM_DeleteTree(benchmark::State& state)
{
    Fixture& fixture = Shared();
    FreeEverything(fixture);
    for (auto _ : state) {
        state.PauseTiming();
        CktXmlElement* root = BuildTree(fixture);
        state.ResumeTiming();
        root->Delete();
        state.PauseTiming();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
}

// Times the other half of the disposal: the tree is already deleted when the timer resumes, and
// only the emptying of the pools and the garbage is measured.
void BM_FreeDeletedTree(benchmark::State& state)
{
    Fixture& fixture = Shared();
    FreeEverything(fixture);
    for (auto _ : state) {
        state.PauseTiming();
        BuildTree(fixture)->Delete();
        state.ResumeTiming();
        FreeEverything(fixture);
    }
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// Builds the tree twice in each pass. The first is deleted without FreeEverything, so that its
// nodes stay pooled for the second build, the only timed one.
void BM_BuildTreeFromRecycledNodes(benchmark::State& state)
{
    Fixture& fixture = Shared();
    FreeEverything(fixture);
    double pooled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildTree(fixture)->Delete();
        // Must be read between the delete and the rebuild, while the pool is full. It shows
        // whether the timed build really had nodes to reuse.
        pooled = CktBenchmarkElement::xmlSchemaTypeMapCktBenchmarkElement.GetResurrectionPool().GetCount();
        state.ResumeTiming();
        CktXmlElement* root = BuildTree(fixture);
        state.PauseTiming();
        root->Delete();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
    state.counters["pooled_before_build"] = pooled;
}

// Rows and columns added one by one at the ends of their runs, the tail's run after them: the
// cost per child must not grow with the runs (compare instruction counts across sizes).
void BM_BuildRunsRowByRow(benchmark::State& state)
{
    Fixture& fixture = Started();
    const int64_t rows = state.range(0);
    for (auto _ : state) {
        CktBenchmarkTableElement* table = CktBenchmarkTableElement::New(fixture.context);
        table->SetName(fixture.root);
        // The tail goes in first, so every later column has to be placed before it and every row
        // before the columns too. With 10,000 rows the table ends up with 20,001 children.
        CktBenchmarkElement::NewAndAdd(table, CktBenchmarkTableElement::TailName());
        for (int64_t i = 0; i < rows; ++i) {
            CktBenchmarkElement::NewAndAdd(table, CktBenchmarkTableElement::ColumnName());
            CktBenchmarkElement::NewAndAdd(table, CktBenchmarkTableElement::RowName());
        }
        state.PauseTiming();
        table->Delete();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
    // Lets the library fit the times against the number of rows, which needs the two sizes
    // registered below.
    state.SetComplexityN(rows);
}

// Registered first, so in the default order it runs before the warm-up tree is made.
BENCHMARK(BM_BuildRunsRowByRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity(benchmark::oN);
// The count is fixed because paused work does not count towards the library's minimum time: left
// to choose, it could repeat the long untimed steps many times.
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeleteTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeDeletedTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildTreeFromRecycledNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
