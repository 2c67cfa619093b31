#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <Quartz/CGPath.h>
#include <vector>

class SpeechBubblePathPiece;

// The outline of a balloon: a base outline (rectangle, rounded rectangle or ellipse) as ordered
// pieces, cut where the two sides of a wedge cross them, with the detour to the tip between the
// cuts.
class SpeechBubblePath
{
public:
    SpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base);
    SpeechBubblePath(const SpeechBubblePath&) = delete;
    SpeechBubblePath& operator=(const SpeechBubblePath&) = delete;
    virtual ~SpeechBubblePath();

    // A new path the caller releases. It is not closed with a close element: its last piece ends
    // where its first began.
    virtual CGMutablePathRef CreatePath() const;

    const std::vector<SpeechBubblePathPiece*>& GetPieces() const { return m_pieces; }
    // The two corners of the wedge's base: a segment through the base point, perpendicular to the
    // line from the tip, 0.2 of the rectangle long along each axis, at most 0.8 of its smaller side.
    void ComputePointerBase(CktFloatPoint& first, CktFloatPoint& second) const;

protected:
    // Cuts every piece the segment crosses; the pieces are the path's.
    void SplitPiecesAlongLine(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming);
    // Marks for removal every piece between the two removed halves of the cut pieces.
    void RemoveEnclosedPieces();
    void AddPiece(SpeechBubblePathPiece* piece) { m_pieces.push_back(piece); }

    CktFloatRect m_rect;
    CktFloatPoint m_tip;
    CktFloatPoint m_base;

private:
    std::vector<SpeechBubblePathPiece*> m_pieces;
};
