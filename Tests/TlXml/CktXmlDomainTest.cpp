#include "CktXmlComment.h"
#include "CktXmlContext.h"
#include "CktXmlContextSchemaEnumerator.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlGarbageCollector.h"
#include "CktXmlLifetime.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlName.h"
#include "CktXmlNamespacePrefixCache.h"
#include "CktXmlResurrectionPool.h"
#include "CktXmlSandbox.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlTransformationContext.h"
#include "TlXmlConstants.h"
#include "TlXmlTestSupport.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace TlXmlTest {

// An element class whose pool only the domain tests feed.
class CktTestDomainElement : public CktXmlElement {
    DECLARE_XML_SCHEMA_CLASS(CktTestDomainElement, CktXmlElement, CktXmlSchemaTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktTestDomainElement)
public:
    // Static, so the count can be read after the elements are gone. A test sets it to 0 just
    // before the step it wants to measure.
    static int s_freed;

protected:
    // Counts first and then passes on to the base class, so that its own work before freeing still
    // takes place.
    void OnBeforeFree() override
    {
        ++s_freed;
        CktXmlElement::OnBeforeFree();
    }
};

IMPLEMENT_XML_SCHEMA_CLASS(CktTestDomainElement, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,
                           TestNamespaceUri, u"DomainType")
IMPLEMENT_XML_ELEMENT_FACTORY(CktTestDomainElement)
int CktTestDomainElement::s_freed = 0;

namespace {

// A schema cache that holds (namespace, version) pairs, filled by the test builder.
class TestSchemaCache : public CktXmlSchemaCache {
public:
    // Does not look for duplicates. Find stops at the first match, so adding a namespace again
    // lengthens the collection but leaves the reported version as it was.
    void Add(const CString& namespaceUri, unsigned long long version) { m_schemas.emplace_back(namespaceUri, version); }
    long GetCollectionLength() override { return static_cast<long>(m_schemas.size()); }
    // at() throws for an index out of range. A negative one becomes a huge size_t in the cast and
    // throws as well.
    CString GetNamespaceUri(long index) override { return m_schemas.at(static_cast<size_t>(index)).first; }
    bool HasSchema(const CString& namespaceUri) override { return Find(namespaceUri) != nullptr; }
    // 0 stands for an unknown namespace. An entry added with version 0 looks the same here, and
    // HasSchema tells the two apart.
    unsigned long long GetSchemaVersion(const CString& namespaceUri) override
    {
        const auto* entry = Find(namespaceUri);
        return entry != nullptr ? entry->second : 0;
    }

private:
    // Points into the vector, so the result holds only until the next Add, which may move the
    // entries.
    const std::pair<CString, unsigned long long>* Find(const CString& namespaceUri) const
    {
        for (const auto& entry : m_schemas) {
            if (entry.first == namespaceUri)
                return &entry;
        }
        return nullptr;
    }
    std::vector<std::pair<CString, unsigned long long>> m_schemas;
};

class TestServiceFactory : public CktXmlServiceFactory {
public:
    CktXmlSchemaCache* CreateSchemaCache() override { return new TestSchemaCache(); }
    // Installs a factory in place of the process's one; returns the one it replaces.
    static CktXmlServiceFactory* Install(CktXmlServiceFactory* factory)
    {
        // The replaced factory is not deleted. The caller must keep the returned pointer and
        // install it again later.
        CktXmlServiceFactory* previous = m_pInstance;
        m_pInstance = factory;
        return previous;
    }
};

// Packs four 16-bit parts with the most significant first, so comparing two versions as integers
// compares them part by part. Version(1, 0, 1) is 0x0001000000010000 and lies above Version(1),
// which is 0x0001000000000000. Each part must fit into 16 bits, or it spills into its neighbour or
// is cut off.
constexpr unsigned long long Version(unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0)
{
    return static_cast<unsigned long long>(a) << 48 | static_cast<unsigned long long>(b) << 32 | c << 16 | d;
}

class TestBuilder : public CktXmlContextBuilder {
public:
    // Supplies the schemas of the first sandbox. The version 2 of urn:base is what the sharing
    // test measures its needs against.
    void BuildContextBase(CktXmlContext* context) override
    {
        ++m_baseBuilds;
        Cache(context)->Add(CString(XmlInternalNamespaceUri), Version(1));
        Cache(context)->Add(CString(u"urn:base"), Version(2));
    }
    void BuildContext(CktXmlContext* context) override
    {
        // Counted before the possible throw, so a failed build counts too.
        ++m_builds;
        // Deliberately not a CktXmlException, so that a test can see the domain turn a foreign
        // exception into its own type.
        if (m_failBuild)
            throw std::runtime_error("cannot build");
        for (const auto& need : m_needs)
            Cache(context)->Add(need.first, need.second);
    }
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results) override
    {
        if (m_failMatch)
            throw CktXmlException(CString(u"no match"));
        // The results are allocated here and left in the list. The builder keeps no pointer to
        // them.
        for (const auto& need : m_needs)
            results.AddTail(new CktXmlSchemaMatchResult(need.first, need.second, SchemaVersionSuffixNone));
    }
    // Replaces the earlier needs. MatchContext and BuildContext read the same list, so a sandbox
    // built for a context holds just what that context asked for.
    void Need(std::vector<std::pair<CString, unsigned long long>> needs) { m_needs = std::move(needs); }

