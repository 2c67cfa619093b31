/*
 * Tests two services over XML input: one that finds the name of a document's root element without
 * reading the rest, and one that validates a document against the schemas of a context. The
 * fixture builds a context whose schema cache holds two test schemas, makes a verifier from it and
 * turns each verdict into a short text. Further tests look into the schema cache itself, where the
 * readers used for validation are kept between calls. They check that a reused reader carries
 * nothing over, and when a reader is kept or dropped.
 */
#include "CFile.h"
#include "CktXercesSchemaCache.h"
#include "CktXercesVerifyingReader.h"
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
#include "TlXmlConstants.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace TlXmlServiceTest {
namespace {

// CoreDocument spells out the same address as its default namespace. The two must stay equal, or
// its documents would have no schema here and pass without validation.
const char16_t VerifyCoreUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003";

// A memory file that counts the bytes read from it.
class CountingMemoryFile : public CktXmlMemoryFile {
public:
    unsigned Read(void* buffer, unsigned count) override
    {
        // Counts the bytes really delivered, which can be fewer than asked for near the end of the
        // file.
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
    // Pre-reading must put the file back at its start, so that a caller can go on to load the same
    // file.
    EXPECT_EQ(file.GetPosition(), 0u);
    return name.IsEmpty() ? "(empty)" : NameText(name);
}

TEST(CktXmlPreReaderTest, NamesTheRootElement)
{
    // Called for its effect alone, before the first reader is made; the result is not needed.
    TlXmlTest::SharedDomain();
    struct Case {
        const char* what;
        std::string document;
        const char* name;
    };
    // A name in a namespace is written as "{namespace}local", one without as the bare local name.
    // The last case is broken right after the root's start tag and must still succeed, because
    // reading ends there.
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
    // The root is closed only after 4 MiB of spaces. The limit of 256 KiB is a sixteenth of that,
    // so reading the whole document would fail the test.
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
    // One reader serves all the calls below, so it must stay usable after an empty result or an
    // exception.
    std::unique_ptr<CktXmlPreReader> reader(CktXmlServiceFactory::Instance()->CreatePreReader(nullptr));
    // The string holds UTF-16 although its declaration says UTF-8, so the declared encoding must
    // not be applied to it.
    EXPECT_EQ(NameText(reader->PreReadFromXmlString(CString(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<s:Style xmlns:s=\"urn:s\"/>"))),
              "{urn:s}Style");

    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/tlxml-preread-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/a map.xml";
    WriteBytes(path, "<Map xmlns=\"urn:m\"/>");
    // The space in the file name is written as %20 in the URL and must be decoded, while the plain
    // path in the next check is taken as it is.
    EXPECT_EQ(NameText(reader->PreReadFromUrl(Text("file://" + std::string(folder) + "/a%20map.xml"))), "{urn:m}Map");
    EXPECT_EQ(NameText(reader->PreReadFromUrl(Text(path))), "{urn:m}Map");
    // An unsupported scheme or a missing file gives an empty name, whereas damaged content throws,
    // as the loop below shows.
    EXPECT_TRUE(reader->PreReadFromUrl(Text("ftp://example.org/map.xml")).IsEmpty());
    EXPECT_TRUE(reader->PreReadFromUrl(Text("file:///no/such/file.xml")).IsEmpty());
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);

    // In each of these the damage comes before the root's start tag is complete. The repeated
    // attribute in the last one lies inside that tag, so it cannot be skipped like damage further
    // on.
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
            // Matching gets its own copy of the schema, so the file added below is still at its
            // start. The match result belongs to this code and is simply dropped.
            CktXmlMemoryFile probe;
            Fill(probe, ReadBytes(FixturePath(std::string("Schemas/") + fixture)));
            std::unique_ptr<CktXmlSchemaMatchResult> match(
                context->GetSchemaCache()->MatchSchemaFromFile(CString(), CString(), &probe));
            // The fifth character tells the fixtures apart: 'P' in TestPrimitive.xsd, 'C' in
            // TestCore.xsd. A further fixture would need its own namespace here.
            context->GetSchemaCache()->AddSchemaFromFile(
                CString(), fixture[4] == 'P' ? CString(u"http://schemas.thoughtloom.org/ThoughtLoom/TestPrimitive/2003")
                                             : CString(VerifyCoreUri),
                &file, false);
        }
    }
    // Offers one match, for the core namespace, with 5 in the top 16 bits of the 64-bit number and
    // zeros below.
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results) override
    {
        results.AddTail(new CktXmlSchemaMatchResult(CString(VerifyCoreUri), 5ull << 48, SchemaVersionSuffixNone));
    }
};

class CktXmlVerifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The builder lives only until the end of SetUp, so the context must be done with it once
        // CreateContext returns.
        TestSchemaBuilder builder;
        m_pContext.reset(TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder));
        // A missing schema would let invalid core documents pass as "ok", so the setup stops here
        // and does not leave the tests to report wrong verdicts.
        ASSERT_TRUE(m_pContext->HasSchema(CString(VerifyCoreUri)));
        m_pVerifier.reset(CktXmlServiceFactory::Instance()->CreateVerifier(m_pContext.get()));
    }

    // "ok", or "failed" with "(message)" when the exception has one.
    std::string Verify(const std::string& bytes, bool fullChecking = false)
    {
        CktXmlMemoryFile file;
        Fill(file, bytes);
        try {
            // The position is checked only after a success; nothing is asked of the file once
            // verification has thrown.
            m_pVerifier->VerifyFromFile(&file, u"", fullChecking);
            EXPECT_EQ(file.GetPosition(), 0u);
            return "ok";
        } catch (CktXmlException& e) {
            // The cases expect plain "failed", so they also check that a failed verification
            // throws an exception without a message.
            return e.GetMessage().IsEmpty() ? "failed" : "failed (message)";
        }
    }

    // The verifier is made from the context and declared after it, so it is destroyed first.
    std::unique_ptr<CktXmlContext> m_pContext;
    std::unique_ptr<CktXmlVerifier> m_pVerifier;
};

// Wraps the given elements in a Map root with a valid name attribute, so that a verdict depends on
// the elements passed in.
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
    // Each invalid document breaks one rule, so its failure points to that rule. The truncated one
    // is cut at 120 characters, just after name="Plan" and inside the root's start tag. The last
    // case has no matching schema and passes unchecked.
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

// Verifications share the readers their sandbox keeps: what one document leaves behind must not
// change the verdict on the next.
TEST_F(CktXmlVerifierTest, AVerdictDoesNotDependOnWhatWasVerifiedBefore)
{
    // The loop runs once more than the limit: with a limit of 2 it would nest three d elements,
    // and the Other element around them adds one more level.
    std::string deep;
    for (uint32_t level = 0; level <= XmlMaximumNestingDepth; ++level)
        deep = "<d>" + deep + "</d>";
    struct Case {
        const char* what;
        std::string document;
        const char* result;
    };
    // Some cases are chosen for what they could leave behind. The entity e declared by one
    // document must be unknown in the next, where the same reference has to fail.
    const Case cases[] = {
        {"valid", CoreDocument("<Topic id=\"t1\" level=\"3\"><Title>A</Title></Topic>"), "ok"},
        {"a required attribute missing", CoreDocument("<Topic><Title>A</Title></Topic>"), "failed"},
        {"not well-formed", CoreDocument("<Topic id=\"t1\"><Title>A</Topic>"), "failed"},
        {"an entity of its own document type", "<!DOCTYPE Root [<!ELEMENT Root (#PCDATA)><!ENTITY e \"x\">]><Root>&e;</Root>", "ok"},
        {"an entity another document declared", "<Root>&e;</Root>", "failed"},
        {"an element its document type does not declare", "<!DOCTYPE Root [<!ELEMENT Root EMPTY>]><Root><Child/></Root>", "failed"},
        {"nested too deep", "<Other xmlns=\"urn:other\">" + deep + "</Other>", "failed"},
        {"a value outside its type", CoreDocument("<Topic id=\"t1\" level=\"12\"><Title>A</Title></Topic>"),
         "failed"},
        {"no namespace", "<Root><Child/></Root>", "ok"},
    };
    // Runs all 81 ordered pairs, each case also after itself. The first of a pair uses full
    // checking and the second does not, so that setting must not carry over either.
    for (const Case& before : cases) {
        for (const Case& after : cases) {
            SCOPED_TRACE(std::string(after.what) + " after " + before.what);
            EXPECT_EQ(Verify(before.document, true), before.result);
            EXPECT_EQ(Verify(after.document), after.result);
        }
    }
}

