/*
 * Compares two ways of filling a schema cache: compiling the schemas from the bundle, and loading
 * a compiled set that another cache wrote. The first test writes a set, puts it into the bundle,
 * starts a second cache with its name and compares what both tell of their schemas. The second
 * test offers sets that are absent, damaged or out of date and expects the schemas to be compiled
 * after all. Files put into the bundle last as long as the objects that wrote them, so those
 * objects have to outlive the caches that read them.
 */
#include "CString.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlServiceFactory.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <CoreFoundation/CFBundle.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TlXmlServiceTest {
namespace {

using Schemas = std::vector<std::pair<CString, CString>>;  // namespace, bundle resource

const Schemas TestSchemas = {
    {CString(u"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003"), CString(u"TestCore")},
};

const Schemas ProgramSchemas = {
    {CString(u"http://schemas.thoughtloom.org/ThoughtLoom/Core/2003"), CString(u"_ThoughtLoomCore")},
    {CString(u"http://schemas.thoughtloom.org/ThoughtLoom/Delta/2003"), CString(u"_ThoughtLoomDelta")},
    {CString(u"http://schemas.thoughtloom.org/ThoughtLoom/Primitive/2003"), CString(u"_ThoughtLoomPrimitive")},
    {CString(u"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003"), CString(u"_ThoughtLoomApplication")},
};

// A file in the bundle's Schemas folder for the test's length.
class BundledFile {
public:
    // The destructor only removes the file and restores nothing that was there before, so the
    // cases below have to write TestPrimitive.xsd anew in each round, even when its text is
    // unchanged.
    BundledFile(const std::string& name, const std::string& bytes)
        : m_path(Utf8(CString(CFBundleGetResourcesPath(CFBundleGetMainBundle()))) + "/Schemas/" + name)
    {
        WriteBytes(m_path, bytes);
    }
    ~BundledFile() { std::remove(m_path.c_str()); }
    // A copy would remove the file while the other object still counts on it.
    BundledFile(const BundledFile&) = delete;
    BundledFile& operator=(const BundledFile&) = delete;

private:
    std::string m_path;
};

// A cache started with the compiled set of that name (none for an empty name), and the
// schemas added from the bundle as a context builder adds them.
std::unique_ptr<CktXmlSchemaCache> Started(const CString& set, const Schemas& schemas)
{
    TlXmlTest::SharedDomain();
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    // The set is named before Startup and the schemas are added after it, for a compiling and a
    // loading cache alike, so that both go through the same calls and can be compared. Shutdown is
    // left to the caller.
    cache->SetCompiledSchemaSetName(set);
    cache->Startup();
    for (const auto& [namespaceUri, resource] : schemas)
        cache->AddSchemaFromResource(CString(u"UTF-8"), namespaceUri, resource, false);
    return cache;
}

std::string Written(CktXmlSchemaCache& cache)
{
    CktXmlMemoryFile file;
    EXPECT_TRUE(cache.WriteCompiledSchemaSet(&file));
    // Built from pointer and size, so zero bytes within the set do not cut the string short.
    return std::string(reinterpret_cast<const char*>(file.m_pBuffer), file.m_fileSize);
}

// Everything a cache tells of its schemas, in its own order.
std::vector<std::string> Described(CktXmlSchemaCache& cache)
{
    std::vector<std::string> described;
    for (long i = 0; i < cache.GetCollectionLength(); ++i) {
        const CString namespaceUri = cache.GetNamespaceUri(i);
        std::string line = Utf8(namespaceUri);
        // The text is asked for only when there is a schema, as its pointer is used directly.
        // Otherwise the line is the namespace alone.
        if (cache.HasSchema(namespaceUri)) {
            const CktXmlMemoryFile* text = cache.GetSchemaMemoryFile(namespaceUri);
            line += " " + std::to_string(cache.GetSchemaVersion(namespaceUri)) + " " +
                    std::string(reinterpret_cast<const char*>(text->m_pBuffer), text->m_fileSize);
        }
        described.push_back(line);
    }
    described.push_back(std::to_string(cache.GetSchemasCount()));
    return described;
}

TEST(CktXercesCompiledSchemaSetTest, ACacheLoadedFromTheSetHasWhatCompilingGivesInTheSameOrder)
{
    BundledSchema primitive("Schemas/TestPrimitive.xsd", "TestPrimitive");
    BundledSchema core("Schemas/TestCore.xsd", "TestCore");
    for (const Schemas* schemas : {&TestSchemas, &ProgramSchemas}) {
        // The empty set name makes this cache compile, so it is both the source of the set and the
        // reference for the comparison.
        std::unique_ptr<CktXmlSchemaCache> compiled = Started(CString(), *schemas);
        EXPECT_FALSE(compiled->IsFromCompiledSchemaSet());
        BundledFile set("_TestSet.xsdset", Written(*compiled));
        std::unique_ptr<CktXmlSchemaCache> loaded = Started(CString(u"_TestSet"), *schemas);
        EXPECT_TRUE(loaded->IsFromCompiledSchemaSet());
        // Vectors compare element by element, so a different order of namespaces fails just as a
        // different version or text does.
        EXPECT_EQ(Described(*loaded), Described(*compiled));
        loaded->Shutdown();
        compiled->Shutdown();
    }
}

TEST(CktXercesCompiledSchemaSetTest, ASetThatDoesNotMatchIsNotLoadedAndTheSchemasAreCompiled)
{
    BundledSchema primitive("Schemas/TestPrimitive.xsd", "TestPrimitive");
    BundledSchema core("Schemas/TestCore.xsd", "TestCore");
    std::unique_ptr<CktXmlSchemaCache> compiled = Started(CString(), TestSchemas);
    const std::string good = Written(*compiled);
    const std::vector<std::string> expected = Described(*compiled);
    compiled->Shutdown();
    // Guards the offsets used below: for a set of fewer than three bytes, good.size() - 3 would
    // wrap around to a huge index.
    ASSERT_GT(good.size(), 1000u);

    // Toggling one bit changes a byte whatever its value was, so the result is sure to differ from
    // the good set in exactly one place.
    const auto flipped = [&](size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        return bytes;
    };
    const std::string primitiveText = ReadBytes(FixturePath("Schemas/TestPrimitive.xsd"));
    // In the first case the good bytes go unused because present is false. In the last the set
    // itself is intact and only the schema text it was made from has one more space, so a set has
    // to match the bundle's current texts as well as be whole.
    const struct Case {
        const char* what;
        std::string set;
        std::string primitiveText;  // the bundle's text of the imported schema
        bool present;
    } cases[] = {
        {"no set in the bundle", good, primitiveText, false},
        {"an empty set", std::string(), primitiveText, true},
        {"another format", flipped(0), primitiveText, true},
        {"a damaged grammar byte", flipped(good.size() - 3), primitiveText, true},
        {"cut short", good.substr(0, good.size() / 2), primitiveText, true},
        {"one byte more", good + "x", primitiveText, true},
        {"an imported schema's text changed", good, primitiveText + " ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BundledFile changed("TestPrimitive.xsd", c.primitiveText);
        // A pointer, so that the file exists only in the cases that want it and still lasts to the
        // end of the round, past the cache's Shutdown.
        std::unique_ptr<BundledFile> set;
        if (c.present)
            set = std::make_unique<BundledFile>("_TestSet.xsdset", c.set);
        std::unique_ptr<CktXmlSchemaCache> cache = Started(CString(u"_TestSet"), TestSchemas);
        EXPECT_FALSE(cache->IsFromCompiledSchemaSet());
        std::vector<std::string> described = Described(*cache);
        // The description contains schema texts, so after a change to the imported text it is not
        // required to equal the earlier one; only the number of lines is compared.
        if (c.primitiveText == primitiveText)
            EXPECT_EQ(described, expected);
        else
            EXPECT_EQ(described.size(), expected.size());
        cache->Shutdown();
    }
}

}  // namespace
}  // namespace TlXmlServiceTest
