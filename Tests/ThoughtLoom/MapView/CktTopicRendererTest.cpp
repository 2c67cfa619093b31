/*
 * Checks what the topic renderer draws, where, and how large it measures the parts of a topic.
 * Order and visibility are tested with RecordingTopicRenderer, which notes the draw calls it
 * receives; the other drawing tests paint with the real renderer on a bitmap and examine pixels
 * through PixelAt and Cover. Drawing takes sizes and offsets from the topic's view record, so a
 * test fills the record first, by hand or by measuring. The map area shown starts at (100, 50)
 * with 10 pixels a map unit, and y grows downwards.
 */
#include "MapViewTestFixture.h"

#include "CktAppDataModelUtilities.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktCommentsProperty.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktFont.h"
#include "CktGraphicsContext.h"
#include "CktHitTestResult.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewRichTextManager.h"
#include "CktMapViewRichTextMeasurer.h"
#include "CktMapViewTopicManager.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzTopicRenderer.h"
#include "CktRGBAColor.h"
#include "CktStyleGroupProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelsProperty.h"
#include "CktThreeDLookProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVersionProperty.h"
#include "CktViewCache.h"
#include "CktVisibilityProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlByteArray.h"

#include <AppKit/TlTextEngine.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace CktTopicRendererTests {

using ThoughtLoomTest::MapViewTestFixture;

// Records which element the base asks for and where; draws nothing itself.
class RecordingTopicRenderer : public CktQuartzTopicRenderer {
public:
    using CktQuartzTopicRenderer::CktQuartzTopicRenderer;
    // The comparison is exact for the floats as well, so the offsets in the tests are chosen to
    // add up without rounding, as in 133.5 - 5 = 128.5.
    struct Call {
        std::string what;
        float x, y;
        bool operator==(const Call&) const = default;
    };
    // Calls pile up over several drawings; a test that draws again clears the list first.
    std::vector<Call> m_calls;

    void Note(const char* what, const CktFloatPoint& p) { m_calls.push_back({what, p.x, p.y}); }
    // Only the elements overridden here are noted. Others, such as the icons or the hyperlink
    // indicator, still run the base class's drawing and leave no entry.
    void DrawStamp(CktGraphicsContext*, CktTopic*, CktVersionProperty*, CktDateTimeStampsProperty*, const CktFloatPoint& p) override
    {
        Note("stamp", p);
    }
    void DrawImage(CktGraphicsContext*, CktTopic*, CktImageProperty*, const CktFloatPoint& p) override { Note("image", p); }
    void DrawTaskPriorityIcon(CktGraphicsContext*, CktTopic*, CktTaskProperty*, const CktFloatPoint& p) override { Note("priority", p); }
    void DrawTaskPercentageIcon(CktGraphicsContext*, CktTopic*, CktTaskProperty*, const CktFloatPoint& p) override
    {
        Note("percentage", p);
    }
    void DrawNumbering(CktGraphicsContext*, CktTopic*, const CktFloatPoint& p) override { Note("numbering", p); }
    void DrawTaskInformation(CktGraphicsContext*, CktTopic*, CktTaskProperty*, const CktFloatPoint& p) override { Note("task", p); }
    void DrawTextLabels(CktGraphicsContext*, CktTopic*, CktTextLabelsProperty*, const CktFloatPoint& p) override { Note("labels", p); }
    void DrawBookmarkIndicator(CktGraphicsContext*, CktTopic*, CktBookmarkProperty*, const CktFloatPoint& p) override
    {
        Note("bookmark", p);
    }
    void DrawCommentsIndicator(CktGraphicsContext*, CktTopic*, CktCommentsProperty*, const CktFloatPoint& p) override
    {
        Note("comments", p);
    }
    void DrawReminderIndicator(CktGraphicsContext*, CktTopic*, const CktFloatPoint& p) override { Note("reminder", p); }
};

// A bitmap canvas of the map area (100, 50, 40, 40) at 10 pixels a map unit.
std::unique_ptr<CktQuartzBitmapCanvas> MakeCanvas()
{
    // 400 pixels over 40 map units give the 10 pixels a unit that PixelAt and Cover count on. The
    // unique_ptr takes over the canvas that Create returns.
    return std::unique_ptr<CktQuartzBitmapCanvas>(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(400, 400, 0, 0, 400, 400, CktFloatRect(100, 50, 40, 40), CktGraphicsContext::kExport)));
}

