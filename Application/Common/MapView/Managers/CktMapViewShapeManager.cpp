/*
 * Maps the separate shape settings of sub-topics, callouts and labels to one outline type, then
 * computes from that type how much margin the outline needs and where a ray meets it.
 * AdjustRectForShape holds the margin formulas; the other Adjust methods choose a type and, for
 * pictures, margins and inner size, and end there. It adds to the margin the caller passes in, so
 * what is already there counts. The edge point methods take the topic's shape bounds from the
 * topic manager, so those must be up to date before a point is asked for.
 */
#include "CktMapViewShapeManager.h"

#include "CktAppDataModelUtilities.h"
#include "CktGraphicsImage.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktMathUtilities.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicShapeProperty.h"
#include "CktViewConstants.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewShapeManager, CObject)

namespace ShapeGeometry {
// These are references, not copies, so the margins are read when an outline is measured and not
// while static objects are being initialised.
const CktFloatMargin& kNoneMargins = CktViewConstants::ShapeMargins1;
const CktFloatMargin& kLineMargins = CktViewConstants::ShapeMargins2;
const CktFloatMargin& kRectangleMargins = CktViewConstants::ShapeMargins3;
const CktFloatMargin& kShapeMargins = CktViewConstants::ShapeMargins4;
constexpr float kMinimumVerticalMargin = 0.1f;

void Add(CktFloatMargin& margin, const CktFloatMargin& block)
{
    margin.left += block.left;
    margin.top += block.top;
    margin.right += block.right;
    margin.bottom += block.bottom;
}

// Top and bottom are raised to a minimum where left and right are summed. A top margin of 0.5 with
// a value of 0.1 stays 0.5, since the room already there is enough.
void GrowVertical(CktFloatMargin& margin, float value)
{
    margin.top = std::max(margin.top, value);
    margin.bottom = std::max(margin.bottom, value);
}
} // namespace ShapeGeometry

