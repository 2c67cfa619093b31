/*
 * Computes lengths, angles, hit tests, crossings and outline points on the map plane, keeping
 * nothing between calls apart from the state of random(). The larger tests are built from smaller
 * ones: a polyline is tried segment by segment, a segment is tried against the four edges of a
 * rectangle, and a point on a segment combines a box test with the distance from the line. The
 * outline functions move the rectangle so that a chosen point becomes the origin, solve there and
 * move the answer back. Several tests rely on comparisons with NaN being false to turn a division
 * by zero into a plain no.
 */
#include "CktMathUtilities.h"

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatVector2D.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr double c_mathPi = 3.141592653589793;
constexpr float c_mathFloatEpsilon = 1.1920929e-7f;  // 2^-23

float MathMinFloat(float a, float b)
{
    return b < a ? b : a;
}

float MathMaxFloat(float a, float b)
{
    return b > a ? b : a;
}

// Casting a NaN or a double outside the range of int is undefined in C++, so those are caught
// first: NaN becomes 0 and the others stop at INT_MAX or INT_MIN. In between, the cast drops the
// fraction.
int MathClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The bounds may come in either order and both belong to the range; a NaN value lies in no range.
bool MathIsInRange(float value, float a, float b)
{
    return MathMinFloat(a, b) <= value && value <= MathMaxFloat(a, b);
}

// The crossing point lies within the x and y ranges of both segments.
bool MathIsInSegments(float x, float y, const CktFloatPoint& a1, const CktFloatPoint& a2, const CktFloatPoint& b1,
                      const CktFloatPoint& b2)
{
    return MathIsInRange(x, a1.x, a2.x) && MathIsInRange(x, b1.x, b2.x) && MathIsInRange(y, a1.y, a2.y) &&
           MathIsInRange(y, b1.y, b2.y);
}

// y of the non-vertical line through p1 and p2 at x.
float MathLineYAt(const CktFloatPoint& p1, const CktFloatPoint& p2, float x)
{
    // The x coordinates must differ, so callers sort out vertical lines first. Through (0, 10) and
    // (10, 30) at x = 5, m is 2 and the result is 10 - 0 + 10 = 20.
    const float m = (p2.y - p1.y) / (p2.x - p1.x);
    return p1.y - p1.x * m + m * x;
}

// Rounds (dx / dy) * y, worked in double, to float.
float MathScaledRatio(float numerator, float denominator, float factor)
{
    return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator) *
                              static_cast<double>(factor));
}
}  // namespace

double CktMathUtilities::Pi()
{
    return c_mathPi;
}

double CktMathUtilities::RadiansToDegrees(double radians)
{
    return 180.0 * radians / c_mathPi;
}

double CktMathUtilities::DegreesToRadians(double degrees)
{
    return c_mathPi * degrees / 180.0;
}

int CktMathUtilities::RoundToNearestInt(double value)
{
    // Adding a half away from zero and then cutting the fraction turns 2.5 into 3 and -2.5 into
    // -3.
    return MathClampToInt(std::trunc(value >= 0.0 ? value + 0.5 : value - 0.5));
}

