// Documents made to hurt: chains of nested elements copied, written and deleted at 2,000,
// 20,000 and 200,000 levels (ten times deeper must cost at most eleven times as much; ten
// chains of 2,000 levels hold as many elements as one of 20,000 and show what the depth alone
// costs, apart from caches), and one long text read and written at 32M and 64M characters
// (twice as long at most 2.2 times as much), and one element given 2,000 and 20,000 attributes
// in reverse name order, then written (ten times as many: about ten times as much).
#include "CString.h"
#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlSchemaTypeMap.h"
#include "CktXmlServiceFactory.h"
#include "TlXmlConstants.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The same address is spelled out again as the schema's targetNamespace and in each document text
// below; change one and the Text elements no longer belong to the declared namespace.
const char16_t HostileNamespaceUri[] = u"http://schemas.thoughtloom.org/Benchmarks/Hostile";

// One global element of mixed content that holds anything: the reader makes plain elements.
const char16_t HostileSchemaText[] =
    u"<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
    u"targetNamespace=\"http://schemas.thoughtloom.org/Benchmarks/Hostile\" elementFormDefault=\"qualified\" "
    u"version=\"1.0\"><xs:element name=\"Text\"><xs:complexType mixed=\"true\"><xs:sequence>"
    u"<xs:any namespace=\"##any\" processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
    u"</xs:sequence></xs:complexType></xs:element></xs:schema>";

// Passed to CreateContext to equip the context: BuildContext puts the one schema into its cache,
// and MatchContext offers the same namespace as a match whatever context it is asked about.
class HostileBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext* context) override
    {
        context->GetSchemaCache()->AddSchemaFromXmlString(CString(HostileNamespaceUri), CString(HostileSchemaText), true);
    }
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results) override
    {
        // The builder keeps no pointer to this result, so it passes out of its hands with the
        // list.
        results.AddTail(new CktXmlSchemaMatchResult(CString(HostileNamespaceUri), 1ull << 48, SchemaVersionSuffixNone));
    }
};

// What the benchmarks share. The context is created with a pointer to the builder next to it, so
// the fixture stays at one heap address and is not copied or moved.
struct HostileFixture {
    CktXmlDomain domain;
    HostileBuilder builder;
    CktXmlContext* context = nullptr;
    // One name for every chain element, in a namespace the schema does not declare. Built once, so
    // that making the name is no part of building a chain.
    const CktXmlName link{CString(u"urn:benchmark:deep"), CString(u"a")};
};

HostileFixture& Shared()
{
    // Runs on the first call only, in this order: the service factory, the domain, then the
    // context the domain creates. The fixture is never deleted, so no destructor of it runs at
    // exit. Callers fetch it before their timing loop, which keeps the set-up out of the figures.
    static HostileFixture* fixture = [] {
        CktXmlServiceFactory::Startup();
        auto* made = new HostileFixture;
        made->domain.Startup();
        made->context = made->domain.CreateContext(nullptr, &made->builder);
        return made;
    }();
    return *fixture;
}

CktXmlElement* Read(HostileFixture& fixture, const CString& text)
{
    // The message goes to stderr before the exception travels on, since no caller here catches it;
    // callers can therefore use the result without checking for a failed parse.
    try {
        return CktXmlElement::ReadFromXmlString(fixture.context, text, SchemaValidationWithoutFullChecking, nullptr);
    } catch (CktXmlException& e) {
        std::fprintf(stderr, "%s\n", e.GetMessage().GetUTF8().c_str());
        throw;
    }
}

void FreeEverything(HostileFixture& fixture)
{
    // The purge comes first because it turns the pools into the garbage that the second call
    // frees. Callers delete their trees beforehand and call this with the timer paused.
    fixture.domain.PurgeAllPoolsToGarbage();
    fixture.domain.FreeAllGrabage();
}

// A text element holding chains of the given number of nested plain elements.
CktXmlElement* BuildChains(HostileFixture& fixture, int64_t levels, int64_t chains)
{
    // Only the empty root is parsed. The chains are attached through the element interface, so
    // their depth never passes through the reader.
    CktXmlElement* root = Read(fixture, CString(u"<h:Text xmlns:h=\"http://schemas.thoughtloom.org/Benchmarks/Hostile\"/>"));
    for (int64_t chain = 0; chain < chains; ++chain) {
        // Each chain starts again at the root, so chains are siblings: 2,000 levels and 10 chains
        // make 20,000 elements, yet none lies deeper than 2,000 below the root.
        CktXmlElement* last = root;
        for (int64_t level = 0; level < levels; ++level) {
            CktXmlElement* child = CktXmlElement::m_anyTypeMap.CreateElement(fixture.context, fixture.link);
            last->AddElement(child);
            last = child;
        }
        last->AddCharacters(u"deep");
    }
    return root;
}

enum class ChainWork { Copy, Write, Delete };

