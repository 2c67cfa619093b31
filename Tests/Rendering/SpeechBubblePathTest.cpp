#include "LinearPathPiece.h"
#include "OvalPathPiece.h"
#include "OvalSpeechBubblePath.h"
#include "RectangleSpeechBubblePath.h"
#include "RoundedRectSpeechBubblePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace SpeechBubblePathTests {

std::vector<EktPathPieceKind> Kinds(const SpeechBubblePath& bubble)
{
    std::vector<EktPathPieceKind> kinds;
    for (const SpeechBubblePathPiece* piece : bubble.GetPieces())
        kinds.push_back(piece->GetKind());
    return kinds;
}

// The end points of the path's moves and lines, with the element types.
std::vector<std::pair<int, CGPoint>> Points(CGPathRef path)
{
    std::vector<std::pair<int, CGPoint>> points;
    CGPathApply(path, &points, [](void* info, const CGPathElement* e) {
        auto* out = static_cast<std::vector<std::pair<int, CGPoint>>*>(info);
        if (e->type == kCGPathElementMoveToPoint || e->type == kCGPathElementAddLineToPoint)
            out->push_back({e->type, e->points[0]});
        else if (e->type == kCGPathElementAddCurveToPoint)
            out->push_back({e->type, e->points[2]});
        else
            out->push_back({e->type, CGPointZero});
    });
    return points;
}

struct PathHolder {
    explicit PathHolder(const SpeechBubblePath& bubble) : path(bubble.CreatePath()) {}
    ~PathHolder() { CGPathRelease(path); }
    CGMutablePathRef path;
};

bool Inside(CGPathRef path, float x, float y)
{
    return CGPathContainsPoint(path, nullptr, CGPointMake(x, y), false);
}

constexpr EktPathPieceKind O = PathPieceOrdinary;
constexpr EktPathPieceKind R = PathPieceRemove;
constexpr EktPathPieceKind I = PathPieceConnectsToIncoming;
constexpr EktPathPieceKind G = PathPieceConnectsToOutgoing;

// The wedge's base: through the base point, perpendicular to the tip's direction, 0.2 of the
// rectangle along each axis and at most 0.8 of its smaller side.
TEST(SpeechBubblePathTest, WedgeBaseLengthAndDirection)
{
    struct Case {
        CktFloatRect rect;
        CktFloatPoint tip;
        CktFloatPoint base;
        CktFloatPoint first;
        CktFloatPoint second;
    };
    const Case cases[] = {
        // Tip to the left: 0.2 of the width, upright.
        {{0, 0, 20, 10}, {-10, 5}, {10, 5}, {10, 7}, {10, 3}},
        // Tip above: 0.2 of the height, level.
        {{0, 0, 20, 10}, {10, -20}, {10, 5}, {9, 5}, {11, 5}},
        // A 100 × 10 rectangle caps a leftward wedge at 8.
        {{0, 0, 100, 10}, {-50, 5}, {50, 5}, {50, 9}, {50, 1}},
    };
    for (const Case& c : cases) {
        RectangleSpeechBubblePath bubble(c.rect, c.tip, c.base);
        CktFloatPoint first, second;
        bubble.ComputePointerBase(first, second);
        EXPECT_NEAR(first.x, c.first.x, 1e-4);
        EXPECT_NEAR(first.y, c.first.y, 1e-4);
        EXPECT_NEAR(second.x, c.second.x, 1e-4);
        EXPECT_NEAR(second.y, c.second.y, 1e-4);
    }
}

TEST(SpeechBubblePathTest, RectangleBalloonCutsTheEdgeFacingTheTip)
{
    RectangleSpeechBubblePath bubble(CktFloatRect(0, 0, 20, 10), {-10, 5}, {10, 5});
    EXPECT_EQ(Kinds(bubble), (std::vector<EktPathPieceKind>{I, R, G, O, O, O}));
    PathHolder holder(bubble);
    const std::vector<std::pair<int, CGPoint>> expected = {
        {kCGPathElementMoveToPoint, {0, 10}}, {kCGPathElementAddLineToPoint, {0, 6}},
        {kCGPathElementAddLineToPoint, {-10, 5}}, {kCGPathElementAddLineToPoint, {0, 4}},
        {kCGPathElementAddLineToPoint, {0, 0}}, {kCGPathElementAddLineToPoint, {20, 0}},
        {kCGPathElementAddLineToPoint, {20, 10}}, {kCGPathElementAddLineToPoint, {0, 10}}};
    const auto points = Points(holder.path);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(points[i].first, expected[i].first) << i;
        EXPECT_NEAR(points[i].second.x, expected[i].second.x, 1e-4) << i;
        EXPECT_NEAR(points[i].second.y, expected[i].second.y, 1e-4) << i;
    }
    EXPECT_TRUE(Inside(holder.path, -5, 5));
    EXPECT_FALSE(Inside(holder.path, -5, 8));
}

