/*
 * Checks how schemas are cached, versioned and matched by namespace, both directly on a cache and
 * through a context that passes calls on to its sandbox's cache. Schemas enter from memory files,
 * strings, URLs or named resources; the tests then read back the entry, version, grammar and
 * stored text. A started cache already holds the internal schema, so the expected counts include
 * it. Bundled schemas are set up before the call that needs them, because URLs and imports are
 * resolved from the bundle only. Version texts become packed 64-bit numbers, which makes matching
 * an ordinary numeric comparison. A separate test covers attribute lookup by namespace and local
 * name.
 */
#include "CFile.h"
#include "CktXercesSaxAttributes.h"
#include "CktXercesAttribute.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaCacheEntry.h"
#include "CktXmlSchemaMatchResult.h"
#include "TlXmlConstants.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TlXmlServiceTest {
namespace {

// Packs four components of 16 bits each, the first one highest, so comparing two results as
// integers compares the versions component by component. For example, SchemaVersion(2, 1) is
// 0x0002000100000000. The components are not masked: a value above 0xFFFF would spill into its
// neighbour, so callers must cut it down first.
constexpr unsigned long long SchemaVersion(unsigned a, unsigned b = 0, unsigned c = 0, unsigned d = 0)
{
    // The casts come before the shifts because an unsigned of 32 bits cannot be shifted by 32 or
    // 48.
    return static_cast<unsigned long long>(a) << 48 | static_cast<unsigned long long>(b) << 32 |
           static_cast<unsigned long long>(c) << 16 | d;
}

const CString CoreUri(u"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003");
const CString PrimitiveUri(u"http://schemas.thoughtloom.org/ThoughtLoom/TestPrimitive/2003");
const CString VersionedUri(u"http://schemas.thoughtloom.org/ThoughtLoom/TestVersioned/2003");
const CString CycleAUri(u"http://schemas.thoughtloom.org/ThoughtLoom/TestCycleA/2003");
const CString CycleBUri(u"http://schemas.thoughtloom.org/ThoughtLoom/TestCycleB/2003");

// A started cache of the parser.
std::unique_ptr<CktXmlSchemaCache> StartedCache()
{
    // Has to come before the cache is created, as creating and starting it relies on the parser
    // library.
    TlXmlTest::SharedDomain();  // the parser library is initialised
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    cache->Startup();
    return cache;
}

// A started cache of the parser, and fixture schemas as files.
class CktXercesSchemaCacheTest : public ::testing::Test {
protected:
    // Runs while the members still exist. Some tests shut the cache down themselves, so Shutdown
    // must also work on a cache that is already shut down.
    void TearDown() override { m_cache.Shutdown(); }

    // The memory file lives only for this call while the cache lives on, so later checks on the
    // stored text depend on the cache having its own copy.
    void AddFixture(const std::string& fixture, const CString& namespaceUri, bool internal = false)
    {
        CktXmlMemoryFile file;
        Fill(file, ReadBytes(FixturePath("Schemas/" + fixture)));
        m_cache.AddSchemaFromFile(CString(u"UTF-8"), namespaceUri, &file, internal);
        EXPECT_EQ(file.GetPosition(), 0u) << "the file is left at its start";
    }
    // Works like AddFixture but only asks for the match result, and passes an empty encoding name
    // where AddFixture passes UTF-8. The caller owns the result.
    std::unique_ptr<CktXmlSchemaMatchResult> MatchFixture(const std::string& fixture, const CString& namespaceUri)
    {
        CktXmlMemoryFile file;
        Fill(file, ReadBytes(FixturePath("Schemas/" + fixture)));
        return std::unique_ptr<CktXmlSchemaMatchResult>(m_cache.MatchSchemaFromFile(CString(), namespaceUri, &file));
    }

