/*
 * Feeds the readers, the verifier and the schema cache with documents and schemas that refer to
 * places outside themselves, and checks that nothing is fetched. The places are a local listener
 * that counts connections, the system's password file and files with a marker in a temporary
 * folder. A network fetch shows in the count; a file that was read would show by its text in
 * events or messages. The fixture builds the inputs, and the first four tests each run them
 * through a different class. The last test turns to internal entities, which can grow enormously
 * without any outside reference.
 */
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlPreReader.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleReader.h"
#include "CktXmlVerifier.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace TlXmlServiceTest {
namespace {

// In upper case, so that the folder and secret.txt, whose names a failure message may mention, do
// not match it in the case-sensitive searches.
const char OutsideSecret[] = "TLXML-SECRET-MARKER";

// Documents that point outside themselves in every way a parser may follow: external DTDs,
// general and parameter entities, schema-location hints. Each location is the listener, the
// password file or a file of the test's own whose content must never appear.
class CktXercesOutsideInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TlXmlTest::SharedDomain();
        // A writable array, because mkdtemp replaces the six X's in place with a unique suffix.
        char folder[] = "/tmp/tlxml-outside-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_secret = m_folder + "/secret.txt";
        WriteBytes(m_secret, OutsideSecret);
        // A usable schema, not mere text: the marker is the default of the leak attribute, so
        // validating a Root element against it could bring the marker into the reported
        // attributes.
        WriteBytes(m_folder + "/Secret.xsd",
                   std::string("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:secret\" "
                               "version=\"9.9\"><xs:element name=\"Root\"><xs:complexType><xs:simpleContent>"
                               "<xs:extension base=\"xs:string\"><xs:attribute name=\"leak\" default=\"") +
                       OutsideSecret + "\"/></xs:extension></xs:simpleContent></xs:complexType></xs:element></xs:schema>");
    }
    void TearDown() override
    {
        // rmdir removes only an empty folder, so both files have to go first.
        std::remove(m_secret.c_str());
        std::remove((m_folder + "/Secret.xsd").c_str());
        rmdir(m_folder.c_str());
    }

    // Pairs of description and document: six for each of three locations and one more, 19 in all.
    // The tests pick the expected outcome by words in the description, such as "schema location"
    // or a leading "parameter entity", so a change of wording here changes what they expect.
    std::vector<std::pair<std::string, std::string>> Documents()
    {
        const std::string http = m_listener.Url("/outside");
        const std::string secret = "file://" + m_secret;
        std::vector<std::pair<std::string, std::string>> documents;
        for (const std::string& location : {http, std::string("file:///etc/passwd"), secret}) {
            documents.emplace_back("external DTD " + location,
                                   "<!DOCTYPE Root SYSTEM \"" + location + "\"><Root>text</Root>");
            documents.emplace_back("public DTD " + location,
                                   "<!DOCTYPE Root PUBLIC \"-//X//DTD X//EN\" \"" + location + "\"><Root>text</Root>");
            // An external entity is fetched only when it is referenced, hence the reference in the
            // content here and the one right after the declaration in the next document.
            documents.emplace_back("general entity " + location,
                                   "<!DOCTYPE Root [<!ENTITY e SYSTEM \"" + location + "\">]><Root>[&e;]</Root>");
            documents.emplace_back("parameter entity " + location,
                                   "<!DOCTYPE Root [<!ENTITY % p SYSTEM \"" + location + "\"> %p;]><Root>text</Root>");
            documents.emplace_back("schema location " + location,
                                   "<Root xmlns=\"urn:secret\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xsi:schemaLocation=\"urn:secret " + location + "\">text</Root>");
            documents.emplace_back("no-namespace schema location " + location,
                                   "<Root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                   "xsi:noNamespaceSchemaLocation=\"" + location + "\">text</Root>");
        }
        // The password file and the marker file are no schemas, so a hint to them would fail even
        // if followed. This one leads to a schema that fits the namespace and the Root element.
        documents.emplace_back("schema location of a schema file outside the bundle",
                               "<Root xmlns=\"urn:secret\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xsi:schemaLocation=\"urn:secret file://" + m_folder + "/Secret.xsd\">text</Root>");
        return documents;
    }

    // Pairs as in Documents: three locations by three ways of pulling in another schema, nine in
    // all.
    std::vector<std::pair<std::string, std::string>> Schemas()
    {
        std::vector<std::pair<std::string, std::string>> schemas;
        for (const std::string& location :
             {m_listener.Url("/Outside.xsd"), std::string("file:///etc/passwd"), "file://" + m_folder + "/Secret.xsd"}) {
            const std::string head = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:s\" "
                                     "version=\"1.0\">";
            schemas.emplace_back("import " + location, head + "<xs:import namespace=\"urn:secret\" schemaLocation=\"" +
                                                           location + "\"/></xs:schema>");
            schemas.emplace_back("include " + location, head + "<xs:include schemaLocation=\"" + location + "\"/></xs:schema>");
            schemas.emplace_back("redefine " + location, head + "<xs:redefine schemaLocation=\"" + location + "\"/></xs:schema>");
        }
        return schemas;
    }

    LoopbackListener m_listener;
    std::string m_folder;
    std::string m_secret;
};

