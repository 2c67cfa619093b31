// A map as a user makes it: forty topics with real words, the program's default style and its own
// text measurer, a callout, a summary boundary, a relationship, icons and a note. Drawn on screen
// and into a PDF page, it must show every branch connected and nothing lying on anything else.
// TL_WRITE_GOLDEN_IMAGES=1 rewrites the pictures.
#include "ApplicationTestSupport.h"
#include "MapPictures.h"

#include "CMemFile.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktDocument.h"
#include "CktGraphicsContext.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace ProductLaunchMapTests {

using TestSupport::TestBitmap;

class CktProductLaunchMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument(&m_host));
        m_document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(m_document->GetDefaultStyleGroupProperty()->Clone()));
        CktTopic* central = CentralTopic(m_document.get());
        Name(central, u"Product launch");
        // Main topics on alternating sides, as a user adds them.
        const char16_t* const mains[] = {u"Engineering", u"Marketing", u"Budget", u"Timeline", u"Risks", u"Sales"};
        for (size_t i = 0; i < std::size(mains); ++i) {
            CktTopic* topic = Name(central->AddSubTopic(nullptr), mains[i]);
            topic->GetOffsetProperty()->SetOffset(i % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        }
        const struct {
            const char16_t* parent;
            const char16_t* text;
        } subs[] = {
            {u"Marketing", u"Launch campaign"},     {u"Marketing", u"Brand guidelines"},  {u"Marketing", u"Website refresh"},
            {u"Launch campaign", u"Social media ads"}, {u"Launch campaign", u"Press release"}, {u"Launch campaign", u"Email newsletter"},
            {u"Launch campaign", u"Trade show"},    {u"Engineering", u"Backend services"}, {u"Engineering", u"Mobile app"},
            {u"Engineering", u"Quality assurance"}, {u"Backend services", u"API gateway"}, {u"Backend services", u"Database migration"},
            {u"Mobile app", u"iOS release"},        {u"Mobile app", u"Android release"},  {u"Budget", u"Pricing tiers"},
            {u"Budget", u"Ad spend"},               {u"Budget", u"Contractors"},          {u"Pricing tiers", u"Starter plan"},
            {u"Pricing tiers", u"Business plan"},   {u"Pricing tiers", u"Enterprise plan"}, {u"Timeline", u"Beta in March"},
            {u"Timeline", u"Public release in May"}, {u"Timeline", u"Retrospective"},     {u"Risks", u"Supplier delays"},
            {u"Risks", u"Competitor launch"},       {u"Risks", u"Regulatory review"},     {u"Sales", u"Partner channel"},
            {u"Sales", u"Direct sales team"},       {u"Sales", u"Customer success"},      {u"Direct sales team", u"Training"},
            {u"Direct sales team", u"Demo scripts"},
        };
        for (const auto& s : subs)
            Name(Topic(s.parent)->AddSubTopic(nullptr), s.text);
        // A callout wider than the topic it belongs to, inside a summarised branch.
        Name(Topic(u"Press release")->AddFloatingTopic(nullptr), u"Rewrite the opening");
        CktBoundary* boundary = Topic(u"Launch campaign")->GetBoundaryProperty()->AddBoundary(nullptr);
        boundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(kBoundaryShapeSummaryElbow);
        Name(boundary->AddSummaryTopic(nullptr), u"Reach");
        m_boundary = boundary;
        Topic(u"Engineering")->GetBoundaryProperty()->AddBoundary(nullptr);
        m_document->GetMap()->AddRelationship(Topic(u"Competitor launch"), Topic(u"Pricing tiers"), nullptr);
        Topic(u"Risks")->GetIconsProperty()->AddStockIcon(kIconTypeFlagRed, false, 0);
        Topic(u"Budget")->GetIconsProperty()->AddStockIcon(kIconTypeDollar, false, 0);
        Topic(u"Press release")->GetIconsProperty()->AddStockIcon(kIconTypeMegaphone, false, 0);
        // A note.
        static const char note[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Invite the first fifty customers.</p></body></html>";
        CMemFile file;
        file.Write(note, static_cast<unsigned>(sizeof note - 1));
        file.SeekToBegin();
        CktNotesXhtmlDataProperty* xhtml = Topic(u"Beta in March")->GetNotesGroupProperty()->GetNotesXhtmlDataProperty();
        xhtml->ReadXhtmlFromFile(&file);
        xhtml->m_previewPlainText.SetValue(CString(u"Invite the first fifty customers."));

        // The program's own text measurer.
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
        m_controller->Initialize();
        // The style's white background, as the view loads it.
        m_controller->GetMapViewRenderer()->Attach();
        m_controller->Layout();
    }
    void TearDown() override
    {
        m_controller->GetMapViewRenderer()->Detach();
        m_controller.reset();
        m_document.reset();
    }

    CktTopic* Name(CktTopic* topic, const char16_t* text)
    {
        SetText(topic, text);
        m_topics[text] = topic;
        m_order.push_back(topic);
        return topic;
    }
    CktTopic* Topic(const std::u16string& text) const { return m_topics.at(text); }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
    std::string NameOf(CktTopic* topic) const
    {
        for (const auto& [text, known] : m_topics)
            if (known == topic)
                return Narrow(text);
        return "?";
    }
    CktTopicMapViewCache* Record(CktTopic* topic) { return m_controller->GetTopicViewCache(topic); }
    MapPictures Pictures(float scale) { return MapPictures(m_controller.get(), scale); }
    static std::string GoldenPath(const char* name) { return TestFixturesDir() + "/Images/" + name; }

    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMapViewController> m_controller;
    std::map<std::u16string, CktTopic*> m_topics;
    std::vector<CktTopic*> m_order;
    CktBoundary* m_boundary = nullptr;
};

