// A map with notes, markers, a text label, links and a selection, shown with the default styles
// in a real window: no two topics' outlines, texts, markers, indicators, label boxes or
// selection frames meet, and within a topic its text, markers, indicators and label box stand
// apart. The rectangles are the ones the view draws, read from its layout.
#include "ShellTestSupport.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewZoom.h"
#include "CktSelectionCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktViewConstants.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "ApplicationTestSupport.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace MapDrawingWindowTests {

// Central topic with four sub-topics: notes and a web link; two icons and a text label; a task
// priority and a bookmark-free plain sub-topic; a relationship between the first and the last.
const char* const kMap =
    R"m(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<ap:Map OId="mAPmAPmAPmAPmAPmAPmAPw==" xmlns:ap="http://schemas.thoughtloom.org/ThoughtLoom/Application/2003" xmlns:cor="http://schemas.thoughtloom.org/ThoughtLoom/Core/2003" xmlns:pri="http://schemas.thoughtloom.org/ThoughtLoom/Primitive/2003" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)m"
    R"m(<ap:OneTopic><ap:Topic OId="cEnTrAlcEnTrAlcEnTrAlw=="><ap:Text PlainText="Launch plan"><ap:Font/></ap:Text><ap:SubTopics>)m"
    R"m(<ap:Topic OId="bUdGeTbUdGeTbUdGeTbUdA=="><ap:Text PlainText="Costs"><ap:Font/></ap:Text>)m"
    R"m(<ap:Hyperlink Absolute="true" HyperlinkType="urn:corvane:WebHyperlink" Name="Prices" Url="https://example.org/prices"/>)m"
    R"m(<ap:NotesGroup><ap:NotesXhtmlData PreviewPlainText="Costs by quarter"><html xmlns="http://www.w3.org/1999/xhtml"><body><p>Costs by quarter</p></body></html></ap:NotesXhtmlData></ap:NotesGroup></ap:Topic>)m"
    R"m(<ap:Topic OId="tEaMtEaMtEaMtEaMtEaMtA=="><ap:Text PlainText="Team"><ap:Font/></ap:Text>)m"
    R"m(<ap:IconsGroup><ap:Icons><ap:Icon xsi:type="ap:StockIcon" IconType="urn:corvane:FlagRed"/><ap:Icon xsi:type="ap:StockIcon" IconType="urn:corvane:Checkmark"/></ap:Icons></ap:IconsGroup>)m"
    R"m(<ap:TextLabels><ap:TextLabel TextLabelName="needs people"/></ap:TextLabels></ap:Topic>)m"
    R"m(<ap:Topic OId="sChEdUlEsChEdUlEsChEdA=="><ap:Text PlainText="Schedule"><ap:Font/></ap:Text><ap:Task TaskPriority="urn:corvane:Prio1"/>)m"
    R"m(<ap:Hyperlink Absolute="false" HyperlinkType="urn:corvane:TopicHyperlink" Url="#xpointer(id('bUdGeTbUdGeTbUdGeTbUdA=='))"/></ap:Topic>)m"
    R"m(<ap:Topic OId="rIsKsrIsKsrIsKsrIsKsrA=="><ap:Text PlainText="Risks"><ap:Font/></ap:Text></ap:Topic>)m"
    R"m(</ap:SubTopics></ap:Topic></ap:OneTopic>)m"
    R"m(<ap:Relationships><ap:Relationship OId="rElAtIoNrElAtIoNrElAtA=="><ap:ConnectionGroup Index="0"><ap:Connection><ap:ObjectReference OIdRef="bUdGeTbUdGeTbUdGeTbUdA=="/></ap:Connection></ap:ConnectionGroup>)m"
    R"m(<ap:ConnectionGroup Index="1"><ap:Connection><ap:ObjectReference OIdRef="rIsKsrIsKsrIsKsrIsKsrA=="/></ap:Connection></ap:ConnectionGroup></ap:Relationship></ap:Relationships>)m"
    R"m(<ap:MapViewGroup ViewIndex="0"/></ap:Map>)m";

struct Part {
    CktTopic* topic;
    std::string what;
    CktFloatRect rect;
};

std::string NameOf(CktTopic* topic)
{
    return topic->GetTextProperty()->GetPlainText().GetUTF8();
}

// The two rectangles share an area, not only an edge.
bool Meet(const CktFloatRect& a, const CktFloatRect& b)
{
    constexpr float kTolerance = 0.01f;
    const float width = std::min(a.GetMaxX(), b.GetMaxX()) - std::max(a.GetMinX(), b.GetMinX());
    const float height = std::min(a.GetMaxY(), b.GetMaxY()) - std::max(a.GetMinY(), b.GetMinY());
    return width > kTolerance && height > kTolerance;
}

void AddTopics(CktTopic* topic, std::vector<CktTopic*>& topics)
{
    topics.push_back(topic);
    CktTopicCollection* subTopics = topic->GetSubTopics();
    if (subTopics == nullptr)
        return;
    for (POSITION at = subTopics->GetHeadPosition(); at != nullptr;)
        AddTopics(subTopics->GetNext(at), topics);
}

