// What a map prints: its printing bounds (map millimetres) drawn at 72/25.4 points a
// millimetre, scaled onto one page or spread over pages, and the choice of the paper
// orientation that fits it best.
#pragma once

#include "CktFloatRect.h"

typedef struct _cairo cairo_t;
class OktMapView;
class TlPrintInfo;

class OktMapPrintView {
public:
    explicit OktMapPrintView(OktMapView* mapView);

    // In map millimetres.
    const CktFloatRect& GetBounds() const { return m_bounds; }
    // In points.
    double GetFrameWidth() const;
    double GetFrameHeight() const;

    // Turns the print info's paper when the other orientation suits the map better.
    void SetToBestFitOrientation(TlPrintInfo& info) const;
    // Whether a map of bw × bh (millimetres) on paper of pw × ph (points, as it is turned now)
    // is better printed on the turned paper. The sizes are compared as they are.
    static bool ShouldTurnPaper(float bw, float bh, float pw, float ph);

    // The pages on a printable area of width × height points: one when fitted, else as many
    // as the frame covers at full size, row by row.
    int CountPages(double width, double height, bool fit) const;
    // Draws one page: fitted, the map shrinks to the area (never grows) and sits in its middle;
    // otherwise the page shows its piece of the map at full size.
    void DrawPage(cairo_t* cr, int page, double width, double height, bool fit) const;
    // Draws the whole map with the frame's top-left corner at the origin, a point a unit.
    void Draw(cairo_t* cr) const;

private:
    OktMapView* m_mapView;
    CktFloatRect m_bounds;
};