// The pixel at a map point, 0xRRGGBBAA (premultiplied).
uint32_t PixelAt(CktQuartzBitmapCanvas& canvas, float x, float y)
{
    // The point (105, 71) is row 210 and column 50, so byte 200 of that row. Nothing is checked:
    // the point must lie inside the canvas and not left of 100 or above 50. A wider canvas works
    // too, as long as its origin and scale are the same, because the row length is asked of the
    // canvas.
    const uint8_t* p = canvas.GetPixels() + static_cast<size_t>((y - 50) * 10) * canvas.GetBytesPerRow() +
                       static_cast<size_t>((x - 100) * 10) * 4;
    // Put together byte by byte, so the result does not depend on the byte order of the machine.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool IsZero(const CktFloatSize& size)
{
    // Exact on purpose: it stands for "takes no room at all", not for a small size.
    return size.width == 0 && size.height == 0;
}

class CktTopicRendererTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        // Made after the base set-up, which provides the controller that the renderer is given.
        m_renderer = std::make_unique<RecordingTopicRenderer>(m_controller.get());
    }
    void TearDown() override
    {
        // The renderer goes first, because it was built on the controller that belongs to the base
        // fixture.
        m_renderer.reset();
        MapViewTestFixture::TearDown();
    }
    // A main topic with an image, a task, a number, a comment and a reminder, placed by hand.
    CktTopicMapViewCache* Furnish()
    {
        // Each element gets an offset of its own, so an element drawn at another one's place shows
        // up in the recorded coordinates.
        CktTopicMapViewCache* record = PlaceByHand(m_main);
        AddImage(m_main, 4, 3);
        m_main->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio1);
        m_main->GetTaskProperty()->m_taskPercentage.SetValue(50);
        m_main->GetCommentsProperty()->AddComment(CString(u"Fine"), CTime(), CString(u"A"), CString(u"a@example.org"));
        // The state is set directly in the topic's cache, so the reminder does not depend on dates
        // or on the current time.
        m_document->GetTopicCache(m_main)->SetReminderState(kReminderPresent);
        // The number is text held in the record, and MeasureNumbering gives no size while there is
        // none.
        record->SetText(CString(u"1."));
        record->m_imagePosition = {1, -2};
        record->SetPriorityIconPosition({2, -3});
        record->SetPercentageIconPosition({3, -4});
        record->SetNumberingPosition({4, -5});
        record->SetTaskInfoBoxRect(CktFloatRect(-1, 1, 10, 4));
        record->SetTextLabelsBoxRect(CktFloatRect(-2, 5, 12, 4));
        record->SetCommentsIndicatorPosition({-5, -6});
        record->SetReminderIndicatorPosition({-7, -8});
        return record;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& call : m_renderer->m_calls)
            names.push_back(call.what);
        return names;
    }
    CktVisibilityStyleProperty* Style() { return m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty(); }

    std::unique_ptr<RecordingTopicRenderer> m_renderer;
};

// Inline elements hang from the content origin (103, 69), indicators from the shape's right edge
// at the content's bottom edge (133.5, 69), where the hit test finds them.
TEST_F(CktTopicRendererTest, ElementsAreDrawnInOrderAtTheirAnchors)
{
    Furnish();
    auto canvas = MakeCanvas();
    CktGraphicsContext* context = canvas->GetGraphicsContext();
    // The update area is the whole canvas, so nothing is skipped for lying outside it; the next
    // test has the opposite case.
    context->AddUpdateRect(CktFloatRect(100, 50, 40, 40));
    m_renderer->DrawTopicContent(context, m_main, false, false, false);
    m_renderer->DrawIndicators(context, m_main, false, false, false);
    using Call = RecordingTopicRenderer::Call;
    // Offsets from the record are added to the anchors: the image at (1, -2) becomes (103 + 1, 69
    // - 2) = (104, 67), the task box at (-1, 1) becomes (102, 70), and the comments indicator at
    // (-5, -6) becomes (133.5 - 5, 69 - 6) = (128.5, 63).
    const std::vector<Call> expected = {
        {"image", 104, 67},      {"priority", 105, 66}, {"percentage", 106, 65}, {"numbering", 107, 64},
        {"task", 102, 70},       {"labels", 101, 74},   {"comments", 128.5f, 63.0f}, {"reminder", 126.5f, 61.0f},
    };
    EXPECT_EQ(expected, m_renderer->m_calls);
}

TEST_F(CktTopicRendererTest, WhatIsSkippedOutsideTheUpdateAreaAndByTheHidingSwitches)
{
    Furnish();
    auto canvas = MakeCanvas();
    CktGraphicsContext* context = canvas->GetGraphicsContext();

    // Outside the update area: the number and the boxes stay.
    context->ClearUpdateRects();
    // Far from the topic, whose content starts at (103, 69). The image and both task icons are
    // left out, while the number, the task box and the labels box are still asked for.
    context->AddUpdateRect(CktFloatRect(0, 0, 10, 10));
    m_renderer->DrawTopicContent(context, m_main, false, false, false);
    EXPECT_EQ((std::vector<std::string>{"numbering", "task", "labels"}), Names());

    // Markers hidden by the style: task icons go, every indicator stays.
    context->ClearUpdateRects();
    context->AddUpdateRect(CktFloatRect(100, 50, 40, 40));
    // This switch of the document takes away the priority and percentage icons only; the image is
    // no marker and stays.
    Style()->m_hideIcons.SetValue(true);
    m_renderer->m_calls.clear();
    m_renderer->DrawTopicContent(context, m_main, false, false, false);
    m_renderer->DrawIndicators(context, m_main, false, false, false);
    EXPECT_EQ((std::vector<std::string>{"image", "numbering", "task", "labels", "comments", "reminder"}), Names());

    // The view's icons flag hides the comments indicator as well.
    Style()->m_hideIcons.SetValue(false);
    // The reminder is the one indicator left, since neither of the two icon switches applies to
    // it.
    m_controller->GetViewCache()->SetHidden(kViewHideIcons, true);
    m_renderer->m_calls.clear();
    m_renderer->DrawIndicators(context, m_main, false, false, false);
    EXPECT_EQ((std::vector<std::string>{"reminder"}), Names());
}