    // Must stay declared before m_cache: members are initialised in declaration order, and the
    // reference is bound by dereferencing this pointer.
    std::unique_ptr<CktXmlSchemaCache> m_pCache = StartedCache();
    CktXmlSchemaCache& m_cache = *m_pCache;
};

// Uses a cache that is never started, so reading a version text must not depend on Startup or the
// parser.
TEST(CktXmlSchemaCacheTest, ParsesVersionTexts)
{
    struct Case {
        const char* text;
        unsigned long long version;
        EktSchemaVersionSuffix suffix;
    };
    // Numbers fill the version from the right: "7" is only the last component, and "1.2" gives
    // 0.0.1.2. With a fifth number the first drops out, so "1.2.3.4.5" gives 2.3.4.5. Each number
    // keeps its low 16 bits: 70000 becomes 4464. A part that does not start with a digit counts as
    // 0, as in " 3.x4". Only "-R" and "-a" give a suffix here; "-beta" gives none.
    const Case cases[] = {
        {"5.0.0.3", SchemaVersion(5, 0, 0, 3), SchemaVersionSuffixNone},
        {"5.0.0.3-R", SchemaVersion(5, 0, 0, 3), SchemaVersionSuffixRelease},
        {"2.1.0.0-a", SchemaVersion(2, 1), SchemaVersionSuffixAlpha},
        {"1.0-beta", SchemaVersion(0, 0, 1), SchemaVersionSuffixNone},
        {"7", 7, SchemaVersionSuffixNone},
        {"1.2", SchemaVersion(0, 0, 1, 2), SchemaVersionSuffixNone},
        {"1.2.3.4.5", SchemaVersion(2, 3, 4, 5), SchemaVersionSuffixNone},
        {"70000.1", SchemaVersion(0, 0, 70000 & 0xFFFF, 1), SchemaVersionSuffixNone},
        {" 3.x4", SchemaVersion(0, 0, 3, 0), SchemaVersionSuffixNone},
        {"", 0, SchemaVersionSuffixNone},
    };
    CktXmlSchemaCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both outputs start with values that the empty text must overwrite, so a parser that
        // returned early without setting them would fail that row.
        unsigned long long version = 99;
        EktSchemaVersionSuffix suffix = SchemaVersionSuffixAlpha;
        cache.ParseSchemaVersionString(Text(c.text), version, suffix);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(suffix, c.suffix);
    }
}

TEST_F(CktXercesSchemaCacheTest, StartsWithTheInternalSchema)
{
    const CString internal(XmlInternalNamespaceUri);
    EXPECT_EQ(m_cache.GetSchemasCount(), 1);
    EXPECT_TRUE(m_cache.IsInternalSchema(internal));
    EXPECT_EQ(m_cache.GetSchemaVersion(internal), SchemaVersion(1));
    EXPECT_EQ(m_cache.GetSchemaBasicVersion(internal), SchemaVersion(1));
    ASSERT_NE(m_cache.GetSchema(internal), nullptr);
    // The XML Schema namespace leads to the same grammar object as the internal namespace,
    // although the cache counts a single schema.
    EXPECT_EQ(m_cache.GetSchema(CString(XmlSchemaNamespaceUri)), m_cache.GetSchema(internal));
    const std::string resource = ReadBytes(FixturePath("../../Resources/Schemas/_Internal.xsd"));
    ASSERT_NE(m_cache.GetSchemaMemoryFile(internal), nullptr);
    EXPECT_EQ(Bytes(*m_cache.GetSchemaMemoryFile(internal)), resource);

    // GetNamespaceUri takes an index into the grammars and does not fail outside the range: too
    // high an index gives the last grammar's namespace, a negative one gives an empty string.
    EXPECT_EQ(m_cache.GetCollectionLength(), 1);
    EXPECT_EQ(m_cache.GetNamespaceUri(0), internal);
    EXPECT_EQ(m_cache.GetNamespaceUri(3), internal) << "beyond the end: the last grammar";
    EXPECT_TRUE(m_cache.GetNamespaceUri(-1).IsEmpty());

    // The position is advanced by each call and becomes null after the last namespace, which is
    // how a caller's loop knows to stop.
    POSITION pos = m_cache.GetFirstSchemaNamespaceUri();
    EXPECT_EQ(m_cache.GetNextSchemaNamespaceUri(pos), internal);
    EXPECT_EQ(pos, nullptr);
    // Shutdown drops the internal schema too, and the lookup for the XML Schema namespace then
    // returns null.
    m_cache.Shutdown();
    EXPECT_EQ(m_cache.GetSchemasCount(), 0);
    EXPECT_EQ(m_cache.GetSchema(CString(XmlSchemaNamespaceUri)), nullptr);
}