    // The cast is valid only for caches made by TestServiceFactory, so it must be installed when
    // the sandbox gets its cache.
    static TestSchemaCache* Cache(CktXmlContext* context) { return static_cast<TestSchemaCache*>(context->GetSchemaCache()); }

    int m_baseBuilds = 0;
    int m_builds = 0;
    bool m_failBuild = false;
    bool m_failMatch = false;

private:
    std::vector<std::pair<CString, unsigned long long>> m_needs;
};

class CktXmlDomainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SharedDomain();  // the service is started
        // Comes before Startup, so that this domain works with the test's caches from the
        // beginning.
        m_pPrevious = TestServiceFactory::Install(&m_factory);
        m_domain.Startup();
    }
    void TearDown() override
    {
        // The fixture owns the contexts that Create returned and deletes them before it shuts the
        // domain down.
        for (CktXmlContext* context : m_contexts)
            delete context;
        // Has no effect if the test has already shut the domain down. The factory goes back last,
        // once this domain is done with it.
        m_domain.Shutdown();
        TestServiceFactory::Install(m_pPrevious);
    }
    CktXmlContext* Create(std::vector<std::pair<CString, unsigned long long>> needs = {})
    {
        m_builder.Need(std::move(needs));
        // If this throws, nothing is added to m_contexts, so TearDown has no half-made context to
        // delete.
        CktXmlContext* context = m_domain.CreateContext(&m_owner, &m_builder);
        m_contexts.push_back(context);
        return context;
    }
    size_t SandboxCount() const { return m_domain.GetSandboxes().GetCount(); }

    TestServiceFactory m_factory;
    CktXmlServiceFactory* m_pPrevious = nullptr;
    CktXmlDomain m_domain;
    TestBuilder m_builder;
    CObject m_owner;
    std::vector<CktXmlContext*> m_contexts;
};