double CktMathUtilities::Length(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// The root is cut rather than rounded: Length(1, 1) is 1.
int CktMathUtilities::Length(int a, int b)
{
    // 64-bit squares: 32-bit ones overflow beyond 46340.
    const int64_t aa = static_cast<int64_t>(a) * a;
    const int64_t bb = static_cast<int64_t>(b) * b;
    // The squares are added as doubles because two squares of INT_MIN make 2^63, one more than
    // int64_t holds. The root can then exceed INT_MAX, hence the clamp.
    return MathClampToInt(std::sqrt(static_cast<double>(aa) + static_cast<double>(bb)));
}

float CktMathUtilities::Length(CktFloatPoint p, CktFloatPoint q)
{
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    return static_cast<float>(Length(static_cast<double>(dx), static_cast<double>(dy)));
}

int CktMathUtilities::RandomInRange(int lo, int hi)
{
    const int64_t r = random();
    // The span is taken in 64 bits since hi - lo may not fit an int. With lo = 10 and hi = 20, an
    // r of 1073741824 gives 10 + 5 = 15.
    const int64_t span = static_cast<int64_t>(hi) - lo;
    return static_cast<int>(lo + (r * span) / 2147483647);
}

// The tolerance is absolute and the comparison strict. Floats of 1 and above lie at least 2^-23
// apart, so there only identical values are equal; closer to zero, neighbouring values pass as
// well.
bool CktMathUtilities::FloatsEqual(float a, float b)
{
    return std::fabs(a - b) < c_mathFloatEpsilon;
}

bool CktMathUtilities::FloatsEqual(float a, float b, float tolerance)
{
    return std::fabs(a - b) < tolerance;
}

void CktMathUtilities::SolveQuadraticEquation(const float& a, const float& b, const float& c, float* root1,
                                              float* root2)
{
    const float d = std::sqrt(b * b - 4.0f * a * c);
    float first;
    float second;
    // For b > 0, -b + d could subtract two nearly equal numbers, so that root comes from the
    // product of the roots, c / a, instead; otherwise the same holds for -b - d. With a = 1, b =
    // 3, c = 2, d is 1 and the roots are -4 / 4 = -1 and -4 / 2 = -2.
    if (b > 0.0f) {
        first = -2.0f * c / (b + d);
        second = (-b - d) / (2.0f * a);
    } else {
        first = (d - b) / (2.0f * a);
        second = -2.0f * c / (b - d);
    }
    // Either pointer may be null when the caller wants just one root.
    if (root1)
        *root1 = first;
    if (root2)
        *root2 = second;
}

double CktMathUtilities::CalculateAngle(float dx, float dy)
{
    double angle = static_cast<double>(std::atan2(dy, dx)) + c_mathPi / 2.0;
    // The extra turn puts directions up and to the left after those down and to the left: (-1, -1)
    // gives -3 pi/4 + pi/2 = -pi/4 and then 7 pi/4. GetRectangleEdgePoint needs this order to go
    // through the corners clockwise.
    if (dx <= 0.0f && dy <= 0.0f)
        angle += 2.0 * c_mathPi;
    return angle;
}

double CktMathUtilities::CalculateAngle(const CktFloatPoint& vector)
{
    return CalculateAngle(vector.x, vector.y);
}

bool CktMathUtilities::IsPointInRect(const CktFloatPoint& point, const CktFloatRect& rect)
{
    return rect.x <= point.x && point.x <= rect.x + rect.width && rect.y <= point.y &&
           point.y <= rect.y + rect.height;
}

// Works on the standardised edges, so a negative width or height still clamps properly, whereas
// IsPointInRect finds no point in such a rectangle.
CktFloatPoint CktMathUtilities::ClampPoint(const CktFloatPoint& point, const CktFloatRect& rect)
{
    CktFloatPoint result;
    result.x = point.x < rect.GetMinX() ? rect.GetMinX() : MathMinFloat(point.x, rect.GetMaxX());
    result.y = point.y < rect.GetMinY() ? rect.GetMinY() : MathMinFloat(point.y, rect.GetMaxY());
    return result;
}

CktFloatRect CktMathUtilities::CalculatePointsBoundingRectangle(const CktFloatPoint* points, int count)
{
    if (!points || count <= 0)
        return CktFloatRect();
    float minX = points[0].x;
    float maxX = minX;
    float minY = points[0].y;
    float maxY = minY;
    // Minimum and maximum both start at the first point, so a value below the minimum cannot also
    // be above the maximum and the else is enough.
    for (int i = 1; i < count; ++i) {
        if (points[i].x < minX)
            minX = points[i].x;
        else if (points[i].x > maxX)
            maxX = points[i].x;
        if (points[i].y < minY)
            minY = points[i].y;
        else if (points[i].y > maxY)
            maxY = points[i].y;
    }
    return CktFloatRect(minX, minY, maxX - minX, maxY - minY);
}

float CktMathUtilities::CalculateDistanceToLine(const CktFloatPoint& point, const CktFloatPoint& a,
                                                const CktFloatPoint& b)
{
    // Equal ends would make d.Dot(d) zero in the division below.
    if (a.x == b.x && a.y == b.y)
        return Length(point, a);
    const CktFloatVector2D d = CktFloatVector2D(b) - CktFloatVector2D(a);
    const CktFloatVector2D v = CktFloatVector2D(point) - CktFloatVector2D(a);
    // t is the foot of the perpendicular as a fraction of a to b, and v - t * d is the
    // perpendicular itself. For the line (0, 0) to (10, 0) and the point (3, 4), t is 30 / 100 and
    // the rest is (0, 4), so the distance is 4.
    const float t = d.Dot(v) / d.Dot(d);
    return (v - t * d).Length();
}

float CktMathUtilities::IsPointAboveLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b)
{
    if (std::fabs(point.x - a.x) < c_mathFloatEpsilon && std::fabs(point.y - a.y) < c_mathFloatEpsilon)
        return 0.0f;
    if (std::fabs(point.x - b.x) < c_mathFloatEpsilon && std::fabs(point.y - b.y) < c_mathFloatEpsilon)
        return 0.0f;
    // Vertical and horizontal lines return a plain distance whose sign does not depend on the
    // order of a and b.
    if (std::fabs(b.x - a.x) < c_mathFloatEpsilon)
        return point.x - a.x;
    if (std::fabs(a.y - b.y) < c_mathFloatEpsilon)
        return a.y - point.y;
    // A cross product, so the size grows with the length of the line and swapping a and b flips
    // the sign. For a = (0, 0), b = (10, 10) and the point (10, 0), it is 0 + 10 * 10 = 100:
    // above.
    return (a.y - point.y) * (b.x - a.x) - (a.y - b.y) * (point.x - a.x);
}

