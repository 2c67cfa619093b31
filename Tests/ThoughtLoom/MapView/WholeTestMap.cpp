/*
 * Builds one large map that puts many shapes, line styles, markers and colours side by side,
 * together with its controller and background. The constructor first fills the document,
 * registering each topic by key and in order of creation, then gives out the fill colours, and
 * only then makes the controller and lays the map out. The later steps look topics up by key, so a
 * topic must be registered before anything is attached to it. After that the switches only set
 * properties, and Layout brings the map and its background up to date.
 */
#include "WholeTestMap.h"

#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktCollapsedProperty.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktOffsetProperty.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "TestImages.h"

namespace ThoughtLoomTest {

namespace WholeTestMapParts {

// Distinct light colours, one for each filled topic.
uint32_t FillColour(size_t index)
{
    // Each channel stays between 0x90 and 0xFF. Index 3 gives r 0x90 + 159 % 112 = 0xBF, g 0x90 +
    // 87 = 0xE7 and b 0x90 + 213 % 112 = 0xF5, so 0xFFBFE7F5. The factors share no divisor with
    // 112, so a colour comes back only after 112 indexes, more than the map has topics.
    const uint32_t r = 0x90 + static_cast<uint32_t>(index * 53 % 0x70);
    const uint32_t g = 0x90 + static_cast<uint32_t>(index * 29 % 0x70);
    const uint32_t b = 0x90 + static_cast<uint32_t>(index * 71 % 0x70);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// A 6 × 6 tile: a dark diagonal on a light ground, one corner pixel transparent.
std::vector<uint8_t> BackgroundTile()
{
    std::vector<uint32_t> pixels(36, 0xD8E4F0FFu);
    // The diagonal takes indexes 0, 7, 14 and so on to 35, so index 5, the end of the first row,
    // is free for the transparent pixel. A mirrored tile would show the diagonal running the other
    // way.
    for (int i = 0; i < 6; ++i)
        pixels[i * 6 + i] = 0x4060A0FFu;
    pixels[5] = 0x00000000u;
    return TestSupport::MakePng(6, 6, pixels);
}

}  // namespace WholeTestMapParts

CktWholeTestMap::CktWholeTestMap() : m_document(MakeMapDocument(&m_host))
{
    // The program's default style sheet.
    m_document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(m_document->GetDefaultStyleGroupProperty()->Clone()));
    CktTopic* central = CentralTopic(m_document.get());
    // Registers a topic three ways: its text, its key for Topic and Name, and its place in
    // m_order, which later decides its fill colour. Keys must be unique, as a repeated one would
    // replace the earlier topic in m_topics while m_order kept both. The topic is returned so that
    // the helpers below can build on this one.
    const auto name = [this](CktTopic* topic, const std::string& key, const char16_t* text) {
        SetText(topic, text);
        m_topics[key] = topic;
        m_order.push_back(topic);
        return topic;
    };
    name(central, "Launch", u"Product launch");
    const auto sub = [&](CktTopic* parent, const std::string& key, const char16_t* text) {
        return name(parent->AddSubTopic(nullptr), key, text);
    };
    // The sign of the horizontal offset picks the side, 10 for right and -10 for left. The style
    // is set for horizontal and vertical sub-topics alike, so it holds whichever of the two the
    // layout uses.
    const auto main = [&](const std::string& key, const char16_t* text, bool right, EktSubTopicsConnectionStyle style) {
        CktTopic* topic = sub(central, key, text);
        topic->GetOffsetProperty()->SetOffset(right ? 10.0f : -10.0f, 0.0f);
        CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
        shape->m_subTopicsConnectionStyle.SetValue(style);
        shape->m_verticalSubTopicsConnectionStyle.SetValue(style);
        return topic;
    };
    // The parent is looked up by key, so it must have been registered by an earlier call.
    const auto callout = [&](const std::string& parent, const std::string& key, const char16_t* text, EktCalloutFloatingTopicShape shape) {
        CktTopic* topic = name(Topic(parent)->AddFloatingTopic(nullptr), key, text);
        CktMapViewTopicManager::SetCalloutFloatingTopicShape(topic, shape);
        return topic;
    };
    // Labels hang on the central topic and are placed by their offset, whereas callouts are left
    // where the layout puts them.
    const auto label = [&](const std::string& key, const char16_t* text, float x, float y, EktLabelFloatingTopicShape shape) {
        CktTopic* topic = name(central->AddFloatingTopic(nullptr), key, text);
        topic->GetOffsetProperty()->SetOffset(x, y);
        CktMapViewTopicManager::SetLabelFloatingTopicShape(topic, shape);
        return topic;
    };

    // The central topic's own style draws the lines into the main topics.
    central->GetSubTopicsShapeProperty()->m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleCurve);

