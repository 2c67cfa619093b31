// The marker-set document: its legend always present, detaching legend and settings, copies
// made from a map or a legend and turned back into a map, identities, and the document written
// as a marker-set archive and read back.
#include "CMemFile.h"
#include "CktDocumentGroupProperty.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktMap.h"
#include "CktMarkersSet.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktXmlException.h"
#include "Markers/MarkerTestSupport.h"

#include <string>

namespace TlDataModelTest {
namespace {

// Tests of a marker-set document as a container. It is built empty, from a whole map or from a
// legend alone, and the source decides whether it has document settings; a legend is there in
// every case. Most comparisons go through the XML text, which shows a difference anywhere in the
// legend.
class MarkersSetDocumentTest : public MarkerTest {
protected:
    // Registers the document for cleanup and gives it back with its own type, since Track returns
    // a more general one. The cast holds because Track hands back the object it was given.
    CktMarkersSet* NewDocument(CktMarkersSet* document) { return static_cast<CktMarkersSet*>(Track(document)); }
};

// Detaching a legend leaves a new, empty one in its place, while detached settings are not
// replaced.
TEST_F(MarkersSetDocumentTest, TheDocumentAlwaysHoldsALegend)
{
    CktMarkersSet* document = NewDocument(CktMarkersSet::New(m_pMapContext));
    EXPECT_TRUE(document->HasMarkersSetGroupProperty());
    EXPECT_FALSE(document->HasDocumentGroupProperty());

    CktMarkersSetGroupProperty* held = document->GetMarkersSetGroupProperty();
    // The marker makes the original legend recognisable, as a replacement has no children.
    held->AddTaskCategoryMarker(CString(u"Work"));
    // The first call returns the legend held so far. The second returns the empty replacement made
    // by the first, and the document then holds a third.
    CktMarkersSetGroupProperty* first = document->DetachMarkersSetGroupProperty();
    CktMarkersSetGroupProperty* second = document->DetachMarkersSetGroupProperty();
    // Detached legends no longer belong to the document, so the test has to track them itself.
    Track(first);
    Track(second);
    EXPECT_EQ(held, first);
    EXPECT_EQ(nullptr, second->GetFirstChildPosition());
    EXPECT_TRUE(document->HasMarkersSetGroupProperty());
    EXPECT_NE(second, document->GetMarkersSetGroupProperty());

    // The document had no settings before this call, yet the result is not null. Callers cannot
    // use it to learn whether settings existed; HasDocumentGroupProperty tells them that.
    CktDocumentGroupProperty* settings = document->DetachDocumentGroupProperty();
    Track(settings);
    EXPECT_NE(nullptr, settings);
    EXPECT_FALSE(document->HasDocumentGroupProperty());
}

TEST_F(MarkersSetDocumentTest, ACopyOfAMapsLegendTurnsBackIntoAMapWithTheSameLegend)
{
    FillLegend(Legend());
    // Taken before any copy is made, this text is the reference for both the copied legend and the
    // untouched original.
    const std::string legend = XmlText(Legend());
    CktMarkersSet* document = NewDocument(CktMarkersSet::New(m_pMapContext, m_pMap));
    EXPECT_TRUE(document->HasDocumentGroupProperty());
    EXPECT_EQ(legend, XmlText(document->GetMarkersSetGroupProperty()));

    // The copy is the document's own.
    document->GetMarkersSetGroupProperty()->GetFillColorMarkers()->GetHead()->GetFillColorProperty()->m_fillColor.SetValue(1);
    // The copy's first colour is now 1. If the two legends shared markers, the map's text would
    // have changed too.
    EXPECT_EQ(legend, XmlText(Legend()));
    EXPECT_EQ(0xFFFF0000u, Legend()->GetFillColorMarkers()->GetHead()->GetFillColorProperty()->m_fillColor.GetValue());

    // A bare legend brings no settings with it, unlike the whole map above.
    CktMarkersSet* fromLegend = CktMarkersSet::New(m_pMapContext, Legend());
    EXPECT_FALSE(fromLegend->HasDocumentGroupProperty());
    CktMap* map = CktMap::New(m_pMapContext, fromLegend);
    Track(map);
    EXPECT_EQ(legend, XmlText(map->GetMarkersSetGroupProperty()));
}

// Renewal works in place and reaches down into the legend: the pointers stay good and only the
// identities change.
TEST_F(MarkersSetDocumentTest, RenewingTheDocumentsIdentityRenewsItsMarkers)
{
    FillLegend(Legend());
    CktMarkersSet* document = NewDocument(CktMarkersSet::New(m_pMapContext, Legend()));
    CktIconMarkersSet* set = document->GetMarkersSetGroupProperty()->GetIconMarkersSets()->GetHead();
    CktFillColorMarker* marker = document->GetMarkersSetGroupProperty()->GetFillColorMarkers()->GetHead();
    // The identities are copied by value, so they keep the old state for the comparison after
    // renewal.
    const CktId setId = set->GetObjectId();
    const CktId markerId = marker->GetObjectId();
    const CktId documentId = document->GetObjectId();
    CktDataModelObject::CktIdMap oldToNew;
    document->RenewObjectId(oldToNew, false);
    EXPECT_FALSE(document->GetObjectId() == documentId);
    EXPECT_FALSE(set->GetObjectId() == setId);
    EXPECT_FALSE(marker->GetObjectId() == markerId);
    CktId renewed;
    // The map is keyed by the old identity, which lets references to a renewed object be
    // translated afterwards.
    EXPECT_TRUE(oldToNew.Lookup(markerId, renewed) && renewed == marker->GetObjectId());
}

// Writes the document as an archive, looks for a picture part among its entries, then reads it
// back and compares the XML of both.
TEST_F(MarkersSetDocumentTest, AMarkerSetArchiveReadsBackTheSameAndItsPicturesComeWithIt)
{
    FillLegend(Legend());
    CktMarkersSet* document = NewDocument(CktMarkersSet::New(m_pMapContext, m_pMap));
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(document, m_pMapHost, m_pMapContext, &archive);
    // An entry is listed as its name, a bar and further details, so ".ico|" matches only a name
    // that ends in .ico.
    bool hasIcoPart = false;
    for (const std::string& entry : CktTestDocumentStorage::ListEntries(archive))
        hasIcoPart = hasIcoPart || (entry.rfind("ico/", 0) == 0 && entry.find(".ico|") != std::string::npos);
    EXPECT_TRUE(hasIcoPart);
    CktXmlContext* context = nullptr;
    CktXmlElement* read = nullptr;
    // An exception is turned into a failure that shows its message. The read pointer then stays
    // null and the assertion below ends the test.
    try {
        read = CktTestDocumentStorage::OpenArchive(&archive, MakeMapHost(), kDocumentTypeMarkersSetArchive, nullptr, context);
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage());
    }
    TrackContext(context);
    Track(read);
    ASSERT_NE(nullptr, dynamic_cast<CktMarkersSet*>(read));
    EXPECT_EQ(XmlText(document), XmlText(read));
    // The validator fills the report, which is printed only if the archive does not match the
    // schemas it carries.
    std::string report;
    EXPECT_TRUE(ValidatesWithItsOwnSchemas(archive, report)) << report;
}

}  // namespace
}  // namespace TlDataModelTest