float CktMathUtilities::IsPointBelowLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b)
{
    return -IsPointAboveLine(point, a, b);
}

float CktMathUtilities::IsPointLeftOfLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b)
{
    return -IsPointAboveLine(point, a, b);
}

float CktMathUtilities::IsPointRightOfLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b)
{
    return IsPointAboveLine(point, a, b);
}

bool CktMathUtilities::IsPointOnLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b,
                                     float tolerance)
{
    // The distance below is from the infinite line, so the box is what limits the match to the
    // segment. For (0, 0) to (10, 0) and tolerance 1 it spans x from -1 to 11: (11, 0) matches,
    // (12, 0) does not.
    CktFloatRect box(MathMinFloat(a.x, b.x), MathMinFloat(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y));
    box.Inflate(tolerance, tolerance);
    return IsPointInRect(point, box) && CalculateDistanceToLine(point, a, b) <= tolerance;
}

bool CktMathUtilities::IsPointOnPolyline(const CktFloatPoint& point, const CktFloatPoint* points, int count,
                                         float tolerance)
{
    if (!points)
        return false;
    // Starts at the second point; a single point has no segment and gives false.
    for (int i = 1; i < count; ++i) {
        if (IsPointOnLine(point, points[i - 1], points[i], tolerance))
            return true;
    }
    return false;
}

bool CktMathUtilities::IsLineCrossingLine(const CktFloatPoint& a1, const CktFloatPoint& a2, const CktFloatPoint& b1,
                                          const CktFloatPoint& b2)
{
    float x;
    float y;
    if (a1.x == a2.x) {
        if (b1.x == b2.x)
            return a2.x == b2.x;
        x = a2.x;
        y = MathLineYAt(b1, b2, x);
    } else if (b1.x == b2.x) {
        x = b2.x;
        y = MathLineYAt(a1, a2, x);
    } else {
        const float m1 = (a2.y - a1.y) / (a2.x - a1.x);
        const float m2 = (b2.y - b1.y) / (b2.x - b1.x);
        const float q1 = a1.y - a1.x * m1;
        const float q2 = b1.y - b1.x * m2;
        // Equal slopes divide by zero, and x becomes infinite or NaN. No range between finite ends
        // holds that, so parallel slanted or horizontal segments count as not crossing.
        x = (q2 - q1) / (m1 - m2);
        y = m1 * x + q1;
    }
    return MathIsInSegments(x, y, a1, a2, b1, b2);
}

