// Business data in a real window: a map with an attribute box and a table of the program's own
// business types opens with both containers shown; a click with the real pointer on the
// table's collapse button hides its table, a second click on the same button shows it again.
#include "ShellTestSupport.h"

#include "CktApplication.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCollapsedProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewTopicManager.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"

#include <AppKit/TlCanvas.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace BusinessDataWindowTests {

using ShellTest::Pump;

TEST(BusinessDataWindowTest, TheCollapseButtonOfATableHidesAndShowsItWhenClicked)
{
    // As the program does when it has started.
    ASSERT_TRUE(CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication));
    ASSERT_NE(nullptr, CktApplication::GetBusinessTypeManager());
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = ShellTest::OpenInWindow(*controller, "BusinessTypes.tlap", "BusinessData");
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    CktMacMapViewController* map = view->GetController();
    CktTopicCollection* topics = map->GetCentralTopic()->GetSubTopics();
    ASSERT_EQ(2u, topics->GetCount());
    POSITION position = topics->GetHeadPosition();
    CktTopic* box = topics->GetNext(position);
    CktTopic* table = topics->GetNext(position);
    CktMapViewBusinessDataContainerManager* containers = map->GetTopicManager()->GetBusinessDataContainerManager();
    EXPECT_FALSE(containers->IsContainerCollapsed(table));
    EXPECT_GT(map->GetTopicViewCache(box)->GetBusinessDataContainerSize().height, 10.0f);
    const float expanded = map->GetTopicViewCache(table)->m_topicRect.height;

    // The middle of the table's only button, on the screen.
    GtkWidget* area = view->GetCanvas()->GetDrawingArea();
    const auto buttonPoint = [&] {
        const CktTopicMapViewCache* record = map->GetTopicViewCache(table);
        const CktFloatPoint origin = map->GetTopicManager()->GetTextOrigin(table);
        const CktFloatSize button = CktMapViewMetrics::GetBusinessDataContainerIconSize();
        const float x = origin.x + record->GetBusinessDataStripPosition().x + button.width / 2;
        const float y = origin.y + record->GetBusinessDataStripPosition().y - button.height / 2;
        const TlRect rect = view->CanvasRectFromMap(CktFloatRect(x, y, 0, 0));
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(area), &originX, &originY);
        return std::to_string(originX + static_cast<int>(std::lround(rect.x))) + " " +
               std::to_string(originY + static_cast<int>(std::lround(rect.y)));
    };
    const auto click = [&] {
        ShellTest::CommandOutput("xdotool mousemove " + buttonPoint());
        Pump(100);
        ShellTest::CommandOutput("xdotool click 1");
        Pump(300);
    };
    ShellTest::ScreenshotInto("TL_BUSINESS_SCREENSHOT", "BusinessData");

    click();
    EXPECT_TRUE(containers->IsContainerCollapsed(table));
    EXPECT_LT(map->GetTopicViewCache(table)->m_topicRect.height, expanded - 20.0f);
    ShellTest::ScreenshotInto("TL_BUSINESS_SCREENSHOT", "BusinessDataCollapsed");

    click();
    EXPECT_FALSE(containers->IsContainerCollapsed(table));
    EXPECT_FLOAT_EQ(expanded, map->GetTopicViewCache(table)->m_topicRect.height);
    ShellTest::CloseWithoutSaving(controller);
    Pump(10);
}

}  // namespace BusinessDataWindowTests
