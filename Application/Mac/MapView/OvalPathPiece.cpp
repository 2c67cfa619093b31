/*
 * An elliptical arc that can append itself to a path and be cut by a segment. The constructor
 * normalises the angles, and PointAt, AddToPath and Split all derive the centre and half axes from
 * the rectangle. Split solves for the crossing on a unit circle, turns it into an angle and, if
 * that lies on the arc, gives the caller two new arcs that meet there.
 */
#include "OvalPathPiece.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace OvalPathPieceDetail {
constexpr double kTwoPi = 6.283185307179586;
}

OvalPathPiece::OvalPathPiece(const CktFloatRect& rect, float startAngle, float endAngle, EktPathPieceKind kind)
    : SpeechBubblePathPiece(kind), m_rect(rect), m_startAngle(startAngle), m_endAngle(endAngle)
{
    // Both angles move together, so the sweep is kept: 7 to 8 becomes about 0.717 to 1.717. The
    // end may therefore lie beyond a whole turn.
    while (m_startAngle > OvalPathPieceDetail::kTwoPi) {
        m_startAngle = static_cast<float>(m_startAngle - OvalPathPieceDetail::kTwoPi);
        m_endAngle = static_cast<float>(m_endAngle - OvalPathPieceDetail::kTwoPi);
    }
    while (m_startAngle < 0.0f) {
        m_startAngle = static_cast<float>(m_startAngle + OvalPathPieceDetail::kTwoPi);
        m_endAngle = static_cast<float>(m_endAngle + OvalPathPieceDetail::kTwoPi);
    }
}

OvalPathPiece::~OvalPathPiece() = default;

CktFloatPoint OvalPathPiece::PointAt(double angle) const
{
    const double a = m_rect.width / 2.0;
    const double b = m_rect.height / 2.0;
    const double cx = m_rect.x + a;
    const double cy = m_rect.y + b;
    return CktFloatPoint{static_cast<float>(cx + a * std::cos(angle)), static_cast<float>(cy + b * std::sin(angle))};
}

CktFloatPoint OvalPathPiece::GetStartPoint() const
{
    return PointAt(m_startAngle);
}

CktFloatPoint OvalPathPiece::GetEndPoint() const
{
    return PointAt(m_endAngle);
}

void OvalPathPiece::AddToPath(CGMutablePathRef path, bool) const
{
    // Maps the unit circle at the origin onto the ellipse, so the arc below can use radius 1 and
    // plain angles.
    const CGAffineTransform m = CGAffineTransformScale(
        CGAffineTransformMakeTranslation(m_rect.x + m_rect.width / 2.0, m_rect.y + m_rect.height / 2.0),
        m_rect.width / 2.0, m_rect.height / 2.0);
    double start = m_startAngle;
    double end = m_endAngle;
    // An angle of a whole turn stored as a float lies a little above 2π: it is kept, or a whole
    // ellipse would shrink to nothing.
    const double turn = OvalPathPieceDetail::kTwoPi + 1e-6;
    while (start > turn)
        start -= OvalPathPieceDetail::kTwoPi;
    while (end > turn)
        end -= OvalPathPieceDetail::kTwoPi;
    CGPathAddArc(path, &m, 0.0, 0.0, 1.0, start, end, false);
}

void OvalPathPiece::Print() const
{
    std::printf("Oval (%g, %g, %g, %g) %g - %g %s\n", m_rect.x, m_rect.y, m_rect.width, m_rect.height, m_startAngle,
                m_endAngle, GetKindName(GetKind()));
}

bool OvalPathPiece::Split(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming,
                          SpeechBubblePathPiece** first, SpeechBubblePathPiece** second) const
{
    const double a = m_rect.width / 2.0;
    const double b = m_rect.height / 2.0;
    const double cx = m_rect.x + a;
    const double cy = m_rect.y + b;
    // The segment in the frame where the ellipse is the unit circle.
    const double px = (start.x - cx) / a;
    const double py = (start.y - cy) / b;
    const double dx = (end.x - cx) / a - px;
    const double dy = (end.y - cy) / b - py;
    // Coefficients of the quadratic in t for which the point p + t * d is on the unit circle. From
    // (3, 0) to the centre they are 9, -18 and 8, with roots 2/3 and 4/3; only 2/3 is on the
    // segment, and it gives the point (1, 0).
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (px * dx + py * dy);
    const double qc = px * px + py * py - 1.0;
    const double discriminant = qb * qb - 4.0 * qa * qc;
    // A line that misses or merely touches the ellipse does not cut it; the negated test also
    // rejects NaN.
    if (!(discriminant > 0.0) || qa == 0.0)
        return false;
    const double root = std::sqrt(discriminant);
    // The product form keeps the smaller root exact when qb is large.
    const double q = -0.5 * (qb + (qb >= 0.0 ? root : -root));
    double t1 = q / qa;
    double t2 = q != 0.0 ? qc / q : t1;
    if (t1 > t2)
        std::swap(t1, t2);
    const bool in1 = t1 > 0.0 && t1 <= 1.0;
    const bool in2 = t2 > 0.0 && t2 <= 1.0;
    // When the segment crosses twice, an incoming line takes the crossing nearer its end and an
    // outgoing one the crossing nearer its start.
    double t;
    if (in1 && in2)
        t = incoming ? t2 : t1;
    else if (in1)
        t = t1;
    else if (in2)
        t = t2;
    else
        return false;
    double phi = std::atan2(py + t * dy, px + t * dx);
    const double alpha = m_startAngle;
    const double beta = m_endAngle;
    // atan2 gives an angle between -π and π, while the arc may run past 2π. On an arc from 5 to 7,
    // an angle of 0.5 becomes about 6.78 and is accepted; 1.0 becomes about 7.28 and is rejected.
    while (phi < alpha)
        phi += OvalPathPieceDetail::kTwoPi;
    if (!(beta > phi))
        return false;
    // Both new arcs use this same float, so they share the cut. A whole ellipse becomes two halves
    // around it, neither marked for removal, whatever the direction; a partial arc loses one side.
    const float f = static_cast<float>(phi);
    // A whole ellipse; the angles are floats, so the turn is compared at float precision.
    if (std::fabs(m_endAngle - m_startAngle - static_cast<float>(OvalPathPieceDetail::kTwoPi)) <= 1e-6f) {
        *first = new OvalPathPiece(m_rect, static_cast<float>(phi - M_PI), f, PathPieceConnectsToIncoming);
        *second = new OvalPathPiece(m_rect, f, static_cast<float>(phi + M_PI), PathPieceConnectsToOutgoing);
        return true;
    }
    *first = new OvalPathPiece(m_rect, m_startAngle, f, incoming ? PathPieceConnectsToIncoming : PathPieceRemove);
    *second = new OvalPathPiece(m_rect, f, m_endAngle, incoming ? PathPieceRemove : PathPieceConnectsToOutgoing);
    return true;
}