bool CktMathUtilities::IsLineCrossingRect(const CktFloatPoint& a, const CktFloatPoint& b, const CktFloatRect& rect)
{
    // Needed for a segment wholly inside, which meets none of the four edges.
    if (IsPointInRect(a, rect) || IsPointInRect(b, rect))
        return true;
    const CktFloatPoint topLeft{rect.GetMinX(), rect.GetMinY()};
    const CktFloatPoint topRight{rect.GetMaxX(), rect.GetMinY()};
    const CktFloatPoint bottomRight{rect.GetMaxX(), rect.GetMaxY()};
    const CktFloatPoint bottomLeft{rect.GetMinX(), rect.GetMaxY()};
    return IsLineCrossingLine(a, b, topLeft, topRight) || IsLineCrossingLine(a, b, topRight, bottomRight) ||
           IsLineCrossingLine(a, b, bottomRight, bottomLeft) || IsLineCrossingLine(a, b, bottomLeft, topLeft);
}

bool CktMathUtilities::IsPolylineCrossingRect(const CktFloatPoint* points, int count, const CktFloatRect& rect)
{
    if (!points)
        return false;
    for (int i = 1; i < count; ++i) {
        if (IsLineCrossingRect(points[i - 1], points[i], rect))
            return true;
    }
    return false;
}

void CktMathUtilities::RotatePoint(CktFloatPoint* point, float degrees, CktFloatPoint centre)
{
    if (!point)
        return;
    const double r = static_cast<double>(degrees) * c_mathPi / 180.0;
    // Both offsets are read before the point is written, since each new coordinate needs both old
    // ones. Turning (10, 0) by 90 degrees about (0, 0) gives (0, 10), which is below the centre as
    // y grows downwards.
    const double x = point->x - centre.x;
    const double y = point->y - centre.y;
    const double c = std::cos(r);
    const double s = std::sin(r);
    point->x = static_cast<float>(x * c - y * s) + centre.x;
    point->y = static_cast<float>(x * s + y * c) + centre.y;
}

CktFloatPoint CktMathUtilities::GetRectangleEdgePoint(CktFloatRect rect, CktFloatPoint direction, CktFloatPoint from,
                                                      float grow)
{
    const float dx = direction.x;
    const float dy = direction.y;
    const double angle = CalculateAngle(dx, dy);
    // rect is a copy, so the caller's stays as it is. With `from` at the origin, points on the ray
    // are multiples of direction, and one coordinate gives the other by a ratio.
    rect.Offset(-from.x, -from.y);
    rect.Inflate(grow, grow);
    // Shrunk to nothing: the ray leaves at once.
    if (rect.IsNull())
        return from;

    const float minX = rect.GetMinX();
    const float maxX = rect.GetMaxX();
    const float minY = rect.GetMinY();
    const float maxY = rect.GetMaxY();
    float x = 0.0f;
    float y = 0.0f;
    // Directions along an axis take the middle of the edge they face, which keeps zero out of the
    // ratios below. A zero vector passes through both blocks and ends at the middle of the bottom
    // edge.
    if (dy == 0.0f) {
        y = minY + rect.height / 2.0f;
        x = dx >= 0.0f ? maxX : minX;
    }
    if (dx == 0.0f) {
        x = minX + rect.width / 2.0f;
        y = dy < 0.0f ? minY : maxY;
    }
    // The corners are tried clockwise from the top right; the first with a larger angle than the
    // direction tells which edge is hit. For edges -50, 50, -25, 25 and direction (1, 1), the
    // angle 2.36 is past the right corners at 1.11 and 2.03 but before the bottom left at 4.25, so
    // y = 25 and x = 25.
    if (dx != 0.0f && dy != 0.0f) {
        if (CalculateAngle(maxX, minY) > angle) {
            y = minY;
            x = MathScaledRatio(dx, dy, y);
        } else if (CalculateAngle(maxX, maxY) > angle) {
            x = maxX;
            y = MathScaledRatio(dy, dx, x);
        } else if (CalculateAngle(minX, maxY) > angle) {
            y = maxY;
            x = MathScaledRatio(dx, dy, y);
        } else if (CalculateAngle(minX, minY) > angle) {
            x = minX;
            y = MathScaledRatio(dy, dx, x);
        } else {
            // Past the top left corner the ray meets the top edge again, left of straight up.
            y = minY;
            x = minY == 0.0f ? 0.0f : MathScaledRatio(dx, dy, y);
        }
    }
    return CktFloatPoint{x + from.x, y + from.y};
}