TEST_F(CktXmlDomainTest, ContextsShareTheSandboxesTheirSchemasMatch)
{
    const CString doc(u"urn:doc");
    // With no needs at all, the first context brings the base sandbox into being, which is index 0
    // in the table below.
    CktXmlContext* first = Create();
    EXPECT_EQ(first->GetOwner(), &m_owner);
    EXPECT_EQ(first->GetDomain(), &m_domain);
    EXPECT_EQ(m_builder.m_baseBuilds, 1);
    CktXmlSandbox* base = first->GetSandbox();
    EXPECT_EQ(SandboxCount(), 1u);

    struct Case {
        const char* what;
        std::vector<std::pair<CString, unsigned long long>> needs;
        size_t sandboxes;  // after the call
        int builds;        // BuildContext calls so far
        int sandboxIndex;  // of the context's sandbox
        bool owns;
    };
    // A sandbox fits if it holds each needed namespace in the version asked for or a higher one.
    // Base version 2 meets 1.9, but doc 1.0 does not meet 1.0.1, so a further sandbox is built.
    // The major part 0xFFFF accepts whatever version is there: the search ends at sandbox 1, the
    // first with urn:doc, though sandbox 2 has a higher one. The last row needs a new sandbox
    // because urn:base is in sandbox 0 and urn:doc in others.
    const Case cases[] = {
        {"an older base schema: the base sandbox", {{CString(u"urn:base"), Version(1, 9)}}, 1, 0, 0, false},
        {"a new namespace: a new sandbox", {{doc, Version(1)}}, 2, 1, 1, true},
        {"the same needs: shared", {{doc, Version(1)}}, 2, 1, 1, false},
        {"a higher version: another sandbox", {{doc, Version(1, 0, 1)}}, 3, 2, 2, true},
        {"any version: the first sandbox with the namespace", {{doc, Version(0xFFFF, 3)}}, 3, 2, 1, false},
        {"needs no single sandbox meets", {{doc, Version(1)}, {CString(u"urn:base"), Version(2)}}, 4, 3, 3, true},
    };
    // The rows build on each other: each counts the sandboxes and builds left by those before it,
    // so they cannot be reordered or run singly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CktXmlContext* context = Create(c.needs);
        EXPECT_EQ(SandboxCount(), c.sandboxes);
        EXPECT_EQ(m_builder.m_builds, c.builds);
        // New sandboxes are added at the end of the list, so an index tells the order of creation.
        EXPECT_EQ(context->GetSandbox(), m_domain.GetSandboxes().GetAt(m_domain.GetSandboxes().FindIndex(c.sandboxIndex)));
        // In these rows a context owns the sandbox that was built for it, and one that joins an
        // existing sandbox does not.
        EXPECT_EQ(context->OwnsSandbox(), c.owns);
    }
    // Three more sandboxes were built, yet the base schemas were not built again. That is why
    // urn:base is found in sandbox 0 alone until the last row asks for it.
    EXPECT_EQ(m_builder.m_baseBuilds, 1);
    EXPECT_EQ(first->GetSandbox(), base);
}

TEST_F(CktXmlDomainTest, AFailedCreationLeavesNoSandboxAndThrowsAnEmptyMessage)
{
    // Makes the base sandbox first, so the counts below concern just the sandbox that fails.
    Create();
    const size_t before = SandboxCount();
    m_builder.m_failBuild = true;
    try {
        // No sandbox has this namespace, so the domain must call BuildContext, which throws.
        Create({{CString(u"urn:fails"), Version(1)}});
        FAIL() << "no exception";
    } catch (const CktXmlException& error) {
        // The text of the runtime_error is not carried over, and the caller learns only that the
        // creation failed.
        EXPECT_TRUE(error.GetMessage().IsEmpty());
    }
    EXPECT_EQ(SandboxCount(), before);
    // Cleared so that the second failure can come from MatchContext alone. It strikes before a
    // sandbox is chosen.
    m_builder.m_failBuild = false;
    m_builder.m_failMatch = true;
    EXPECT_THROW(Create(), CktXmlException);
    EXPECT_EQ(SandboxCount(), before);
}

TEST_F(CktXmlDomainTest, CreateContextFreesThePendingGarbage)
{
    CktXmlContext* context = Create();
    CktXmlComment* comment = new CktXmlComment(context);
    // Delete hands the comment to the domain's garbage collector, where it waits. After the next
    // Create the pointer must not be used.
    comment->Delete();
    EXPECT_EQ(m_domain.GetGarbageCollector()->GetCount(), 1u);
    Create();
    EXPECT_EQ(m_domain.GetGarbageCollector()->GetCount(), 0u);
}