// The context comes from the shared domain and not from the fixture's m_cache, so the grammar
// count is checked only as a lower bound.
TEST_F(CktXercesSchemaCacheTest, ContextsSeeTheInternalSchemaOfTheirSandbox)
{
    TlXmlTest::NullContextBuilder builder;
    std::unique_ptr<CktXmlContext> context(TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder));
    EXPECT_GE(context->GetSchemaCache()->GetCollectionLength(), 1) << "a cache of the parser, with its grammars";
    EXPECT_TRUE(context->IsInternalSchema(CString(XmlInternalNamespaceUri)));
    EXPECT_NE(context->GetSchema(CString(XmlSchemaNamespaceUri)), nullptr);
}

TEST_F(CktXercesSchemaCacheTest, AddsSchemasWithTheirVersionsTextsAndGrammars)
{
    const std::string primitiveText = ReadBytes(FixturePath("Schemas/TestPrimitive.xsd"));
    AddFixture("TestPrimitive.xsd", PrimitiveUri);
    // The entry's address is kept so that the check after the next add can tell an untouched entry
    // from one replaced by an equal copy.
    CktXmlSchemaCacheEntry* primitive = m_cache.GetSchemaCacheEntry(PrimitiveUri);
    ASSERT_NE(primitive, nullptr);

    // TestCore imports TestPrimitive, which is cached: the import is not loaded again.
    AddFixture("TestCore.xsd", CoreUri);
    EXPECT_EQ(m_cache.GetSchemaCacheEntry(PrimitiveUri), primitive);
    // Three are the internal schema, TestPrimitive and TestCore; an import loaded a second time
    // under its own entry would raise the count.
    EXPECT_EQ(m_cache.GetSchemasCount(), 3);
    EXPECT_EQ(m_cache.GetSchemaVersion(CoreUri), SchemaVersion(5, 0, 0, 3));
    EXPECT_EQ(m_cache.GetSchemaVersion(PrimitiveUri), SchemaVersion(1));
    EXPECT_FALSE(m_cache.IsInternalSchema(CoreUri));
    EXPECT_EQ(Bytes(*m_cache.GetSchemaMemoryFile(PrimitiveUri)), primitiveText);
    EXPECT_EQ(m_cache.GetSchemaMemoryFile(PrimitiveUri)->GetPosition(), 0u);
    // The core grammar compiled against the pooled primitive one: three grammars.
    EXPECT_EQ(m_cache.GetCollectionLength(), 3);

    // A second schema for a cached namespace is dropped.
    AddFixture("TestVersioned-1.xsd", VersionedUri);
    CktXmlSchemaCacheEntry* versioned = m_cache.GetSchemaCacheEntry(VersionedUri);
    AddFixture("TestVersioned-2.xsd", VersionedUri);
    EXPECT_EQ(m_cache.GetSchemaCacheEntry(VersionedUri), versioned);
    EXPECT_EQ(m_cache.GetSchemaVersion(VersionedUri), SchemaVersion(1));

    // From a string: its UTF-16 units.
    const CString text = Text(ReadBytes(FixturePath("Schemas/TestVersioned-2.xsd")));
    m_cache.AddSchemaFromXmlString(CString(u"urn:from-string"), text, false);
    EXPECT_EQ(m_cache.GetSchemaVersion(CString(u"urn:from-string")), SchemaVersion(2, 1));
    // The length is in bytes and each UTF-16 unit takes two, so a text of 1000 units is stored as
    // 2000 bytes, with no room for a byte order mark or a terminator.
    EXPECT_EQ(m_cache.GetSchemaMemoryFile(CString(u"urn:from-string"))->GetLength(),
              static_cast<uint64_t>(text.GetLength()) * 2);
}

TEST_F(CktXercesSchemaCacheTest, ImportsComeFromTheBundleOnly)
{
    // Not in the bundle: the import's location is never opened, nothing is cached for it.
    AddFixture("TestCore.xsd", CoreUri);
    EXPECT_TRUE(m_cache.HasSchema(CoreUri));
    EXPECT_FALSE(m_cache.HasSchema(PrimitiveUri));
    m_cache.Shutdown();

    // With the import now in the bundle, a fresh cache is given the same TestCore text. The bundle
    // is therefore the only difference that matters between the two halves.
    BundledSchema bundled("Schemas/TestPrimitive.xsd", "TestPrimitive");
    std::unique_ptr<CktXmlSchemaCache> cache = StartedCache();
    CktXmlMemoryFile file;
    Fill(file, ReadBytes(FixturePath("Schemas/TestCore.xsd")));
    cache->AddSchemaFromFile(CString(), CoreUri, &file, false);
    EXPECT_TRUE(cache->HasSchema(CoreUri));
    EXPECT_TRUE(cache->HasSchema(PrimitiveUri));
    EXPECT_EQ(cache->GetSchemaVersion(PrimitiveUri), SchemaVersion(1));
    // The internal grammar, TestCore and the TestPrimitive it pulled in.
    EXPECT_EQ(cache->GetCollectionLength(), 3);
    cache->Shutdown();
}

