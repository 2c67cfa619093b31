#include "MapViewTestFixture.h"

#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktGraphicsContext.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktZoomFactorProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzVisualHintsRenderer.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktViewConstants.h"
#include "CktVisualHint.h"

#include <AppKit/TlAttributedString.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace VisualHintsRendererTests {

constexpr float kScale = 8.0f;  // pixels a map unit
constexpr float K = CktViewConstants::PointsToMillimeters;

// A canvas over an area of the map and its pixels as 0xRRGGBBAA, premultiplied.
class Canvas {
public:
    Canvas(const CktFloatRect& area, int32_t kind) : m_area(area)
    {
        const int pw = static_cast<int>(std::ceil(area.width * kScale)), ph = static_cast<int>(std::ceil(area.height * kScale));
        m_canvas.reset(static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(pw, ph, 0, 0, pw, ph, area, kind)));
        m_canvas->BeginDrawing();
    }
    CktGraphicsContext* Context() { return m_canvas->GetGraphicsContext(); }
    void End() { m_canvas->EndDrawing(); }
    uint32_t At(float x, float y) const
    {
        const size_t px = static_cast<size_t>((x - m_area.x) * kScale), py = static_cast<size_t>((y - m_area.y) * kScale);
        const uint8_t* p = m_canvas->GetPixels() + py * m_canvas->GetBytesPerRow() + px * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    // Pixels drawn at all, and those whose blue clearly exceeds their red (the highlight's tint).
    int Count(const std::function<bool(uint32_t)>& test) const
    {
        int32_t w = 0, h = 0, n = 0;
        m_canvas->GetPixelSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = m_canvas->GetPixels() + static_cast<size_t>(y) * m_canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4;
                n += test(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]) ? 1 : 0;
            }
        return n;
    }

private:
    CktFloatRect m_area;
    std::unique_ptr<CktQuartzBitmapCanvas> m_canvas;
};

uint8_t Red(uint32_t p) { return p >> 24; }
uint8_t Blue(uint32_t p) { return (p >> 8) & 0xFF; }
uint8_t Alpha(uint32_t p) { return p & 0xFF; }
// Pure blue, premultiplied, of at least the fainter highlight's alpha.
bool Blueish(uint32_t p)
{
    return Alpha(p) >= 0x18 && Blue(p) + 2 >= Alpha(p) && Red(p) < 8;
}

