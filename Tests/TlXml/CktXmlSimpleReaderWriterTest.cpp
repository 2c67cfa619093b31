/*
 * Runs the simple XML writer and reader from the service factory against files held in memory.
 * Documents are built through the writer's start and end calls, and the bytes are taken once
 * EndWriteToFile() has returned. Read() feeds bytes to a reader and turns its callbacks into lines
 * of text, so a whole document is compared as one string. Failures on both sides arrive as
 * CktXmlException.
 */
#include "CMemFile.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlName.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlSimpleReader.h"
#include "CktXmlSimpleWriter.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TlXmlServiceTest {
namespace {

// Given to the writer as its namespace and used by Lock() for each name, so it appears as the
// default namespace on the root and the names need no prefix.
const char16_t LockUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003";

class CktXmlSimpleIoTest : public ::testing::Test {
protected:
    void SetUp() override { TlXmlTest::SharedDomain(); }

    // The events the simple reader reports for the bytes; the exception's message, if any,
    // as a last event "failed: ...".
    std::string Read(const std::string& bytes, const char16_t* encoding = u"")
    {
        CktXmlMemoryFile file;
        Fill(file, bytes);
        RecordingHandler handler;
        // The reader is given a plain pointer to the handler. The handler is declared first and so
        // is destroyed after the reader.
        std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
        try {
            reader->ReadFromFile(&file, CString(encoding), false);
        } catch (CktXmlException& e) {
            // Only the presence of a message is recorded, which keeps the expected texts free of
            // the parser's wording. Events collected before the exception stay in the handler, so
            // this line comes last.
            handler.events.push_back(std::string("failed") + (e.GetMessage().IsEmpty() ? "" : ": message"));
        }
        // The check follows the catch, so the file must be back at its start after a failed read
        // as well as a complete one.
        EXPECT_EQ(file.GetPosition(), 0u);
        return handler.All();
    }
    static CktXmlName Lock(const char16_t* local) { return CktXmlName(CString(LockUri), CString(local)); }
};

TEST_F(CktXmlSimpleIoTest, ALockFileIsWrittenAndReadBack)
{
    std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(LockUri));
    CktXmlMemoryFile file;
    writer->StartWriteToFile(&file, u"UTF-8", false);
    writer->StartDocument();
    writer->StartElement(Lock(u"Lock"), nullptr);
    CktXmlSimpleAttributeMap owner;
    owner.SetAt(Lock(u"UserName"), CString(u"Zoë <Admin>"));
    owner.SetAt(Lock(u"UserEmail"), CString(u"zoe@example.org"));
    writer->StartElement(Lock(u"LockOwner"), &owner);
    writer->EndElement(Lock(u"LockOwner"));
    writer->EndElement(Lock(u"Lock"));
    writer->EndDocument();
    writer->EndWriteToFile();
    // Two elements were started and two ended, so the depth is back at 0.
    EXPECT_EQ(writer->GetDepth(), 0);

    const std::string bytes = Bytes(file);
    EXPECT_NE(bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<Lock xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003\">"), std::string::npos) << bytes;
    // In the value only the opening angle bracket is escaped; the closing one is legal in an
    // attribute and is written as it is.
    EXPECT_NE(bytes.find("UserName=\"Zoë &lt;Admin>\""), std::string::npos) << bytes;
    // The attributes come back with UserEmail ahead of UserName, though they were set the other
    // way round, and the escaped text is plain again.
    EXPECT_EQ(Read(bytes, u"UTF-8"),
              "start {http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003}Lock\n"
              "start {http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003}LockOwner "
              "{http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003}UserEmail=zoe@example.org "
              "{http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003}UserName=Zoë <Admin>\n");
}