// Adding A brings in B, whose import leads back to A. The count of three, internal schema
// included, shows that meeting A again neither loops nor makes another entry.
TEST_F(CktXercesSchemaCacheTest, SchemasThatImportEachOtherAreAddedOnce)
{
    BundledSchema a("Schemas/TestCycleA.xsd", "TestCycleA");
    BundledSchema b("Schemas/TestCycleB.xsd", "TestCycleB");
    m_cache.AddSchemaFromUrl(CycleAUri, CString(u"TestCycleA.xsd"), false);
    EXPECT_TRUE(m_cache.HasSchema(CycleAUri));
    EXPECT_TRUE(m_cache.HasSchema(CycleBUri));
    EXPECT_EQ(m_cache.GetSchemasCount(), 3);
}

TEST_F(CktXercesSchemaCacheTest, BundledSchemasGiveTheirImportsPastAnAnnotation)
{
    // A bundled text is read only up to its first declaration; an annotation does not end it.
    BundledSchema annotated("Schemas/TestAnnotatedImport.xsd", "TestAnnotatedImport");
    BundledSchema primitive("Schemas/TestPrimitive.xsd", "TestPrimitive");
    const CString uri(u"http://schemas.thoughtloom.org/ThoughtLoom/TestAnnotated/2003");
    m_cache.AddSchemaFromUrl(uri, CString(u"TestAnnotatedImport.xsd"), false);
    EXPECT_TRUE(m_cache.HasSchema(uri));
    EXPECT_EQ(m_cache.GetSchemaVersion(uri), SchemaVersion(3));
    EXPECT_TRUE(m_cache.HasSchema(PrimitiveUri));
    // The internal schema, the annotated one and its import. Were reading to stop at the
    // annotation, the import after it would not be found and the count would be two.
    EXPECT_EQ(m_cache.GetSchemasCount(), 3);
}

TEST_F(CktXercesSchemaCacheTest, UrlsNameBundledSchemasAndAreNeverFetched)
{
    // Points at a fixture that other tests read from disk, so its absence from the cache cannot be
    // put down to a file that does not exist.
    const std::string local = "file://" + FixturePath("Schemas/TestVersioned-1.xsd");
    m_cache.AddSchemaFromUrl(VersionedUri, Text(local), false);
    EXPECT_FALSE(m_cache.HasSchema(VersionedUri)) << "a schema outside the bundle is not read";
    std::unique_ptr<CktXmlSchemaMatchResult> unknown(m_cache.MatchSchemaFromUrl(VersionedUri, Text(local)));
    ASSERT_NE(unknown, nullptr);
    // An unresolved URL still yields a result object, with version 0, so callers must look at the
    // version and not test for null.
    EXPECT_EQ(unknown->GetVersion(), 0u);

    BundledSchema bundled("Schemas/TestVersioned-2.xsd", "TestVersioned");
    // Only the last part of the URL without its extension selects the bundled schema: host and
    // folder differ from anything registered, yet "TestVersioned" is found.
    std::unique_ptr<CktXmlSchemaMatchResult> match(
        m_cache.MatchSchemaFromUrl(VersionedUri, CString(u"http://elsewhere.example/schemas/TestVersioned.xsd")));
    EXPECT_EQ(match->GetVersion(), SchemaVersion(2, 1));
    EXPECT_EQ(match->GetSuffix(), SchemaVersionSuffixAlpha);
    m_cache.AddSchemaFromUrl(VersionedUri, CString(u"TestVersioned.xsd"), false);
    EXPECT_EQ(m_cache.GetSchemaVersion(VersionedUri), SchemaVersion(2, 1));
}