CktFloatPoint Centre(const CktFloatRect& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

class CktVisualHintsRendererTest : public MapViewTestFixture {
protected:
    void SetUp() override
    {
        MapViewTestFixture::SetUp();
        SetText(m_central, u"Central");
        SetText(m_main, u"Main");
        m_controller->Layout();
        m_manager = m_controller->GetInteractionManagers()->GetVisualHintsManager();
    }

    CktMapViewVisualHintsRenderer* Renderer() { return m_controller->GetMapViewRenderer()->GetVisualHintsRenderer(); }

    // Only the hints, drawn into a blank display canvas over the area.
    std::unique_ptr<Canvas> DrawHints(const CktFloatRect& area)
    {
        auto canvas = std::make_unique<Canvas>(area, CktGraphicsContext::kDisplay);
        Renderer()->Draw(canvas->Context());
        canvas->End();
        return canvas;
    }

    CktVisualHint* AddLabel(CktDataModelObject* object, const char16_t* text, int32_t kind = 0)
    {
        m_manager->AddHint(std::make_unique<CktVisualHint>(m_document.get(), object, CString(text), kind));
        CktVisualHint* hint = m_manager->GetHint(m_manager->GetHintCount() - 1);
        hint->Refresh(m_controller.get());
        return hint;
    }

    void Select(CktTopic* topic) { m_controller->GetMapViewGroupProperty()->GetSelectionProperty()->AddDataModelObject(topic); }

    CktMapViewVisualHintsManager* m_manager = nullptr;
};

// The label sits on the anchor's top edge a little right of its left edge, with the text inside
// it; at 200 % it is half as large in map units, so the same size on screen.
TEST(CktVisualHintsLabelGeometryTest, LabelsKeepTheirScreenSizeAboveTheAnchor)
{
    const CktFloatRect anchor(10, 20, 30, 8);
    const CktFloatSize text{18, 11.25f};
    CktFloatRect box1;
    for (float z : {1.0f, 2.0f}) {
        CktFloatRect bounds, frame, box;
        CktFloatPoint origin;
        CktMapViewVisualHintsRenderer::ComputeLabelGeometry(anchor, text, z, bounds, frame, box, origin);
        EXPECT_NEAR(box.GetMaxY(), anchor.y, 1e-4f) << z;
        EXPECT_NEAR(box.x - anchor.x, 5.0f / z * K, 1e-4f) << z;
        EXPECT_NEAR(box.width, 27.0f / z * K, 1e-4f) << z;
        EXPECT_NEAR(box.height, 16.25f / z * K, 1e-4f) << z;
        // The text fits in the box.
        EXPECT_GT(origin.x, box.x);
        EXPECT_LT(origin.x + text.width / z * K, box.GetMaxX());
        EXPECT_GT(origin.y, box.y);
        EXPECT_LT(origin.y + text.height / z * K, box.GetMaxY());
        // The frame is the anchor grown by half the line width; the bounds hold both.
        EXPECT_NEAR(frame.x, anchor.x - 1.5f / z * K, 1e-4f);
        EXPECT_NEAR(frame.GetMaxY(), anchor.GetMaxY() + 1.5f / z * K, 1e-4f);
        EXPECT_LT(bounds.y, box.y);
        EXPECT_GT(bounds.GetMaxY(), frame.GetMaxY());
        if (z == 1.0f)
            box1 = box;
        else
            EXPECT_NEAR(box.width * 2, box1.width, 1e-4f);
    }
}

// "Arial" stands for Liberation Sans; the hint text is plain text, whatever it holds.
TEST(CktVisualHintsLabelGeometryTest, HintTextIsArialAtNinePoints)
{
    const TlAttributedString string =
        CktQuartzVisualHintsRenderer::CreateHintString(CString(u"<b>&amp;</b>"), CktQuartzVisualHintsRenderer::kHintFontName, 9.0f);
    EXPECT_EQ(string.GetString(), u"<b>&amp;</b>");
    const TlTextAttributes& attributes = string.AttributesAtIndex(0, nullptr);
    ASSERT_TRUE(attributes.font.has_value());
    EXPECT_EQ(attributes.font->GetFaceFamily(), "Liberation Sans");
    EXPECT_EQ(attributes.font->GetPointSize(), 9.0f);
    // An unknown face falls back to the system face at the size.
    const TlAttributedString fallback = CktQuartzVisualHintsRenderer::CreateHintString(CString(u"x"), "No Such Face", 9.0f);
    ASSERT_TRUE(fallback.AttributesAtIndex(0, nullptr).font.has_value());
    EXPECT_EQ(fallback.AttributesAtIndex(0, nullptr).font->GetPointSize(), 9.0f);
}

// A label hint shows through the render pass on screen, in its white box above the topic, and
// never in printouts or exports.
TEST_F(CktVisualHintsRendererTest, LabelsShowOnScreenOnly)
{
    CktVisualHint* hint = AddLabel(m_main, u"Hint");
    const CktFloatRect box = hint->m_labelBox;
    ASSERT_GT(box.width, 0.0f);
    EXPECT_NEAR(box.GetMaxY(), m_controller->GetTopicManager()->GetTopicShapeBounds(m_main).y, 1e-4f);
    CktFloatRect area;
    m_controller->GetMapBounds(area);
    area = CktFloatRect(area.x - 5, hint->m_bounds.y - 5, area.width + 10, area.GetMaxY() - hint->m_bounds.y + 10);
    // Inside the box, between its three-point frame and the text.
    const CktFloatPoint probe{box.x + 1.2f, box.y + box.height / 2};
    for (int32_t kind : {CktGraphicsContext::kDisplay, CktGraphicsContext::kPrinting, CktGraphicsContext::kExport}) {
        Canvas canvas(area, kind);
        m_controller->GetMapViewRenderer()->Draw(canvas.Context(), false);
        canvas.End();
        if (kind == CktGraphicsContext::kDisplay) {
            EXPECT_EQ(canvas.At(probe.x, probe.y), 0xFFFFFFFFu);
            // The frame's red on the box's left edge.
            const uint32_t edge = canvas.At(box.x, probe.y);
            EXPECT_GT(Red(edge), 0xC0) << std::hex << edge;
            EXPECT_LT(Blue(edge), 0xC0) << std::hex << edge;
        } else {
            EXPECT_EQ(canvas.At(probe.x, probe.y), 0u) << kind;
        }
    }
}

// The view's zoom reaches the measuring: at 200 % the label is half as large in map units, and
// its frame line half as wide.
TEST_F(CktVisualHintsRendererTest, LabelsKeepTheirScreenSizeWhenZoomed)
{
    CktVisualHint* hint = AddLabel(m_main, u"Hint");
    const CktFloatRect box = hint->m_labelBox;
    m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(2.0f);
    ASSERT_TRUE(hint->Refresh(m_controller.get()));
    EXPECT_NEAR(hint->m_labelBox.width * 2, box.width, 1e-3f);
    EXPECT_NEAR(hint->m_labelBox.height * 2, box.height, 1e-3f);
    EXPECT_NEAR(hint->m_labelBox.GetMaxY(), box.GetMaxY(), 1e-4f);
    const CktFloatRect area(box.x - 5, box.y - 5, box.width + 10, box.height + 10);
    auto canvas = DrawHints(area);
    // The three-point frame is 0.53 wide at 200 %: white 0.6 inside the box's left edge.
    EXPECT_EQ(canvas->At(hint->m_labelBox.x + 0.6f, hint->m_labelBox.y + hint->m_labelBox.height / 2), 0xFFFFFFFFu);
    // Back at 100 %, the anchor unmoved: the label as first measured.
    m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->m_zoomFactor.SetValue(1.0f);
    ASSERT_TRUE(hint->Refresh(m_controller.get()));
    EXPECT_TRUE(hint->m_labelBox.IsEqual(box));
}

// A hint on a relationship draws its label and no highlight; a hint of the other kind draws
// nothing at all.
TEST_F(CktVisualHintsRendererTest, OnlyTopicHintsHighlightAndOtherHintsDrawNothing)
{
    CktTopic* second = m_central->AddSubTopic(nullptr);
    SetText(second, u"Second");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_main, second, nullptr);
    m_controller->Layout();
    CktFloatRect area;
    m_controller->GetMapBounds(area);
    area = CktFloatRect(area.x - 20, area.y - 20, area.width + 40, area.height + 40);

    CktVisualHint* other = AddLabel(m_main, u"Other", CktVisualHint::kKindOther);
    EXPECT_EQ(DrawHints(area)->Count([](uint32_t p) { return p != 0; }), 0);

    m_manager->RemoveAllHints();
    (void)other;
    CktVisualHint* label = AddLabel(relationship, u"Relationship");
    m_manager->SetHint(relationship, nullptr);
    auto canvas = DrawHints(area);
    const CktFloatRect box = label->m_labelBox;
    EXPECT_EQ(canvas->At(box.x + 1.2f, box.y + box.height / 2), 0xFFFFFFFFu);
    EXPECT_EQ(canvas->Count(Blueish), 0);
}