TEST_F(CktXercesOutsideInputTest, TheSimpleReaderFollowsNoReference)
{
    for (const auto& [what, document] : Documents()) {
        SCOPED_TRACE(what);
        CktXmlMemoryFile file;
        Fill(file, document);
        RecordingHandler handler;
        std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
        // A document that needs a document type or an entity from outside fails, and the
        // failure names what is missing, never anything read; a schema that is not served
        // leaves the document unvalidated.
        std::string failure;
        try {
            reader->ReadFromFile(&file, CString(), false);
        } catch (CktXmlException& e) {
            failure = Utf8(e.GetMessage());
        }
        // Searched for anywhere in the description, so that the no-namespace documents are covered
        // too.
        if (what.find("schema location") != std::string::npos) {
            EXPECT_EQ(failure, "");
            EXPECT_EQ(handler.events.size(), 2u);
            EXPECT_EQ(handler.events.back(), "chars text");
        } else {
            EXPECT_NE(failure, "");
        }
        // Outside content could come through in two ways, the reported events and the exception's
        // message. The password file's entry for the root user begins with "root:", which the
        // documents' own Root does not match because of its capital.
        for (const std::string& text : {handler.All(), failure}) {
            EXPECT_EQ(text.find(OutsideSecret), std::string::npos) << text;
            EXPECT_EQ(text.find("root:"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(m_listener.Connections(), 0);
}

TEST_F(CktXercesOutsideInputTest, ThePreReaderFollowsNoReference)
{
    // One reader serves all documents, so a failure on a parameter entity must not spoil the reads
    // that follow it.
    std::unique_ptr<CktXmlPreReader> reader(CktXmlServiceFactory::Instance()->CreatePreReader(nullptr));
    for (const auto& [what, document] : Documents()) {
        SCOPED_TRACE(what);
        CktXmlMemoryFile file;
        Fill(file, document);
        // Only a parameter entity is needed before the root element: without it the document
        // cannot be read, and the failure names it.
        const bool needed = what.rfind("parameter entity", 0) == 0;
        try {
            EXPECT_EQ(reader->PreReadFromFile(&file, CString()).GetLocalName(), CString(u"Root"));
            // Reached only when nothing was thrown, so a needed entity that was silently passed
            // over fails here.
            EXPECT_FALSE(needed);
        } catch (CktXmlException& e) {
            EXPECT_TRUE(needed) << Utf8(e.GetMessage());
            EXPECT_EQ(Utf8(e.GetMessage()).find(OutsideSecret), std::string::npos);
            EXPECT_EQ(Utf8(e.GetMessage()).find("root:"), std::string::npos);
        }
    }
    // An http address gives an empty name and no exception, whereas the verifier in the next test
    // throws for the same address.
    EXPECT_TRUE(reader->PreReadFromUrl(Text(m_listener.Url("/map.xml"))).IsEmpty());
    EXPECT_EQ(m_listener.Connections(), 0);
}

TEST_F(CktXercesOutsideInputTest, TheVerifierFollowsNoReference)
{
    TlXmlTest::NullContextBuilder builder;
    std::unique_ptr<CktXmlContext> context(TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder));
    std::unique_ptr<CktXmlVerifier> verifier(CktXmlServiceFactory::Instance()->CreateVerifier(context.get()));
    for (const auto& [what, document] : Documents()) {
        SCOPED_TRACE(what);
        CktXmlMemoryFile file;
        Fill(file, document);
        // Success and a CktXmlException are both accepted; what counts for these documents is the
        // number of connections at the end.
        try {
            verifier->VerifyFromFile(&file, u"", true);
        } catch (CktXmlException&) {
            // Validation against a grammar the document cannot have fails.
        }
    }
    EXPECT_THROW(verifier->VerifyFromUrl(Text(m_listener.Url("/map.xml")), false), CktXmlException);
    EXPECT_EQ(m_listener.Connections(), 0);
}

TEST_F(CktXercesOutsideInputTest, SchemasFetchNothing)
{
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    cache->Startup();
    for (const auto& [what, schema] : Schemas()) {
        SCOPED_TRACE(what);
        std::unique_ptr<CktXmlSchemaMatchResult> match(cache->MatchSchemaFromXmlString(CString(u"urn:s"), Text(schema)));
        // The major number sits above the low 16 bits, so version "1.0" is 1 << 16, or 65536. It
        // is found although the import, include or redefine led nowhere.
        EXPECT_EQ(match->GetVersion(), 1ull << 16);
        // The description serves as the namespace, which gives each of the nine schemas an entry
        // of its own to check.
        cache->AddSchemaFromXmlString(Text(what), Text(schema), false);
        EXPECT_TRUE(cache->HasSchema(Text(what)));
        EXPECT_FALSE(cache->HasSchema(CString(u"urn:secret")));
    }
    cache->AddSchemaFromUrl(CString(u"urn:secret"), Text(m_listener.Url("/Secret.xsd")), false);
    // This file exists and holds a proper schema, so its absence from the cache afterwards is not
    // due to a missing file. The call adds nothing and does not throw.
    cache->AddSchemaFromUrl(CString(u"urn:secret"), Text("file://" + m_folder + "/Secret.xsd"), false);
    EXPECT_FALSE(cache->HasSchema(CString(u"urn:secret")));
    std::unique_ptr<CktXmlSchemaMatchResult> match(
        cache->MatchSchemaFromUrl(CString(u"urn:secret"), Text("file://" + m_folder + "/Secret.xsd")));
    // A version of 0 is what a schema that was not read gives; the file itself says 9.9.
    EXPECT_EQ(match->GetVersion(), 0u);
    cache->Shutdown();
    EXPECT_EQ(m_listener.Connections(), 0);
}

TEST_F(CktXercesOutsideInputTest, EntityExpansionIsLimited)
{
    std::string document = "<!DOCTYPE Root [<!ENTITY e0 \"lol\">";
    // Each level refers ten times to the one below, starting from the three letters of e0: e1
    // expands to 30 characters, e2 to 300 and e9 to 3,000,000,000.
    for (int level = 1; level <= 9; ++level) {
        document += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            document += "&e" + std::to_string(level - 1) + ";";
        document += "\">";
    }
    document += "]><Root>&e9;</Root>";
    CktXmlMemoryFile file;
    Fill(file, document);
    RecordingHandler handler;
    std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
    EXPECT_THROW(reader->ReadFromFile(&file, CString(), false), CktXmlException);
    size_t characters = 0;
    // Adds up whole events, including any words the handler puts before the text, so the total may
    // exceed the characters passed on. The bound below is still a tiny part of the full expansion.
    for (const std::string& event : handler.events)
        characters += event.size();
    EXPECT_LT(characters, 200000u) << "the expansion stopped at the limit";

    std::unique_ptr<CktXmlPreReader> preReader(CktXmlServiceFactory::Instance()->CreatePreReader(nullptr));
    CktXmlMemoryFile attribute;
    // Cuts off the last 17 characters, which are the Root element with its reference (6 + 4 + 7),
    // and keeps the document type. The reference moves into an attribute because the pre-reader is
    // after the root element's name: content may never be reached, but attribute values belong to
    // the start tag.
    Fill(attribute, document.substr(0, document.size() - 17) + "<Root a=\"&e9;\"/>");
    EXPECT_THROW(preReader->PreReadFromFile(&attribute, CString()), CktXmlException);
}

}  // namespace
}  // namespace TlXmlServiceTest
