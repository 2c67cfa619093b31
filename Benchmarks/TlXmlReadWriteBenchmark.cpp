// Reading and writing a document of the test schema (Tests/Fixtures/Schemas/TestCore.xsd) of
// 100,001 elements: topics nested 4 deep, each with 3 typed attributes and a title holding
// text. Measured in one run: (a) a bare validating SAX2 parse by the parser library with the
// same grammar pool and features as the reader, alone and with the schema type of every
// element (the floor of any typed reader over the parser), (b) the typed read into objects,
// with its heap bytes per element, and the same for a document ten times larger, (c) the
// write back to a file, through the safe path (temporary file, sync, rename) and into an open
// file. Aim: (b) within 2 times (a), ten times the document within 11 times the time, (c)
// within 1.2 times (a). Run with --benchmark_repetitions=5 and compare medians.
#include "CFile.h"
#include "CString.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSchemaCache.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlLanguageAttribute.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlNCNameAttribute.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlBenchmarkMemory.h"
#include "TlXmlClassStatics.h"
#include "TlXmlConstants.h"

#include <benchmark/benchmark.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/psvi/PSVIElement.hpp>
#include <xercesc/framework/psvi/PSVIHandler.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const char16_t BenchmarkCoreUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003";
const char16_t BenchmarkPrimitiveUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestPrimitive/2003";
constexpr int TopicsAtTop = 12500;  // 8 elements each: 4 topics and their titles
constexpr int Depth = 4;
constexpr int LargeFactor = 10;

}  // namespace

// The classes of the test schema's types.
class CktBenchmarkLabel : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktBenchmarkLabel, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlLanguageAttribute> m_lang;
};

class CktBenchmarkTopic : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktBenchmarkTopic, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlNCNameAttribute> m_id;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_visible;
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_scale;
    CktXmlDirectElement<CktBenchmarkLabel> m_title;
    CktXmlDirectElementList<CktBenchmarkTopic> m_children;
};

class CktBenchmarkMap : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktBenchmarkMap, CktXmlTypedComplexElement)
    DECLARE_XML_GLOBAL_ELEMENT(CktBenchmarkMap)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_name;
    CktXmlDirectElementList<CktBenchmarkTopic> m_topics;
};

IMPLEMENT_XML_COMPLEX_CLASS(CktBenchmarkLabel, BenchmarkCoreUri, u"LabelType")
IMPLEMENT_XML_COMPLEX_CLASS(CktBenchmarkTopic, BenchmarkCoreUri, u"TopicType")
IMPLEMENT_XML_COMPLEX_CLASS(CktBenchmarkMap, BenchmarkCoreUri, u"MapType")
IMPLEMENT_XML_GLOBAL_ELEMENT(CktBenchmarkMap, BenchmarkCoreUri, u"Map")

BEGIN_XML_DIRECT_NODES(CktBenchmarkLabel)
    XML_DIRECT_NODE(m_lang, BenchmarkCoreUri, u"lang")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktBenchmarkTopic)
    XML_DIRECT_NODE(m_id, BenchmarkCoreUri, u"id")
    XML_DIRECT_NODE(m_visible, BenchmarkCoreUri, u"visible")
    XML_DIRECT_NODE(m_scale, BenchmarkCoreUri, u"scale")
    XML_DIRECT_NODE(m_title, BenchmarkCoreUri, u"Title")
    XML_DIRECT_NODE(m_children, BenchmarkCoreUri, u"Child")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktBenchmarkMap)
    XML_DIRECT_NODE(m_name, BenchmarkCoreUri, u"name")
    XML_DIRECT_NODE(m_topics, BenchmarkCoreUri, u"Topic")
END_XML_DIRECT_NODES()

namespace {

std::string BenchmarkFixture(const std::string& name)
{
    const std::string path = std::string(TL_TEST_SCHEMAS_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class BenchmarkBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext* context) override
    {
        const struct {
            const char* name;
            const char16_t* namespaceUri;
        } schemas[] = {{"TestPrimitive.xsd", BenchmarkPrimitiveUri}, {"TestCore.xsd", BenchmarkCoreUri}};
        for (const auto& schema : schemas) {
            const std::string text = BenchmarkFixture(schema.name);
            CktXmlMemoryFile file;
            file.Write(text.data(), static_cast<unsigned>(text.size()));
            file.SeekToBegin();
            context->GetSchemaCache()->AddSchemaFromFile(CString(), CString(schema.namespaceUri), &file, true);
        }
        context->AddNamespaceSchemaLocation(CString(BenchmarkCoreUri), CString(u"TestCore.xsd"));
    }
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results) override
    {
        results.AddTail(new CktXmlSchemaMatchResult(CString(BenchmarkCoreUri), 5ull << 48, SchemaVersionSuffixNone));
    }
};