TEST_F(CktXmlSimpleIoTest, TheWriterPutsEveryLaterElementUnderTheRoot)
{
    std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(u"urn:w"));
    CktXmlMemoryFile file;
    writer->StartWriteToFile(&file, u"UTF-8", false);
    CktXmlSimpleAttributeMap rootAttributes;
    rootAttributes.SetAt(CktXmlName(CString(u"urn:w"), CString(u"kind")), CString(u"r"));
    writer->StartElement(CktXmlName(CString(u"urn:w"), CString(u"Root")), &rootAttributes);
    CktXmlSimpleAttributeMap first;
    first.SetAt(CktXmlName(CString(u"urn:w"), CString(u"a")), CString(u"1"));
    first.SetAt(CktXmlName(CString(u"urn:w"), CString(u"b")), CString(u"2"));
    writer->StartElement(CktXmlName(CString(u"urn:w"), CString(u"First")), &first);
    // Character data given to the writer is dropped, as the search for this text in the output
    // shows.
    writer->Characters(u"not written");
    writer->StartElement(CktXmlName(CString(u"urn:w"), CString(u"Nested")), nullptr);
    // The depth counts the open calls, Root, First and Nested, and not the nesting in the output,
    // where Nested ends up beside First.
    EXPECT_EQ(writer->GetDepth(), 3);
    writer->EndElement(CktXmlName(CString(u"urn:w"), CString(u"Nested")));
    writer->EndElement(CktXmlName(CString(u"urn:w"), CString(u"First")));
    CktXmlSimpleAttributeMap second;
    second.SetAt(CktXmlName(CString(u"urn:w"), CString(u"c")), CString(u"3"));
    second.SetAt(CktXmlName(CString(u"urn:w"), CString(u"d")), CString(u"4"));
    writer->StartElement(CktXmlName(CString(u"urn:w"), CString(u"Second")), &second);
    writer->EndElement(CktXmlName(CString(u"urn:w"), CString(u"Second")));
    writer->EndElement(CktXmlName(CString(u"urn:w"), CString(u"Root")));
    // StartDocument() and EndDocument() are not called in this test, and the file still reads back
    // as a whole document.
    writer->EndWriteToFile();

    const std::string bytes = Bytes(file);
    EXPECT_EQ(bytes.find("not written"), std::string::npos);
    EXPECT_EQ(Read(bytes),
              "start {urn:w}Root {urn:w}kind=r\n"
              "start {urn:w}First {urn:w}a=1 {urn:w}b=2\n"
              "start {urn:w}Nested\n"
              "start {urn:w}Second {urn:w}c=3 {urn:w}d=4\n");
    const size_t nested = bytes.find("<Nested/>");
    ASSERT_NE(nested, std::string::npos) << bytes;
    // The events hold no end tags, so the order is checked in the bytes. If First was written with
    // a closing tag, that tag must come before Nested; if it was written as an empty element, its
    // start is compared instead.
    EXPECT_LT(bytes.find("</First>") == std::string::npos ? bytes.find("<First") : bytes.find("</First>"), nested)
        << "a nested element is written as a sibling: " << bytes;
}