// The highlight marks the item the hint is about, where the layout record put it: indicators
// from the right edge of the shape, inline icons from the content's left edge, both from the
// content's bottom edge; the n-th icon one icon and 0.2 further right per step.
TEST_F(CktVisualHintsRendererTest, HighlightMarksTheHintedItem)
{
    // Content origin (103, 69): left 103 and bottom 69; the shape bounds end at x 133.5.
    CktTopicMapViewCache* record = PlaceByHand(m_main);
    record->SetHyperlinkIndicatorPosition({0.5f, -1.0f});
    record->SetHyperlinkIndicatorSize({4, 4});
    record->SetNotesIndicatorPosition({4.5f, -1.0f});
    record->SetNotesIndicatorSize({4, 4});
    record->SetBookmarkIndicatorPosition({8.5f, -1.0f});
    record->SetBookmarkIndicatorSize({3, 3});
    record->SetTopicTagIndicatorPosition({11.5f, -1.0f});
    record->SetTopicTagIndicatorSize({3, 5});
    record->m_iconsPosition = {1.0f, -2.0f};
    record->SetPriorityIconPosition({14.0f, -2.0f});
    record->SetPercentageIconPosition({21.0f, -2.0f});
    m_manager->SetApplicationHintOption(false);  // no resize strip here
    const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
    const float iconTop = 69 - 2 - icon.height;
    const struct {
        const char* name;
        CktDataModelProperty* property;
        int32_t subItem;
        CktFloatRect rect;
    } cases[] = {
        {"hyperlink", m_main->GetHyperlinkProperty(), -1, {134, 64, 4, 4}},
        {"notes", m_main->GetNotesGroupProperty(), -1, {138, 64, 4, 4}},
        {"bookmark", m_main->GetBookmarkProperty(), -1, {142, 65, 3, 3}},
        {"topic tag", nullptr, 17, {145, 63, 3, 5}},
        {"first icon", m_main->GetIconsProperty(), 0, {104, iconTop, icon.width, icon.height}},
        {"second icon", m_main->GetIconsProperty(), 1, {104 + icon.width + 0.2f, iconTop, icon.width, icon.height}},
        {"priority", m_main->GetTaskProperty(), 0, {117, iconTop, icon.width, icon.height}},
        {"percentage", m_main->GetTaskProperty(), 1, {124, iconTop, icon.width, icon.height}},
    };
    const CktFloatRect area(95, 40, 60, 40);
    for (const auto& c : cases) {
        m_manager->SetHint(m_main, c.property);
        m_manager->SetHintItem(c.subItem, nullptr);
        auto canvas = DrawHints(area);
        const CktFloatPoint centre = Centre(c.rect);
        EXPECT_TRUE(Blueish(canvas->At(centre.x, centre.y))) << c.name;
        // Nothing beyond the item: its area and the pixels its thin outline touches around it.
        const int item = static_cast<int>((c.rect.width * kScale + 3) * (c.rect.height * kScale + 3));
        EXPECT_LE(canvas->Count([](uint32_t p) { return p != 0; }), item) << c.name;
        EXPECT_LT(Alpha(canvas->At(c.rect.x - 0.15f, centre.y)), 0x10) << c.name;
        EXPECT_LT(Alpha(canvas->At(c.rect.GetMaxX() + 0.15f, centre.y)), 0x10) << c.name;
    }
}

