// A map in the forms of an older generation (a map-level growth direction, task categories, the
// visibility style only in the style), checked in as Tests/Fixtures/Documents/OldForms.xtlap. A
// new document made from it is brought up to date; saved and made into a new document again, it
// is left as it is.
//
// To write the document again, run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 ThoughtLoomTests --gtest_filter='UpdateCompatibilityGoldenTest.*'
// and check in what it wrote.
#include "HostedStorageTest.h"
#include "TestFixtures.h"

#include "CString.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNewDocumentCommand.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTaskProperty.h"
#include "CktTopicCollection.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktUpdateCompatibilityFlags.h"
#include "CktVisibilityStyleProperty.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace ThoughtLoomTest {

class UpdateCompatibilityGoldenTest : public HostedStorageTest {
protected:
    static std::string GoldenPath() { return TestFixturesDir() + "/Documents/OldForms.xtlap"; }

    CktDocument* FromTemplate(const std::string& path)
    {
        CktDocument* document = EmptyDocument();
        CktNewDocumentCommand command(document, CString(path.c_str()), kDocumentTypeNone, false, false, CString());
        CktCommand::ProcessInDocument(&command);
        EXPECT_TRUE(command.GetSucceeded());
        return document;
    }

    // The map without ids and bitsets, which a new document renews, and without the document
    // properties that saving refreshes.
    static std::string Xml(CktDocument* document)
    {
        static const std::regex identity(" (Dirty|Gen|OId)=\"[^\"]*\"");
        static const std::regex refreshed("<ap:(Version|Statistics|DateTimeStamps|DocumentPath) [^>]*/>");
        const std::string xml = Utf8(document->GetMap()->WriteToXmlString(false, nullptr));
        return std::regex_replace(std::regex_replace(xml, identity, ""), refreshed, "");
    }
};

TEST_F(UpdateCompatibilityGoldenTest, WritesTheGoldenDocumentWhenAsked)
{
    const char* asked = std::getenv("TL_WRITE_GOLDEN_DOCUMENTS");
    if (asked == nullptr || std::string(asked) != "1")
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden document";
    CktDocument* document = NewDocument();
    CktMap* map = document->GetMap();
    CktStyleGroupProperty* style = map->GetStyleGroupProperty();
    style->GetStructureProperty()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionRight);
    style->GetVisibilityStyleProperty()->m_hideTaskInformation.SetValue(true);
    CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
    legend->AddTaskCategoryMarker(CString(u"Design"));
    legend->AddTaskCategoryMarker(CString(u"Review"));
    CktTopic* central = CentralTopic(document);
    SetText(central, u"Old plan");
    CktTopic* first = AddSubTopic(document);
    SetText(first, u"Sketch");
    first->GetTaskProperty()->m_categories.SetValue(CString(u"Design; Review, Design"));
    CktTopic* second = AddSubTopic(document);
    SetText(second, u"Check");
    second->GetTaskProperty()->m_categories.SetValue(CString(u"Review\nPrint"));
    ASSERT_TRUE(Store(document, GoldenPath()));
}

TEST_F(UpdateCompatibilityGoldenTest, AnOldFormMapIsUpdatedOnceAndSavedInTheNewForms)
{
    const std::string golden = ReadBytes(GoldenPath());
    ASSERT_FALSE(golden.empty());
    ASSERT_NE(std::string::npos, golden.find("StructureGrowthDirection=\"urn:corvane:Right\""));
    CktDocument* document = FromTemplate(GoldenPath());
    CktMap* map = document->GetMap();
    CktStyleGroupProperty* style = map->GetStyleGroupProperty();
    EXPECT_EQ(kStructureGrowthDirectionAutomatic, style->GetStructureProperty()->m_structureGrowthDirection.GetValue());
    CktSubTopicsShapeProperty* defaults = style->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
    EXPECT_EQ(kSubTopicsGrowthDirectionRight, defaults->m_subTopicsGrowthDirection.GetValue());
    CktTextLabelMarkersSetCollection* groups = map->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets();
    ASSERT_EQ(1u, groups->GetCount());
    EXPECT_EQ(3u, groups->GetHead()->GetTextLabelMarkers()->GetCount());
    CktTopic* first = CentralTopic(document)->GetSubTopics()->GetHead();
    EXPECT_EQ(2u, first->GetTextLabelsProperty()->GetTextLabelsCount());
    ASSERT_TRUE(document->GetDocumentGroupProperty()->HasVisibilityStyleProperty());
    EXPECT_TRUE(document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideTaskInformation.GetValue());
    EXPECT_TRUE(CktUpdateCompatibilityFlags::IsCategoriesUpdated(document));
    EXPECT_TRUE(CktUpdateCompatibilityFlags::IsVisibilityStyleUpdated(document));
    // The golden document itself is only read.
    EXPECT_EQ(golden, ReadBytes(GoldenPath()));

    // Saved and made into a new document again, the map comes back as it was saved.
    const std::string saved = Path("Updated.xtlap");
    ASSERT_TRUE(Store(document, saved));
    const std::string updated = ReadBytes(saved);
    EXPECT_NE(std::string::npos, updated.find("UpdatedCategories=\"true\""));
    EXPECT_NE(std::string::npos, updated.find("UpdatedVisibilityStyle=\"true\""));
    CktDocument* again = FromTemplate(saved);
    EXPECT_EQ(Xml(document), Xml(again));
}

}  // namespace ThoughtLoomTest