TEST_F(CktXercesSchemaCacheTest, MatchesReportVersionAndSuffixWithoutCaching)
{
    // The result carries the namespace passed in by the caller, here "urn:key", while version and
    // suffix come from the schema text.
    std::unique_ptr<CktXmlSchemaMatchResult> result = MatchFixture("TestCore.xsd", CString(u"urn:key"));
    EXPECT_EQ(result->GetNamespaceUri(), CString(u"urn:key"));
    EXPECT_EQ(result->GetVersion(), SchemaVersion(5, 0, 0, 3));
    EXPECT_EQ(result->GetSuffix(), SchemaVersionSuffixRelease);
    EXPECT_FALSE(m_cache.HasSchema(CString(u"urn:key")));
    EXPECT_FALSE(m_cache.HasSchema(CoreUri));

    std::unique_ptr<CktXmlSchemaMatchResult> fromString(
        m_cache.MatchSchemaFromXmlString(VersionedUri, Text(ReadBytes(FixturePath("Schemas/TestVersioned-2.xsd")))));
    EXPECT_EQ(fromString->GetVersion(), SchemaVersion(2, 1));
    EXPECT_EQ(fromString->GetSuffix(), SchemaVersionSuffixAlpha);

    // Markup that breaks off is reported as version 0 and does not throw.
    std::unique_ptr<CktXmlSchemaMatchResult> broken(m_cache.MatchSchemaFromXmlString(VersionedUri, CString(u"<xs:schema")));
    EXPECT_EQ(broken->GetVersion(), 0u);
}

TEST_F(CktXercesSchemaCacheTest, MissingResourcesThrowTheirNamespaceAndName)
{
    // The first pass goes through the match and the second through the add, as both must fail with
    // the same message.
    for (int add = 0; add < 2; ++add) {
        try {
            if (add)
                m_cache.AddSchemaFromResource(CString(), CString(u"urn:missing"), CString(u"NoSuchSchema"), false);
            else
                delete m_cache.MatchSchemaFromResource(CString(), CString(u"urn:missing"), CString(u"NoSuchSchema"));
            ADD_FAILURE() << "no exception";
        } catch (CktXmlException& e) {
            // The message is the namespace, a space and the resource name, followed by two line
            // ends.
            EXPECT_EQ(Utf8(e.GetMessage()), "urn:missing NoSuchSchema\r\n\r\n");
        }
    }
    EXPECT_FALSE(m_cache.HasSchema(CString(u"urn:missing")));
}

TEST_F(CktXercesSchemaCacheTest, MatchesVersionsAgainstTheCachedOnes)
{
    AddFixture("TestVersioned-1.xsd", VersionedUri);
    struct Case {
        const char* what;
        const char16_t* namespaceUri;
        unsigned long long version;
        bool matches;
    };
    // Borrows the buffer of VersionedUri, a constant that lives longer than the table.
    const char16_t* versioned = VersionedUri.GetUTF16Ptr();
    const Case cases[] = {
        {"the same version", versioned, SchemaVersion(1), true},
        {"an older version", versioned, SchemaVersion(0, 9, 9, 9), true},
        {"any version", versioned, SchemaVersion(0xFFFF), true},
        {"any version, low parts set", versioned, SchemaVersion(0xFFFF, 7, 7, 7), true},
        {"higher in the last component", versioned, SchemaVersion(1, 0, 0, 1), false},
        {"higher in the second component", versioned, SchemaVersion(1, 1), false},
        {"higher in the first component", versioned, SchemaVersion(2), false},
        {"a namespace not cached", u"urn:not-cached", SchemaVersion(0xFFFF), false},
    };
    CAtlList<CktXmlSchemaMatchResult*> all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* result = new CktXmlSchemaMatchResult(CString(c.namespaceUri), c.version, SchemaVersionSuffixRelease);
        EXPECT_EQ(m_cache.HasMatchingSchema(result), c.matches);
        // Both lists hold the same pointer. The one-element list does not free it when it goes out
        // of scope, so the result stays valid for the combined list.
        CAtlList<CktXmlSchemaMatchResult*> one;
        one.AddTail(result);
        EXPECT_EQ(m_cache.HasMatchingSchemas(one), c.matches);
        all.AddTail(result);
    }
    // Every request in a list has to match: the rows that fail alone make the whole list fail. An
    // empty list has nothing to fail and therefore matches.
    EXPECT_FALSE(m_cache.HasMatchingSchemas(all));
    EXPECT_TRUE(m_cache.HasMatchingSchemas(CAtlList<CktXmlSchemaMatchResult*>()));
    // The list stores plain pointers, so the results must be deleted one by one.
    while (!all.IsEmpty())
        delete all.RemoveHead();
}