// A hint on the collapse sign rings the sign; the data container's visibility, though a
// collapsed property too, marks the whole topic.
TEST_F(CktVisualHintsRendererTest, CollapseSignHintsRingTheSign)
{
    SetText(m_main->AddSubTopic(nullptr), u"Sub");
    m_controller->Layout();
    m_manager->SetApplicationHintOption(false);
    const CktFloatRect sign = m_controller->GetStructureManager()->GetCollapseSignRect(m_main);
    ASSERT_GT(sign.width, 0.0f);
    CktTopicViewGroupProperty* group = m_main->GetTopicViewGroupProperty(0, true);
    CktFloatRect area;
    m_controller->GetMapBounds(area);

    m_manager->SetHint(m_main, group->GetCollapsedProperty());
    auto canvas = DrawHints(area);
    EXPECT_TRUE(Blueish(canvas->At(sign.x + sign.width / 2, sign.y + sign.height / 2)));
    EXPECT_EQ(canvas->At(sign.x + 0.1f, sign.y + 0.1f), 0u);  // outside the ellipse
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
    EXPECT_EQ(canvas->At(shape.x + shape.width / 2, shape.y + shape.height / 2), 0u);

    m_manager->SetHint(m_main, group->GetDataContainerVisibilityProperty());
    canvas = DrawHints(area);
    EXPECT_TRUE(Blueish(canvas->At(shape.x + shape.width / 2, shape.y + shape.height / 2)));
}