CktMapViewShapeManager::CktMapViewShapeManager(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewShapeManager::~CktMapViewShapeManager() = default;

EktTopicShapeType CktMapViewShapeManager::LabelShapeToTopicShapeType(int32_t labelShape)
{
    // The stored label shape is the index, so the order of the eleven entries is part of the
    // mapping: inserting one in the middle would change the outline of all labels after it. A new
    // entry also needs the upper limit below raised.
    static const EktTopicShapeType kTypes[] = {kTopicShapeTypeNoType,    kTopicShapeTypeNone,    kTopicShapeTypeRectangle,
                                               kTopicShapeTypeRoundedRectangle, kTopicShapeTypeOval, kTopicShapeTypeHighlight,
                                               kTopicShapeTypeImage,     kTopicShapeTypeHexagon, kTopicShapeTypeOctagon,
                                               kTopicShapeTypeCircle,    kTopicShapeTypeLine};
    return labelShape >= 0 && labelShape <= 10 ? kTypes[labelShape] : kTopicShapeTypeNoType;
}

EktTopicShapeType CktMapViewShapeManager::CalloutShapeToTopicShapeType(int32_t calloutShape)
{
    // The callout line has no outline of its own.
    static const EktTopicShapeType kTypes[] = {kTopicShapeTypeNoType,     kTopicShapeTypeNone,          kTopicShapeTypeNone,
                                               kTopicShapeTypeRectangle,  kTopicShapeTypeRoundedRectangle, kTopicShapeTypeOval,
                                               kTopicShapeTypeThoughtBubble, kTopicShapeTypeHighlight, kTopicShapeTypeImage,
                                               kTopicShapeTypeRectangle,  kTopicShapeTypeHexagon,       kTopicShapeTypeOctagon};
    // Twelve entries serve the values 0 to 11. Values 1 and 2 both give no outline, and 3 and 9
    // both give a rectangle; a negative or larger value gives NoType instead of reading past the
    // table.
    return calloutShape >= 0 && calloutShape <= 11 ? kTypes[calloutShape] : kTopicShapeTypeNoType;
}

EktTopicShapeType CktMapViewShapeManager::GetTopicShapeType(CktTopic* topic)
{
    if (topic->IsCentralOrSubTopic()) {
        const int32_t shape = CktMapViewTopicManager::GetSubTopicShape(topic);
        // The cast relies on sub-topic shapes 1 to 8 having the same numbers as the outline types.
        // Shape 9 is mapped by name below, and a value outside 1 to 9 gives NoType.
        if (shape >= 1 && shape <= 8)
            return static_cast<EktTopicShapeType>(shape);
        return shape == 9 ? kTopicShapeTypeImage : kTopicShapeTypeNoType;
    }
    // The kind is a set of bits. Callout and summary are tested before label, so a topic carrying
    // both kinds of bit follows the callout shape.
    const uint16_t kind = topic->GetTopicKind();
    // Summary topics take their outline from the callout shape.
    if ((kind & (TopicKindsCallout | TopicKindSummary)) != 0)
        return CalloutShapeToTopicShapeType(CktMapViewTopicManager::GetCalloutFloatingTopicShape(topic));
    if ((kind & TopicKindLabel) != 0)
        return LabelShapeToTopicShapeType(CktMapViewTopicManager::GetLabelFloatingTopicShape(topic));
    return kTopicShapeTypeNoType;
}

void CktMapViewShapeManager::AdjustRectForShape(const CktFloatSize& size, EktTopicShapeType type, CktFloatMargin& margin,
                                                const CktFloatMargin* imageMargins, const CktFloatSize* imageSize)
{
    const float w = size.width;
    const float h = size.height;
    switch (type) {
    case kTopicShapeTypeNone:
        ShapeGeometry::Add(margin, ShapeGeometry::kNoneMargins);
        break;
    case kTopicShapeTypeLine:
        ShapeGeometry::Add(margin, ShapeGeometry::kLineMargins);
        break;
    case kTopicShapeTypeRectangle:
        ShapeGeometry::Add(margin, ShapeGeometry::kRectangleMargins);
        margin.left += 0.1f;
        margin.right += 0.1f;
        ShapeGeometry::GrowVertical(margin, ShapeGeometry::kMinimumVerticalMargin);
        break;
    case kTopicShapeTypeRoundedRectangle:
    case kTopicShapeTypeHexagon:
    case kTopicShapeTypeOctagon: {
        ShapeGeometry::Add(margin, ShapeGeometry::kShapeMargins);
        // The slanted or rounded ends take a share of the height, at most 4. At height 10 a
        // rounded rectangle gets 2 and a hexagon 2.5 on each side; at height 30 both reach the
        // limit of 4.
        const float c = std::min((type == kTopicShapeTypeRoundedRectangle ? 0.2f : 0.25f) * h, 4.0f);
        margin.left += c;
        margin.right += c;
        ShapeGeometry::GrowVertical(margin, ShapeGeometry::kMinimumVerticalMargin);
        break;
    }
    case kTopicShapeTypeCircle: {
        // The circle runs through the corners of the content box, so its radius is half the
        // diagonal. A box of 8 by 6 gives radius 5, which adds 1 on the left and right and asks
        // for 2 above and below.
        const double r = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h) / 2.0;
        const float dx = static_cast<float>(r - w / 2.0);
        margin.left += dx;
        margin.right += dx;
        ShapeGeometry::GrowVertical(margin, static_cast<float>(r - h / 2.0));
        break;
    }
    case kTopicShapeTypeOval:
    case kTopicShapeTypeThoughtBubble: {
        // The ellipse through the corners of the content box, 3.0 wider on each side.
        const double halfWidth = w / 2.0;
        const double a = halfWidth + 3.0;
        // Solves the ellipse equation for the half-height at which the box corner lies on the
        // curve. Width 9 and height 8 give a = 7.5, a root of 0.8 and b = 4 / 0.8 = 5, so 1 is
        // needed above and below. Because a is 3 larger than the half-width, the root stays above
        // zero.
        const double b = (h / 2.0) / std::sqrt(1.0 - (halfWidth * halfWidth) / (a * a));
        margin.left += static_cast<float>(a - halfWidth);
        margin.right += static_cast<float>(a - halfWidth);
        ShapeGeometry::GrowVertical(margin, static_cast<float>(b - h / 2.0));
        break;
    }
    case kTopicShapeTypeHighlight:
        ShapeGeometry::Add(margin, ShapeGeometry::kShapeMargins);
        // The room grows with the content on top of the fixed block: a width of 50 adds 0.1 * 50 +
        // 1 = 6 on each side.
        margin.left += 0.1f * w + 1.0f;
        margin.right += 0.1f * w + 1.0f;
        ShapeGeometry::GrowVertical(margin, 0.1f * h + 1.0f);
        break;
    case kTopicShapeTypeImage: {
        // The picture's margins scaled by the factor that stretches its inner area over the content.
        const CktFloatMargin m = imageMargins != nullptr ? *imageMargins : CktFloatMargin();
        const CktFloatSize inner = imageSize != nullptr ? *imageSize : size;
        // No factor for a picture without area: nothing to divide by.
        const float fx = inner.width > 0.0f ? (w - (m.left + m.right)) / inner.width : 0.0f;
        const float fy = inner.height > 0.0f ? (h - (m.top + m.bottom)) / inner.height : 0.0f;
        margin.top = std::max(margin.top, fy * m.top);
        margin.bottom = std::max(margin.bottom, fy * m.bottom);
        margin.left += fx * m.left;
        margin.right += fx * m.right;
        break;
    }
    default:
        break;
    }
}

