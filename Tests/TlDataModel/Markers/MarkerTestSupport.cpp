/*
 * Supplies the marker tests with a host that logs model changes, with picture signatures, a filled
 * legend and a fixture around one map. The host's notifications write a line to m_heard and then
 * go on to the image host, so tests can check what was heard and in which order. FillTestLegend
 * builds the same entries whether or not the host makes pictures, with SignatureOf identifying
 * each custom icon by its encoded bytes. MarkerTest creates the map and topic, and
 * OpenWithMarkerHost reads archives under hosts of their own that last until TearDown.
 */
#include "Markers/MarkerTestSupport.h"

#include "CMemFile.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktDataModelValueProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "CktXmlException.h"
#include "CktXmlName.h"


namespace TlDataModelTest {

void CktMarkerTestHost::OnObjectAdded(CktDataModelObject* object)
{
    m_heard.push_back("added " + Utf8Of(object->GetXmlTypeName().GetLocalName()));
    CktImageTestHost::OnObjectAdded(object);
}

void CktMarkerTestHost::OnObjectRemoved(CktDataModelObject* object)
{
    m_heard.push_back("removed " + Utf8Of(object->GetXmlTypeName().GetLocalName()));
    CktImageTestHost::OnObjectRemoved(object);
}

void CktMarkerTestHost::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    m_heard.push_back("changed " + Utf8Of(property->GetName().GetLocalName()));
    CktImageTestHost::OnValuePropertyModified(property);
}

CktIconSignature SignatureOfBytes(const std::string& bytes)
{
    // The CRC-32 of zip and PNG, bit by bit.
    uint32_t crc = 0xFFFFFFFFu;
    // Taking each char as unsigned keeps bytes above 0x7F from being sign-extended into the upper
    // bits of crc.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in just for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    CktIconSignature signature;
    // Lowest byte first: the text "123456789" has the CRC 0xCBF43926 and gives 26 39 F4 CB.
    for (int i = 0; i < 4; ++i)
        signature.GetBytes()[i] = static_cast<unsigned char>(crc >> (8 * i));
    return signature;
}

CktIconSignature SignatureOf(const CktFakePicture& picture)
{
    return SignatureOfBytes(picture.Encode());
}

void GiveTestPicture(CktCustomIconImageDataProperty* data, const CktFakePicture& picture)
{
    CktXmlByteArray bytes;
    for (char c : picture.Encode())
        bytes.Add(static_cast<unsigned char>(c));
    data->SetData(bytes);
    data->m_imageType.SetValue(kImageTypePngImage);
}

void FillTestLegend(CktMarkersSetGroupProperty* legend, CktFakePicture& moon, CktFakePicture& star, bool hostMakesPictures)
{
    // Bytes are given directly only when the host makes no pictures; otherwise the picture object
    // passed to AddCustomIconMarker is the source.
    auto show = [hostMakesPictures](CktCustomIconMarker* marker, const CktFakePicture& picture) {
        if (!hostMakesPictures)
            GiveTestPicture(marker->GetCustomIconImageDataProperty(), picture);
    };
    CktIconMarkersSet* faces = legend->AddIconMarkersSet(CString(u"Faces"));
    faces->AddStockIconMarker(CString(u"Happy"), kIconTypeSmileyHappy);
    // The signature comes from the same picture in both modes, so it doesn't depend on who
    // supplies the image.
    show(faces->AddCustomIconMarker(CString(u"Moon"), SignatureOf(moon), kImageTypePngImage, hostMakesPictures ? &moon : nullptr),
         moon);
    faces->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    faces->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    legend->GetIconMarkersNameProperty()->m_name.SetValue(CString(u"Icons"));
    legend->AddStockIconMarker(CString(u"Flag"), kIconTypeFlagRed);
    show(legend->AddCustomIconMarker(CString(u"Star"), SignatureOf(star), kImageTypePngImage, hostMakesPictures ? &star : nullptr),
         star);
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
}

void MarkerTest::SetUp()
{
    MapModelTest::SetUp();
    m_pMap = MakeDocumentMap();
    m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
}

void MarkerTest::TearDown()
{
    // Elements read through OpenWithMarkerHost are tracked by the base and were opened with raw
    // pointers to these hosts, so the hosts are destroyed last.
    MapModelTest::TearDown();
    m_readingHosts.clear();
}

CktXmlElement* MarkerTest::OpenWithMarkerHost(CMemFile& archive, const char* password)
{
    // Stored before opening, the host is owned by the fixture even when opening fails. Held by
    // unique_ptr, it keeps its address when the vector grows.
    m_readingHosts.push_back(std::make_unique<CktMarkerTestHost>());
    CktXmlContext* context = nullptr;
    CktXmlElement* read = nullptr;
    try {
        read = CktTestDocumentStorage::OpenArchive(&archive, m_readingHosts.back().get(), kDocumentTypeMapArchive, password, context);
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage());
    }
    // This is reached after a caught exception too, with read still null, so callers must check
    // the result.
    TrackContext(context);
    Track(read);
    return read;
}

CktMarkersSetGroupProperty* MarkerTest::Legend() const
{
    return m_pMap->GetMarkersSetGroupProperty();
}

}  // namespace TlDataModelTest