TEST_F(CktTopicRendererTest, TheCentralTopicDrawsItsStampUnlessHidden)
{
    PlaceByHand(m_central);
    Record(m_central)->SetStampPosition({1, 2});
    auto canvas = MakeCanvas();
    CktGraphicsContext* context = canvas->GetGraphicsContext();
    m_renderer->DrawTopicContent(context, m_central, false, false, false);
    // The stamp stands at (103 + 1, 69 + 2). The task and labels boxes are asked for although
    // nothing was set for them, and without an offset they come at the content origin itself.
    EXPECT_EQ((std::vector<RecordingTopicRenderer::Call>{{"stamp", 104, 71}, {"task", 103, 69}, {"labels", 103, 69}}),
              m_renderer->m_calls);

    Style()->m_hideMapVersionNumber.SetValue(true);
    m_renderer->m_calls.clear();
    m_renderer->DrawTopicContent(context, m_central, false, false, false);
    EXPECT_EQ((std::vector<std::string>{"task", "labels"}), Names());

    // Hidden in the view: nothing at all.
    Style()->m_hideMapVersionNumber.SetValue(false);
    // A reminder gives DrawIndicators something to draw. Without it the empty list below would
    // prove nothing about hiding the topic.
    m_document->GetTopicCache(m_central)->SetReminderState(kReminderPresent);
    m_central->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    m_renderer->m_calls.clear();
    m_renderer->DrawTopicContent(context, m_central, false, false, false);
    m_renderer->DrawIndicators(context, m_central, false, false, false);
    EXPECT_TRUE(m_renderer->m_calls.empty());
}

TEST_F(CktTopicRendererTest, TextLabelRowsFollowTheLegendGroups)
{
    // The group G has two markers that the topic will carry. The group Empty has only Z, which the
    // topic does not carry, so it must make no row.
    CktTextLabelMarkersSet* group = m_document->GetMap()->GetMarkersSetGroupProperty()->AddTextLabelMarkersSet(CString(u"G"));
    group->AddTextLabelMarker(CString(u"A"));
    group->AddTextLabelMarker(CString(u"B"));
    m_document->GetMap()->GetMarkersSetGroupProperty()->AddTextLabelMarkersSet(CString(u"Empty"))->AddTextLabelMarker(CString(u"Z"));
    CktTextLabelsProperty* labels = m_main->GetTextLabelsProperty();
    // Topic order differs from the legend's: rows keep the legend's.
    labels->AddTextLabel(CString(u"C"), false, 0);
    labels->AddTextLabel(CString(u"B"), false, 0);
    labels->AddTextLabel(CString(u"A"), false, 0);
    struct Case {
        bool names;
        std::vector<CString> rows;
    };
    // The label C belongs to no group, so it gets a row of its own after the groups, without a
    // name in either case. The flag only decides whether "G: " stands before the group's labels.
    const Case cases[] = {
        {true, {CString(u"G: A, B"), CString(u"C")}},
        {false, {CString(u"A, B"), CString(u"C")}},
    };
    for (const Case& c : cases) {
        std::vector<CString> rows;
        m_renderer->BuildTextLabelRows(labels, c.names, rows);
        EXPECT_EQ(c.rows, rows) << c.names;
    }
}