// No two topics lie on each other, and the callout keeps clear of the summary bracket of the
// branch it stands in.
TEST_F(CktProductLaunchMapTest, NothingLiesOnAnything)
{
    ASSERT_EQ(m_order.size(), 40u);
    EXPECT_GT(Record(Topic(u"Beta in March"))->GetNotesIndicatorSize().width, 0.0f);
    for (size_t i = 0; i < m_order.size(); ++i) {
        ASSERT_TRUE(m_controller->IsTopicVisible(m_order[i], false)) << NameOf(m_order[i]);
        const CktFloatRect& a = Record(m_order[i])->m_topicRect;
        for (size_t j = i + 1; j < m_order.size(); ++j) {
            CktFloatRect overlap;
            const bool meets = CktFloatRect::Intersect(overlap, a, Record(m_order[j])->m_topicRect);
            EXPECT_FALSE(meets && overlap.width > 1e-3f && overlap.height > 1e-3f) << NameOf(m_order[i]) << " and " << NameOf(m_order[j]);
        }
    }
    const CktFloatRect bracket = m_controller->GetBoundaryViewCache(m_boundary)->m_bounds;
    const CktFloatRect callout = Record(Topic(u"Rewrite the opening"))->m_topicRect;
    EXPECT_FALSE(bracket.Intersects(callout));
}