// What the view draws of a topic, in map millimetres.
std::vector<Part> PartsOf(CktMacMapViewController* map, CktTopic* topic, bool selected)
{
    CktMapViewTopicManager* manager = map->GetTopicManager();
    const CktTopicMapViewCache* record = map->GetTopicViewCache(topic);
    const CktFloatPoint origin = manager->GetTextOrigin(topic);
    const auto inline_ = [&](const CktFloatPoint& from, const CktFloatPoint& position, const CktFloatSize& size) {
        return CktFloatRect(from.x + position.x, from.y + position.y - size.height, size.width, size.height);
    };
    std::vector<Part> parts;
    const auto add = [&](const std::string& what, const CktFloatRect& rect) {
        if (rect.width > 0.0f && rect.height > 0.0f)
            parts.push_back(Part{topic, what, rect});
    };
    const CktFloatRect shape = manager->GetTopicShapeBounds(topic);
    add("outline", shape);
    add("text", inline_(origin, record->m_textPosition, record->m_textSize));
    add("icons", inline_(origin, record->m_iconsPosition, record->m_iconsSize));
    add("priority", inline_(origin, record->GetPriorityIconPosition(), record->GetPriorityIconSize()));
    const CktFloatPoint anchor{shape.GetMaxX(), CktAppDataModelUtilities::GetTopicInnerRect(*record).GetMaxY()};
    add("link indicator", inline_(anchor, record->GetHyperlinkIndicatorPosition(), record->GetHyperlinkIndicatorSize()));
    add("notes indicator", inline_(anchor, record->GetNotesIndicatorPosition(), record->GetNotesIndicatorSize()));
    add("attachment indicator", inline_(anchor, record->GetAttachmentIndicatorPosition(), record->GetAttachmentIndicatorSize()));
    if (manager->HasVisibleTextLabels(topic)) {
        const CktFloatRect box = record->GetTextLabelsBoxRect();
        add("label box", CktFloatRect(origin.x + box.x, origin.y + box.y, box.width, box.height));
    }
    if (selected) {
        // The frame and its strip: the outline grown by a device unit, a point and the frame's
        // two-point line, with the six-point strip above.
        const float u = CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(map);
        add("selection frame", CktFloatRect(shape.x - 4 * u, shape.y - 8 * u, shape.width + 8 * u, shape.height + 12 * u));
    }
    return parts;
}

TEST(MapDrawingWindowTest, AMapWithNotesMarkersALabelLinksAndASelectionShowsNothingOverlapping)
{
    const std::string folder = ThoughtLoomTest::MakeTestFolder("MapDrawing");
    const std::string path = folder + "/Launch.xtlap";
    std::ofstream(path) << kMap;
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = controller->OpenPath(path);
    ASSERT_NE(nullptr, document);
    document->GetWindowController()->GetWindow()->SetFrame(0, 0, 900, 650);
    ShellTest::WaitUntilShown(GTK_WIDGET(document->GetWindowController()->GetWindow()->GetGtkWindow()));
    CktDocument* internal = document->GetInternalDocument();
    CktMacMapViewController* map = document->GetWindowController()->GetMapView()->GetController();
    std::vector<CktTopic*> topics;
    AddTopics(internal->GetCentralTopic(), topics);
    ASSERT_EQ(5u, topics.size());
    // Two topics selected with the pointer: a click on the one with notes and a link, a
    // control-click on the last. (A selection frame, with the six-point strip above its topic,
    // reaches a few points beyond the outline, into a sibling packed closely beside it, as drawn
    // by design: the selected topics here have room around them.)
    OktMapView* view = document->GetWindowController()->GetMapView();
    GtkWidget* area = view->GetCanvas()->GetDrawingArea();
    const auto pointAt = [&](CktTopic* topic) {
        const CktFloatRect shape = map->GetTopicManager()->GetTopicShapeBounds(topic);
        const TlRect rect = view->CanvasRectFromMap(CktFloatRect(shape.GetMidX(), shape.GetMidY(), 0, 0));
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(area), &x, &y);
        return std::to_string(x + static_cast<int>(std::lround(rect.x))) + " " + std::to_string(y + static_cast<int>(std::lround(rect.y)));
    };
    ShellTest::CommandOutput("xdotool mousemove " + pointAt(topics[1]) + " click 1");
    ShellTest::Settle();
    ShellTest::CommandOutput("xdotool mousemove " + pointAt(topics[4]) + " keydown ctrl click 1 keyup ctrl");
    const auto selectedCount = [&] { return CktSelectionCommand(internal).GetSelectionCount(); };
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return selectedCount() == 2; })) << selectedCount() << " selected";
    ShellTest::Settle();
    const auto selected = [&](CktTopic* topic) { return topic == topics[1] || topic == topics[4]; };

    std::vector<Part> parts;
    for (CktTopic* topic : topics) {
        const std::vector<Part> own = PartsOf(map, topic, selected(topic));
        parts.insert(parts.end(), own.begin(), own.end());
    }
    // What the map holds is drawn.
    const auto has = [&](CktTopic* topic, const std::string& what) {
        return std::any_of(parts.begin(), parts.end(), [&](const Part& part) { return part.topic == topic && part.what == what; });
    };
    EXPECT_TRUE(has(topics[1], "notes indicator"));
    EXPECT_TRUE(has(topics[1], "link indicator"));
    EXPECT_TRUE(has(topics[2], "icons"));
    EXPECT_TRUE(has(topics[2], "label box"));
    EXPECT_TRUE(has(topics[3], "priority"));
    EXPECT_TRUE(has(topics[3], "link indicator"));
    EXPECT_TRUE(has(topics[4], "selection frame"));

    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const Part& a = parts[i];
            const Part& b = parts[j];
            // Within a topic, the outline and the selection frame hold the rest.
            const bool holder = a.what == "outline" || b.what == "outline" || a.what == "selection frame" || b.what == "selection frame";
            if (a.topic == b.topic && holder)
                continue;
            EXPECT_FALSE(Meet(a.rect, b.rect)) << NameOf(a.topic) << "'s " << a.what << " and " << NameOf(b.topic) << "'s " << b.what;
        }
    }
    ShellTest::ScreenshotInto("TL_SCREENSHOTS", "map-notes-markers-label-links-selection");
    ShellTest::CloseWithoutSaving(controller);
    ShellTest::Settle();
}

}  // namespace MapDrawingWindowTests