    // Main topics, right side first, each with its own connection style.
    const struct {
        const char* key;
        const char16_t* text;
        bool right;
        EktSubTopicsConnectionStyle style;
    } mains[] = {
        {"Research", u"Research", true, kSubTopicsConnectionStyleCurve},
        {"Design", u"Design", true, kSubTopicsConnectionStyleStraight},
        {"Build", u"Build", true, kSubTopicsConnectionStyleElbow},
        {"Budget", u"Budget", true, kSubTopicsConnectionStyleArc},
        {"Risks", u"Risks", true, kSubTopicsConnectionStyleNone},
        {"Marketing", u"Marketing", false, kSubTopicsConnectionStyleRoundedElbow},
        {"Sales", u"Sales", false, kSubTopicsConnectionStyleShearedElbow},
        {"Support", u"Support", false, kSubTopicsConnectionStyleAngle},
        {"Legal", u"Legal", false, kSubTopicsConnectionStyleStraight},
        {"Team", u"Team", false, kSubTopicsConnectionStyleCurve},
    };
    for (const auto& m : mains)
        main(m.key, m.text, m.right, m.style);
    // Sub-topics in order below their parents.
    const struct {
        const char* parent;
        const char* key;
        const char16_t* text;
    } subs[] = {
        {"Research", "Interviews", u"Interviews"}, {"Research", "Surveys", u"Surveys"},     {"Research", "Competitors", u"Competitors"},
        {"Competitors", "Pricing", u"Pricing"},    {"Competitors", "Features", u"Features"}, {"Design", "Sketches", u"Sketches"},
        {"Design", "Prototype", u"Prototype"},     {"Build", "Backend", u"Backend"},         {"Build", "Frontend", u"Frontend"},
        {"Build", "Testing", u"Testing"},          {"Testing", "Unit", u"Unit tests"},       {"Budget", "Hardware", u"Hardware"},
        {"Budget", "Staff", u"Staff"},             {"Risks", "Delays", u"Delays"},           {"Risks", "Costs", u"Costs"},
        {"Marketing", "Website", u"Website"},      {"Marketing", "Press", u"Press"},         {"Marketing", "Social", u"Social media"},
        {"Sales", "Partners", u"Partners"},        {"Sales", "Direct", u"Direct"},           {"Support", "FAQ", u"FAQ"},
        {"Support", "Helpdesk", u"Helpdesk"},      {"Legal", "Contracts", u"Contracts"},     {"Legal", "Licences", u"Licences"},
        {"Team", "Hiring", u"Hiring"},             {"Team", "Training", u"Training"},
    };
    // A parent has to stand earlier in the table than its children, or be a main topic:
    // Competitors comes before Pricing and Features, and Testing before Unit.
    for (const auto& t : subs)
        sub(Topic(t.parent), t.key, t.text);
    // Sub-topics further from their parent, so that every connection style shows its own bends.
    Topic("Research")->GetSubTopicsShapeProperty()->m_distanceFromParent.SetValue(12.0f);

    // Topic shapes; the others keep the style's own.
    CktMapViewTopicManager::SetSubTopicShape(Topic("Research"), kSubTopicShapeRoundedRectangle);
    CktMapViewTopicManager::SetSubTopicShape(Topic("Marketing"), kSubTopicShapeHexagon);
    CktMapViewTopicManager::SetSubTopicShape(Topic("Sales"), kSubTopicShapeOctagon);
    CktMapViewTopicManager::SetSubTopicShape(Topic("Budget"), kSubTopicShapeOval);
    CktMapViewTopicManager::SetSubTopicShape(Topic("FAQ"), kSubTopicShapeCircle);
    CktMapViewTopicManager::SetSubTopicShape(Topic("Interviews"), kSubTopicShapeRectangle);
    CktMapViewTopicManager::SetSubTopicShape(Topic("Legal"), kSubTopicShapeLine);
    CktMapViewTopicManager::SetSubTopicShape(Topic("Risks"), kSubTopicShapeNone);
    for (const char* key : {"Surveys", "Competitors", "Sketches", "Prototype", "Backend", "Frontend", "Testing", "Hardware", "Staff",
                            "Website", "Press", "Social", "Partners", "Direct", "Helpdesk", "Hiring", "Training"})
        CktMapViewTopicManager::SetSubTopicShape(Topic(key), kSubTopicShapeRoundedRectangle);
    // These topics have a line and no closed outline, so the fill loop further down passes over
    // them, as it does over Legal and Risks.
    for (const char* key : {"Contracts", "Licences", "Delays", "Costs", "Pricing", "Features", "Unit"})
        CktMapViewTopicManager::SetSubTopicShape(Topic(key), kSubTopicShapeLine);

