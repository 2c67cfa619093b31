// A map whose topics name the program's own business types, checked in as written by the
// program: a map archive and the same map as plain XML (Tests/Fixtures/Documents/BusinessTypes.*):
// an attribute box of the attribute-box type and a table of the table type, each with its size
// and container state. Each opens and is written back as it was.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='BusinessTypesGoldenDocumentTest.*'
// and check in what it wrote.
#include "AttributeBoxTestSupport.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktMap.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "MapView/GoldenDocumentTestSupport.h"
#include "TableTestSupport.h"

namespace TlDataModelTest {
namespace {

const char BusinessTypesArchiveName[] = "Documents/BusinessTypes.tlap";
const char BusinessTypesXmlName[] = "Documents/BusinessTypes.xtlap";

class BusinessTypesGoldenDocumentTest : public GoldenDocumentTest {
protected:
    static void SetBusinessType(CktTopic* topic, const char16_t* uri, EktBusinessDataType kind)
    {
        CktBusinessDataProperty* data = topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
        data->m_uri.SetValue(CString(uri));
        data->m_businessDataType.SetValue(kind);
        data->m_resizable.SetValue(true);
    }

    CktMap* BuildBusinessTypes()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        CktTopic* central = map->GetTopicProperty()->GetTopic();
        CktTopic* box = central->AddSubTopic(nullptr);
        box->GetTextProperty()->SetPlainText(CString(u"Order"));
        SetBusinessType(box, u"http://schemas.thoughtloom.org/ThoughtLoom/BusinessTypeCoreCustomProperties/2004",
                        kBusinessDataTypeCustomProperties);
        FillTestAttributeBox(box->GetBusinessDataGroupProperty()->GetAttributeBoxBusinessDataProperty());
        CktTopic* table = central->AddSubTopic(nullptr);
        table->GetTextProperty()->SetPlainText(CString(u"Figures"));
        SetBusinessType(table, u"http://schemas.thoughtloom.org/ThoughtLoom/BusinessTypeCoreTable/2004", kBusinessDataTypeTable);
        FillTestTable(table->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty());
        return map;
    }
};

TEST_F(BusinessTypesGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildBusinessTypes(), BusinessTypesArchiveName, BusinessTypesXmlName);
}

TEST_F(BusinessTypesGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(BusinessTypesXmlName);
}

TEST_F(BusinessTypesGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(BusinessTypesArchiveName, BuildBusinessTypes());
}

}  // namespace
}  // namespace TlDataModelTest
