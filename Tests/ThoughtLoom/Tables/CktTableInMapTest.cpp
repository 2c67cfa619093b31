/*
 * Checks that a topic holding a table grows by the table's size and paints it in the map. The one
 * test measures the topic without a table, turns its business data into a table with one filled
 * cell, lays the map out again and compares rectangles and header-coloured pixels. Topic
 * rectangles are read from the view cache after a layout, since the layout is what places them.
 */
#include "../Commands/CommandTestFixture.h"
#include "../MapView/MapPictures.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktGraphicsContext.h"
#include "CktMacMapViewController.h"
#include "CktMapViewTableManager.h"
#include "CktQuartzTableRenderer.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace TableInMapTest {

class CktTableInMapTest : public CommandTestFixture {
protected:
    // Pixels of the header colour inside the topic's rectangle, in a picture of the whole map.
    int HeaderPixels(CktTopic* topic)
    {
        m_controller->Layout();
        MapPictures pictures(m_controller.get(), 4.0f);
        const TestSupport::TestBitmap bitmap = pictures.Draw(CktGraphicsContext::kExport);
        const CktFloatRect rect = m_controller->GetTopicViewCache(topic)->m_topicRect;
        // Moves the low 24 colour bits up by 8 and sets the low byte to full alpha, so 0x00AABBCC
        // becomes 0xAABBCCFF before it is compared with a pixel.
        const uint32_t header = (CktQuartzTableRenderer::kHeaderFaceColor & 0xFFFFFF) << 8 | 0xFF;
        int count = 0;
        // Steps of 0.25 match the 4.0 given to MapPictures: a rectangle 10 wide and 5 high is
        // sampled 40 by 20 times.
        for (float y = rect.y; y < rect.GetMaxY(); y += 0.25f)
            for (float x = rect.x; x < rect.GetMaxX(); x += 0.25f)
                count += pictures.Pixel(bitmap, x, y) == header;
        return count;
    }
};

TEST_F(CktTableInMapTest, ATableTopicMakesRoomForItsTableAndDrawsIt)
{
    CktTopic* topic = Add(m_central, u"Figures");
    m_controller->Layout();
    const CktFloatRect plain = m_controller->GetTopicViewCache(topic)->m_topicRect;
    EXPECT_LT(HeaderPixels(topic), 10);

    CktBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty();
    group->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeTable);
    CktTableBusinessDataProperty* table = group->GetTableBusinessDataProperty();
    table->m_numberOfColumns.SetValue(2);
    table->m_numberOfRows.SetValue(2);
    table->AddColumn(CString(u"urn:c:0"), 0);
    CktCellValue* value = table->AddRow(CString(u"urn:r:0"), 0)->AddCell(CString(u"urn:c:0"))->GetCellValue();
    value->SetNumber(7);
    value->SetType(kTableDataValueTypeNumber);
    m_controller->Layout();
    const CktFloatRect withTable = m_controller->GetTopicViewCache(topic)->m_topicRect;
    const CktFloatSize size = CktMapViewTableManager::GetTableSize(topic);
    // The table's height comes on top of the plain topic's, while the width need only hold the
    // table.
    EXPECT_GE(withTable.height, plain.height + size.height);
    EXPECT_GE(withTable.width, size.width);
    EXPECT_GT(HeaderPixels(topic), 100);
}

}  // namespace TableInMapTest
}  // namespace ThoughtLoomTest
