#pragma once

struct CktFloatPoint;
class CktFloatRect;

// Static geometry operations on the map plane (y grows downwards). Angles of directions are radians
// measured clockwise from straight up; rotations take degrees.
class CktMathUtilities
{
public:
    CktMathUtilities() = delete;

    // A general tolerance for callers; the operations here do not use it.
    static constexpr float Epsilon = 0.01f;

    static double Pi();
    static double RadiansToDegrees(double radians);
    static double DegreesToRadians(double degrees);
    // Halves round away from zero.
    static int RoundToNearestInt(double value);

    static double Length(double dx, double dy);
    static int Length(int a, int b);
    static float Length(CktFloatPoint p, CktFloatPoint q);

    // lo + r * (hi - lo) / 2147483647 with r from random(); hi only when r is its maximum.
    static int RandomInRange(int lo, int hi);

    static bool FloatsEqual(float a, float b);
    static bool FloatsEqual(float a, float b, float tolerance);

    // root1 is (-b + d) / 2a and root2 (-b - d) / 2a, d the root of the discriminant, each in the
    // form free of cancellation. A negative discriminant gives NaN roots.
    static void SolveQuadraticEquation(const float& a, const float& b, const float& c, float* root1, float* root2);

    // atan2(dy, dx) + pi/2, plus 2 pi when dx <= 0 and dy <= 0: up is 2 pi, right pi/2, down pi,
    // left 7 pi/2 and the zero vector 5 pi/2.
    static double CalculateAngle(float dx, float dy);
    static double CalculateAngle(const CktFloatPoint& vector);

    // Bounds inclusive, on the stored fields.
    static bool IsPointInRect(const CktFloatPoint& point, const CktFloatRect& rect);
    static CktFloatPoint ClampPoint(const CktFloatPoint& point, const CktFloatRect& rect);
    // (0, 0, 0, 0) for no points.
    static CktFloatRect CalculatePointsBoundingRectangle(const CktFloatPoint* points, int count);

    // Distance from the infinite line through a and b; from a when a equals b.
    static float CalculateDistanceToLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b);

    // Signed side values: positive above a left-to-right line or right of a vertical one, 0 at an
    // end point. Right equals above; left and below are the negations.
    static float IsPointAboveLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b);
    static float IsPointBelowLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b);
    static float IsPointLeftOfLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b);
    static float IsPointRightOfLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b);

    static bool IsPointOnLine(const CktFloatPoint& point, const CktFloatPoint& a, const CktFloatPoint& b,
                              float tolerance);
    static bool IsPointOnPolyline(const CktFloatPoint& point, const CktFloatPoint* points, int count,
                                  float tolerance);

    // Two vertical segments cross whenever they share their x, whatever their y ranges.
    static bool IsLineCrossingLine(const CktFloatPoint& a1, const CktFloatPoint& a2, const CktFloatPoint& b1,
                                   const CktFloatPoint& b2);
    static bool IsLineCrossingRect(const CktFloatPoint& a, const CktFloatPoint& b, const CktFloatRect& rect);
    static bool IsPolylineCrossingRect(const CktFloatPoint* points, int count, const CktFloatRect& rect);

    // Turns the point in place about centre; positive degrees turn clockwise on the map.
    static void RotatePoint(CktFloatPoint* point, float degrees, CktFloatPoint centre);

    // Where the ray from `from` along `direction` leaves rect grown by `grow` on every side.
    static CktFloatPoint GetRectangleEdgePoint(CktFloatRect rect, CktFloatPoint direction, CktFloatPoint from,
                                               float grow);
    static CktFloatPoint GetRectangleEdgePoint(CktFloatRect rect, CktFloatPoint direction, float grow);
    // Where the segment from `from` along `direction` leaves the ellipse inscribed in rect grown by
    // `grow`; `from` itself when it is not inside the ellipse.
    static CktFloatPoint GetEllipseEdgePoint(CktFloatRect rect, CktFloatPoint direction, CktFloatPoint from,
                                             float grow);
    static CktFloatPoint GetEllipseEdgePoint(CktFloatRect rect, CktFloatPoint direction, float grow);
};
