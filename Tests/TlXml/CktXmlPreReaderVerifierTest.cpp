#include "CFile.h"
#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlPreReader.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlVerifier.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace TlXmlServiceTest {
namespace {

const char16_t VerifyCoreUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003";

// A memory file that counts the bytes read from it.
class CountingMemoryFile : public CktXmlMemoryFile {
public:
    unsigned Read(void* buffer, unsigned count) override
    {
        const unsigned done = CktXmlMemoryFile::Read(buffer, count);
        m_read += done;
        return done;
    }
    uint64_t m_read = 0;
};

std::string PreReadName(const std::string& bytes)
{
    CktXmlMemoryFile file;
    Fill(file, bytes);
    std::unique_ptr<CktXmlPreReader> reader(CktXmlServiceFactory::Instance()->CreatePreReader(nullptr));
    const CktXmlName name = reader->PreReadFromFile(&file, CString());
    EXPECT_EQ(file.GetPosition(), 0u);
    return name.IsEmpty() ? "(empty)" : NameText(name);
}

TEST(CktXmlPreReaderTest, NamesTheRootElement)
{
    TlXmlTest::SharedDomain();
    struct Case {
        const char* what;
        std::string document;
        const char* name;
    };
    const Case cases[] = {
        {"a prefixed root with a prolog",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- a map --><?pi x?>"
         "<ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\" a=\"1\"><ap:Topic/></ap:Map>",
         "{http://schemas.thoughtloom.org/ThoughtLoom/Application/2003}Map"},
        {"a default namespace", "<Map xmlns=\"urn:m\"/>", "{urn:m}Map"},
        {"no namespace", "<Root><Child/></Root>", "Root"},
        {"a document type", "<!DOCTYPE Root [<!ENTITY e \"x\">]><Root a=\"&e;\"/>", "Root"},
        {"damage after the root's start tag is not read", "<Root>&undefined;<<<", "Root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreReadName(c.document), c.name);
    }
}

TEST(CktXmlPreReaderTest, ReadsNoFurtherThanTheParserBuffers)
{
    TlXmlTest::SharedDomain();
    CountingMemoryFile file;
    std::string document = "<Root>";
    document.append(4 * 1024 * 1024, ' ');
    document += "</Root>";
    Fill(file, document);
    std::unique_ptr<CktXmlPreReader> reader(CktXmlServiceFactory::Instance()->CreatePreReader(nullptr));
    EXPECT_EQ(NameText(reader->PreReadFromFile(&file, CString())), "Root");
    EXPECT_LT(file.m_read, 256u * 1024u);
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST(CktXmlPreReaderTest, ReadsStringsAndFileUrlsAndRejectsDamage)
{
    TlXmlTest::SharedDomain();
    std::unique_ptr<CktXmlPreReader> reader(CktXmlServiceFactory::Instance()->CreatePreReader(nullptr));
    EXPECT_EQ(NameText(reader->PreReadFromXmlString(CString(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<s:Style xmlns:s=\"urn:s\"/>"))),
              "{urn:s}Style");

    char folder[] = "/tmp/tlxml-preread-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/a map.xml";
    WriteBytes(path, "<Map xmlns=\"urn:m\"/>");
    EXPECT_EQ(NameText(reader->PreReadFromUrl(Text("file://" + std::string(folder) + "/a%20map.xml"))), "{urn:m}Map");
    EXPECT_EQ(NameText(reader->PreReadFromUrl(Text(path))), "{urn:m}Map");
    EXPECT_TRUE(reader->PreReadFromUrl(Text("ftp://example.org/map.xml")).IsEmpty());
    EXPECT_TRUE(reader->PreReadFromUrl(Text("file:///no/such/file.xml")).IsEmpty());
    std::remove(path.c_str());
    rmdir(folder);

    for (const char* damaged : {"", "not xml at all", "<?xml version=\"1.0\"?><!DOCTYPE", "<Root a=\"1\" a=\"2\">"}) {
        SCOPED_TRACE(damaged);
        CktXmlMemoryFile file;
        Fill(file, damaged);
        try {
            reader->PreReadFromFile(&file, CString());
            ADD_FAILURE() << "no exception";
        } catch (CktXmlException& e) {
            EXPECT_FALSE(e.GetMessage().IsEmpty()) << "the parser's message";
        }
    }
}

// Contexts whose sandbox holds the test schemas.
class TestSchemaBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext* context) override
    {
        for (const char* fixture : {"TestPrimitive.xsd", "TestCore.xsd"}) {
            CktXmlMemoryFile file;
            Fill(file, ReadBytes(FixturePath(std::string("Schemas/") + fixture)));
            CktXmlMemoryFile probe;
            Fill(probe, ReadBytes(FixturePath(std::string("Schemas/") + fixture)));
            std::unique_ptr<CktXmlSchemaMatchResult> match(
                context->GetSchemaCache()->MatchSchemaFromFile(CString(), CString(), &probe));
            context->GetSchemaCache()->AddSchemaFromFile(
                CString(), fixture[4] == 'P' ? CString(u"http://schemas.thoughtloom.org/ThoughtLoom/TestPrimitive/2003")
                                             : CString(VerifyCoreUri),
                &file, false);
        }
    }
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results) override
    {
        results.AddTail(new CktXmlSchemaMatchResult(CString(VerifyCoreUri), 5ull << 48, SchemaVersionSuffixNone));
    }
};

class CktXmlVerifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSchemaBuilder builder;
        m_pContext.reset(TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder));
        ASSERT_TRUE(m_pContext->HasSchema(CString(VerifyCoreUri)));
        m_pVerifier.reset(CktXmlServiceFactory::Instance()->CreateVerifier(m_pContext.get()));
    }

    // "ok", or "failed" with "(message)" when the exception has one.
    std::string Verify(const std::string& bytes, bool fullChecking = false)
    {
        CktXmlMemoryFile file;
        Fill(file, bytes);
        try {
            m_pVerifier->VerifyFromFile(&file, u"", fullChecking);
            EXPECT_EQ(file.GetPosition(), 0u);
            return "ok";
        } catch (CktXmlException& e) {
            return e.GetMessage().IsEmpty() ? "failed" : "failed (message)";
        }
    }

    std::unique_ptr<CktXmlContext> m_pContext;
    std::unique_ptr<CktXmlVerifier> m_pVerifier;
};

std::string CoreDocument(const std::string& topics)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Map xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\" name=\"Plan\"\n"
           "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "  xsi:schemaLocation=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003 TestCore.xsd\">" +
           topics + "</Map>";
}

TEST_F(CktXmlVerifierTest, ValidatesAgainstTheSandboxSchemas)
{
    struct Case {
        const char* what;
        std::string document;
        const char* result;
    };
    const Case cases[] = {
        {"valid", CoreDocument("<Keyword>k</Keyword><Topic id=\"t1\" level=\"3\"><Title lang=\"de\">A</Title><Link>http://x/</Link>"
                               "<Child id=\"t2\"><Title>B</Title></Child><Notes><p xmlns=\"urn:x\">n</p></Notes></Topic>"),
         "ok"},
        {"a required child missing", CoreDocument("<Topic id=\"t1\"><Note>n</Note></Topic>"), "failed"},
        {"both branches of the choice", CoreDocument("<Topic id=\"t1\"><Title>A</Title><Note>n</Note><Link>l</Link></Topic>"),
         "failed"},
        {"a required attribute missing", CoreDocument("<Topic><Title>A</Title></Topic>"), "failed"},
        {"a value outside its type", CoreDocument("<Topic id=\"t1\" level=\"12\"><Title>A</Title></Topic>"), "failed"},
        {"an undeclared element", CoreDocument("<Unknown/>"), "failed"},
        {"not well-formed", CoreDocument("<Topic id=\"t1\"><Title>A</Topic>"), "failed"},
        {"truncated", CoreDocument("<Topic id=\"t1\"><Title>A</Title></Topic>").substr(0, 120), "failed"},
        {"empty", "", "failed"},
        {"a namespace without a schema is not validated", "<Other xmlns=\"urn:other\"><Any/></Other>", "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Verify(c.document), c.result);
        EXPECT_EQ(Verify(c.document, true), c.result) << "with full schema checking";
    }
}

TEST_F(CktXmlVerifierTest, VerifiesStringsFileUrlsAndResources)
{
    m_pVerifier->VerifyFromXmlString(Text(CoreDocument("<Topic id=\"t1\"><Title>A</Title></Topic>")), false);
    EXPECT_THROW(m_pVerifier->VerifyFromXmlString(Text(CoreDocument("<Topic/>")), false), CktXmlException);
    EXPECT_THROW(m_pVerifier->VerifyFromUrl(CString(u"http://example.org/map.xml"), false), CktXmlException);
    try {
        m_pVerifier->VerifyFromResource(CString(u"NoSuchDocument"), u"", false);
        ADD_FAILURE() << "no exception";
    } catch (CktXmlException& e) {
        EXPECT_EQ(Utf8(e.GetMessage()), "IDR_XML_NoSuchDocument\r\n\r\n");
    }
}

}  // namespace
}  // namespace TlXmlServiceTest
