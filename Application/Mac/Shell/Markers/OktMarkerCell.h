// The cell of the markers panel's rows: the row's picture, its name and a small pop-up arrow,
// left to right. The picture sits 5 points from the left edge, the name starts 6 points after it
// and ends 5 points before the arrow, which ends 1 point before the right edge. Only the name is
// edited in place. A row without picture is text across the whole width, without arrow.
#pragma once

#include <gtk/gtk.h>

class CktGraphicsImage;
class OktTreeNode;

struct OktCellSize {
    double width = 0;
    double height = 0;
};

struct OktCellRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool Contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

class OktMarkerCell {
public:
    enum EktPart { kPicture = 0, kText = 1, kArrow = 2 };

    // The size made to fit inside the bounds, never enlarged: first narrowed, then lowered.
    static OktCellSize FitSize(OktCellSize size, const OktCellSize& bounds);
    // A part of the frame for a picture and an arrow of those sizes.
    static OktCellRect PartOfFrame(const OktCellRect& frame, EktPart part, const OktCellSize& picture, const OktCellSize& arrow);
    // The arrow's rectangle in a row's frame.
    static OktCellRect PopUpRectForFrame(const OktCellRect& frame);
    // The text part that in-place editing uses: as if picture and arrow were 100 by 100.
    static OktCellRect EditingRectForFrame(const OktCellRect& frame);
    // The arrow's picture ("MarkersInspectorPopup"), read once; null when missing.
    static GdkPixbuf* PopUpImage();
    // Its size, read once.
    static OktCellSize PopUpImageSize();
    // A picture's size in whole points.
    static OktCellSize PictureSize(CktGraphicsImage* image);

    // A new renderer of rows: its "node" property is the row's tree node; the name it shows and
    // edits is the node's. Its "edited" and "editing-canceled" signals are those of its text.
    static GtkCellRenderer* NewRenderer();
    // The renderer's text part, whose "edited" signal carries the new name.
    static GtkCellRenderer* TextRenderer(GtkCellRenderer* renderer);
    // The row whose name is edited in place: its name is left to the field.
    static void SetEditingNode(GtkCellRenderer* renderer, OktTreeNode* node);
    // Draws the picture into the rectangle (points) of the context.
    static void DrawPicture(cairo_t* cr, CktGraphicsImage* image, const OktCellRect& rect);
};