void AppendTopic(std::string& out, int& counter, int level)
{
    const int id = counter++;
    const char* tag = level == 1 ? "Topic" : "Child";
    out += "<";
    out += tag;
    out += " id=\"t" + std::to_string(id) + "\" visible=\"" + (id % 3 == 0 ? "false" : "true") + "\" scale=\""
           + std::to_string(0.5 + (id % 7) * 0.25) + "\">";
    out += "<Title lang=\"en\">Topic number " + std::to_string(id) + " &amp; some text</Title>";
    if (level < Depth)
        AppendTopic(out, counter, level + 1);
    out += "</";
    out += tag;
    out += ">";
}

std::string MakeDocument(int topicsAtTop, int& elements)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Map xmlns=\"";
    document += CString(BenchmarkCoreUri).GetUTF8();
    document += "\" name=\"Benchmark\">";
    int counter = 0;
    for (int i = 0; i < topicsAtTop; ++i)
        AppendTopic(document, counter, 1);
    document += "</Map>";
    elements = 1 + 2 * counter;  // the map, each topic and its title
    return document;
}

struct Fixture {
    Fixture()
    {
        setenv("LC_ALL", "C", 1);
        // Freed trees stay in the process, as in a program that keeps running: no read is
        // timed getting its memory back from the system.
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        CktXmlServiceFactory::Startup();
        domain.Startup();
        context = domain.CreateContext(nullptr, &builder);
        document = MakeDocument(TopicsAtTop, elements);
        file.Write(document.data(), static_cast<unsigned>(document.size()));
        file.SeekToBegin();
        char folder[] = "/tmp/tlxml-benchmark-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            throw std::runtime_error("no temporary folder");
        this->folder = folder;
    }
    ~Fixture()
    {
        std::remove((folder + "/map.xml").c_str());
        rmdir(folder.c_str());
    }

    CktXmlElement* Read(CktXmlMemoryFile& from)
    {
        from.SeekToBegin();
        CktXmlElement* root =
            CktXmlElement::ReadFromFile(context, &from, CString(), SchemaValidationWithoutFullChecking, nullptr);
        if (root == nullptr)
            throw std::runtime_error("nothing read");
        return root;
    }
    CktXmlElement* Read() { return Read(file); }

    // Deletes a tree and frees its memory, so that the next read allocates every node anew.
    void Free(CktXmlElement* root)
    {
        root->Delete();
        domain.PurgeAllPoolsToGarbage();
        domain.FreeAllGrabage();
        // The C library merges freed chunks lazily, at the next large allocation: here instead.
        free(malloc(64 * 1024));
    }

    // The document ten times larger, made on first use.
    CktXmlMemoryFile& LargeFile()
    {
        if (largeDocument.empty()) {
            largeDocument = MakeDocument(TopicsAtTop * LargeFactor, largeElements);
            largeFile.Write(largeDocument.data(), static_cast<unsigned>(largeDocument.size()));
        }
        return largeFile;
    }