TEST(CktXercesSaxAttributesTest, FindsValuesByNamespaceAndLocalName)
{
    const CString xsi(XmlSchemaInstanceNamespaceUri);
    CktXercesSaxAttributes attributes;
    // The arguments are local name, namespace, qualified name and value. All three attributes
    // share the local name "type", so only the namespace can tell them apart. The test keeps no
    // pointer to them and leaves their release to the collection.
    attributes.AddAttribute(new CktXercesAttribute(CString(u"type"), CString(), CString(u"type"), CString(u"plain")));
    attributes.AddAttribute(new CktXercesAttribute(CString(u"type"), xsi, CString(u"xsi:type"), CString(u"t:Topic")));
    attributes.AddAttribute(new CktXercesAttribute(CString(u"type"), CString(u"urn:o"), CString(u"o:type"), CString(u"other")));
    ASSERT_EQ(attributes.getLength(), 3u);

    CString value(u"unchanged");
    attributes.getValueFromName(xsi, CString(u"type"), value);
    EXPECT_EQ(Utf8(value), "t:Topic");
    // An empty namespace selects the attribute without one; it does not act as a wildcard.
    attributes.getValueFromName(CString(), CString(u"type"), value);
    EXPECT_EQ(Utf8(value), "plain");
    // Reset because the last lookup left "plain" here. A lookup that finds nothing does not touch
    // the output, so callers must set their default beforehand.
    value = CString(u"unchanged");
    attributes.getValueFromName(xsi, CString(u"nil"), value);
    EXPECT_EQ(Utf8(value), "unchanged");

    CString text;
    attributes.getQualifiedName(2, text);
    EXPECT_EQ(Utf8(text), "o:type");
    attributes.getNamespaceURI(1, text);
    EXPECT_EQ(text, xsi);
    attributes.getLocalName(0, text);
    EXPECT_EQ(Utf8(text), "type");
    attributes.getValue(0, text);
    EXPECT_EQ(Utf8(text), "plain");

    // Has the same namespace and local name as the attribute at index 1. Duplicates are accepted,
    // and lookup by name returns the later value.
    attributes.AddAttribute(new CktXercesAttribute(CString(u"type"), xsi, CString(u"xsi:type"), CString(u"t:Last")));
    attributes.getValueFromName(xsi, CString(u"type"), value);
    EXPECT_EQ(Utf8(value), "t:Last") << "the last of several";
    attributes.Clear();
    EXPECT_EQ(attributes.getLength(), 0u);
}