TEST_F(CktXmlVerifierTest, KeepsAReaderOnlyAfterACleanParse)
{
    // The count of kept readers is available on the Xerces cache class only, so the context's
    // cache is cast and checked first.
    auto* cache = dynamic_cast<CktXercesSchemaCache*>(m_pContext->GetSchemaCache());
    ASSERT_NE(cache, nullptr);
    const std::string valid = CoreDocument("<Topic id=\"t1\"><Title>A</Title></Topic>");
    ASSERT_EQ(Verify(valid), "ok");
    const size_t kept = cache->GetKeptVerifyingReaderCount();
    EXPECT_GE(kept, 1u);
    for (int round = 0; round < 50; ++round)
        ASSERT_EQ(Verify(valid), "ok");
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), kept) << "one verification after another reuses one reader";

    // With one reader kept, the count goes 1, 0, 1: the failed parse uses up the reader, and the
    // next verification makes a new one that is kept after its success.
    EXPECT_EQ(Verify(CoreDocument("<Topic/>")), "failed");
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), kept - 1) << "the reader of a failed parse is not kept";
    EXPECT_EQ(Verify(valid), "ok");
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), kept);
}

TEST(CktXercesSchemaCacheReadersTest, AReaderOutAtAShutdownIsNotKept)
{
    TlXmlTest::SharedDomain();
    std::unique_ptr<CktXmlSchemaCache> owned(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    auto* cache = dynamic_cast<CktXercesSchemaCache*>(owned.get());
    ASSERT_NE(cache, nullptr);
    cache->Startup();
    // Two readers taken without a return in between must be different objects. The second stays
    // out on purpose until after the shutdown.
    CktXercesVerifyingReader* first = cache->TakeVerifyingReader();
    CktXercesVerifyingReader* second = cache->TakeVerifyingReader();
    EXPECT_NE(first, second);
    // The readers work on the cache's own grammar pool, which is how they see the schemas loaded
    // there.
    EXPECT_EQ(first->GetGrammarPool(), cache->GetGrammarPool());
    cache->ReturnVerifyingReader(first);
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), 1u);
    EXPECT_EQ(cache->TakeVerifyingReader(), first) << "a kept reader is given out again";
    cache->ReturnVerifyingReader(first);

    cache->Shutdown();
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), 0u);
    // The late reader is still handed back, because returning it is how this test gives it up. It
    // must not join the kept ones, as it dates from before the shutdown.
    cache->ReturnVerifyingReader(second);
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), 0u) << "taken before the shutdown";

    // All six are out at once, so six separate readers come back. Four are kept and the other two
    // are not.
    CktXercesVerifyingReader* readers[6];
    for (CktXercesVerifyingReader*& reader : readers)
        reader = cache->TakeVerifyingReader();
    for (CktXercesVerifyingReader* reader : readers)
        cache->ReturnVerifyingReader(reader);
    EXPECT_EQ(cache->GetKeptVerifyingReaderCount(), 4u) << "only a few are kept";
    // The cache deletes the kept readers with itself (checked by the leak checker).
}

TEST_F(CktXmlVerifierTest, VerifiesStringsFileUrlsAndResources)
{
    // Success has no return value: an exception thrown here would fail the test.
    m_pVerifier->VerifyFromXmlString(Text(CoreDocument("<Topic id=\"t1\"><Title>A</Title></Topic>")), false);
    EXPECT_THROW(m_pVerifier->VerifyFromXmlString(Text(CoreDocument("<Topic/>")), false), CktXmlException);
    EXPECT_THROW(m_pVerifier->VerifyFromUrl(CString(u"http://example.org/map.xml"), false), CktXmlException);
    try {
        m_pVerifier->VerifyFromResource(CString(u"NoSuchDocument"), u"", false);
        ADD_FAILURE() << "no exception";
    } catch (CktXmlException& e) {
        // The message is the resource's full name, made of "IDR_XML_" and the name asked for,
        // followed by two line ends.
        EXPECT_EQ(Utf8(e.GetMessage()), "IDR_XML_NoSuchDocument\r\n\r\n");
    }
}

}  // namespace
}  // namespace TlXmlServiceTest