TEST_F(CktXmlDomainTest, ShutdownPurgesThePoolsAndFreesEverything)
{
    // The pool hangs on the type map of the element class, not on the domain, so it can still be
    // examined after the shutdown.
    CktXmlResurrectionPool& pool = CktTestDomainElement::xmlSchemaTypeMapCktTestDomainElement.GetResurrectionPool();
    CktXmlContext* context = Create();
    CktTestDomainElement::New(context)->Delete();
    CktTestDomainElement::New(context)->Delete();
    EXPECT_EQ(pool.GetCount(), 1u);  // the second New revived the first
    CktTestDomainElement::s_freed = 0;
    m_domain.Shutdown();
    EXPECT_EQ(pool.GetCount(), 0u);
    // Both rounds of New and Delete used the same element, so the purge frees one, not two.
    EXPECT_EQ(CktTestDomainElement::s_freed, 1);
    EXPECT_EQ(m_domain.GetState(), CktXmlDomain::StateShutDown);
    EXPECT_EQ(SandboxCount(), 0u);
    m_domain.Shutdown();  // nothing more
    EXPECT_EQ(m_domain.GetState(), CktXmlDomain::StateShutDown);

    // Shutting down a domain that was not started leaves its state alone, so it does not count as
    // shut down.
    CktXmlDomain neverStarted;
    neverStarted.Shutdown();
    EXPECT_EQ(neverStarted.GetState(), CktXmlDomain::StateConstructed);
}

class RecordingEnumerator : public CktXmlContextSchemaEnumerator {
public:
    void Start() override { m_calls.push_back("Start"); }
    // Notes just the namespace. The schema and the file are left unused, so the test needs no real
    // schema content.
    void NextSchema(const CString& namespaceUri, const CktXmlSchema*, CktXmlMemoryFile*) override
    {
        m_calls.push_back(namespaceUri.GetUTF8());
    }
    void End() override { m_calls.push_back("End"); }
    std::vector<std::string> m_calls;
};

TEST_F(CktXmlDomainTest, EnumerationLeavesTheInternalSchemaOut)
{
    CktXmlContext* context = Create();
    RecordingEnumerator enumerator;
    context->EnumerateSchemas(&enumerator);
    // The cache holds two entries, the internal namespace and urn:base, and the enumerator hears
    // of the second alone, between Start and End.
    EXPECT_EQ(enumerator.m_calls, (std::vector<std::string>{"Start", "urn:base", "End"}));
}