// The lines into the sub-topics of a parent, found as the pixels in which the picture differs
// from the same map drawn with the parent's connection style None.
class LineTracer {
public:
    LineTracer(CktMapViewController* controller, CktTopic* parent, bool pdf, float scale)
        : m_pController(controller), m_pictures(controller, scale), m_scale(scale)
    {
        CktSubTopicsShapeProperty* shape = parent->GetSubTopicsShapeProperty();
        m_with = Picture(pdf);
        shape->m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleNone);
        controller->Layout();
        m_without = Picture(pdf);
        shape->m_subTopicsConnectionStyle.SetNull();
        controller->Layout();
    }
    bool Differs(int px, int py) const
    {
        if (px < 0 || py < 0 || px >= m_with.width || py >= m_with.height)
            return false;
        const uint8_t* a = m_with.At(px, py);
        const uint8_t* b = m_without.At(px, py);
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > 8)
                return true;
        return false;
    }
    // Pixels of a line inside a rectangle.
    int CountIn(const CktFloatRect& r) const
    {
        int count = 0;
        for (int py = Py(r.y); py <= Py(r.GetMaxY()); ++py)
            for (int px = Px(r.x); px <= Px(r.GetMaxX()); ++px)
                count += Differs(px, py) ? 1 : 0;
        return count;
    }
    // In pixels, how close the line that reaches the point comes to the segment from a to b (a
    // horizontal segment); a large number when no line reaches the point.
    float Gap(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b) const
    {
        std::vector<std::pair<int, int>> queue;
        std::set<std::pair<int, int>> seen;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (Differs(Px(point.x) + dx, Py(point.y) + dy) && seen.insert({Px(point.x) + dx, Py(point.y) + dy}).second)
                    queue.push_back({Px(point.x) + dx, Py(point.y) + dy});
        float best = 1e9f;
        const float ax = (a.x - Origin().x) * m_scale, bx = (b.x - Origin().x) * m_scale, sy = (a.y - Origin().y) * m_scale;
        for (size_t i = 0; i < queue.size(); ++i) {
            const auto [px, py] = queue[i];
            const float cx = px + 0.5f, cy = py + 0.5f;
            const float nearX = std::clamp(cx, std::min(ax, bx), std::max(ax, bx));
            best = std::min(best, std::hypot(cx - nearX, cy - sy));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (Differs(px + dx, py + dy) && seen.insert({px + dx, py + dy}).second)
                        queue.push_back({px + dx, py + dy});
        }
        return best;
    }

private:
    TestBitmap Picture(bool pdf) const
    {
        MapPictures pictures(m_pController, m_scale);
        return pdf ? pictures.Rasterise(pictures.Pdf()) : pictures.Draw(CktGraphicsContext::kExport);
    }
    CktFloatPoint Origin() const
    {
        CktFloatRect bounds;
        m_pController->GetMapBounds(bounds);
        return {bounds.x - MapPictures::kMargin, bounds.y - MapPictures::kMargin};
    }
    int Px(float x) const { return static_cast<int>((x - Origin().x) * m_scale); }
    int Py(float y) const { return static_cast<int>((y - Origin().y) * m_scale); }

    CktMapViewController* m_pController;
    MapPictures m_pictures;
    float m_scale;
    TestBitmap m_with;
    TestBitmap m_without;
};

// The lines from an underlined parent reach every sub-topic above and below it from its line, on
// screen and in a PDF page, and nothing of them shows over the parent's text.
TEST_F(CktProductLaunchMapTest, LinesFromAnUnderlinedParentJoinItsLine)
{
    CktMapViewStructureManager* structure = m_controller->GetStructureManager();
    for (const char16_t* name : {u"Launch campaign", u"Pricing tiers"}) {
        CktTopic* parent = Topic(name);
        ASSERT_TRUE(structure->IsAttachedAtBottom(parent));
        CktFloatPoint first, second;
        structure->GetHorizontalEdgePoints(parent, first, second);
        int above = 0, below = 0;
        for (CktTopic* sub = parent->GetFirstSubTopic(); sub != nullptr; sub = sub->GetNextSibling())
            (Record(sub)->m_topicRect.GetMaxY() < first.y ? above : below) += 1;
        ASSERT_GE(above, 1) << Narrow(name);
        ASSERT_GE(below, 1) << Narrow(name);
        for (bool pdf : {false, true}) {
            for (float scale : {3.0f, 6.0f}) {
                SCOPED_TRACE(Narrow(name) + (pdf ? ", PDF" : ", screen") + " at " + std::to_string(scale));
                const LineTracer lines(m_controller.get(), parent, pdf, scale);
                // The text box above the underline.
                CktFloatRect text = m_controller->GetTopicManager()->GetTopicShapeBounds(parent);
                text.height = first.y - 1.0f / scale - text.y;
                EXPECT_EQ(lines.CountIn(text), 0);
                for (CktTopic* sub = parent->GetFirstSubTopic(); sub != nullptr; sub = sub->GetNextSibling()) {
                    CktFloatPoint end;
                    structure->GetIncomingConnectionPoint(sub, end);
                    EXPECT_LE(lines.Gap(end, first, second), 2.0f) << NameOf(sub);
                }
            }
        }
    }
}