CktGraphicsImage* CktMapViewShapeManager::GetTopicShapeImage(CktTopic* topic)
{
    auto* shape = static_cast<CktTopicShapeProperty*>(topic->GetTopicShapePropertyToRead());
    if (shape == nullptr)
        return nullptr;
    // The image object may be of another class; the dynamic_cast turns that case into null, and
    // the caller then measures a rectangle.
    return dynamic_cast<CktGraphicsImage*>(shape->GetImageObject(false));
}

void CktMapViewShapeManager::AdjustRectForPicture(const CktFloatSize& size, CktGraphicsImage* picture, const CktFloatMargin& pictureMargins,
                                                  CktFloatMargin& margin)
{
    if (picture != nullptr && picture->IsValid()) {
        // The margins are cut from the picture's own size to get the part that stretches: a
        // picture of 40 by 30 with margins of 10 all round leaves 20 by 10.
        CktFloatSize inner = picture->GetSize();
        inner.width -= pictureMargins.left + pictureMargins.right;
        inner.height -= pictureMargins.top + pictureMargins.bottom;
        // A picture no larger than its margins has no area to stretch over the content.
        if (inner.width > 0.0f && inner.height > 0.0f) {
            AdjustRectForShape(size, kTopicShapeTypeImage, margin, &pictureMargins, &inner);
            return;
        }
    }
    // Reached for a missing or invalid picture and for one with no inner area. The Image case
    // would use a factor of zero for such a picture and add no room at all, so a rectangle is
    // measured instead.
    AdjustRectForShape(size, kTopicShapeTypeRectangle, margin);
}

void CktMapViewShapeManager::AdjustRectForTopicShape(CktTopic* topic, CktFloatMargin& margin)
{
    // The size comes from the topic's record, so the content has to be measured before its
    // outline.
    const CktFloatSize size = m_pController->GetTopicViewCache(topic)->m_contentSize;
    const EktTopicShapeType type = GetTopicShapeType(topic);
    if (type != kTopicShapeTypeImage) {
        AdjustRectForShape(size, type, margin);
        return;
    }
    const CktFloatMargin pictureMargins(CktMapViewTopicManager::GetLeftMargin(topic), CktMapViewTopicManager::GetTopMargin(topic),
                                        CktMapViewTopicManager::GetRightMargin(topic), CktMapViewTopicManager::GetBottomMargin(topic));
    AdjustRectForPicture(size, GetTopicShapeImage(topic), pictureMargins, margin);
}

void CktMapViewShapeManager::AdjustRectForLabelShape(int32_t labelShape, const CktFloatSize& size, CktFloatMargin& margin)
{
    AdjustRectForShape(size, LabelShapeToTopicShapeType(labelShape), margin);
}

CktFloatPoint CktMapViewShapeManager::GetShapeEdgePoint(EktTopicShapeType type, const CktFloatRect& rect, const CktFloatPoint& direction,
                                                        const CktFloatPoint& origin, float inset)
{
    if (type == kTopicShapeTypeCircle || type == kTopicShapeTypeOval)
        return CktMathUtilities::GetEllipseEdgePoint(rect, direction, origin, inset);
    // A range test, so it depends on the order of the outline types. NoType and values beyond
    // Image fall through to the point (0, 0).
    if (type >= kTopicShapeTypeNone && type <= kTopicShapeTypeImage)
        return CktMathUtilities::GetRectangleEdgePoint(rect, direction, origin, inset);
    return {};
}

CktFloatPoint CktMapViewShapeManager::GetTopicEdgePoint(CktTopic* topic, const CktFloatPoint& direction, const CktFloatPoint& origin,
                                                        float inset)
{
    // A collapse sign widens the topic's rectangle past its shape: a ray from outside the shape
    // would leave by an edge it never crosses, so it starts from the nearest point of the shape.
    const CktFloatRect bounds = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    return GetShapeEdgePoint(GetTopicShapeType(topic), bounds, direction, CktMathUtilities::ClampPoint(origin, bounds), inset);
}

CktFloatPoint CktMapViewShapeManager::GetTopicEdgePointFromCenter(CktTopic* topic, const CktFloatPoint& direction, float inset)
{
    const CktFloatRect bounds = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    // The centre lies inside the bounds by construction, so this path needs no clamping of the
    // origin.
    const CktFloatPoint centre{bounds.GetMinX() + bounds.width / 2.0f, bounds.GetMinY() + bounds.height / 2.0f};
    return GetShapeEdgePoint(GetTopicShapeType(topic), bounds, direction, centre, inset);
}