CktFloatPoint CktMathUtilities::GetRectangleEdgePoint(CktFloatRect rect, CktFloatPoint direction, float grow)
{
    const CktFloatPoint from{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    return GetRectangleEdgePoint(rect, direction, from, grow);
}

CktFloatPoint CktMathUtilities::GetEllipseEdgePoint(CktFloatRect rect, CktFloatPoint direction, CktFloatPoint from,
                                                    float grow)
{
    const float dx = direction.x;
    const float dy = direction.y;
    // Unlike the rectangle version, the origin here is the centre of the ellipse, which keeps its
    // equation at x^2 / a^2 + y^2 / b^2 = 1; `from` is moved along into f.
    const CktFloatPoint c{rect.GetMinX() + (rect.GetMaxX() - rect.GetMinX()) / 2.0f,
                          rect.GetMinY() + (rect.GetMaxY() - rect.GetMinY()) / 2.0f};
    rect.Offset(-c.x, -c.y);
    rect.Inflate(grow, grow);
    const float a = rect.width / 2.0f;
    const float b = rect.height / 2.0f;
    const CktFloatPoint f{from.x - c.x, from.y - c.y};

    // Stretches the direction so that a segment from the centre ends outside the ellipse: with a =
    // 50 and direction (1, 0), k is 50.1. It is never shortened, as k is at least 1.
    const float sx = dx != 0.0f ? a / std::fabs(dx) + 0.1f : 0.1f;
    const float sy = dy != 0.0f ? b / std::fabs(dy) + 0.1f : 0.1f;
    const float k = MathMaxFloat(1.0f, MathMaxFloat(sx, sy));
    const CktFloatPoint t{f.x + k * dx, f.y + k * dy};

    CktFloatPoint answer = f;
    const float a2 = a * a;
    const float b2 = b * b;
    // Goes on only when the segment starts inside and ends outside. With a zero-size ellipse the
    // divisions give infinity or NaN, the test fails and `from` is returned.
    if (f.x * f.x / a2 + f.y * f.y / b2 < 1.0f && t.x * t.x / a2 + t.y * t.y / b2 > 1.0f) {
        CktFloatPoint candidates[2];
        if (f.x == t.x) {
            // The outline above and below the segment's x (the top and bottom when it runs
            // through the centre).
            const float h = b * std::sqrt(MathMaxFloat(0.0f, 1.0f - f.x * f.x / a2));
            candidates[0] = CktFloatPoint{f.x, -h};
            candidates[1] = CktFloatPoint{f.x, h};
        } else {
            // Putting y = m * x + q into the ellipse equation leaves a quadratic in x. A vertical
            // segment has no finite m and is handled above.
            const float m = (t.y - f.y) / (t.x - f.x);
            const float q = f.y - f.x * m;
            const float qa = 1.0f / a2 + m * m / b2;
            const float qb = 2.0f * m * q / b2;
            const float qc = q * q / b2 - 1.0f;
            float x1 = 0.0f;
            float x2 = 0.0f;
            SolveQuadraticEquation(qa, qb, qc, &x1, &x2);
            candidates[0] = CktFloatPoint{x1, m * x1 + q};
            candidates[1] = CktFloatPoint{x2, m * x2 + q};
        }
        // The line meets the outline on both sides; the point wanted is the one between f and t.
        for (const CktFloatPoint& candidate : candidates) {
            if (MathIsInRange(candidate.x, f.x, t.x) && MathIsInRange(candidate.y, f.y, t.y)) {
                answer = candidate;
                break;
            }
        }
    }
    return CktFloatPoint{answer.x + c.x, answer.y + c.y};
}

CktFloatPoint CktMathUtilities::GetEllipseEdgePoint(CktFloatRect rect, CktFloatPoint direction, float grow)
{
    const CktFloatPoint from{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    return GetEllipseEdgePoint(rect, direction, from, grow);
}
