// Maps whose lists are far longer than any person makes: they open and close in time linear in
// what the file holds.
#include "ApplicationTestSupport.h"
#include "CktDocument.h"
#include "CktIcon.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktIconsProperty.h"
#include "CktTopic.h"
#include "HostileSize.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace ThoughtLoomTest {
namespace HostileListsTest {

class HostileListsTest : public StorageTest {
protected:
    // The stored XML of a map with one sub-topic, with the text put in place of the marker.
    std::string MapWith(const std::string& topicContent, const std::string& legendContent)
    {
        const std::string path = Path("Base.xtlap");
        CktDocument* source = NewDocument();
        SetText(AddSubTopic(source), u"Marked");
        EXPECT_TRUE(Store(source, path));
        std::string xml = ReadBytes(path);
        Delete(source);
        const size_t topicText = xml.rfind("<ap:Text ");
        EXPECT_NE(std::string::npos, topicText) << xml.substr(0, 2000);
        const size_t topicEnd = xml.find("</ap:Topic>", topicText);
        EXPECT_NE(std::string::npos, topicEnd) << xml;
        xml.insert(topicEnd, topicContent);
        if (legendContent.empty())
            return xml;
        // The legend takes the place of the map's own, or follows the style.
        const std::string legend = "<ap:MarkersSetGroup>" + legendContent + "</ap:MarkersSetGroup>";
        const size_t legendStart = xml.find("<ap:MarkersSetGroup");
        if (legendStart != std::string::npos) {
            const std::string close = "</ap:MarkersSetGroup>";
            size_t legendEnd = xml.find(close, legendStart);
            legendEnd = legendEnd != std::string::npos ? legendEnd + close.size() : xml.find("/>", legendStart) + 2;
            xml.replace(legendStart, legendEnd - legendStart, legend);
        } else {
            size_t after = xml.find("</ap:StyleGroup>");
            after = after != std::string::npos ? after + 16 : xml.find("</ap:OneTopic>") + 14;
            xml.insert(after, legend);
        }
        return xml;
    }

    static std::string Repeated(const std::string& item, size_t count)
    {
        std::string out;
        out.reserve(item.size() * count);
        for (size_t i = 0; i < count; ++i)
            out += item;
        return out;
    }
};

TEST_F(HostileListsTest, ATopicWithTensOfThousandsOfIconsOpensEmptiesAndCloses)
{
    const size_t iconCount = HostileSize(30000, 100000);
    const std::string xml = MapWith(
        "<ap:IconsGroup><ap:Icons>" +
            Repeated("<ap:Icon xsi:type=\"ap:StockIcon\" IconType=\"urn:corvane:FlagRed\"/>", iconCount) +
            "</ap:Icons></ap:IconsGroup>",
        "");
    const std::string path = Path("Icons.xtlap");
    WriteBytes(path, xml);
    CktDocument* opened = EmptyDocument();
    ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
    CktTopic* topic = CentralTopic(opened)->GetFirstSubTopic();
    ASSERT_NE(nullptr, topic);
    CktIconsProperty* icons = topic->GetIconsProperty();
    EXPECT_EQ(iconCount, icons->GetIconsCount());
    // Every icon read without an index of its own took the next slot, in file order.
    for (uint32_t at : {0u, 1u, static_cast<uint32_t>(iconCount / 2), static_cast<uint32_t>(iconCount - 1)}) {
        ASSERT_NE(nullptr, icons->GetIconAt(at));
        EXPECT_EQ(at, icons->GetIconAt(at)->GetArrayIndex());
    }
    // Emptied from the last icon to the first, as the topic is when it goes.
    icons->RemoveAllIcons();
    EXPECT_EQ(0u, icons->GetIconsCount());
    Delete(opened);
}

TEST_F(HostileListsTest, ALegendWithTensOfThousandsOfCategoriesOpensAndCloses)
{
    const size_t categoryCount = HostileSize(30000, 100000);
    const std::string xml = MapWith(
        "", "<ap:TaskCategoryMarkers>" + Repeated("<ap:TaskCategoryMarker><ap:Name Name=\"Work\"/></ap:TaskCategoryMarker>", categoryCount) +
                "</ap:TaskCategoryMarkers>");
    const std::string path = Path("Legend.xtlap");
    WriteBytes(path, xml);
    CktDocument* opened = EmptyDocument();
    ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
    EXPECT_EQ(categoryCount, opened->GetMap()->GetMarkersSetGroupProperty()->GetTaskCategoryMarkers()->GetCount());
    Delete(opened);
}

}  // namespace HostileListsTest
}  // namespace ThoughtLoomTest