    // Callouts and free-floating labels.
    callout("Backend", "ApiFirst", u"API first", kCalloutFloatingTopicShapeRectangleBalloon);
    callout("Website", "Redesign", u"Needs a redesign", kCalloutFloatingTopicShapeOvalBalloon);
    callout("Delays", "Watch", u"Watch closely", kCalloutFloatingTopicShapeThoughtBubble);
    label("Goal", u"Q3 goal", 0.0f, -70.0f, kLabelFloatingTopicShapeRoundedRectangle);
    label("Draft", u"Draft", 90.0f, 75.0f, kLabelFloatingTopicShapeOval);

    // Boundaries of every shape: nested ones in Build, summary brackets with summary topics.
    const auto boundary = [&](const std::string& owner, EktBoundaryShape shape, const char16_t* summary = nullptr,
                              const std::string& summaryKey = {}) {
        CktBoundary* added = Topic(owner)->GetBoundaryProperty()->AddBoundary(nullptr);
        added->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(shape);
        // Keeps the red, green and blue of FillColour and swaps its alpha for 0x40, about a
        // quarter, so that what lies beneath shows through. The index is the number of boundaries
        // made so far, so the first gets 0x40909090; this has to run before the push_back below.
        added->GetColorProperty()->m_fillColor.SetValue(0x40000000u | (WholeTestMapParts::FillColour(m_boundaries.size()) & 0xFFFFFF));
        added->GetColorProperty()->m_lineColor.SetValue(0xFF5060A0u);
        m_boundaries.push_back(added);
        // A summary topic goes through the same registration as the others, so it can be found by
        // its key and takes part in the fill loop.
        if (summary != nullptr)
            name(added->AddSummaryTopic(nullptr), summaryKey, summary);
        return added;
    };
    boundary("Testing", kBoundaryShapeLines);
    boundary("Competitors", kBoundaryShapeZigzag);
    boundary("Budget", kBoundaryShapeScallops);
    boundary("Sales", kBoundaryShapeWaves);
    boundary("Support", kBoundaryShapeCurvedLine);
    boundary("Build", kBoundaryShapeRectangle);
    boundary("Frontend", kBoundaryShapeCurvedRectangle);
    boundary("Marketing", kBoundaryShapeSummaryElbow, u"Reach", "Reach");
    boundary("Legal", kBoundaryShapeSummaryShearedElbow, u"Compliance", "Compliance");
    boundary("Team", kBoundaryShapeSummaryArc, u"Headcount", "Headcount");
    boundary("Staff", kBoundaryShapeSummaryCurve, u"Payroll", "Payroll");
    // Stands apart from the table of sub-topics because Reach exists only once the Marketing
    // boundary has been made.
    sub(Topic("Reach"), "Leads", u"Leads");

    // Relationships: every end shape and every line shape; the straight one joins the first
    // main topics of both sides across the central topic.
    const auto relate = [&](const std::string& from, const std::string& to, EktConnectionShape first, EktConnectionShape second,
                            EktLineShape line, uint32_t colour) {
        // Both ends must be registered topics. The relationship gets an end shape for each end, a
        // line shape and an opaque colour, and m_relationships keeps the order of the calls.
        CktRelationship* added = m_document->GetMap()->AddRelationship(Topic(from), Topic(to), nullptr);
        added->GetFirstConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.SetValue(first);
        added->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.SetValue(second);
        added->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(line);
        added->GetColorProperty()->m_lineColor.SetValue(colour);
        added->GetLineStyleProperty()->m_lineWidth.SetValue(2.0f);
        m_relationships.push_back(added);
        return added;
    };
    // Kept in a member of its own so that it can be reached without knowing its place in
    // m_relationships.
    m_pCrossing = relate("Research", "Marketing", kConnectionShapeOpenArrow, kConnectionShapeStealthArrow, kLineShapeStraight, 0xFFC02020u);
    relate("Interviews", "Partners", kConnectionShapeNoArrow, kConnectionShapeArrow, kLineShapeBezier, 0xFF208040u);
    relate("Hardware", "Backend", kConnectionShapeDiamondArrow, kConnectionShapeOvalArrow, kLineShapeAngled, 0xFF8020A0u);
    // The result is needed twice below, for the dashes and for the callout that sits on the line
    // instead of on a topic.
    CktRelationship* curved = relate("Contracts", "Hiring", kConnectionShapeArrow, kConnectionShapeDiamondArrow, kLineShapeCurved, 0xFF2060C0u);
    curved->GetLineStyleProperty()->m_lineDashStyle.SetValue(kLineDashStyleDash);
    name(curved->AddFloatingTopic(nullptr), "Depends", u"depends on");

