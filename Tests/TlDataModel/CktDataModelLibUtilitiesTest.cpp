/*
 * Pins down how a file name leads to a document type, how a type leads back to an extension, and
 * which kinds of types and schemas the utilities tell apart. TypeOf and ExtensionOf wrap the two
 * conversions so that the tests can work with plain strings and numbers. One test feeds the result
 * of ExtensionOf into TypeOf, so both directions have to change together. The tests share no state
 * and can run in any order.
 */
#include "CString.h"
#include "CktDataModelLibUtilities.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace lib_utilities_test {

using LU = CktDataModelLibUtilities;

EktDocumentType TypeOf(const char* name)
{
    // This overload cannot report encryption, so a name ending in encr or zencr gets no type here;
    // the overload with two flags looks behind the suffix.
    return LU::GetDocumentTypeFromFileName(CString(name));
}

std::string ExtensionOf(int type, bool encrypted, bool zipEncrypted)
{
    // The type arrives as an int so that tests can pass numbers outside the enumeration, such as
    // -1 or 1000.
    return LU::GetDocumentExtensionFromDocumentType(static_cast<EktDocumentType>(type), encrypted, zipEncrypted)
        .GetUTF8();
}

TEST(CktDataModelLibUtilitiesTest, TypeFromFileName)
{
    const struct {
        const char* name;
        EktDocumentType type;
    } cases[] = {
        {"Plan.tlap", kDocumentTypeMapArchive},
        {"/home/user/Maps/Plan.xtlap", kDocumentTypeMapRaw},
        {"Plan.xml", kDocumentTypeRaw},
        {"Old.tlpt", kDocumentTypePre5MapTemplate},
        {"Old.tlp", kDocumentTypePre5Map},
        {"a.b.tlms", kDocumentTypeMarkersSetArchive},
        {"a.xtlms", kDocumentTypeMarkersSetRaw},
        {".tlas", kDocumentTypeStyleArchive},
        {"Plan.tlap/", kDocumentTypeMapArchive},
        // Case counts.
        {"Plan.TLAP", kDocumentTypeNone},
        {"Plan.XML", kDocumentTypeNone},
        // Only the last extension counts.
        {"Document.xml.zencr", kDocumentTypeNone},
        {"Plan.tlap.encr", kDocumentTypeNone},
        {"Plan.tlap.bak", kDocumentTypeNone},
        // The extension of the last component only.
        {"/Maps/Project.tlap/readme", kDocumentTypeNone},
        {"Project.tlap/readme", kDocumentTypeNone},
        {"tlap", kDocumentTypeNone},
        {"Plan.", kDocumentTypeNone},
        {"Plan.tla", kDocumentTypeNone},
        {"Plan.tlapx", kDocumentTypeNone},
        {"", kDocumentTypeNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeOf(c.name), c.type) << "[" << c.name << "]";
}

TEST(CktDataModelLibUtilitiesTest, ExtensionsOfEveryTypeNameThatType)
{
    const char* extensions[] = {"xml",  "tlap", "xtlap", "tlat", "xtlat", "tlmp", "xtlmp",
                                "tlas", "xtlas", "tlms", "xtlms", "tlp",   "tlpt"};
    // Types count from 1 and the array from 0, hence type - 1: type 2 must give extensions[1],
    // tlap. A type added to the range needs an entry at the matching place, or the index runs past
    // the array.
    for (int type = kDocumentTypeRaw; type <= kDocumentTypePre5MapTemplate; ++type) {
        // zipEncrypted is set while encrypted is not: the result must carry no suffix, so the
        // second flag counts only together with the first.
        const std::string extension = ExtensionOf(type, false, true);
        EXPECT_EQ(extension, extensions[type - 1]);
        EXPECT_EQ(TypeOf(("Name." + extension).c_str()), type) << extension;
    }
}

TEST(CktDataModelLibUtilitiesTest, ExtensionFromType)
{
    EXPECT_EQ(ExtensionOf(1, true, true), "xml.zencr");
    EXPECT_EQ(ExtensionOf(1, true, false), "xml.encr");
    EXPECT_EQ(ExtensionOf(3, true, false), "xtlap.encr");
    EXPECT_EQ(ExtensionOf(12, false, true), "tlp");
    // Out of range: the map archive extension.
    for (int type : {0, 14, -1, 1000})
        EXPECT_EQ(ExtensionOf(type, false, false), "tlap") << type;
    EXPECT_EQ(ExtensionOf(0, true, true), "tlap.zencr");
    // The suffixes are the constants' texts.
    EXPECT_EQ(CString(DocumentExtensionEncrypted).GetUTF8(), "encr");
    EXPECT_EQ(CString(DocumentExtensionZipEncrypted).GetUTF8(), "zencr");
}

TEST(CktDataModelLibUtilitiesTest, EncryptedSuffixesOfFileNames)
{
    const struct {
        const char* name;
        EktDocumentType type;
        bool encrypted;
        bool zipEncrypted;
    } cases[] = {
        {"Document.xml.zencr", kDocumentTypeRaw, true, true},
        {"Plan.tlap.encr", kDocumentTypeMapArchive, true, false},
        {"Document.xtlap.encr", kDocumentTypeMapRaw, true, false},
        {"bin/0A1B.bin.zencr", kDocumentTypeNone, true, true},
        {".zencr", kDocumentTypeNone, true, true},
        {"Plan.tlap", kDocumentTypeMapArchive, false, false},
        {"Plan.zencrx", kDocumentTypeNone, false, false},
        {"Plan.tlap.ENCR", kDocumentTypeNone, false, false},
    };
    for (const auto& c : cases) {
        // Both flags start as the opposite of what is expected, so a call that leaves one of them
        // unwritten fails even where false is the answer.
        bool encrypted = !c.encrypted;
        bool zipEncrypted = !c.zipEncrypted;
        EXPECT_EQ(LU::GetDocumentTypeFromFileName(CString(c.name), encrypted, zipEncrypted), c.type) << c.name;
        EXPECT_EQ(encrypted, c.encrypted) << c.name;
        EXPECT_EQ(zipEncrypted, c.zipEncrypted) << c.name;
    }
}

TEST(CktDataModelLibUtilitiesTest, KindsOfTypes)
{
    // The range goes past both ends of the known types 1 to 13, so -1, 0 and 14 must answer false
    // to all three questions.
    for (int value = -1; value <= 14; ++value) {
        const auto type = static_cast<EktDocumentType>(value);
        const bool known = value >= 1 && value <= 13;
        // Up to 11, odd numbers are raw and even ones are archives; 12 and 13 are neither.
        const bool raw = known && value <= 11 && value % 2 == 1;
        const bool archive = known && value <= 11 && value % 2 == 0;
        EXPECT_EQ(LU::IsRawDocumentType(type), raw) << value;
        EXPECT_EQ(LU::IsArchiveDocumentType(type), archive) << value;
        EXPECT_EQ(LU::IsPre5DocumentType(type), value == 12 || value == 13) << value;
        // An archive's inner type is the raw type numbered one above it, so 2 gives 3 and 10 gives
        // 11; anything else, even a raw type such as 5, gives 1.
        EXPECT_EQ(LU::GetInnerDocumentTypeFromArchiveDocumentType(type), archive ? value + 1 : 1) << value;
    }
}

TEST(CktDataModelLibUtilitiesTest, OnlyTheApplicationFrameworkSchemaStaysBehind)
{
    EXPECT_FALSE(LU::IsSchemaSavedWithMap(CString(ThoughtLoomApplicationFrameworkNamespaceUri)));
    for (const char16_t* uri : {ThoughtLoomCoreNamespaceUri, ThoughtLoomPrimitiveNamespaceUri,
                                ThoughtLoomApplicationNamespaceUri, ThoughtLoomDeltaNamespaceUri, XhtmlNamespaceUri,
                                u"http://example.com/Foreign", u""})
        EXPECT_TRUE(LU::IsSchemaSavedWithMap(CString(uri))) << CString(uri).GetUTF8();
    const CString framework(ThoughtLoomApplicationFrameworkNamespaceUri);
    // The whole URI is compared: one more slash makes it a different schema, which is saved.
    EXPECT_TRUE(LU::IsSchemaSavedWithMap(framework + CString(u"/")));
}

}  // namespace lib_utilities_test