    CktXmlDomain domain;
    BenchmarkBuilder builder;
    CktXmlContext* context = nullptr;
    std::string document;
    int elements = 0;
    CktXmlMemoryFile file{16 << 20, 1 << 20};
    std::string largeDocument;
    int largeElements = 0;
    CktXmlMemoryFile largeFile{160 << 20, 16 << 20};
    std::string folder;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Counts nothing: the parser's own work only.
class NullHandler : public xercesc::DefaultHandler {};

// Asks for every element's type, as the reader's handler does, and does nothing with it.
class TypeHandler : public xercesc::DefaultHandler, public xercesc::PSVIHandler {
public:
    void handleElementPSVI(const XMLCh* const, const XMLCh* const, xercesc::PSVIElement* info) override
    {
        benchmark::DoNotOptimize(info != nullptr ? info->getTypeDefinition() : nullptr);
    }
    void handlePartialElementPSVI(const XMLCh* const, const XMLCh* const, xercesc::PSVIElement* info) override
    {
        benchmark::DoNotOptimize(info != nullptr ? info->getTypeDefinition() : nullptr);
    }
    void handleAttributesPSVI(const XMLCh* const, const XMLCh* const, xercesc::PSVIAttributeList*) override {}
};

template <class Handler, bool Psvi>
void BareParse(benchmark::State& state)
{
    Fixture& fixture = Shared();
    auto* cache = dynamic_cast<CktXercesSchemaCache*>(fixture.context->GetSchemaCache());
    for (auto _ : state) {
        // Made in the timed region and configured as the reader makes and configures its own
        // for every read.
        xercesc::SAX2XMLReaderImpl reader(xercesc::XMLPlatformUtils::fgMemoryManager, cache->GetGrammarPool());
        CktXercesParserConfiguration::SetValidatingFeatures(reader, false);
        reader.setFeature(xercesc::XMLUni::fgXercesDynamic, false);
        CktXercesParserConfiguration::ConfigureSafely(reader, cache);
        Handler handler;
        reader.setContentHandler(&handler);
        reader.setErrorHandler(&handler);
        if constexpr (Psvi)
            reader.setPSVIHandler(&handler);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(fixture.document.data()),
                                          fixture.document.size(), "benchmark", false);
        reader.parse(source);
        if (reader.getErrorCount() != 0)
            state.SkipWithError("the document is not valid");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.document.size()));
}

void BM_a_BareXercesValidatingParse(benchmark::State& state)
{
    BareParse<NullHandler, false>(state);
}

// For comparison: the same with the schema information the reader asks for.
void BM_a_BareXercesParseWithTypes(benchmark::State& state)
{
    BareParse<TypeHandler, true>(state);
}

// Every node newly allocated (the previous tree freed between the runs, not timed), with the
// heap bytes the tree holds per element.
void TypedRead(benchmark::State& state, CktXmlMemoryFile& file, size_t bytes, int elements)
{
    Fixture& fixture = Shared();
    int64_t heapBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t before = TlBenchmarkHeapInUse();
        state.ResumeTiming();
        CktXmlElement* root = fixture.Read(file);
        state.PauseTiming();
        heapBytes = TlBenchmarkHeapInUse() - before;
        fixture.Free(root);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["elements"] = elements;
    state.counters["bytes_per_element"] = static_cast<double>(heapBytes) / elements;
}

void BM_b_TypedRead(benchmark::State& state)
{
    Fixture& fixture = Shared();
    TypedRead(state, fixture.file, fixture.document.size(), fixture.elements);
}

// Ten times the document: no part of the read may grow faster than the document.
void BM_b_TypedReadTenTimesLarger(benchmark::State& state)
{
    Fixture& fixture = Shared();
    CktXmlMemoryFile& file = fixture.LargeFile();
    TypedRead(state, file, fixture.largeDocument.size(), fixture.largeElements);
}

void BM_c_WriteToFilePath(benchmark::State& state)
{
    Fixture& fixture = Shared();
    CktXmlElement* root = fixture.Read();
    const CString path((fixture.folder + "/map.xml").c_str());
    for (auto _ : state)
        root->WriteToFilePath(path, XmlUtf8Encoding, false, nullptr);
    root->Delete();
}

void BM_c_WriteToOpenFile(benchmark::State& state)
{
    Fixture& fixture = Shared();
    CktXmlElement* root = fixture.Read();
    const std::string path = fixture.folder + "/open.xml";
    for (auto _ : state) {
        CFile file(CString(path.c_str()).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite);
        root->WriteToFile(&file, XmlUtf8Encoding, false, nullptr);
    }
    std::remove(path.c_str());
    root->Delete();
}

}  // namespace

BENCHMARK(BM_a_BareXercesValidatingParse)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MinWarmUpTime(0.5);
BENCHMARK(BM_a_BareXercesParseWithTypes)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MinWarmUpTime(0.5);
BENCHMARK(BM_b_TypedRead)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MinWarmUpTime(0.5);
BENCHMARK(BM_b_TypedReadTenTimesLarger)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MinWarmUpTime(2.0);
BENCHMARK(BM_c_WriteToFilePath)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MinWarmUpTime(0.5);
BENCHMARK(BM_c_WriteToOpenFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MinWarmUpTime(0.5);
