// A small map of markers, checked in as written by the program: a map archive and the same map
// as plain XML (Tests/Fixtures/Documents/Markers.*). Each opens and is written back as it was,
// so files users saved keep opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='MarkersGoldenDocumentTest.*'
// and check in what it wrote.
#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsGroupProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlByteArray.h"
#include "MapModel/MapContentTestSupport.h"
#include "MapView/GoldenDocumentTestSupport.h"
#include "Markers/MarkerTestSupport.h"

namespace TlDataModelTest {
namespace {

const char MarkersArchiveName[] = "Documents/Markers.tlap";
const char MarkersXmlName[] = "Documents/Markers.xtlap";

class MarkersGoldenDocumentTest : public GoldenDocumentTest {
protected:
    // Picture bytes of their own, since this host makes no pictures.
    static void GivePicture(CktCustomIconImageDataProperty* picture, const char* bytes)
    {
        CktXmlByteArray data;
        FillTestBytes(data, bytes);
        picture->SetData(data);
        picture->m_imageType.SetValue(kImageTypePngImage);
    }

    // A legend of every kind, with sets, options and names; topics with stock and custom icons
    // (one picture on two topics) and text labels.
    CktMap* BuildMarkers()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        const CktIconSignature star = SignatureOfBytes("PIC star 3 3");
        const CktIconSignature moon = SignatureOfBytes("PIC moon 2 2");
        CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
        CktIconMarkersSet* faces = legend->AddIconMarkersSet(CString(u"Faces"));
        faces->AddStockIconMarker(CString(u"Happy"), kIconTypeSmileyHappy);
        GivePicture(faces->AddCustomIconMarker(CString(u"Moon"), moon, kImageTypePngImage, nullptr)->GetCustomIconImageDataProperty(),
                    "PIC moon 2 2");
        faces->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
        faces->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
        legend->GetIconMarkersNameProperty()->m_name.SetValue(CString(u"Icons"));
        legend->AddStockIconMarker(CString(u"Flag"), kIconTypeFlagRed);
        GivePicture(legend->AddCustomIconMarker(CString(u"Star"), star, kImageTypePngImage, nullptr)->GetCustomIconImageDataProperty(),
                    "PIC star 3 3");
        legend->GetFillColorMarkersNameProperty()->m_name.SetValue(CString(u"Fills"));
        legend->AddFillColorMarker(CString(u"Red"), 0xFFFF0000u);
        legend->GetTextColorMarkersNameProperty()->m_name.SetValue(CString(u"Texts"));
        legend->AddTextColorMarker(CString(u"Blue"), 0xFF0000FFu);
        legend->GetTaskPercentageMarkersNameProperty()->m_name.SetValue(CString(u"Done"));
        legend->AddTaskPercentageMarker(CString(u"Half"), 50);
        legend->GetTaskPriorityMarkersNameProperty()->m_name.SetValue(CString(u"Priorities"));
        legend->AddTaskPriorityMarker(CString(u"Urgent"), kTaskPriorityPrio1);
        legend->GetTaskCategoryMarkersNameProperty()->m_name.SetValue(CString(u"Categories"));
        legend->AddTaskCategoryMarker(CString(u"Work"));
        legend->GetTaskResourceMarkersNameProperty()->m_name.SetValue(CString(u"Resources"));
        legend->AddTaskResourceMarker(CString(u"Ann"));
        CktTextLabelMarkersSet* states = legend->AddTextLabelMarkersSet(CString(u"States"));
        states->AddTextLabelMarker(CString(u"open"));
        states->AddTextLabelMarker(CString(u"closed"));
        states->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(false);

        CktTopic* central = map->GetTopicProperty()->GetTopic();
        CktTopic* first = central->AddSubTopic(nullptr);
        CktTopic* second = central->AddSubTopic(nullptr);
        first->GetIconsProperty()->AddStockIcon(kIconTypeFlagRed, false, 0);
        first->GetIconsProperty()->AddCustomIconImageObject(star, kImageTypePngImage, nullptr, false, 0);
        second->GetIconsProperty()->AddCustomIconImageObject(star, kImageTypePngImage, nullptr, false, 0);
        second->GetIconsProperty()->AddCustomIconImageObject(moon, kImageTypePngImage, nullptr, true, 0);
        GivePicture(first->GetIconsGroupProperty()->FindCustomIconImageData(star), "PIC star 3 3");
        GivePicture(second->GetIconsGroupProperty()->FindCustomIconImageData(star), "PIC star 3 3");
        GivePicture(second->GetIconsGroupProperty()->FindCustomIconImageData(moon), "PIC moon 2 2");
        first->GetTextLabelsProperty()->AddTextLabel(CString(u"open"), false, 0);
        second->GetTextLabelsProperty()->AddTextLabel(CString(u"closed"), false, 0);
        second->GetTextLabelsProperty()->AddTextLabel(CString(u"later"), true, 0);
        return map;
    }
};

TEST_F(MarkersGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildMarkers(), MarkersArchiveName, MarkersXmlName);
}

TEST_F(MarkersGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(MarkersXmlName);
}

TEST_F(MarkersGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(MarkersArchiveName, BuildMarkers());
}

}  // namespace
}  // namespace TlDataModelTest