// The lines into the sub-topics of a boxed topic without a fill leave its centre under its text:
// nothing of them shows inside its shape, on screen or in a PDF page.
TEST_F(CktProductLaunchMapTest, LinesLeavingABoxedTopicShowNothingInsideIt)
{
    for (const char16_t* name : {u"Marketing", u"Budget", u"Engineering"}) {
        CktTopic* parent = Topic(name);
        CktFloatRect inside = m_controller->GetTopicManager()->GetTopicShapeBounds(parent);
        inside.Inflate(-0.7f, -0.7f);
        for (bool pdf : {false, true}) {
            SCOPED_TRACE(Narrow(name) + (pdf ? ", PDF" : ", screen"));
            const LineTracer lines(m_controller.get(), parent, pdf, 6.0f);
            EXPECT_EQ(lines.CountIn(inside), 0);
        }
    }
}

// Main topics stacked far below the central topic, next to its middle, get their lines from
// beside their near edge: no line runs through them, neither their own nor those of the topics
// further down.
TEST_F(CktProductLaunchMapTest, LinesToMainTopicsBelowTheCentralTopicStayOutsideThem)
{
    CktTopic* central = CentralTopic(m_document.get());
    std::vector<CktTopic*> below;
    for (const char16_t* text : {u"Hiring", u"Office move", u"Legal review", u"Press kit", u"Launch party"}) {
        CktTopic* topic = Name(central->AddSubTopic(nullptr), text);
        topic->GetOffsetProperty()->SetOffset(0.0f, 0.0f);
        below.push_back(topic);
    }
    m_controller->Layout();
    const CktFloatRect centre = Record(central)->m_topicRect;
    ASSERT_GT(Record(below.back())->m_topicRect.y, centre.GetMaxY() + 20.0f);
    for (bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "PDF" : "screen");
        const LineTracer lines(m_controller.get(), central, pdf, 6.0f);
        for (CktTopic* topic : below) {
            CktFloatRect inside = m_controller->GetTopicManager()->GetTopicShapeBounds(topic);
            inside.Inflate(-0.7f, -0.7f);
            EXPECT_EQ(lines.CountIn(inside), 0) << NameOf(topic);
        }
    }
}

// The map on screen and in a PDF page match their golden pictures, and the page shows what the
// export bitmap shows.
TEST_F(CktProductLaunchMapTest, ScreenAndPdfMatchTheirGoldenPictures)
{
    const MapPictures pictures = Pictures(3.0f);
    const TestBitmap screen = pictures.Draw(CktGraphicsContext::kDisplay);
    const int pixels = screen.width * screen.height;
    EXPECT_EQ(::TestSupport::CompareWithGolden(screen, GoldenPath("ProductLaunch.png"), 8, pixels / 2000), "");
    const TestBitmap page = pictures.Rasterise(pictures.Pdf());
    ASSERT_EQ(page.width, screen.width);
    EXPECT_EQ(::TestSupport::CompareWithGolden(page, GoldenPath("ProductLaunchPdf.png"), 8, pixels / 2000), "");
    // Over the map area, the page is the exported bitmap within the differences of a second
    // rasteriser (the screen adds collapse signs and pins).
    const ::TestSupport::PixelDifference difference =
        ::TestSupport::ComparePixels(pictures.MapArea(page), pictures.MapArea(pictures.Draw(CktGraphicsContext::kExport)), 64);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_LT(difference.differing, pixels / 500) << "of " << pixels;
}

}  // namespace ProductLaunchMapTests
}  // namespace ThoughtLoomTest