TEST_F(CktXmlDomainTest, SandboxesPassTheirPrefixesAndLocationsThroughTheContext)
{
    CktXmlContext* context = Create();
    // The xsi prefix is known without being reserved, and names are resolved through it in both
    // directions.
    EXPECT_EQ(context->LookupNamespacePrefix(CString(XmlSchemaInstanceNamespaceUri)).GetUTF8(), "xsi");
    EXPECT_EQ(context->ReadName(CString(u"xsi:nil")), CktXmlElement::XmlNilAttributeQName);
    EXPECT_EQ(CString(context->WriteName(CktXmlElement::XmlTypeAttributeQName, true)).GetUTF8(), "xsi:type");
    context->ReserveNamespacePrefix(CString(u"urn:doc"), CString(u"doc"));
    // Just the prefix reserved above is counted, not the ready-made xsi.
    EXPECT_EQ(context->GetReservedNamespacePrefixes().GetCount(), 1u);
    EXPECT_EQ(context->GetRootNamespacePrefixes().GetCount(), 1u);

    const CString uri(u"urn:located");
    context->AddNamespaceSchemaLocation(uri, CString(u"a.xsd"));
    context->AddNamespaceSchemaLocation(uri, CString(u"b.xsd"));
    context->AddNamespaceSchemaLocation(uri, CString(u"a.xsd"));
    // The third call repeats a pair that is already there and adds nothing. One namespace may have
    // several locations, so it is the pair that has to be unique.
    EXPECT_EQ(context->GetNamespaceSchemaLocations().GetCount(), 2u);
    std::string locations;
    // The position is advanced inside the loop by GetNextNamespaceSchemaLocation, which keeps to
    // the given namespace and sets it to null after the last match. The locations come in the
    // order they were added.
    for (POSITION pos = context->FindFirstNamespaceSchemaLocation(uri); pos != nullptr;)
        locations += context->GetNextNamespaceSchemaLocation(pos, uri).GetUTF8() + " ";
    EXPECT_EQ(locations, "a.xsd b.xsd ");
    EXPECT_EQ(context->FindFirstNamespaceSchemaLocation(CString(u"urn:none")), nullptr);
    EXPECT_TRUE(context->HasNamespaceSchemaLocation(uri, CString(u"b.xsd")));
    // The location x.xsd is not added at any point, so the change to true below comes from
    // ignoring the namespace alone.
    EXPECT_FALSE(context->HasOrIgnoredNamespaceSchemaLocation(CString(u"urn:ignored"), CString(u"x.xsd")));
    context->AddIgnoredNamespaceSchemaLocation(CString(u"urn:ignored"));
    EXPECT_TRUE(context->IsNamespaceSchemaLocationIgnored(CString(u"urn:ignored")));
    EXPECT_TRUE(context->HasOrIgnoredNamespaceSchemaLocation(CString(u"urn:ignored"), CString(u"x.xsd")));
    EXPECT_FALSE(context->HasNoNamespaceSchemaLocation());
    context->SetNoNamespaceSchemaLocation(CString(u"plain.xsd"));
    EXPECT_EQ(context->GetNoNamespaceSchemaLocation().GetUTF8(), "plain.xsd");

    // A second context on the same sandbox sees the same caches.
    CktXmlContext* other = Create();
    // Both contexts ask for nothing special and so land in the base sandbox. What the first one
    // stored belongs to that sandbox and not to the context.
    EXPECT_TRUE(other->HasNamespaceSchemaLocation(uri, CString(u"a.xsd")));
    EXPECT_EQ(other->LookupNamespacePrefix(CString(u"urn:doc")).GetUTF8(), "doc");
}

TEST_F(CktXmlDomainTest, ContextFramesAndTransformations)
{
    CktXmlContext* context = Create();
    CObject first;
    CObject second;
    // The frames are a stack of plain pointers to local objects, so the test pops each one before
    // it goes out of scope. Peek leaves the top in place, as the Pop after it shows.
    context->PushReadingFrameObject(&first);
    context->PushReadingFrameObject(&second);
    EXPECT_EQ(context->PeekReadingFrameObject(), &second);
    EXPECT_EQ(context->PopReadingFrameObject(), &second);
    EXPECT_EQ(context->PopReadingFrameObject(), &first);
    context->PushWritingFrameObject(&first);
    EXPECT_EQ(context->PeekWritingFrameObject(), &first);
    EXPECT_EQ(context->PopWritingFrameObject(), &first);
    EXPECT_EQ(context->GetReadingContextObject(), nullptr);
    EXPECT_EQ(context->GetWritingContextObject(), nullptr);

    // An unknown template name gives a null result and no exception, so callers must check for it.
    EXPECT_FALSE(context->HasTransformationTemplate(CString(u"import")));
    EXPECT_EQ(context->GetTransformationTemplate(CString(u"import")), nullptr);
    CktXmlTransformationContext transformation(CString(u"t"), true);
    EXPECT_FALSE(transformation.HasParameter(CString(u"p")));
    // With no parameters to remove, RemoveAll answers false.
    EXPECT_FALSE(transformation.RemoveAll());
}

class RecordingLifetime : public CktXmlLifetime {
public:
    // Registering calls PreInitialize at once, as the test below sees. It is done in the
    // constructor body, when m_calls already exists and virtual calls reach this class.
    RecordingLifetime() { CktXmlLifetimeManager::RegisterTailLifetime(this); }
    ~RecordingLifetime() override { CktXmlLifetimeManager::UnregisterLifetime(this); }
    void PreInitialize() override { m_calls.push_back("PreInitialize"); }
    void InitializeFirstDomain() override { m_calls.push_back("InitializeFirstDomain"); }
    void InitializeDomain(CktXmlDomain*) override { m_calls.push_back("InitializeDomain"); }
    void UninitializeDomain(CktXmlDomain*) override { m_calls.push_back("UninitializeDomain"); }
    void UninitializeLastDomain() override { m_calls.push_back("UninitializeLastDomain"); }
    std::vector<std::string> m_calls;
};