// Each case must leave the timer paused, as the clean-up after the switch is untimed and ends by
// resuming it. The per-element counter is iterations times elements over time, inverted: 2
// iterations of 20,000 elements in 20 ms give 0.02 / 40,000, or 0.5 microseconds.
void RunChain(benchmark::State& state, ChainWork work)
{
    HostileFixture& fixture = Shared();
    const int64_t levels = state.range(0);
    const int64_t chains = state.range(1);
    for (auto _ : state) {
        state.PauseTiming();
        CktXmlElement* root = BuildChains(fixture, levels, chains);
        state.ResumeTiming();
        switch (work) {
        case ChainWork::Copy: {
            CktXmlElement* copy = root->Clone();
            state.PauseTiming();
            copy->Delete();
            break;
        }
        case ChainWork::Write: {
            // The written string is a temporary that dies at the end of this statement, so
            // releasing it is timed too.
            benchmark::DoNotOptimize(root->WriteToXmlString(false, nullptr));
            state.PauseTiming();
            break;
        }
        case ChainWork::Delete:
            root->Delete();
            state.PauseTiming();
            // Marks the tree as gone, so that the shared clean-up below does not delete it a
            // second time.
            root = nullptr;
            break;
        }
        if (root != nullptr)
            root->Delete();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
    state.counters["levels"] = static_cast<double>(levels);
    // Seconds per element.
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(levels * chains), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CopyChain(benchmark::State& state)
{
    RunChain(state, ChainWork::Copy);
}

void BM_WriteChain(benchmark::State& state)
{
    RunChain(state, ChainWork::Write);
}

void BM_DeleteChain(benchmark::State& state)
{
    RunChain(state, ChainWork::Delete);
}

CString LongTextDocument(int64_t characters)
{
    const std::u16string body(static_cast<size_t>(characters), u'x');
    return CString(u"<h:Text xmlns:h=\"http://schemas.thoughtloom.org/Benchmarks/Hostile\">") + CString(body.c_str()) +
           CString(u"</h:Text>");
}

void BM_ReadLongText(benchmark::State& state)
{
    HostileFixture& fixture = Shared();
    // Built once before the loop; at 64M characters the body alone takes 128 MiB in UTF-16.
    const CString document = LongTextDocument(state.range(0));
    for (auto _ : state) {
        CktXmlElement* root = Read(fixture, document);
        state.PauseTiming();
        root->Delete();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
}

void BM_WriteLongText(benchmark::State& state)
{
    HostileFixture& fixture = Shared();
    // One tree serves all iterations, so reading and freeing it stay outside the loop.
    CktXmlElement* root = Read(fixture, LongTextDocument(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(root->WriteToXmlString(false, nullptr));
    root->Delete();
    FreeEverything(fixture);
    state.counters["characters"] = static_cast<double>(state.range(0));
}

// One element given the number of attributes in reverse name order (each goes before all the
// others), then written.
void BM_AddAndWriteManyAttributes(benchmark::State& state)
{
    HostileFixture& fixture = Shared();
    const int64_t count = state.range(0);
    std::vector<CktXmlName> names;
    for (int64_t i = 0; i < count; ++i) {
        char local[24];
        // Seven padded digits make text order equal number order: n0000009 sorts before n0000010,
        // while unpadded n10 would sort before n9. This holds for counts up to 10,000,000.
        std::snprintf(local, sizeof local, "n%07lld", static_cast<long long>(i));
        names.emplace_back(CString(), CString(local));
    }
    for (auto _ : state) {
        state.PauseTiming();
        CktXmlElement* root =
            Read(fixture, CString(u"<h:Text xmlns:h=\"http://schemas.thoughtloom.org/Benchmarks/Hostile\"/>"));
        state.ResumeTiming();
        // Timed from here: creating the element, adding its attributes and writing the tree, as
        // one figure.
        CktXmlElement* element = CktXmlElement::m_anyTypeMap.CreateElement(fixture.context, fixture.link);
        root->AddElement(element);
        // The signed index lets the loop end by reaching -1; an unsigned one would wrap round and
        // never stop.
        for (int64_t i = count - 1; i >= 0; --i)
            element->AddAttribute(names[static_cast<size_t>(i)], u"v");
        benchmark::DoNotOptimize(root->WriteToXmlString(false, nullptr));
        state.PauseTiming();
        root->Delete();
        FreeEverything(fixture);
        state.ResumeTiming();
    }
    state.counters["attributes"] = static_cast<double>(count);
}

}  // namespace

// The product gives 2,000 levels with 1 and with 10 chains; the deeper runs use a single chain.
// The second argument is required, as RunChain reads it as the chain count.
BENCHMARK(BM_CopyChain)->ArgsProduct({{2000}, {1, 10}})->Args({20000, 1})->Args({200000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteChain)->ArgsProduct({{2000}, {1, 10}})->Args({20000, 1})->Args({200000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteChain)->ArgsProduct({{2000}, {1, 10}})->Args({20000, 1})->Args({200000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLongText)->Arg(32 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteLongText)->Arg(32 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddAndWriteManyAttributes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