// Without a particular item the whole topic is marked: square-cornered when selected, rounded
// otherwise; not at all while an editor works on the topic or the highlight option is off.
TEST_F(CktVisualHintsRendererTest, WholeTopicHighlight)
{
    m_manager->SetApplicationHintOption(false);
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
    const CktFloatRect area(shape.x - 5, shape.y - 5, shape.width + 10, shape.height + 10);
    const struct {
        const char* name;
        bool selected, imageEditor, sizeEditor, highlightOption;
        bool drawn, squareCorner;
    } cases[] = {
        {"unselected", false, false, false, true, true, false},
        {"selected", true, false, false, true, true, true},
        {"picture edited", false, true, false, true, false, false},
        {"width edited", false, false, true, true, false, false},
        {"option off", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        CktMapViewInteractionManagers* managers = m_controller->GetInteractionManagers();
        m_controller->GetMapViewGroupProperty()->GetSelectionProperty()->RemoveAllDataModelObjects();
        if (c.selected)
            Select(m_main);
        managers->GetImageEditor()->SetTopic(c.imageEditor ? m_main : nullptr);
        managers->GetTopicSizeEditor()->ShowHandles(c.sizeEditor ? m_main : nullptr, CktMapViewTopicSizeEditor::kHandleRight);
        m_manager->SetApplicationHighlightOption(c.highlightOption);
        m_manager->SetHint(m_main, nullptr);
        auto canvas = DrawHints(area);
        const CktFloatPoint centre = Centre(shape);
        EXPECT_EQ(Blueish(canvas->At(centre.x, centre.y)), c.drawn) << c.name;
        if (c.drawn) {
            EXPECT_EQ(Alpha(canvas->At(shape.x + 0.06f, shape.y + 0.06f)) > 0x30, c.squareCorner) << c.name;
        }
    }
}

// Over a topic the pointer rests on, the resize strip's bar shows above the shape unless the
// topic is selected, its width is being edited, the hint option is off, the view hides the topic
// or the view is a preview.
TEST_F(CktVisualHintsRendererTest, ResizeStripShowsOverTheHintedTopic)
{
    const CktFloatRect shape = m_controller->GetTopicManager()->GetTopicShapeBounds(m_main);
    const CktFloatRect area(shape.x - 5, shape.y - 5, shape.width + 10, shape.height + 10);
    // The bar is six points high, two points above the shape at 100 %.
    const CktFloatPoint bar{shape.x + shape.width / 2, shape.y - 5 * K};
    const struct {
        const char* name;
        bool selected, sizeEditor, hintOption, hidden;
        bool strip;
    } cases[] = {
        {"resting", false, false, true, false, true},
        {"selected", true, false, true, false, false},
        {"width edited", false, true, true, false, false},
        {"option off", false, false, false, false, false},
        {"hidden", false, false, true, true, false},
    };
    for (const auto& c : cases) {
        m_controller->GetMapViewGroupProperty()->GetSelectionProperty()->RemoveAllDataModelObjects();
        if (c.selected)
            Select(m_main);
        m_controller->GetInteractionManagers()->GetTopicSizeEditor()->ShowHandles(c.sizeEditor ? m_main : nullptr,
                                                                                CktMapViewTopicSizeEditor::kHandleLeft);
        m_manager->SetApplicationHintOption(c.hintOption);
        m_manager->SetApplicationHighlightOption(true);
        m_main->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(c.hidden);
        m_manager->SetHint(m_main, nullptr);
        auto canvas = DrawHints(area);
        // The strip's grey, opaque.
        const uint32_t p = canvas->At(bar.x, bar.y);
        EXPECT_EQ(Alpha(p) == 0xFF && Red(p) >= 0xA8 && Red(p) <= 0xAE && Blue(p) >= 0xA0 && Blue(p) <= 0xA6, c.strip)
            << c.name << std::hex << " " << p;
        // Nor is a hidden topic highlighted.
        const CktFloatPoint centre = Centre(shape);
        if (c.hidden) {
            EXPECT_FALSE(Blueish(canvas->At(centre.x, centre.y))) << c.name;
        }
        m_main->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(false);
    }

    // A preview view of the same map shows neither strip nor highlight.
    CktMacMapViewController preview(m_document.get(), nullptr, 1, true);
    preview.Initialize();
    preview.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    preview.Layout();
    preview.GetInteractionManagers()->GetVisualHintsManager()->SetHint(m_main, nullptr);
    CktFloatRect bounds;
    preview.GetMapBounds(bounds);
    Canvas canvas(CktFloatRect(bounds.x - 5, bounds.y - 5, bounds.width + 10, bounds.height + 10), CktGraphicsContext::kDisplay);
    preview.GetMapViewRenderer()->GetVisualHintsRenderer()->Draw(canvas.Context());
    canvas.End();
    EXPECT_EQ(canvas.Count([](uint32_t p) { return p != 0; }), 0);
}

// Hints follow their object: a refresh takes the anchor from where the layout put it now, and a
// hint whose object is gone keeps its geometry and is not drawn.
TEST_F(CktVisualHintsRendererTest, HintsFollowTheirObject)
{
    CktVisualHint* hint = AddLabel(m_main, u"Hint");
    PlaceByHand(m_main);
    ASSERT_TRUE(hint->Refresh(m_controller.get()));
    EXPECT_TRUE(hint->m_anchorRect.IsEqual(CktFloatRect(102.5f, 50.5f, 31, 19)));
    EXPECT_NEAR(hint->m_labelBox.GetMaxY(), 50.5f, 1e-4f);

    m_manager->RemoveAllHints();
    CktBoundary* boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    m_controller->Layout();
    hint = AddLabel(boundary, u"Boundary");
    EXPECT_TRUE(hint->m_anchorRect.IsEqual(m_controller->GetBoundaryViewCache(boundary)->m_bounds));
    const CktFloatRect box = hint->m_labelBox;
    m_main->GetBoundaryProperty()->RemoveBoundary();
    EXPECT_FALSE(hint->Refresh(m_controller.get()));
    EXPECT_TRUE(hint->m_labelBox.IsEqual(box));
    CktFloatRect area;
    m_controller->GetMapBounds(area);
    area = CktFloatRect(area.x - 10, area.y - 20, area.width + 20, area.height + 30);
    EXPECT_EQ(DrawHints(area)->Count([](uint32_t p) { return p != 0; }), 0);
}

// Hints of different texts each keep their own measure, however they alternate; a hint is drawn
// into an area that holds only part of it, and an area away from every hint gets nothing.
TEST_F(CktVisualHintsRendererTest, EachTextKeepsItsMeasureAndAHintDrawsIntoAnyAreaItCrosses)
{
    const std::vector<const char16_t*> texts{u"Add", u"A much longer hint", u"Add", u"Remove", u"A much longer hint"};
    for (const char16_t* text : texts) {
        CktVisualHint* hint = AddLabel(m_main, text);
        const CktFloatSize measured = CktQuartzVisualHintsRenderer::MeasureHintText(CString(text));
        CktFloatRect bounds, frame, box;
        CktFloatPoint origin;
        CktMapViewVisualHintsRenderer::ComputeLabelGeometry(hint->m_anchorRect, measured, 1.0f, bounds, frame, box, origin);
        EXPECT_TRUE(hint->m_labelBox.IsEqual(box)) << CString(text).GetUTF8();
    }
    m_manager->RemoveAllHints();

    CktVisualHint* hint = AddLabel(m_main, u"A much longer hint");
    const CktFloatRect box = hint->m_labelBox;
    // The right end of the box alone: its white inside and the red of its right edge.
    const CktFloatRect end(box.GetMaxX() - 2.0f, box.y - 1.0f, 4.0f, box.height + 2.0f);
    auto canvas = DrawHints(end);
    EXPECT_EQ(canvas->At(box.GetMaxX() - 1.2f, box.y + box.height / 2), 0xFFFFFFFFu);
    EXPECT_GT(Red(canvas->At(box.GetMaxX() - 0.05f, box.y + box.height / 2)), 0xC0);
    const CktFloatRect away(hint->m_bounds.GetMaxX() + 1.0f, hint->m_bounds.y, 10.0f, 10.0f);
    EXPECT_EQ(DrawHints(away)->Count([](uint32_t p) { return p != 0; }), 0);
}

// A command's pending hints are one per kind and object until they are armed or dropped; hints
// without an object are never merged.
TEST_F(CktVisualHintsRendererTest, PendingHintsAreOnePerKindAndObject)
{
    CktVisualHint* added = m_manager->AddHint(0, CString(u"Added"), m_main);
    EXPECT_EQ(m_manager->AddHint(0, CString(u"Again"), m_main), added);
    EXPECT_NE(m_manager->AddHint(2, CString(u"Modified"), m_main), added);
    EXPECT_NE(m_manager->AddHint(0, CString(u"Added"), m_central), added);
    CktVisualHint* loose = m_manager->AddHint(0, CString(u"Loose"), nullptr);
    EXPECT_NE(m_manager->AddHint(0, CString(u"Loose"), nullptr), loose);
    EXPECT_EQ(m_manager->GetPendingHintCount(), 5u);

    m_manager->DropPendingHints();
    EXPECT_EQ(m_manager->GetPendingHintCount(), 0u);
    m_manager->AddHint(0, CString(u"Added"), m_main);
    EXPECT_EQ(m_manager->GetPendingHintCount(), 1u);
    m_manager->ArmPendingHints(1000);
    EXPECT_EQ(m_manager->GetPendingHintCount(), 0u);
    m_manager->AddHint(0, CString(u"Added"), m_main);
    EXPECT_EQ(m_manager->GetPendingHintCount(), 1u);
    m_manager->DropPendingHints();
}

// Pending hints are placed when armed; a hint whose object leaves first keeps the place placed
// before it left, and the others follow their objects to where they are when armed.
TEST_F(CktVisualHintsRendererTest, PendingHintsArePlacedWhenArmedOrBeforeTheirObjectLeaves)
{
    CktBoundary* boundary = m_main->GetBoundaryProperty()->AddBoundary(nullptr);
    m_controller->Layout();
    const CktFloatRect place = m_controller->GetBoundaryViewCache(boundary)->m_bounds;
    CktVisualHint* removed = m_manager->AddHint(1, CString(u"Removed"), boundary);
    CktVisualHint* kept = m_manager->AddHint(2, CString(u"Kept"), m_main);
    m_manager->PlacePendingHints();
    m_main->GetBoundaryProperty()->RemoveBoundary();
    PlaceByHand(m_main);
    CktVisualHint* late = m_manager->AddHint(0, CString(u"Late"), m_central);
    m_manager->ArmPendingHints(1000);

    EXPECT_TRUE(removed->m_anchorRect.IsEqual(place));
    CktFloatRect bounds, frame, box;
    CktFloatPoint origin;
    CktMapViewVisualHintsRenderer::ComputeLabelGeometry(place, CktQuartzVisualHintsRenderer::MeasureHintText(CString(u"Removed")), 1.0f,
                                                        bounds, frame, box, origin);
    EXPECT_TRUE(removed->m_labelBox.IsEqual(box));
    EXPECT_TRUE(kept->m_anchorRect.IsEqual(CktFloatRect(102.5f, 50.5f, 31, 19)));
    EXPECT_TRUE(late->m_anchorRect.IsEqual(m_controller->GetTopicManager()->GetTopicShapeBounds(m_central)));
    EXPECT_GT(late->m_labelBox.width, 0.0f);
    m_manager->RemoveAllHints();
}

}  // namespace VisualHintsRendererTests
}  // namespace ThoughtLoomTest
