// An empty document of every type, with one binary part, is written as an archive (plain and
// encrypted) and as plain XML, and read back equal.
#include "CMemFile.h"
#include "CktCryptoException.h"
#include "CktCustomProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktMarkersSet.h"
#include "CktStyle.h"
#include "CktXmlByteArray.h"
#include "CktXmlException.h"
#include "CktZipException.h"
#include "FileFormatTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <functional>
#include <ostream>

namespace TlDataModelTest {
namespace {

// Each document type is one table row, and the parameterised fixture runs three round trips on it:
// archive, encrypted archive and plain XML. A test builds the document through the row's factory,
// adds a picture, and keeps its XML text before saving. It then writes to an in-memory file, reads
// that back and compares the two texts. Elements and contexts are handed to the fixture's tracking
// calls as soon as they are obtained.
struct EmptyDocumentKind {
    const char* label;
    EktDocumentType archiveType;
    EktDocumentType rawType;
    const char16_t* rootName;
    std::function<CktXmlElement*(CktXmlContext*)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would show the parameter as raw bytes.
void PrintTo(const EmptyDocumentKind& kind, std::ostream* out)
{
    *out << kind.label;
}

const EmptyDocumentKind EmptyDocumentKinds[] = {
    {"Map", kDocumentTypeMapArchive, kDocumentTypeMapRaw, MapElementName,
     [](CktXmlContext* context) -> CktXmlElement* { return CktMap::New(context); }},
    {"MapTemplate", kDocumentTypeMapTemplateArchive, kDocumentTypeMapTemplateRaw, MapTemplateElementName,
     [](CktXmlContext* context) -> CktXmlElement* {
         // A template has no class of its own here: it is a CktMap with another root name. The
         // runtime class checks therefore cannot tell it from a map, but the root name check can.
         CktMap* map = CktMap::New(context);
         map->SetName(CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(MapTemplateElementName)));
         return map;
     }},
    {"MapPart", kDocumentTypeMapPartArchive, kDocumentTypeMapPartRaw, MapPartElementName,
     [](CktXmlContext* context) -> CktXmlElement* { return CktMapPart::New(context); }},
    {"Style", kDocumentTypeStyleArchive, kDocumentTypeStyleRaw, StyleElementName,
     [](CktXmlContext* context) -> CktXmlElement* { return CktStyle::New(context); }},
    {"MarkersSet", kDocumentTypeMarkersSetArchive, kDocumentTypeMarkersSetRaw, MarkersSetElementName,
     [](CktXmlContext* context) -> CktXmlElement* { return CktMarkersSet::New(context); }},
};

class EmptyDocumentTest : public FileFormatTest, public ::testing::WithParamInterface<EmptyDocumentKind> {
protected:
    // The empty document with one picture of an outside vocabulary in a custom property.
    CktXmlElement* MakeDocument()
    {
        CktXmlElement* root = Track(GetParam().make(m_pContext));
        AddPicture(root, 3000, 7);
        return root;
    }

    // The context comes back through the last argument of OpenArchive and is tracked on both
    // paths. It starts as null, so a throw before it is set passes null to TrackContext.
    CktXmlElement* Open(CMemFile& file, const char* password)
    {
        CktXmlContext* context = nullptr;
        CktXmlElement* root = nullptr;
        try {
            root = CktTestDocumentStorage::OpenArchive(&file, m_pHost, GetParam().archiveType, password, context);
        } catch (...) {
            // Rethrowing keeps the exception type, which the wrong password test matches on.
            TrackContext(context);
            throw;
        }
        TrackContext(context);
        return Track(root);
    }
};

TEST_P(EmptyDocumentTest, ArchiveReadsBackEqualWithItsSchemasAndPart)
{
    CktXmlElement* document = MakeDocument();
    const std::string expected = XmlText(document);
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(document, m_pHost, m_pContext, &file);

    CktXmlElement* read = Open(file, CktTestDocumentStorage::NoPassword);
    // A fatal assertion, because the next lines dereference the pointer.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Utf8Of(read->GetName().GetLocalName()), Utf8Of(CString(GetParam().rootName)));
    EXPECT_EQ(read->GetRuntimeClass(), document->GetRuntimeClass());
    EXPECT_EQ(XmlText(read), expected);
}

TEST_P(EmptyDocumentTest, EncryptedArchiveReadsBackEqualAndRefusesAWrongPassword)
{
    CktXmlElement* document = MakeDocument();
    const std::string expected = XmlText(document);
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(document, m_pHost, m_pContext, &file, "secret");

    CktXmlElement* read = Open(file, "secret");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(XmlText(read), expected);
    // The passwords differ only in the case of the first letter. The same file has just opened
    // with the right one, so a damaged archive cannot explain the exception.
    EXPECT_THROW(Open(file, "Secret"), CktCryptoException);
}

TEST_P(EmptyDocumentTest, PlainXmlReadsBackEqual)
{
    CktXmlElement* document = MakeDocument();
    const std::string expected = XmlText(document);
    CMemFile file;
    CktTestDocumentStorage::SaveRaw(document, &file);
    CktXmlContext* context = nullptr;
    CktXmlElement* read = Track(CktTestDocumentStorage::OpenRaw(&file, m_pHost, context));
    // OpenRaw sets the context, so this has to follow the call.
    TrackContext(context);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRuntimeClass(), document->GetRuntimeClass());
    EXPECT_EQ(XmlText(read), expected);
}

// Labels become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryType, EmptyDocumentTest, ::testing::ValuesIn(EmptyDocumentKinds),
                         [](const ::testing::TestParamInfo<EmptyDocumentKind>& info) { return info.param.label; });

}  // namespace
}  // namespace TlDataModelTest