TEST(CktXmlContextSchemaTest, TheContextReachesItsSandboxsCacheThroughEveryForm)
{
    TlXmlTest::SharedDomain();  // the service is started
    // A domain of its own keeps the schemas added below out of the shared domain's cache and gives
    // this test a clean start for its namespaces.
    CktXmlDomain domain;
    domain.Startup();
    TlXmlTest::NullContextBuilder builder;
    std::unique_ptr<CktXmlContext> context(domain.CreateContext(nullptr, &builder));
    // Borrowed, not owned: it is used to confirm that what is added through the context arrives in
    // this very cache.
    CktXmlSchemaCache* cache = context->GetSchemaCache();
    const std::string versioned1 = ReadBytes(FixturePath("Schemas/TestVersioned-1.xsd"));
    const std::string versioned2 = ReadBytes(FixturePath("Schemas/TestVersioned-2.xsd"));

    // Matches report and cache nothing.
    CktXmlMemoryFile file;
    Fill(file, versioned1);
    std::unique_ptr<CktXmlSchemaMatchResult> fromFile(context->MatchSchemaFromFile(CString(), VersionedUri, &file));
    EXPECT_EQ(fromFile->GetVersion(), SchemaVersion(1));
    std::unique_ptr<CktXmlSchemaMatchResult> fromString(context->MatchSchemaFromXmlString(VersionedUri, Text(versioned2)));
    EXPECT_EQ(fromString->GetVersion(), SchemaVersion(2, 1));
    EXPECT_EQ(fromString->GetSuffix(), SchemaVersionSuffixAlpha);
    {
        BundledSchema bundled("Schemas/TestVersioned-2.xsd", "TestVersioned");
        std::unique_ptr<CktXmlSchemaMatchResult> fromUrl(context->MatchSchemaFromUrl(VersionedUri, CString(u"TestVersioned.xsd")));
        EXPECT_EQ(fromUrl->GetVersion(), SchemaVersion(2, 1));
        std::unique_ptr<CktXmlSchemaMatchResult> fromResource(
            context->MatchSchemaFromResource(CString(), VersionedUri, CString(u"TestVersioned")));
        EXPECT_EQ(fromResource->GetVersion(), SchemaVersion(2, 1));
    }
    EXPECT_FALSE(context->HasSchema(VersionedUri));

    // Adds go to the sandbox's cache.
    context->AddSchemaFromFile(CString(), VersionedUri, &file, false);
    context->AddSchemaFromXmlString(CString(u"urn:context:string"), Text(versioned2), false);
    {
        BundledSchema a("Schemas/TestCycleA.xsd", "TestCycleA");
        BundledSchema b("Schemas/TestCycleB.xsd", "TestCycleB");
        BundledSchema primitive("Schemas/TestPrimitive.xsd", "TestPrimitive");
        context->AddSchemaFromUrl(CycleAUri, CString(u"TestCycleA.xsd"), false);
        context->AddSchemaFromResource(CString(), PrimitiveUri, CString(u"TestPrimitive"), false);
    }
    // CycleBUri was never added directly; it is present only because CycleA imports it.
    for (const CString& uri : {VersionedUri, CString(u"urn:context:string"), CycleAUri, CycleBUri, PrimitiveUri}) {
        EXPECT_TRUE(cache->HasSchema(uri)) << Utf8(uri);
        EXPECT_FALSE(context->IsInternalSchema(uri)) << Utf8(uri);
    }
    EXPECT_EQ(context->GetSchemaVersion(VersionedUri), SchemaVersion(1));
    EXPECT_EQ(context->GetSchemaVersion(CString(u"urn:context:string")), SchemaVersion(2, 1));
    // The context lets the exception for an unknown resource through and does not swallow it.
    EXPECT_THROW(context->AddSchemaFromResource(CString(), CString(u"urn:missing"), CString(u"NoSuchSchema"), false),
                 CktXmlException);

    // Outside schemas are read with the safe settings: a document type refuses the schema.
    const std::string schema = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:context:dtd\" "
                               "version=\"3.0\"><xs:element name=\"Root\" type=\"xs:string\"/></xs:schema>";
    const std::string withDoctype = "<!DOCTYPE xs:schema [<!ENTITY e \"x\">]>" + schema;
    std::unique_ptr<CktXmlSchemaMatchResult> refused(
        context->MatchSchemaFromXmlString(CString(u"urn:context:dtd"), Text(withDoctype)));
    EXPECT_EQ(refused->GetVersion(), 0u);
    CktXmlMemoryFile hostile;
    Fill(hostile, withDoctype);
    // Neither add throws on the refused text, so callers learn of the refusal only by asking
    // whether the schema is there.
    context->AddSchemaFromFile(CString(XmlUtf8Encoding), CString(u"urn:context:dtd"), &hostile, false);
    context->AddSchemaFromXmlString(CString(u"urn:context:dtd"), Text(withDoctype), false);
    EXPECT_FALSE(context->HasSchema(CString(u"urn:context:dtd")));
    // A refused add must leave no entry behind: a second schema for a cached namespace is dropped,
    // so a leftover would block this one. The text "3.0" fills the last two components, giving
    // 0.0.3.0.
    context->AddSchemaFromXmlString(CString(u"urn:context:dtd"), Text(schema), false);
    EXPECT_EQ(context->GetSchemaVersion(CString(u"urn:context:dtd")), SchemaVersion(0, 0, 3, 0));

    // The context belongs to the domain's sandbox, so it is released before the domain shuts down;
    // leaving it to the end of the scope would reverse that order.
    context.reset();
    domain.Shutdown();
}

}  // namespace
}  // namespace TlXmlServiceTest
