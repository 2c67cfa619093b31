/*
 * Holds a bubble outline as an ordered ring of pieces and turns it into a Quartz path with a
 * pointer. Subclasses add the pieces, ask for the two ends of the pointer's base, and split the
 * ring along the lines to and from the tip. CreatePath then walks the ring and detours to the tip
 * where the piece kinds say so. The pieces belong to this object and are deleted with it.
 */
#include "SpeechBubblePath.h"

#include "SpeechBubblePathPiece.h"

#include <algorithm>
#include <cmath>

SpeechBubblePath::SpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base)
    : m_rect(rect), m_tip(tip), m_base(base)
{
}

SpeechBubblePath::~SpeechBubblePath()
{
    for (SpeechBubblePathPiece* piece : m_pieces)
        delete piece;
}

void SpeechBubblePath::ComputePointerBase(CktFloatPoint& first, CktFloatPoint& second) const
{
    const float theta = static_cast<float>(std::atan2(static_cast<double>(m_base.y) - m_tip.y,
                                                      static_cast<double>(m_base.x) - m_tip.x));
    // With a vertical pointer on a 100 by 40 box this gives 0.2 × 40 = 8. A horizontal one on 400
    // by 40 would give 80, and the cap below cuts it to 32.
    float length = std::fabs(0.2f * m_rect.width * std::cos(theta)) + std::fabs(0.2f * m_rect.height * std::sin(theta));
    length = std::min(length, 0.8f * std::min(m_rect.width, m_rect.height));
    // The corners (0, ∓L/2) about the base point, turned by θ + π.
    const double phi = static_cast<double>(theta) + M_PI;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    auto turn = [&](double x, double y) {
        return CktFloatPoint{static_cast<float>(m_base.x + x * c - y * s), static_cast<float>(m_base.y + x * s + y * c)};
    };
    // The ends lie half the length either side of the base point, square to the pointer. With the
    // tip straight below the base in y and a length of 8, first is at x - 4 and second at x + 4.
    first = turn(0.0, -length / 2.0);
    second = turn(0.0, length / 2.0);
}

void SpeechBubblePath::SplitPiecesAlongLine(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming)
{
    std::vector<SpeechBubblePathPiece*> pieces;
    pieces.reserve(m_pieces.size() + 2);
    for (SpeechBubblePathPiece* piece : m_pieces) {
        SpeechBubblePathPiece* first = nullptr;
        SpeechBubblePathPiece* second = nullptr;
        // Both halves take the old piece's place in the ring, which keeps the drawing order; the
        // old piece is then deleted, as nothing else in the list refers to it.
        if (piece->Split(start, end, incoming, &first, &second)) {
            pieces.push_back(first);
            pieces.push_back(second);
            delete piece;
        } else {
            pieces.push_back(piece);
        }
    }
    m_pieces.swap(pieces);
}

void SpeechBubblePath::RemoveEnclosedPieces()
{
    auto found = std::find_if(m_pieces.begin(), m_pieces.end(), ConnectsToOutgoing());
    if (found == m_pieces.end())
        return;
    const size_t count = m_pieces.size();
    const size_t outgoing = static_cast<size_t>(found - m_pieces.begin());
    bool removing = false;
    for (size_t step = 1; step < count; ++step) {
        // Walks the ring once from just after the outgoing piece, wrapping at the end: with that
        // piece at 2 of 6, it visits 3, 4, 5, 0 and 1. Pieces between two already marked for
        // removal are marked as well.
        SpeechBubblePathPiece* piece = m_pieces[(outgoing + step) % count];
        if (removing) {
            if (piece->GetKind() == PathPieceRemove)
                removing = false;
            else
                piece->SetKind(PathPieceRemove);
        } else if (piece->GetKind() == PathPieceRemove) {
            removing = true;
        }
    }
}

CGMutablePathRef SpeechBubblePath::CreatePath() const
{
    CGMutablePathRef path = CGPathCreateMutable();
    bool started = false;
    for (const SpeechBubblePathPiece* piece : m_pieces) {
        switch (piece->GetKind()) {
        case PathPieceConnectsToIncoming:
            // The incoming piece is followed by a line to the tip, so it has to be drawn first.
            piece->AddToPath(path, !started);
            CGPathAddLineToPoint(path, nullptr, m_tip.x, m_tip.y);
            started = true;
            break;
        case PathPieceConnectsToOutgoing: {
            // When the ring starts with the outgoing piece, the path begins at the tip itself, and
            // the line back to the tip after the incoming piece can close it.
            if (!started)
                CGPathMoveToPoint(path, nullptr, m_tip.x, m_tip.y);
            const CktFloatPoint start = piece->GetStartPoint();
            CGPathAddLineToPoint(path, nullptr, start.x, start.y);
            piece->AddToPath(path, false);
            started = true;
            break;
        }
        case PathPieceOrdinary:
            piece->AddToPath(path, !started);
            started = true;
            break;
        // Pieces marked for removal add nothing, which leaves the gap that the pointer's sides
        // span.
        default:
            break;
        }
    }
    return path;
}
