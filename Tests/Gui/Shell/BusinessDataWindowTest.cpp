// Business data in a real window: a map with an attribute box and a table of the program's own
// business types opens with both containers shown; a click with the real pointer on a
// container's collapse button hides its content, a second click on the same button shows it
// again. Printed, the map shows both containers.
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
#include "PixelDifference.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlPrintInfo.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace BusinessDataWindowTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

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
    const auto buttonPoint = [&](CktTopic* topic) {
        const CktTopicMapViewCache* record = map->GetTopicViewCache(topic);
        const CktFloatPoint origin = map->GetTopicManager()->GetTextOrigin(topic);
        const CktFloatSize button = CktMapViewMetrics::GetBusinessDataContainerIconSize();
        const float x = origin.x + record->GetBusinessDataStripPosition().x + button.width / 2;
        const float y = origin.y + record->GetBusinessDataStripPosition().y - button.height / 2;
        const TlRect rect = view->CanvasRectFromMap(CktFloatRect(x, y, 0, 0));
        int originX = 0, originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(area), &originX, &originY);
        return std::to_string(originX + static_cast<int>(std::lround(rect.x))) + " " +
               std::to_string(originY + static_cast<int>(std::lround(rect.y)));
    };
    const auto click = [&](CktTopic* topic) {
        ShellTest::CommandOutput("xdotool mousemove " + buttonPoint(topic));
        Settle();
        ShellTest::CommandOutput("xdotool click 1");
        Settle();
    };
    ShellTest::ScreenshotInto("TL_BUSINESS_SCREENSHOT", "BusinessData");

    click(table);
    EXPECT_TRUE(containers->IsContainerCollapsed(table));
    EXPECT_LT(map->GetTopicViewCache(table)->m_topicRect.height, expanded - 20.0f);
    ShellTest::ScreenshotInto("TL_BUSINESS_SCREENSHOT", "BusinessDataCollapsed");

    click(table);
    EXPECT_FALSE(containers->IsContainerCollapsed(table));
    EXPECT_FLOAT_EQ(expanded, map->GetTopicViewCache(table)->m_topicRect.height);

    // The attribute box's button likewise; the table beside it stays as it is.
    const float boxExpanded = map->GetTopicViewCache(box)->m_topicRect.height;
    const float boxContent = map->GetTopicViewCache(box)->GetBusinessDataContainerSize().height;
    click(box);
    EXPECT_TRUE(containers->IsContainerCollapsed(box));
    EXPECT_FALSE(containers->IsContainerCollapsed(table));
    EXPECT_LT(map->GetTopicViewCache(box)->m_topicRect.height, boxExpanded - boxContent / 2);
    click(box);
    EXPECT_FALSE(containers->IsContainerCollapsed(box));
    EXPECT_FLOAT_EQ(boxExpanded, map->GetTopicViewCache(box)->m_topicRect.height);
    ShellTest::CloseWithoutSaving(controller);
    Settle();
}

// Printed on one page, the map shows the attribute box's names, values and colour cell and the
// table's cells, as the window does.
TEST(BusinessDataWindowTest, APrintedMapShowsTheAttributeBoxAndTheTable)
{
    ASSERT_TRUE(CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication));
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = ShellTest::OpenInWindow(*controller, "BusinessTypes.tlap", "BusinessPrint");
    ASSERT_NE(nullptr, document);
    TlPrintInfo info = document->GetPrintInfo();
    info.SetPaper("iso_a4", 595.0, 842.0);
    info.SetFlag(OktMapDocument::kFitToOnePageKey, true);
    document->SetPrintInfo(info);
    const std::string folder = std::filesystem::path(document->GetFilePath()).parent_path().string();
    const std::string pdf = folder + "/Printed.pdf";
    ASSERT_TRUE(document->Print(pdf));

    const std::string text = ShellTest::CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null");
    ASSERT_NE("", text) << "pdftotext does not read the print";
    // The document's table is scrolled by one row: its first row ("Pens") is not shown.
    for (const char* shown : {"Customer", "Smith & Sons", "Share", "Open", "Details", "Item", "Paper", "Sum"})
        EXPECT_NE(std::string::npos, text.find(shown)) << shown << " in\n" << text;
    EXPECT_EQ(std::string::npos, text.find("Pens")) << text;

    // The colour value (0x336699) fills its cell.
    ASSERT_EQ("", ShellTest::CommandOutput("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + folder + "/Printed' 2>&1"));
    const TestSupport::TestBitmap page = TestSupport::ReadPng(folder + "/Printed.png");
    ASSERT_GT(page.width, 0);
    int colour = 0;
    for (size_t i = 0; i + 3 < page.rgba.size(); i += 4)
        colour += std::abs(page.rgba[i] - 0x33) <= 12 && std::abs(page.rgba[i + 1] - 0x66) <= 12 && std::abs(page.rgba[i + 2] - 0x99) <= 12;
    EXPECT_GT(colour, 20);
    ShellTest::CloseWithoutSaving(controller);
    Settle();
}

}  // namespace BusinessDataWindowTests