TEST_F(CktTopicRendererTest, TaskRowsOnlyForDatesDurationAndResources)
{
    // Priority and percentage have icons of their own, so a task with nothing else makes no rows
    // and its box measures zero.
    CktTaskProperty* task = m_main->GetTaskProperty();
    task->m_taskPriority.SetValue(kTaskPriorityPrio2);
    task->m_taskPercentage.SetValue(100);
    std::vector<CString> rows;
    m_renderer->BuildTaskInformationRows(task, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(IsZero(m_renderer->MeasureTaskInformation(task)));

    // A duration of 0 makes no row, which leaves the resources as the only one.
    task->m_durationHours.SetValue(0);
    task->m_resources.SetValue(CString(u"Ann"));
    m_renderer->BuildTaskInformationRows(task, rows);
    EXPECT_EQ((std::vector<CString>{CString::StringFromResource(CFSTR("IDS_TASK_INFORMATION_PREVIEW_RESOURCES")) + CString(u"Ann")}),
              rows);

    // Emptied so that the count below is that of this one build.
    rows.clear();
    task->m_durationHours.SetValue(5);
    task->m_deadlineDate.SetValue(CTime(2026, 3, 4, 12, 0, 0, -1));
    m_renderer->BuildTaskInformationRows(task, rows);
    // The rows come in the order dates, duration, resources, the last still being Ann. With a
    // deadline but no start date the first row begins with the blank "___ : ", which is why only
    // its start is compared.
    ASSERT_EQ(3u, rows.size());
    EXPECT_TRUE(rows[0].Find(CString(u"___ : ")) == 0) << rows[0].GetUTF8();
    EXPECT_EQ(CString(u"5 ") + CString::StringFromResource(CFSTR("IDS_DURATION_HOUR")), rows[1]);
}

TEST_F(CktTopicRendererTest, MeasuresByTable)
{
    // 0.5 of the size a character, lines 1.25 of the size high.
    TlFixedAdvanceTextEngine engine;
    // The engine is in force while scope lives and makes the widths independent of the fonts
    // installed. It is declared before scope, so it is still there when scope ends.
    TlScopedTextEngine scope(engine);
    CktMapViewRichTextMeasurer measurer(m_controller.get());
    m_main->GetTaskProperty()->m_resources.SetValue(CString(u"x"));
    const CString resources = CString::StringFromResource(CFSTR("IDS_TASK_INFORMATION_PREVIEW_RESOURCES")) + CString(u"x");
    // Rows are set at 3.5 map units: 0.5 × 3.5 = 1.75 a character and 1.25 × 3.5 = 4.375 a line.
    // The 1.0 in width and 0.8 in height are added once for the whole box, so the rows a, bb, ccc
    // measure 3 × 1.75 + 1 = 6.25 by 3 × 4.375 + 0.8 = 13.925.
    const float taskWidth = resources.GetLength() * 1.75f + 1.0f;
    const CString stamp = CktAppDataModelUtilities::GetVersionHintText(m_document->GetDocumentGroupProperty()->GetVersionProperty(),
                                                                       m_document->GetDocumentGroupProperty()->GetDateTimeStampsProperty());
    m_main->GetTextProperty()->GetFont()->m_size.SetValue(10.0f);
    m_main->GetTextProperty()->GetFont()->m_name.SetValue(CString(u"NoSuchFaceAnywhere"));
    struct Case {
        const char* what;
        CktFloatSize size, expected;
    };
    // Font sizes are in points and the map in millimetres, 72 points to 25.4 mm. The number "12. "
    // at 10 points counts three characters of 5 points, so 15 points or about 5.29 mm, and is 12.5
    // points or about 4.41 mm high. The stamp's 4 points a character and 10 points of height are
    // those of an 8 point font.
    const float mm = 25.4f / 72.0f;
    const Case cases[] = {
        {"rows a, bb, ccc", m_renderer->MeasureTaskInformationRows({CString(u"a"), CString(u"bb"), CString(u"ccc")}),
         {3 * 1.75f + 1.0f, 3 * 4.375f + 0.8f}},
        {"labels row", m_renderer->MeasureTextLabelRows({CString(u"abcd")}), {4 * 1.75f + 1.0f, 4.375f + 0.8f}},
        {"task", measurer.MeasureTaskInformation(m_main, m_main->GetTaskProperty()), {taskWidth, 4.375f + 0.8f}},
        {"no labels", measurer.MeasureTextLabels(m_main, m_main->GetTextLabelsProperty(), true), {0, 0}},
        // The trailing space of the number takes no room in this engine; an unknown face keeps the size.
        {"numbering", measurer.MeasureNumbering(m_main, CString(u"12. ")), {3 * 5 * mm, 12.5f * mm}},
        {"stamp", measurer.MeasureStamp(m_central, m_document->GetDocumentGroupProperty()->GetVersionProperty(), nullptr),
         {stamp.GetLength() * 4 * mm, 10 * mm}},
        {"no number", m_renderer->MeasureNumbering(m_main), {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected.width, c.size.width, 1e-3) << c.what;
        EXPECT_NEAR(c.expected.height, c.size.height, 1e-3) << c.what;
    }
    // A hidden stamp must measure zero as well, or the layout would keep room for something that
    // is not drawn.
    Style()->m_hideMapVersionNumber.SetValue(true);
    EXPECT_TRUE(IsZero(m_renderer->MeasureStamp(m_document->GetDocumentGroupProperty()->GetVersionProperty(), nullptr)));
}

TEST_F(CktTopicRendererTest, StampTextOfAnUnsavedMap)
{
    CktDocumentGroupProperty* group = m_document->GetDocumentGroupProperty();
    group->GetVersionProperty()->m_major.SetValue(3);
    const CString expected = CString::StringFromResource(CFSTR("IDS_HINT_UNSAVED")) + CString(u" - ") +
                             CString::StringFromResource(CFSTR("IDS_VERSION_INFORMATION_PREFIX")) + CString(u"3");
    // Both sides are brought to UTF-16 strings, since the renderer does not return a CString here.
    const std::u16string text = m_renderer->CreateStampString(group->GetVersionProperty(), nullptr).GetString();
    EXPECT_EQ(std::u16string(expected.GetUTF16Ptr(), expected.GetUTF16Ptr() + expected.GetLength()), text);
}

// The task box filled where the record puts it, its shadow with the alpha scaled by the 3D look,
// and the selection outline around the boxes.
TEST_F(CktTopicRendererTest, TaskBoxShadowAndOutlinePixels)
{
    // The record gives the size of the box, while DrawTaskInformation takes the place as an
    // argument. The point (105, 71) passed below is the content origin (103, 69) plus the
    // rectangle's own (2, 2).
    CktTopicMapViewCache* record = PlaceByHand(m_main);
    m_main->GetTaskProperty()->m_durationHours.SetValue(1);
    record->SetTaskInfoBoxRect(CktFloatRect(2, 2, 20, 8));  // (105, 71) to (125, 79)
    CktThreeDLookProperty* look = m_document->GetMap()->GetStyleGroupProperty()->GetThreeDLookProperty();
    look->m_cx.SetValue(4);
    look->m_cy.SetValue(4);
    // The shadow's alpha is the box's times this value: 0.82 × 0.5 = 0.41. Where the box lies over
    // its shadow the two add up to 0.82 + 0.41 × (1 - 0.82), about 0.894 or 228 of 255.
    look->m_alpha.SetValue(0.5f);
    CktQuartzTopicRenderer renderer(m_controller.get());

    auto canvas = MakeCanvas();
    renderer.DrawTaskInformation(canvas->GetGraphicsContext(), m_main, m_main->GetTaskProperty(), {105, 71});
    // Box body (away from the row text and the shadow): the fill at alpha 0.82.
    EXPECT_NEAR(0.82 * 255, PixelAt(*canvas, 120, 73) & 0xFF, 1.0);
    // Box over shadow, and the shadow alone at alpha 0.41.
    EXPECT_NEAR((0.82 + 0.41 * 0.18) * 255, PixelAt(*canvas, 124, 78) & 0xFF, 1.0);
    // This point is past the box's corner at (125, 79), to the right and below, so only the shadow
    // can have painted it.
    EXPECT_NEAR(0.41 * 255, PixelAt(*canvas, 127, 82) & 0xFF, 1.0);
    // Outside both.
    EXPECT_EQ(0u, PixelAt(*canvas, 104, 70));

    // Without an offset there is no shadow.
    look->m_cx.SetNull();
    // Both offsets have to go, since either of them would still move a shadow out from under the
    // box.
    look->m_cy.SetNull();
    auto plain = MakeCanvas();
    renderer.DrawTaskInformation(plain->GetGraphicsContext(), m_main, m_main->GetTaskProperty(), {105, 71});
    // The same point that showed the shadow alone above.
    EXPECT_EQ(0u, PixelAt(*plain, 127, 82));

    // The outline goes around the box, in the colour given, two device pixels wide.
    auto outline = MakeCanvas();
    // No place is passed here: the outline finds the box through the topic's record. The point
    // (105, 75) lies on the left edge, and (115, 75) inside must stay empty because only the line
    // is drawn.
    renderer.DrawLowerColumnOutline(outline->GetGraphicsContext(), m_main, CktRGBAColor(1, 0, 0, 1));
    EXPECT_EQ(0xFF0000FFu, PixelAt(*outline, 105, 75));
    EXPECT_EQ(0u, PixelAt(*outline, 115, 75));
}

}  // namespace CktTopicRendererTests

namespace CktTopicRendererTests {

// Whether any pixel of the canvas outside the rectangles is painted, and whether each rectangle has a painted pixel.
struct Coverage {
    bool outside = false;
    // One entry for each rectangle handed to Cover, in the same order.
    std::vector<bool> inside;
};

Coverage Cover(CktQuartzBitmapCanvas& canvas, const std::vector<CktFloatRect>& rects)
{
    // Reads 400 × 400 pixels, so the canvas must be one from MakeCanvas or at least as large. With
    // no rectangles, outside is true as soon as anything is painted, and the tests use that to
    // check that a drawing left the canvas empty.
    Coverage coverage;
    coverage.inside.assign(rects.size(), false);
    for (int py = 0; py < 400; ++py) {
        for (int px = 0; px < 400; ++px) {
            // The middle of the pixel, so that rounding cannot shift PixelAt to a neighbour:
            // column 50 gives x = 105.05, and (105.05 - 100) × 10 = 50.5 is cut back to 50.
            const float x = 100 + (px + 0.5f) / 10, y = 50 + (py + 0.5f) / 10;
            if ((PixelAt(canvas, x, y) & 0xFF) == 0)
                continue;
            bool in = false;
            for (size_t i = 0; i < rects.size(); ++i) {
                const CktFloatRect& r = rects[i];
                // Pixels cut by an edge count as inside.
                if (x > r.x - 0.1f && x < r.GetMaxX() + 0.1f && y > r.y - 0.1f && y < r.GetMaxY() + 0.1f) {
                    // The margin of 0.1 is one pixel and only excuses paint at an edge. A
                    // rectangle counts as painted only through a pixel whose middle is truly
                    // within it, so a smear along the border does not pass for a picture.
                    coverage.inside[i] = coverage.inside[i] || (x > r.x && x < r.GetMaxX() && y > r.y && y < r.GetMaxY());
                    in = true;
                }
            }
            coverage.outside = coverage.outside || !in;
        }
    }
    return coverage;
}

// Three small icons at (105, 70): cells 4.233 wide and high, 5.433 apart, 0.5 inside their
// places; an indicator 0.5 inside its cell of the record's size.
TEST_F(CktTopicRendererTest, IconAndIndicatorCells)
{
    AddIcons(m_main, 3);
    CktQuartzTopicRenderer renderer(m_controller.get());
    auto canvas = MakeCanvas();
    renderer.DrawIcons(canvas->GetGraphicsContext(), m_main, m_main->GetIconsProperty(), {105, 70});
    // The anchor is the bottom-left corner. The first cell starts at 105 + 0.5 = 105.5 and the
    // next ones 5.433 further each, at 110.933 and 116.366; the top is 70 - 0.5 - 4.233 = 65.267.
    const Coverage icons = Cover(*canvas, {CktFloatRect(105.5f, 65.267f, 4.233f, 4.233f), CktFloatRect(110.933f, 65.267f, 4.233f, 4.233f),
                                           CktFloatRect(116.366f, 65.267f, 4.233f, 4.233f)});
    EXPECT_FALSE(icons.outside);
    EXPECT_EQ((std::vector<bool>{true, true, true}), icons.inside);

    Record(m_main)->SetReminderIndicatorSize({8, 6});
    auto indicator = MakeCanvas();
    renderer.DrawReminderIndicator(indicator->GetGraphicsContext(), m_main, {110, 80});
    // The cell of 8 × 6 has its bottom-left corner at (110, 80), so it spans y from 74 to 80. Half
    // a unit inside on each side leaves (110.5, 74.5) with 7 × 5.
    const Coverage cell = Cover(*indicator, {CktFloatRect(110.5f, 74.5f, 7, 5)});
    EXPECT_FALSE(cell.outside);
    EXPECT_TRUE(cell.inside[0]);
}

// Each indicator is hit where it is painted, beside a topic whose shape reaches well below its
// content: a point in the middle of its picture and one near its bottom edge find its property.
TEST_F(CktTopicRendererTest, AnIndicatorIsHitWhereItIsPainted)
{
    CktTopicMapViewCache* record = PlaceByHand(m_main);
    // The last margin is the bottom one. At 4 the shape ends well below the content, so a hit test
    // that measured from the shape's bottom instead of the content's would miss the pictures.
    record->m_shapeMargins = CktFloatMargin(1, 1, 1, 4);
    // The attachment gets data and a file name, so that it is a real one and has an indicator to
    // measure and draw.
    CktAttachmentDataProperty* attachment = m_main->GetAttachmentGroupProperty()->CreateNewAttachment();
    CktXmlByteArray bytes;
    for (const char letter : std::string("clip"))
        bytes.Add(static_cast<unsigned char>(letter));
    attachment->SetData(bytes);
    attachment->m_fileName.SetValue(CString(u"clip.txt"));
    m_main->GetHyperlinkProperty()->m_url.SetValue(CString(u"https://example.org/"));
    m_main->GetCommentsProperty()->AddComment(CString(u"Fine"), CTime(), CString(u"A"), CString(u"a@example.org"));
    CktFloatSize extension;
    // Has to run before the indicators are drawn and before their places and sizes are read from
    // the record below. The extension it returns is not used.
    Manager()->MeasureRightExtension(m_main, extension);

    // The map area (100, 50, 80, 40) at 10 pixels a map unit.
    std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(800, 400, 0, 0, 800, 400, CktFloatRect(100, 50, 80, 40), CktGraphicsContext::kExport)));
    CktQuartzTopicRenderer renderer(m_controller.get());
    renderer.DrawIndicators(canvas->GetGraphicsContext(), m_main, false, false, false);

    // Indicator positions are relative to this right edge of the shape, not to the content origin.
    const float right = Manager()->GetTopicShapeBounds(m_main).GetMaxX();
    struct Case {
        const char* name;
        CktFloatPoint position;
        CktFloatSize size;
        CktDataModelProperty* property;
    };
    // The property is what the hit test must name as the element hit; it is compared by pointer.
    const Case cases[] = {
        {"attachment", record->GetAttachmentIndicatorPosition(), record->GetAttachmentIndicatorSize(), m_main->GetAttachmentGroupProperty()},
        {"hyperlink", record->GetHyperlinkIndicatorPosition(), record->GetHyperlinkIndicatorSize(), m_main->GetHyperlinkProperty()},
        {"comments", record->GetCommentsIndicatorPosition(), record->GetCommentsIndicatorSize(), m_main->GetCommentsProperty()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An indicator without width would leave no column to search, so the case ends here with a
        // clear message.
        ASSERT_GT(c.size.width, 0.0f);
        // The painted rows of the indicator's column.
        const float left = right + c.position.x;
        // Starting values that any painted pixel replaces. If none is found, top stays above
        // bottom and the ASSERT_LT below fails.
        float top = 1e9f, bottom = -1e9f;
        // Searched by hand because Cover reads only 400 columns and this canvas has 800.
        for (int py = 0; py < 400; ++py) {
            for (int px = 0; px < 800; ++px) {
                const float x = 100 + (px + 0.5f) / 10, y = 50 + (py + 0.5f) / 10;
                // One pixel is left out on either side of the column, so paint from a neighbouring
                // indicator does not count.
                if (x < left + 0.1f || x > left + c.size.width - 0.1f || (PixelAt(*canvas, x, y) & 0xFF) == 0)
                    continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_LT(top, bottom) << "nothing painted";
        // The heights come from the painted pixels and not from the record, so drawing and hit
        // test are checked against each other. For paint from 64 to 69 the points are at 66.5 and
        // 69 - 0.15 × 5 = 68.25.
        for (const float y : {(top + bottom) / 2, bottom - 0.15f * (bottom - top)}) {
            CktHitTestResult result;
            EXPECT_TRUE(Manager()->HitTestContent(m_main, {left + c.size.width / 2, y}, result)) << y;
            EXPECT_EQ(c.property, result.m_pElement) << y;
        }
    }
}

// A web link draws the stock link picture in its cell; a property that makes no link draws nothing.
TEST_F(CktTopicRendererTest, HyperlinkIndicatorShowsTheLinksIcon)
{
    CktQuartzTopicRenderer renderer(m_controller.get());
    // The cell takes its size from the record, and nothing has been measured here, so it is set by
    // hand.
    Record(m_main)->SetHyperlinkIndicatorSize({8, 6});
    CktHyperlinkProperty* hyperlink = m_main->GetHyperlinkProperty();
    hyperlink->m_url.SetValue(CString(u"https://example.org/"));
    auto canvas = MakeCanvas();
    renderer.DrawHyperlinkIndicator(canvas->GetGraphicsContext(), m_main, hyperlink, {110, 80});
    const Coverage cell = Cover(*canvas, {CktFloatRect(110.5f, 74.5f, 7, 5)});
    EXPECT_FALSE(cell.outside);
    EXPECT_TRUE(cell.inside[0]);

    hyperlink->m_url.SetValue(CString());
    auto empty = MakeCanvas();
    renderer.DrawHyperlinkIndicator(empty->GetGraphicsContext(), m_main, hyperlink, {110, 80});
    // No rectangles are given, so this fails if a single pixel is painted.
    EXPECT_FALSE(Cover(*empty, {}).outside);
}

// The vertical scroll bar right of a container at (105, 85) of 20 × 10: background, track and
// thumb by the content's natural height; a thumb shorter than the bar width sits at the bottom.
TEST_F(CktTopicRendererTest, ScrollBarPixels)
{
    CktTopicMapViewCache* record = Record(m_main);
    // Set together with a natural height above the 10 units shown; the last case, with a natural
    // height of 0, must draw no bar even so.
    record->SetBusinessDataTaller(1);
    CktQuartzTopicRenderer renderer(m_controller.get());
    struct Case {
        float natural;
        float x, y;
        uint32_t pixel;
    };
    // The container spans y from 75 to 85 and the bar starts at x = 125. With 10 of 40 units
    // visible, a thumb in proportion is 10 × 10 / 40 = 2.5 high, so y = 76 is on it and y = 80 on
    // the track. With 200 it would be only 0.5, and the thumb is found at 84.5 with track at 75.5.
    // The point at 125.05 is the bar's background and 126.5 lies beyond the bar.
    const Case cases[] = {
        {40, 125.5f, 76, 0x808080FFu},  {40, 125.5f, 80, 0xE1E1E1FFu}, {40, 125.05f, 80, 0xFFFFFFFFu},
        {40, 126.5f, 80, 0u},           {200, 125.5f, 84.5f, 0x808080FFu}, {200, 125.5f, 75.5f, 0xE1E1E1FFu},
        {0, 125.5f, 80, 0u},
    };
    for (const Case& c : cases) {
        record->SetAttributeBoxNaturalSize({20, c.natural});
        // A new canvas for each case, so that the bar of the last one cannot show through.
        auto canvas = MakeCanvas();
        renderer.DrawBusinessDataScrollBars(canvas->GetGraphicsContext(), m_main, CktFloatRect(105, 85, 20, 10));
        EXPECT_EQ(c.pixel, PixelAt(*canvas, c.x, c.y)) << c.natural << " at " << c.x << ", " << c.y;
    }
}

// The text laid out for the record lands in the rectangle whose bottom-left corner is the anchor.
TEST_F(CktTopicRendererTest, TextDrawsAboveItsAnchor)
{
    m_main->GetTextProperty()->SetPlainText(CString(u"MMMM"));
    CktTopicMapViewCache* record = Record(m_main);
    float w = 0, h = 0;
    // Lays the text out into the record's rich-text cache, which the drawing then uses, and
    // returns the size of that layout.
    CktMapViewRichTextManager::MeasureText(m_main->GetTextProperty(), 0, false, 0, false, false, record->GetRichTextCache(), &w, &h);
    ASSERT_GT(w, 1.0f);
    // The record's text size is not set by the measuring call above, so the test stores it, as the
    // editor's frame below has to match it.
    record->m_textSize = {w, h};
    CktQuartzTopicRenderer renderer(m_controller.get());
    auto canvas = MakeCanvas();
    renderer.DrawText(canvas->GetGraphicsContext(), m_main, m_main->GetTextProperty(), 110, 80);
    // The anchor is the bottom-left corner, so the text's top is at 80 - h.
    const Coverage text = Cover(*canvas, {CktFloatRect(110, 80 - h, w, h)});
    EXPECT_FALSE(text.outside);
    EXPECT_TRUE(text.inside[0]);

    const CktFloatRect frame = renderer.GetTextEditorFrame(m_main);
    EXPECT_FLOAT_EQ(w, frame.width);
    EXPECT_FLOAT_EQ(h, frame.height);
}

// The text handed in is drawn, laid out in the record of the topic that holds it, whichever
// topic the drawing is for.
TEST_F(CktTopicRendererTest, TextInSizeDrawsTheTextItIsHanded)
{
    // Each text is laid out in the record of its own topic, which is where DrawTextInSize has to
    // look for it.
    const auto layOut = [this](CktTopic* topic, const char16_t* text) {
        topic->GetTextProperty()->SetPlainText(CString(text));
        float w = 0, h = 0;
        CktMapViewRichTextManager::MeasureText(topic->GetTextProperty(), 0, false, 0, false, false,
                                               Record(topic)->GetRichTextCache(), &w, &h);
        return CktFloatSize{w, h};
    };
    const CktFloatSize mainSize = layOut(m_main, u"MMMM");
    const CktFloatSize centralSize = layOut(m_central, u"i");
    // Makes sure that the two texts really differ, or the comparisons of the pictures would say
    // little.
    ASSERT_GT(mainSize.width, centralSize.width);
    CktQuartzTopicRenderer renderer(m_controller.get());
    const auto draw = [&](CktTopic* topic, CktTopic* owner) {
        auto canvas = MakeCanvas();
        // The size is that of the main topic's text in every call, so a difference between two
        // pictures can come only from the text or the topic.
        renderer.DrawTextInSize(canvas->GetGraphicsContext(), topic, owner->GetTextProperty(), 110, 80, &mainSize);
        const uint8_t* pixels = canvas->GetPixels();
        // The pixels are copied because the canvas is gone when the lambda returns.
        return std::vector<uint8_t>(pixels, pixels + canvas->GetBytesPerRow() * 400);
    };
    const std::vector<uint8_t> central = draw(m_central, m_central);
    // Drawn for the main topic but with the central topic's text, this must match the central
    // topic's own picture in every byte. The last check shows that the main topic's own text would
    // have looked different.
    EXPECT_EQ(draw(m_main, m_central), central);
    EXPECT_NE(draw(m_main, m_main), central);
}

}  // namespace CktTopicRendererTests

namespace CktTopicRendererTests {

// Whether the pixel is mostly red.
bool Red(uint32_t pixel)
{
    // Red must exceed twice the green by a margin, and the pixel must not be too faint. A half
    // transparent red, 0x80000080, passes as 128 > 32; a grey 0x808080FF fails, as 128 is not
    // above 288.
    return (pixel & 0xFF) > 0x40 && (pixel >> 24) > 2 * ((pixel >> 16) & 0xFF) + 0x20;
}

// The number and the stamp hang down from their anchors in the topic's colour; the measured
// number keeps room for its trailing space.
TEST_F(CktTopicRendererTest, NumberAndStampHangFromTheirAnchors)
{
    CktQuartzTopicRenderer renderer(m_controller.get());
    for (CktTopic* topic : {m_central, m_main}) {
        // The font's colour has its alpha in the top byte, so this is opaque red, while PixelAt
        // puts red on top and alpha last.
        topic->GetTextProperty()->GetFont()->m_color.SetValue(0xFFFF0000u);
        topic->GetTextProperty()->GetFont()->m_size.SetValue(24.0f);
    }
    CktTopicMapViewCache* record = Record(m_main);
    record->SetText(CString(u"8."));
    // The text has to be in the record before this call, because MeasureNumbering takes the topic
    // and finds the number there.
    record->SetNumberingSize(renderer.MeasureNumbering(m_main));
    EXPECT_GT(record->GetNumberingSize().width, CktQuartzTopicRenderer::MeasureNumberingText(m_main, CString(u"8.")).width);
    const CktFloatSize number = record->GetNumberingSize();

    auto canvas = MakeCanvas();
    renderer.DrawNumbering(canvas->GetGraphicsContext(), m_main, {110, 60});
    // Unlike icons and text, the number has its anchor at the top, so the rectangle runs down from
    // y = 60. It starts 1.5 points to the right, which is 1.5 × 25.4 / 72, about 0.53 map units.
    Coverage drawn = Cover(*canvas, {CktFloatRect(110 + 1.5f * 25.4f / 72, 60, number.width, number.height)});
    EXPECT_FALSE(drawn.outside);
    EXPECT_TRUE(drawn.inside[0]);
    bool red = false;
    // Steps of 0.1 visit about every pixel once. One red pixel is enough, since the soft edges of
    // thin strokes may be too faint to count.
    for (float x = 110; x < 110 + number.width; x += 0.1f)
        for (float y = 60; y < 60 + number.height; y += 0.1f)
            red = red || Red(PixelAt(*canvas, x, y));
    EXPECT_TRUE(red);

    CktDocumentGroupProperty* group = m_document->GetDocumentGroupProperty();
    const CktFloatSize stamp = renderer.MeasureStamp(group->GetVersionProperty(), group->GetDateTimeStampsProperty());
    // A stamp without width would make the rectangle below empty, and no pixel could then lie
    // inside it.
    ASSERT_GT(stamp.width, 1.0f);
    auto stamped = MakeCanvas();
    renderer.DrawStamp(stamped->GetGraphicsContext(), m_central, group->GetVersionProperty(), group->GetDateTimeStampsProperty(), {105, 60});
    // The stamp also hangs down from its anchor, but starts right at x = 105 without the number's
    // small shift.
    drawn = Cover(*stamped, {CktFloatRect(105, 60, stamp.width, stamp.height)});
    EXPECT_FALSE(drawn.outside);
    EXPECT_TRUE(drawn.inside[0]);

    // Hidden: nothing.
    Style()->m_hideMapVersionNumber.SetValue(true);
    auto hidden = MakeCanvas();
    renderer.DrawStamp(hidden->GetGraphicsContext(), m_central, group->GetVersionProperty(), group->GetDateTimeStampsProperty(), {105, 60});
    // The drawing itself must respect the switch, as it is called directly here and not through
    // DrawTopicContent.
    EXPECT_FALSE(Cover(*hidden, {}).outside);
}

}  // namespace CktTopicRendererTests

namespace CktTopicRendererTests {

// The labels box at its own alpha; a row wider than the box is cut inside it; an offset without
// an alpha casts no shadow.
TEST_F(CktTopicRendererTest, LabelsBoxKeepsLongRowsInsideAndNeedsAnAlphaForItsShadow)
{
    PlaceByHand(m_main);
    m_main->GetTextLabelsProperty()->AddTextLabel(CString(u"A label far too long for the little box it is shown in"), false, 0);
    CktTopicMapViewCache* record = Record(m_main);
    record->SetTextLabelsBoxRect(CktFloatRect(2, 2, 20, 8));  // (105, 71) to (125, 79)
    // Only the offset is set and the alpha stays unset, which must mean no shadow.
    m_document->GetMap()->GetStyleGroupProperty()->GetThreeDLookProperty()->m_cx.SetValue(4);
    CktQuartzTopicRenderer renderer(m_controller.get());
    auto canvas = MakeCanvas();
    renderer.DrawTextLabels(canvas->GetGraphicsContext(), m_main, m_main->GetTextLabelsProperty(), {105, 71});
    const Coverage box = Cover(*canvas, {CktFloatRect(105, 71, 20, 8)});
    // One check for two things: the long row must not run out past x = 125, and there must be no
    // shadow beside the box.
    EXPECT_FALSE(box.outside);
    // Near the bottom right corner, below the single row of text, so this is the fill alone: 0.94
    // × 255 is about 240.
    EXPECT_NEAR(0.94 * 255, PixelAt(*canvas, 124, 78) & 0xFF, 1.0);
}

}  // namespace CktTopicRendererTests