    // Markers, task information and text labels.
    Topic("Interviews")->GetIconsProperty()->AddStockIcon(kIconTypeSmileyHappy, false, 0);
    Topic("Interviews")->GetIconsProperty()->AddStockIcon(kIconTypeClock, false, 0);
    Topic("Press")->GetIconsProperty()->AddStockIcon(kIconTypeMegaphone, false, 0);
    // Surveys gets all four task values, Hiring below only priority and percentage. The dates are
    // fixed instead of counted from today, so each run sets up the same task.
    CktTaskProperty* task = Topic("Surveys")->GetTaskProperty();
    task->m_taskPriority.SetValue(kTaskPriorityPrio1);
    task->m_taskPercentage.SetValue(static_cast<uint8_t>(50));
    task->m_startDate.SetValue(CTime(2026, 3, 2, 9, 0, 0, -1));
    task->m_deadlineDate.SetValue(CTime(2026, 4, 17, 17, 0, 0, -1));
    Topic("Hiring")->GetTaskProperty()->m_taskPriority.SetValue(kTaskPriorityPrio3);
    Topic("Hiring")->GetTaskProperty()->m_taskPercentage.SetValue(static_cast<uint8_t>(100));
    Topic("Unit")->GetTextLabelsProperty()->AddTextLabel(CString(u"Urgent"), false, 0);
    Topic("Unit")->GetTextLabelsProperty()->AddTextLabel(CString(u"Team A"), false, 0);

    // Fill colours of the topics with closed shapes.
    for (CktTopic* topic : m_order) {
        // Floating topics are filled whatever this returns, since callouts and labels have their
        // shapes set by calls of their own. For the others a line or no shape leaves no area to
        // fill.
        const EktSubTopicShape shape = CktMapViewTopicManager::GetSubTopicShape(topic);
        if (!topic->IsFloatingTopic() && (shape == kSubTopicShapeLine || shape == kSubTopicShapeNone))
            continue;
        // Counts the topics filled so far, not the position in m_order, so a skipped topic uses up
        // no colour. Adding or moving a filled topic shifts the colours of those after it; m_fills
        // records what each one really got.
        const uint32_t colour = WholeTestMapParts::FillColour(m_fills.size());
        topic->GetColorProperty()->m_fillColor.SetValue(colour);
        m_fills[topic] = colour;
    }

    // Made once the document is complete, so the controller starts from the whole map. The view
    // records, and with them the number texts below, can only be reached from here on.
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
    m_controller->Initialize();
    // Numbers are the view's own text.
    m_controller->GetTopicViewCache(Topic("Partners"))->SetText(CString(u"1."));
    m_controller->GetTopicViewCache(Topic("Direct"))->SetText(CString(u"2."));
    // Set before the first layout, so that layout already sees Design as collapsed.
    Collapse("Design", true);

    const std::vector<uint8_t> tile = WholeTestMapParts::BackgroundTile();
    // Must exist before Layout, which hands the renderer a plain pointer to it.
    m_backgroundImage.reset(CktGraphicsImage::CreateFromBytes(tile.data(), tile.size()));
    Layout();
}

CktWholeTestMap::~CktWholeTestMap()
{
    // The controller holds a plain pointer to the document, so it goes first. The background image
    // is a member and outlives both, as members are destroyed after this body has run.
    m_controller.reset();
    m_document.reset();
}

std::string CktWholeTestMap::Name(CktTopic* topic) const
{
    for (const auto& [key, known] : m_topics) {
        if (known == topic)
            return key;
    }
    return "?";
}

// To be called again after Collapse, HideRelationships or a change of m_showBackgroundImage, since
// those only set a value. The image in particular reaches the renderer nowhere else.
void CktWholeTestMap::Layout()
{
    m_controller->Layout();
    // The renderer reads the fill and the transparency from the style at each drawing.
    CktStyleGroupProperty* style = m_document->GetMap()->GetStyleGroupProperty();
    // Fill and transparency go into the style as well as into the background loaded below, from
    // the same constants, so the two cannot disagree.
    style->GetBackgroundFillProperty()->m_fillColor.SetValue(kBackgroundFill);
    style->GetBackgroundImageDataProperty()->m_transparency.SetValue(kBackgroundTransparency);
    CktQuartzMapViewRenderer::SktBackground background;
    background.hasFillColor = true;
    background.fillColor = kBackgroundFill;
    // A null image leaves the fill colour as the only background.
    background.image = m_showBackgroundImage ? m_backgroundImage.get() : nullptr;
    background.transparency = kBackgroundTransparency;
    // The cast is unchecked and relies on the Mac controller having made a Quartz renderer.
    static_cast<CktQuartzMapViewRenderer*>(m_controller->GetMapViewRenderer())->LoadBackground(background);
}

void CktWholeTestMap::Collapse(const std::string& name, bool collapsed)
{
    Topic(name)->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
}

void CktWholeTestMap::HideRelationships(bool hidden)
{
    // Goes through the controller's visibility style, so it works only once the constructor has
    // made the controller.
    m_controller->GetVisibilityStyle()->m_hideRelationships.SetValue(hidden);
}

}  // namespace ThoughtLoomTest