TEST(CktXmlLifetimeTest, LifetimesHearOfEveryDomainAndOfTheFirstAndLast)
{
    // Started beforehand so that the service is up, and PreInitialize is therefore due as soon as
    // the lifetime registers.
    SharedDomain();
    RecordingLifetime lifetime;
    EXPECT_EQ(lifetime.m_calls, (std::vector<std::string>{"PreInitialize"}));
    // Must be read before the domain below starts. If another domain is still running, the new one
    // is neither the first nor the last, and those two calls are not expected. The outcome thus
    // depends on the state other tests leave behind.
    const bool alone = CktXmlLifetimeManager::GetInitializationCount() == 0;
    {
        CktXmlDomain domain;
        domain.Startup();
        domain.Shutdown();
    }
    std::vector<std::string> expected{"PreInitialize"};
    if (alone)
        expected.push_back("InitializeFirstDomain");
    expected.push_back("InitializeDomain");
    expected.push_back("UninitializeDomain");
    if (alone)
        expected.push_back("UninitializeLastDomain");
    EXPECT_EQ(lifetime.m_calls, expected);
}

TEST(CktXmlServiceTest, TheFactoryIsMadeOnce)
{
    CktXmlServiceFactory* instance = CktXmlServiceFactory::Instance();
    ASSERT_NE(instance, nullptr);
    // A second Startup must keep the existing factory, since others may hold a pointer to it.
    CktXmlServiceFactory::Startup();
    EXPECT_EQ(CktXmlServiceFactory::Instance(), instance);
    CktXmlSchemaCache* cache = instance->CreateSchemaCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetCollectionLength(), 0);
    // The caller owns the cache it was given.
    delete cache;
}

TEST(CktXmlServiceTest, LoadsBundleResourcesIntoMemoryFiles)
{
    CktXmlMemoryFile missing;
    CktXmlService::LoadResourceIntoXmlMemoryFile(CString(u"NoSuchSchema"), CString(CktXmlService::XsdResourceType), missing);
    // A missing resource is no error: the file just stays empty.
    EXPECT_EQ(missing.GetLength(), 0u);
    EXPECT_EQ(missing.GetPosition(), 0u);

    // A schema placed in the bundle's resources folder for the test.
    const std::string resources = CString(CFBundleGetResourcesPath(CFBundleGetMainBundle())).GetUTF8();
    const std::string path = resources + "/Schemas/TlXmlLoadProbe.xsd";
    const std::string text = "<schema/>";
    {
        // The inner block closes the stream, so the text is on disk before it is loaded.
        std::ofstream out(path, std::ios::binary);
        if (!out)
            GTEST_SKIP() << "no writable resources folder";
        out << text;
    }
    CktXmlMemoryFile loaded;
    // Leaves the position at 5. Loading appends there and then rewinds: 5 + 9 bytes of "<schema/>"
    // make 14, with the position back at 0. A caller who wants the resource alone must pass an
    // empty file.
    loaded.Write("stale", 5);
    CktXmlService::LoadResourceIntoXmlMemoryFile(CString(u"TlXmlLoadProbe"), CString(u"XSD"), loaded);
    EXPECT_EQ(loaded.GetPosition(), 0u);
    EXPECT_EQ(loaded.GetLength(), 5u + text.size());
    CktXmlMemoryFile wrongType;
    // The same name under another type finds nothing, so the type takes part in the lookup.
    CktXmlService::LoadResourceIntoXmlMemoryFile(CString(u"TlXmlLoadProbe"), CString(u"XML"), wrongType);
    EXPECT_EQ(wrongType.GetLength(), 0u);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace TlXmlTest