TEST_F(CktXmlSimpleIoTest, TheWriterWritesWhatItIsAskedForAndFailsLoudly)
{
    const CktXmlName root(CString(u"urn:w"), CString(u"Root"));
    {
        // Nothing started: nothing written.
        std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(nullptr));
        CktXmlMemoryFile file;
        writer->StartWriteToFile(&file, u"UTF-8", true);
        writer->EndWriteToFile();
        EXPECT_EQ(file.GetLength(), 0u);
    }
    {
        // UTF-16 with its byte-order mark, pretty printed with CR LF.
        std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(u"urn:w"));
        CktXmlMemoryFile file;
        writer->StartWriteToFile(&file, u"UTF-16", true);
        writer->StartElement(root, nullptr);
        writer->StartElement(CktXmlName(CString(u"urn:w"), CString(u"Child")), nullptr);
        // Root and Child are never ended, yet the output is a complete document that reads back
        // without a failure.
        writer->EndWriteToFile();
        const std::string bytes = Bytes(file);
        ASSERT_GE(bytes.size(), 4u);
        // The text starts with the little-endian mark FF FE, followed by the opening bracket as
        // two bytes. The length 4 is given because the string contains a zero byte, which would
        // otherwise end it.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
        // In UTF-16 the CR LF pair takes four bytes. When read back, each pair arrives as a single
        // line feed, as XML requires, so the expected text below has no carriage returns.
        EXPECT_NE(bytes.find(std::string("\r\0\n\0", 4)), std::string::npos);
        // The serialiser's pretty printing puts an empty line between elements.
        EXPECT_EQ(Read(bytes), "start {urn:w}Root\nchars \n\n  \nstart {urn:w}Child\nchars \n\n\n");
    }
    for (const char* where : {"a full disk", "a memory file that cannot grow"}) {
        SCOPED_TRACE(where);
        unsigned char room[16] = {};
        CMemFile small(0);
        // With a growth of 0 the attached buffer stays at 16 bytes, too few for the output.
        // Without the attachment the file has no room at all. Both must end in the same message.
        if (std::string(where) == "a full disk")
            small.Attach(room, sizeof(room), 0);
        std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(u"urn:w"));
        writer->StartWriteToFile(&small, u"UTF-8", false);
        writer->StartElement(root, nullptr);
        try {
            // The start calls above are outside the try block, so the failure has to show here,
            // when the writing is finished, and not before.
            writer->EndWriteToFile();
            ADD_FAILURE() << "the failure was not reported";
        } catch (CktXmlException& e) {
            EXPECT_EQ(Utf8(e.GetMessage()),
                      "The Xerces write was unable to write the file.  ThoughtLoom may have run out of memory.\r\n\r\n");
        }
    }
    {
        std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(u"urn:w"));
        CktXmlMemoryFile file;
        writer->StartWriteToFile(&file, u"UTF-8", false);
        // A name with blanks is not a legal XML name and is refused by the start call itself,
        // without waiting for the end of the write.
        EXPECT_THROW(writer->StartElement(CktXmlName(CString(u"urn:w"), CString(u"not a name")), nullptr), CktXmlException);
    }
}

TEST_F(CktXmlSimpleIoTest, TheReaderReportsStartsAndCharactersOnly)
{
    // An attribute without a prefix is reported in the namespace of its element: plain becomes
    // {urn:r}plain and a on Child becomes {urn:c}a, while o:other keeps its own. Namespace
    // declarations are not listed as attributes, and end tags give no event.
    EXPECT_EQ(Read("<?xml version=\"1.0\"?>\n"
                   "<r:Root xmlns:r=\"urn:r\" xmlns:o=\"urn:o\" plain=\"1\" o:other=\"2\">"
                   "text<Child xmlns=\"urn:c\" a=\"x\"/>more<r:Child/></r:Root>"),
              "start {urn:r}Root {urn:o}other=2 {urn:r}plain=1\n"
              "chars text\n"
              "start {urn:c}Child {urn:c}a=x\n"
              "chars more\n"
              "start {urn:r}Child\n");
    // Character data may come in pieces.
    EXPECT_EQ(Read("<Root a=\"&lt;&#233;\">x &amp; y</Root>"), "start Root a=<é\nchars x \nchars & y\n");
}

TEST_F(CktXmlSimpleIoTest, AReaderFailureIsReportedAfterTheEventsBeforeIt)
{
    // Events are passed on while the text is parsed, so a fault found late does not take back
    // earlier ones: Second is reported before its missing end tag is noticed.
    EXPECT_EQ(Read("<Root><First/><Second></Root>"), "start Root\nstart First\nstart Second\nfailed: message\n");
    EXPECT_EQ(Read(""), "failed: message\n");
    // The second root is refused before a start event is made for it. In the last case the entity
    // in a is expanded and the declared default d=dv is added, and Child is still reported before
    // the validity failure ends the read.
    EXPECT_EQ(Read("<Root/><Second/>"), "start Root\nfailed: message\n");
    // A document that breaks its own document type is not valid.
    EXPECT_EQ(Read("<!DOCTYPE Root [<!ELEMENT Root EMPTY><!ATTLIST Root d CDATA 'dv'><!ENTITY e 'x'>]>"
                   "<Root a=\"&e;\"><Child/></Root>"),
              "start Root a=x d=dv\nstart Child\nfailed: message\n");
}

}  // namespace
}  // namespace TlXmlServiceTest