// Balloon outlines by table: whether the wedge is cut in, and what each piece becomes.
TEST(SpeechBubblePathTest, BalloonCutsByTable)
{
    struct Case {
        const char* what;
        int shape;  // 0 rectangle, 1 rounded rectangle, 2 oval
        CktFloatRect rect;
        CktFloatPoint tip;
        CktFloatPoint base;
        std::vector<EktPathPieceKind> kinds;
    };
    const Case cases[] = {
        {"rectangle, tip inside", 0, {0, 0, 20, 10}, {5, 5}, {10, 5}, {O, O, O, O}},
        {"rectangle, tip below", 0, {0, 0, 20, 10}, {10, 30}, {10, 5}, {O, O, O, I, R, G}},
        {"rounded, tip inside", 1, {0, 0, 40, 20}, {10, 10}, {20, 10}, {O, O, O, O, O, O, O, O}},
        {"rounded, tip right", 1, {0, 0, 40, 20}, {60, 10}, {20, 10}, {O, O, O, O, O, I, R, G, O, O}},
        // The wedge spans the top-left corner: the corner arc and the cut halves around it go.
        {"rounded, over a corner", 1, {0, 0, 40, 20}, {-20, -20}, {4, 4}, {O, I, R, R, R, G, O, O, O, O}},
        {"oval, tip inside", 2, {0, 0, 40, 20}, {15, 10}, {20, 10}, {O}},
        {"oval, tip left", 2, {0, 0, 40, 20}, {-20, 10}, {20, 10}, {I, R, G}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SpeechBubblePath> bubble;
        if (c.shape == 0)
            bubble = std::make_unique<RectangleSpeechBubblePath>(c.rect, c.tip, c.base);
        else if (c.shape == 1)
            bubble = std::make_unique<RoundedRectSpeechBubblePath>(c.rect, c.tip, c.base);
        else
            bubble = std::make_unique<OvalSpeechBubblePath>(c.rect, c.tip, c.base);
        EXPECT_EQ(Kinds(*bubble), c.kinds);
        PathHolder holder(*bubble);
        const CGRect box = CGPathGetPathBoundingBox(holder.path);
        const bool cut = c.kinds.size() > (c.shape == 0 ? 4u : c.shape == 1 ? 8u : 1u);
        // The outline reaches out to the tip only when the wedge was cut in; the middle stays inside.
        const CGRect plain = CGRectMake(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        if (cut) {
            EXPECT_TRUE(CGRectContainsPoint(CGRectInset(box, -0.01, -0.01), CGPointMake(c.tip.x, c.tip.y)));
        } else {
            EXPECT_NEAR(box.origin.x, plain.origin.x, 1e-3);
            EXPECT_NEAR(box.origin.y, plain.origin.y, 1e-3);
            EXPECT_NEAR(box.size.width, plain.size.width, 1e-3);
            EXPECT_NEAR(box.size.height, plain.size.height, 1e-3);
        }
        EXPECT_TRUE(Inside(holder.path, c.rect.GetMidX(), c.rect.GetMidY()));
        if (cut) {
            // A point a little way from the tip towards the base lies in the wedge.
            const float x = c.tip.x + 0.1f * (c.base.x - c.tip.x);
            const float y = c.tip.y + 0.1f * (c.base.y - c.tip.y);
            EXPECT_TRUE(Inside(holder.path, x, y));
        }
        // The outline is continuous: one subpath whose end meets its start.
        const auto points = Points(holder.path);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.front().first, kCGPathElementMoveToPoint);
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_NE(points[i].first, kCGPathElementMoveToPoint) << i;
        EXPECT_NEAR(points.back().second.x, points.front().second.x, 1e-3);
        EXPECT_NEAR(points.back().second.y, points.front().second.y, 1e-3);
    }
}

TEST(SpeechBubblePathTest, StraightPiecesSplitOnlyWhereTheSegmentCrosses)
{
    LinearPathPiece piece({0, 0}, {10, 0});
    SpeechBubblePathPiece* first = nullptr;
    SpeechBubblePathPiece* second = nullptr;
    // Parallel, beside, and stopping short.
    EXPECT_FALSE(piece.Split({0, 1}, {10, 1}, true, &first, &second));
    EXPECT_FALSE(piece.Split({0, 0}, {10, 0}, true, &first, &second));
    EXPECT_FALSE(piece.Split({12, -1}, {12, 1}, true, &first, &second));
    EXPECT_FALSE(piece.Split({4, -3}, {4, -1}, true, &first, &second));
    EXPECT_EQ(first, nullptr);

    ASSERT_TRUE(piece.Split({4, -1}, {4, 1}, false, &first, &second));
    std::unique_ptr<SpeechBubblePathPiece> a(first), b(second);
    EXPECT_EQ(a->GetKind(), PathPieceRemove);
    EXPECT_EQ(b->GetKind(), PathPieceConnectsToOutgoing);
    EXPECT_FLOAT_EQ(a->GetEndPoint().x, 4.0f);
    EXPECT_FLOAT_EQ(b->GetStartPoint().x, 4.0f);
    EXPECT_FLOAT_EQ(b->GetEndPoint().x, 10.0f);
}

TEST(SpeechBubblePathTest, ArcsKeepTheirAnglesInOneTurnAndAWholeEllipseSplitsInHalves)
{
    const float pi = static_cast<float>(M_PI);
    const CktFloatRect rect(0, 0, 20, 10);
    OvalPathPiece negative(rect, -pi / 2, pi / 2);
    EXPECT_NEAR(negative.GetStartAngle(), 1.5 * M_PI, 1e-5);
    EXPECT_NEAR(negative.GetEndAngle(), 2.5 * M_PI, 1e-5);
    OvalPathPiece beyond(rect, 7.0f, 8.0f);
    EXPECT_NEAR(beyond.GetStartAngle(), 7.0 - 2 * M_PI, 1e-5);
    EXPECT_NEAR(beyond.GetEndAngle(), 8.0 - 2 * M_PI, 1e-5);
    // The end points follow the ellipse: angle 0 is the right end, π/2 the bottom.
    OvalPathPiece quarter(rect, 0.0f, pi / 2);
    EXPECT_NEAR(quarter.GetStartPoint().x, 20.0f, 1e-4);
    EXPECT_NEAR(quarter.GetStartPoint().y, 5.0f, 1e-4);
    EXPECT_NEAR(quarter.GetEndPoint().x, 10.0f, 1e-4);
    EXPECT_NEAR(quarter.GetEndPoint().y, 10.0f, 1e-4);

    // A whole ellipse gives an incoming half ending at the cut and an outgoing half starting
    // there, whichever flag is given.
    OvalPathPiece whole(rect, 0.0f, 2 * pi);
    for (bool incoming : {true, false}) {
        SpeechBubblePathPiece* first = nullptr;
        SpeechBubblePathPiece* second = nullptr;
        ASSERT_TRUE(whole.Split({10, 5}, {30, 5}, incoming, &first, &second));
        std::unique_ptr<OvalPathPiece> a(static_cast<OvalPathPiece*>(first)), b(static_cast<OvalPathPiece*>(second));
        EXPECT_EQ(a->GetKind(), PathPieceConnectsToIncoming);
        EXPECT_EQ(b->GetKind(), PathPieceConnectsToOutgoing);
        EXPECT_NEAR(a->GetEndAngle() - a->GetStartAngle(), M_PI, 1e-5);
        EXPECT_NEAR(b->GetEndAngle() - b->GetStartAngle(), M_PI, 1e-5);
        EXPECT_NEAR(a->GetEndPoint().x, 20.0f, 1e-4);
        EXPECT_NEAR(b->GetStartPoint().x, 20.0f, 1e-4);
    }
    // A segment that stays inside, or misses, does not cut.
    SpeechBubblePathPiece* first = nullptr;
    SpeechBubblePathPiece* second = nullptr;
    EXPECT_FALSE(whole.Split({8, 5}, {12, 5}, true, &first, &second));
    EXPECT_FALSE(whole.Split({-5, -5}, {25, -5}, true, &first, &second));
    // A part arc is cut only where the crossing lies on it.
    OvalPathPiece top(rect, pi, 2 * pi);
    EXPECT_FALSE(top.Split({10, 5}, {30, 6}, true, &first, &second));
    ASSERT_TRUE(top.Split({10, 5}, {10, -5}, true, &first, &second));
    std::unique_ptr<SpeechBubblePathPiece> a(first), b(second);
    EXPECT_EQ(a->GetKind(), PathPieceConnectsToIncoming);
    EXPECT_EQ(b->GetKind(), PathPieceRemove);
    EXPECT_NEAR(a->GetEndPoint().x, 10.0f, 1e-4);
    EXPECT_NEAR(a->GetEndPoint().y, 0.0f, 1e-4);
}

}  // namespace SpeechBubblePathTests
