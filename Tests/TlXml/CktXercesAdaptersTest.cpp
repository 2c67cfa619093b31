/*
 * Checks the small classes that let Xerces read and write CFile objects and strings, and that
 * present its element declarations and types to the service. The stream tests let a stream go out
 * of scope before they look at the file position, because the rewinding is observed once the
 * stream is gone. The format target tests cover a file that runs out of room and a string that
 * already holds text. The schema element tests work with invented names and definitions, so they
 * load no schema; the last one follows a lookup through a cache and a memo shared by several
 * elements.
 */
#include "CMemFile.h"
#include "CString.h"
#include "CktBinCFileInputStream.h"
#include "CktBinCFileOutputStream.h"
#include "CktCFileFormatTarget.h"
#include "CktCStringFormatTarget.h"
#include "CktXercesNativeSchemaType.h"
#include "CktXercesSchemaElement.h"
#include "CktXmlElement.h"
#include "CktXmlMemoryFile.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace TlXmlServiceTest {
namespace {

const XMLByte* AdapterBytes(const char* text)
{
    // Xerces takes bytes as unsigned XMLByte while literals are char, hence the cast. No length is
    // carried along, so callers pass the byte count themselves.
    return reinterpret_cast<const XMLByte*>(text);
}

TEST(CktXercesStreamTest, AnOutputStreamLeavesItsFileRewound)
{
    TlXmlTest::SharedDomain();
    CktXmlMemoryFile file;
    {
        CktBinCFileOutputStream stream(&file);
        stream.writeBytes(AdapterBytes("<a/>"), 4);
        stream.writeBytes(AdapterBytes("\n"), 1);
        EXPECT_EQ(stream.curPos(), 5u);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(Bytes(file), "<a/>\n");

    // Without a file the write is dropped and not counted: curPos stays 0 although one byte was
    // offered.
    CktBinCFileOutputStream nowhere(nullptr);
    nowhere.writeBytes(AdapterBytes("x"), 1);
    EXPECT_EQ(nowhere.curPos(), 0u);
}

TEST(CktXercesStreamTest, AnInputStreamReadsFromWhereTheFileIsAndRewindsIt)
{
    CktXmlMemoryFile file;
    Fill(file, "0123456789");
    XMLByte buffer[16] = {};
    {
        file.Seek(10, CFile::begin);  // at the end: read from the start
        CktBinCFileInputStream stream(&file);
        EXPECT_EQ(stream.readBytes(buffer, 4), 4u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "0123");
        EXPECT_EQ(stream.curPos(), 4u);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    {
        file.Seek(6, CFile::begin);  // within the file: read from there
        CktBinCFileInputStream stream(&file);
        // Sixteen bytes are asked for, but from position 6 of ten only four are left. The 0 from
        // the next read is how a Xerces input stream reports its end.
        EXPECT_EQ(stream.readBytes(buffer, sizeof(buffer)), 4u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "6789");
        EXPECT_EQ(stream.readBytes(buffer, sizeof(buffer)), 0u);
        EXPECT_EQ(stream.getContentType(), nullptr);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    CktBinCFileInputStream nothing(nullptr);
    EXPECT_EQ(nothing.readBytes(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(nothing.curPos(), 0u);
}

TEST(CktXercesFormatTargetTest, AFileTargetKeepsAWriteFailureInsteadOfThrowing)
{
    CktXmlMemoryFile file;
    CktCFileFormatTarget target(&file);
    target.writeChars(AdapterBytes("<a>"), 3, nullptr);
    target.writeChars(AdapterBytes("</a>"), 4, nullptr);
    target.flush();
    EXPECT_FALSE(target.HasFailed());
    EXPECT_EQ(Bytes(file), "<a></a>");

    unsigned char room[4] = {};
    CMemFile small;
    // A grow size of 0 keeps the file at the attached four bytes. The first three bytes fit; the
    // four after them would need seven in all and fail.
    small.Attach(room, sizeof(room), 0);  // a full disk after four bytes
    CktCFileFormatTarget failing(&small);
    failing.writeChars(AdapterBytes("<a>"), 3, nullptr);
    EXPECT_FALSE(failing.HasFailed());
    EXPECT_NO_THROW(failing.writeChars(AdapterBytes("</a>"), 4, nullptr));
    EXPECT_TRUE(failing.HasFailed());
    // This byte would still fit in the fourth place, so a position of 3 shows that the remembered
    // failure stops the write, not a lack of room.
    failing.writeChars(AdapterBytes("x"), 1, nullptr);
    EXPECT_EQ(small.GetPosition(), 3u) << "nothing is written after a failure";
}

TEST(CktXercesFormatTargetTest, AStringTargetAppendsUtf8Text)
{
    CString text(u"<?xml?>");
    CktCStringFormatTarget target(text);
    // The accented letter is given as its two UTF-8 bytes, so the chunk has 11 bytes but becomes
    // 10 UTF-16 units.
    const std::string chunk = "<a b=\"\xC3\xA9\"/>";
    target.writeChars(AdapterBytes(chunk.c_str()), chunk.size(), nullptr);
    target.flush();
    EXPECT_EQ(text.GetLength(), 7 + 10);  // the two bytes of é are one unit
    EXPECT_EQ(Utf8(text), "<?xml?>" + chunk);
}

TEST(CktXercesSchemaElementTest, ADeclarationGivesItsNamesAndType)
{
    TlXmlTest::SharedDomain();
    const CktXmlName name(CString(u"urn:declaration-test"), CString(u"Note"));
    CString localName;
    CString namespaceUri;
    // Of an interned name, without a definition: a type all the same, of no definition.
    CktXercesSchemaElement declared(name, nullptr, nullptr);
    declared.getLocalName(localName);
    declared.getNamespaceUri(namespaceUri);
    EXPECT_EQ(Utf8(localName), "Note");
    EXPECT_EQ(Utf8(namespaceUri), "urn:declaration-test");
    ASSERT_NE(declared.getType(), nullptr);
    EXPECT_EQ(declared.getType(), declared.getType());
    EXPECT_EQ(static_cast<CktXercesNativeSchemaType*>(declared.getType())->GetNativeSchemaType(), nullptr);
    // Starts out non-null so that the null afterwards shows the failed lookup clearing the map,
    // not merely leaving it alone.
    const CktXmlSchemaTypeMap* map = &CktXmlElement::m_anyTypeMap;
    EXPECT_FALSE(declared.LookupElementTypeMap(map));
    EXPECT_EQ(map, nullptr);

    // Of texts and a type of its own, or none.
    CktXercesSchemaElement named(CString(u"Other"), CString(u"urn:other"),
                                 new CktXercesNativeSchemaType(CString(u"T"), CString(u"urn:types"), nullptr));
    named.getLocalName(localName);
    named.getNamespaceUri(namespaceUri);
    EXPECT_EQ(Utf8(localName), "Other");
    EXPECT_EQ(Utf8(namespaceUri), "urn:other");
    ASSERT_NE(named.getType(), nullptr);
    named.getType()->getLocalName(localName);
    EXPECT_EQ(Utf8(localName), "T");
    // A null type stays null here, unlike with the constructor from an interned name above, which
    // provides a type object even without a definition.
    EXPECT_EQ(CktXercesSchemaElement(CString(u"Other"), CString(), nullptr).getType(), nullptr);
}

TEST(CktXercesSchemaElementTest, TheTypeMapOfAnElementComesFromTheMemoWhileItsDefinitionStays)
{
    TlXmlTest::SharedDomain();
    // Definitions only compared here, never read.
    int first = 0;
    int second = 0;
    auto* firstDefinition = reinterpret_cast<xercesc::XSTypeDefinition*>(&first);
    auto* secondDefinition = reinterpret_cast<xercesc::XSTypeDefinition*>(&second);
    const CktXmlSchemaTypeMap* anyType = &CktXmlElement::m_anyTypeMap;
    // The second definition is in the cache with a null map. The lookup reports that as not found,
    // so its result tells whether there is a map, not whether there is an entry.
    CktXercesSchemaElement::CktTypeMapCache cache{{firstDefinition, anyType}, {secondDefinition, nullptr}};
    CktXercesSchemaElement::CktTypeMapMemo memo;
    const CktXmlName name(CString(u"urn:declaration-test"), CString(u"Note"));

    const struct {
        xercesc::XSTypeDefinition* definition;
        bool found;
        const CktXmlSchemaTypeMap* map;
    } reads[] = {
        {firstDefinition, true, anyType},  // from the cache, then kept
        {firstDefinition, true, anyType},  // from the memo
        {secondDefinition, false, nullptr},  // another type (xsi:type): the cache again
        {firstDefinition, true, anyType},
    };
    // After each read the memo holds the definition just asked for, even when its map is null. The
    // loop alone cannot tell an answer of the memo from one of the cache; the lookup after it can.
    for (const auto& read : reads) {
        const CktXmlSchemaTypeMap* map = nullptr;
        EXPECT_EQ(CktXercesSchemaElement(name, read.definition, &cache, &memo).LookupElementTypeMap(map), read.found);
        EXPECT_EQ(map, read.map);
        EXPECT_EQ(memo.definition, read.definition);
        EXPECT_EQ(memo.map, read.map);
    }
    // The memo answers for its definition without the cache.
    cache.clear();
    // This relies on the last row having read the first definition, which the memo therefore still
    // holds. Had the table ended with the second, the lookup would have to turn to the emptied
    // cache.
    const CktXmlSchemaTypeMap* map = nullptr;
    EXPECT_TRUE(CktXercesSchemaElement(name, firstDefinition, &cache, &memo).LookupElementTypeMap(map));
    EXPECT_EQ(map, anyType);
    EXPECT_TRUE(cache.empty());
}

}  // namespace
}  // namespace TlXmlServiceTest
