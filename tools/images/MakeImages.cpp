// Draws the program's stock pictures (indicators, business-data buttons, task pictures, the
// stock marker icons and the drag badges) as small PNG files. The files are kept in the tree
// under Resources/Images; this program only makes them again. A stock icon's bytes identify it
// in documents, so the icons must stay as they are once released: run this only to add new
// pictures, and check that the existing files did not change.
//
// Build and run: tools/images/make-images.sh <output folder>

#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The drawings place their shapes with fixed coordinates in a 16 by 16 box, so a larger value here
// would enlarge the canvas and leave the pictures at their old size in its top-left corner.
constexpr int kSize = 16;

// Channels run from 0 to 1, as cairo takes them. Opacity is not part of the colour; Pen::Color
// takes it separately.
struct Rgb {
    double r, g, b;
};

// The palette is shared, so changing one value changes the bytes of all pictures that use it. This
// one reaches furthest, because Pen::FillOutline draws its outlines with it.
const Rgb kInk{0.15, 0.15, 0.18};
const Rgb kWhite{1, 1, 1};
const Rgb kRed{0.85, 0.15, 0.12};
const Rgb kBlue{0.15, 0.35, 0.85};
const Rgb kGreen{0.15, 0.6, 0.2};
const Rgb kOrange{0.95, 0.55, 0.1};
const Rgb kYellow{0.98, 0.85, 0.1};
const Rgb kPurple{0.55, 0.2, 0.7};
const Rgb kGrey{0.6, 0.6, 0.62};
const Rgb kBrown{0.55, 0.35, 0.2};
const Rgb kSky{0.55, 0.75, 0.95};

// A thin layer over a cairo context. The shape methods add to the current path without painting;
// Fill, Stroke and FillOutline paint that path and clear it. Several shapes can therefore be
// gathered and painted by one call. Colour and line width stay set until they are changed, so a
// drawing has to set them before it paints.
class Pen
{
public:
    // The context is borrowed: main creates it, and destroys it after the drawing has run.
    explicit Pen(cairo_t* cr) : m_cr(cr) {}
    void Color(const Rgb& c, double a = 1) { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, a); }
    void Width(double w) { cairo_set_line_width(m_cr, w); }
    // The new sub-path keeps cairo from drawing a line from the current point to the start of the
    // arc. Without it the two eyes in Face, gathered in one path, would be joined.
    void Circle(double x, double y, double r) { cairo_new_sub_path(m_cr); cairo_arc(m_cr, x, y, r, 0, 2 * M_PI); }
    // Angles are in radians and y grows downwards, so they run clockwise on the picture: 0 is
    // right, M_PI / 2 is down. From M_PI to 2 * M_PI is thus the upper half of a circle, and from
    // 0 to M_PI the lower half.
    void Arc(double x, double y, double r, double a0, double a1) { cairo_new_sub_path(m_cr); cairo_arc(m_cr, x, y, r, a0, a1); }
    void Rect(double x, double y, double w, double h) { cairo_rectangle(m_cr, x, y, w, h); }
    // Takes a flat list x0, y0, x1, y1 and so on. It needs at least one pair, since the first two
    // values are read unchecked; an odd value at the end is skipped by the loop's test. Pass close
    // = false for an open line such as a check mark, which would otherwise get a stroke back to
    // its start.
    void Poly(const std::vector<double>& xy, bool close = true)
    {
        cairo_move_to(m_cr, xy[0], xy[1]);
        for (size_t i = 2; i + 1 < xy.size(); i += 2)
            cairo_line_to(m_cr, xy[i], xy[i + 1]);
        if (close)
            cairo_close_path(m_cr);
    }
    // The move starts a new sub-path, so several lines can be gathered before one Stroke without
    // being joined to each other.
    void Line(double x0, double y0, double x1, double y1) { cairo_move_to(m_cr, x0, y0); cairo_line_to(m_cr, x1, y1); }
    void Fill() { cairo_fill(m_cr); }
    void Stroke() { cairo_stroke(m_cr); }
    // Fills in the colour and outlines in ink.
    void FillOutline(const Rgb& c, double w = 1)
    {
        Color(c);
        // The path has to survive the fill because the stroke below needs it too. The outline is
        // centred on the edge, so half of its width covers the fill. Afterwards the path is empty,
        // and ink and the width w remain set.
        cairo_fill_preserve(m_cr);
        Color(kInk);
        Width(w);
        cairo_stroke(m_cr);
    }
    // For what the class does not wrap: curves, transforms, closing a path, and arcs that continue
    // an open path.
    cairo_t* Cr() { return m_cr; }

private:
    cairo_t* m_cr;
};

using Drawing = std::function<void(Pen&)>;

// A round face with eyes and a mouth whose curve runs from -1 (sad) to 1 (happy).
Drawing Face(const Rgb& skin, double smile, bool open = false)
{
    // The values are captured by copy because the function runs later, in main, when the
    // parameters of Face are gone. The other functions that return a Drawing do the same.
    return [=](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(skin);
        p.Color(kInk);
        p.Circle(5.8, 6.3, 0.9);
        p.Circle(10.2, 6.3, 0.9);
        p.Fill();
        if (open) {
            // The open mouth is a disc in the ink colour that is still set from the eyes; smile
            // has no effect here.
            p.Circle(8, 11, 1.8);
            p.Fill();
            return;
        }
        p.Width(1);
        // The ends of the mouth and the middle of the curve move in opposite directions. With
        // smile 1 the ends are at y 9.5 and the control points at 12, so the curve hangs down;
        // with -1 they are at 11.5 and 9, so it arches; with 0 it is a straight line at 10.5.
        cairo_move_to(p.Cr(), 5, 10.5 - smile);
        cairo_curve_to(p.Cr(), 6.5, 10.5 + smile * 1.5, 9.5, 10.5 + smile * 1.5, 11, 10.5 - smile);
        p.Stroke();
    };
}

Drawing Flag(const Rgb& c)
{
    return [=](Pen& p) {
        p.Color(kInk);
        p.Rect(3, 2, 1.2, 13);
        p.Fill();
        // The cloth starts at x 4.2, the right side of the pole (3 + 1.2), and the point at x 11
        // cuts the notch into its free end.
        p.Poly({4.2, 2.5, 13.5, 2.5, 11, 5.5, 13.5, 8.5, 4.2, 8.5});
        p.FillOutline(c, 0.8);
    };
}

// A coloured round marker with pips on a three by three grid: the first n positions in a fixed
// order, so that every count looks different.
void Pips(Pen& p, int n, const Rgb& c)
{
    // Cells are numbered row by row from 0 at the top left to 8 at the bottom right, so the centre
    // comes first and the corners next: n = 3 gives cells 4, 0 and 8, a diagonal. n must not
    // exceed 9, the length of this array.
    static const int order[9] = {4, 0, 8, 2, 6, 3, 5, 1, 7};
    p.Color(c);
    for (int i = 0; i < n; ++i) {
        int cell = order[i];
        // The remainder gives the column and the whole division the row. Cell 5 is column 2, row
        // 1, and lands at (11.5, 8).
        p.Circle(4.5 + (cell % 3) * 3.5, 4.5 + (cell / 3) * 3.5, 1.1);
    }
    p.Fill();
}

Drawing Marker(const Rgb& c, int n)
{
    return [=](Pen& p) {
        p.Rect(1.5, 1.5, 13, 13);
        p.FillOutline(c);
        Pips(p, n, kWhite);
    };
}

Drawing Person(const Rgb& c, bool pair)
{
    return [=](Pen& p) {
        // Draws one figure, head and then shoulders, centred on x. Capturing by reference is fine
        // here because the helper is called only while the drawing that holds it runs.
        auto one = [&](double x, const Rgb& col) {
            p.Circle(x, 5, 2.3);
            p.FillOutline(col, 0.7);
            p.Arc(x, 14, 4.2, M_PI, 2 * M_PI);
            // The arc is an open half circle. Closing it adds the flat base, which the outline
            // would otherwise lack.
            cairo_close_path(p.Cr());
            p.FillOutline(col, 0.7);
        };
        if (pair) {
            // The grey figure comes first so that the coloured one stands in front: their
            // shoulders span x 0.8 to 9.2 and 6.3 to 14.7 and overlap in between.
            one(5, kGrey);
            one(10.5, c);
        } else {
            one(8, c);
        }
    };
}

// The arrow is laid out pointing right around the origin and then turned by angle. Positive angles
// turn clockwise, so M_PI / 2 takes the tip (7, 0) to (0, 7), which points down, and -M_PI / 2
// points up.
Drawing Arrow(double angle, bool twoEnds = false)
{
    return [=](Pen& p) {
        cairo_save(p.Cr());
        // The move to the centre has to come before the rotation, so that the arrow turns about
        // the middle of the picture.
        cairo_translate(p.Cr(), 8, 8);
        cairo_rotate(p.Cr(), angle);
        if (twoEnds)
            p.Poly({-7, 0, -3, -4, -3, -1.5, 3, -1.5, 3, -4, 7, 0, 3, 4, 3, 1.5, -3, 1.5, -3, 4});
        else
            p.Poly({7, 0, 1, -6, 1, -2.5, -6.5, -2.5, -6.5, 2.5, 1, 2.5, 1, 6});
        p.FillOutline(kGreen, 0.8);
        cairo_restore(p.Cr());
    };
}

Drawing Padlock(bool locked)
{
    return [=](Pen& p) {
        p.Color(kInk);
        p.Width(1.6);
        if (locked)
            p.Arc(8, 7, 3.3, M_PI, 2 * M_PI);
        else
            p.Arc(11, 5, 3.3, M_PI, 2 * M_PI);
        p.Stroke();
        // The closed shackle has its centre at x 8 and radius 3.3, so its ends are at 4.7 and
        // 11.3, and two short legs take them down to the body at y 8. The open one is moved to
        // centre x 11: its right end at 14.3 gets a leg, and its left end at 7.7 hangs free.
        if (locked) {
            p.Line(4.7, 7, 4.7, 8);
            p.Line(11.3, 7, 11.3, 8);
        } else {
            p.Line(14.3, 5, 14.3, 8);
        }
        p.Stroke();
        // The body follows the shackle so that its outline covers the lower ends of the legs.
        p.Rect(3, 8, 10, 7);
        p.FillOutline(kYellow);
        p.Color(kInk);
        p.Rect(7.4, 10, 1.2, 3);
        p.Fill();
    };
}

// The completion pie: eighths filled clockwise from the top.
Drawing Pie(int eighths)
{
    return [=](Pen& p) {
        p.Circle(8, 8, 6.5);
        p.FillOutline(kWhite);
        if (eighths > 0) {
            p.Color(kBlue);
            cairo_move_to(p.Cr(), 8, 8);
            // The start angle -M_PI / 2 is the top, and M_PI / 4 is an eighth of a turn: 2 eighths
            // end at angle 0 and fill the upper right quarter, 8 complete the disc. The radius 6
            // reaches just to the inner side of the rim, whose width of 1 is centred on 6.5.
            cairo_arc(p.Cr(), 8, 8, 6, -M_PI / 2, -M_PI / 2 + eighths * M_PI / 4);
            cairo_close_path(p.Cr());
            p.Fill();
        }
    };
}

// The digit n (1 to 9) in strokes of a seven-segment figure in the box (5.5, 4) to (10.5, 12),
// readable at 16 pixels whatever fonts the machine has.
void Digit(Pen& p, int n)
{
    // The segments are separate lines, so no line join fills the corners where they meet; the
    // round caps do. The settings stay on the context afterwards, which does no harm in Priority
    // because the digit is drawn last there.
    cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(p.Cr(), CAIRO_LINE_JOIN_ROUND);
    p.Width(1.7);
    // The two right-hand segments would put a 1 at the edge of the box, so it gets its own shape,
    // a stem at x 8.3 with a short upstroke. The table entry for 1 is therefore not reached.
    if (n == 1) {
        p.Poly({6.3, 5.6, 8.3, 4, 8.3, 12}, false);
        p.Stroke();
        return;
    }
    const double l = 5.5, r = 10.5, t = 4, m = 8, b = 12;
    // Segments a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
    const double segments[7][4] = {{l, t, r, t}, {r, t, r, m}, {r, m, r, b}, {l, b, r, b}, {l, m, l, b}, {l, t, l, m}, {l, m, r, m}};
    static const char* const lit[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    // Walks the letters of the lit segments for this digit; n must lie in 0 to 9 to index the
    // table. For 7 the text is "abc": top, upper right and lower right.
    for (const char* s = lit[n]; *s != 0; ++s) {
        // The letter becomes a row number, 'a' giving 0 and 'g' giving 6, so the rows of segments
        // must stay in the order of the letters.
        const double* q = segments[*s - 'a'];
        p.Line(q[0], q[1], q[2], q[3]);
    }
    p.Stroke();
}

// Priority n: a disc whose colour runs from red (1) to blue (9) with the digit n in white.
Drawing Priority(int n)
{
    return [=](Pen& p) {
        // Dividing by 8.0 instead of 8 keeps the fraction: t is 0 for n = 1, 0.5 for 5 and 1 for
        // 9. The colour for 5 is then (0.5, 0.3, 0.485), halfway between the two ends.
        double t = (n - 1) / 8.0;
        Rgb c{0.85 * (1 - t) + 0.15 * t, 0.2 + 0.2 * t, 0.12 * (1 - t) + 0.85 * t};
        p.Circle(8, 8, 7);
        p.FillOutline(c, 0.8);
        p.Color(kWhite);
        Digit(p, n);
    };
}

// Draws paper with its upper right corner cut off. The lines of text start at y 6 and are 2 apart,
// so four of them end at y 12; a fifth would fall at 14, almost on the lower edge at 14.5.
Drawing Sheet(const Rgb& c, int lines)
{
    return [=](Pen& p) {
        p.Poly({3, 1.5, 10, 1.5, 13, 4.5, 13, 14.5, 3, 14.5});
        p.FillOutline(c);
        p.Color(kInk);
        p.Width(0.8);
        for (int i = 0; i < lines; ++i)
            p.Line(5, 6 + 2 * i, 11, 6 + 2 * i);
        p.Stroke();
    };
}

// Kinds 0 to 2 have their own cases, and any other value gives the plus.
Drawing Button(int kind)
{
    return [=](Pen& p) {
        p.Rect(1.5, 1.5, 13, 13);
        p.FillOutline(kSky);
        p.Color(kInk);
        p.Width(1.5);
        switch (kind) {
        case 0:  // refresh: an open circle with an arrowhead
            // The arc covers 1.6 of the 2 half turns, clockwise from the right, and leaves a gap
            // at the upper right. It is stroked before the arrowhead is added, because the head is
            // to be filled and would otherwise be in the same path.
            p.Arc(8, 8, 4, 0, 1.6 * M_PI);
            p.Stroke();
            p.Poly({12, 5.5, 12.8, 9, 9.8, 8});
            p.Fill();
            break;
        case 1:  // pin
            p.Circle(8, 5.5, 2.5);
            p.Fill();
            p.Line(8, 8, 8, 13.5);
            p.Stroke();
            break;
        case 2:  // collapse: a minus
            p.Line(4, 8, 12, 8);
            p.Stroke();
            break;
        default:  // expand: a plus
            p.Line(4, 8, 12, 8);
            p.Line(8, 4, 8, 12);
            p.Stroke();
            break;
        }
    };
}

// Maps a picture's name, which main also uses as its file name, to the function that draws it;
// nothing is painted yet. A std::map is walked in name order, so the order of the assignments does
// not affect the output. Assigning a name a second time would silently replace the first drawing,
// so names must be unique.
std::map<std::string, Drawing> MakeTable()
{
    std::map<std::string, Drawing> t;
    // Indicators and single pictures.
    t["TextNotes"] = Sheet(kYellow, 4);
    t["BusinessButtonRefresh"] = Button(0);
    t["BusinessButtonPin"] = Button(1);
    t["BusinessButtonCollapse"] = Button(2);
    t["BusinessButtonExpand"] = Button(3);
    t["DefaultBusinessIcon"] = [](Pen& p) {
        p.Rect(1.5, 2.5, 13, 11);
        p.FillOutline(kWhite);
        p.Color(kInk);
        p.Width(0.8);
        p.Line(1.5, 6, 14.5, 6);
        p.Line(1.5, 10, 14.5, 10);
        p.Line(6, 2.5, 6, 13.5);
        p.Stroke();
    };
    // The business types: a small grid for tables, two columns of rows for attribute boxes.
    t["BusinessIconTable"] = [](Pen& p) {
        p.Rect(1.5, 2.5, 13, 11);
        p.FillOutline(kWhite);
        // A second box over the top 3 units of the first makes the header row, with its own
        // outline as the line below it.
        p.Rect(1.5, 2.5, 13, 3);
        p.FillOutline(kSky);
        p.Color(kInk);
        p.Width(0.8);
        p.Line(1.5, 9, 14.5, 9);
        p.Line(6, 2.5, 6, 13.5);
        p.Line(10.5, 2.5, 10.5, 13.5);
        p.Stroke();
    };
    t["BusinessIconAttributeBox"] = [](Pen& p) {
        p.Rect(1.5, 2.5, 13, 11);
        p.FillOutline(kWhite);
        p.Color(kInk);
        p.Width(0.8);
        p.Line(6.5, 2.5, 6.5, 13.5);
        for (double y : {5.0, 8.0, 11.0}) {
            p.Line(2.8, y, 5.2, y);
            p.Line(7.8, y, 13.2, y);
        }
        p.Stroke();
    };
    // The chart that a table in chart view lacks: three bars on an axis.
    t["chart"] = [](Pen& p) {
        // As y grows downwards, a taller bar needs a smaller y. The three bars share the foot at y
        // 13.5: 8 + 5.5, 4 + 9.5 and 6 + 7.5.
        p.Rect(3, 8, 2.5, 5.5);
        p.FillOutline(kBlue, 0.6);
        p.Rect(6.75, 4, 2.5, 9.5);
        p.FillOutline(kOrange, 0.6);
        p.Rect(10.5, 6, 2.5, 7.5);
        p.FillOutline(kGreen, 0.6);
        p.Color(kInk);
        p.Width(1);
        // Left open, because closing it would draw a diagonal from the right end of the axis back
        // to the top.
        p.Poly({1.5, 1.5, 1.5, 14.5, 14.5, 14.5}, false);
        p.Stroke();
    };
    t["Reminder"] = [](Pen& p) {
        p.Poly({8, 2, 12, 6, 12, 11, 14, 13, 2, 13, 4, 11, 4, 6});
        p.FillOutline(kYellow);
        p.Circle(8, 14.3, 1.2);
        p.FillOutline(kYellow, 0.6);
    };
    t["attachment"] = [](Pen& p) {
        p.Color(kInk);
        p.Width(1.3);
        // This uses cairo directly so that the wire stays one continuous line: cairo_arc joins on
        // to the current point, while Pen::Arc would start a new sub-path.
        cairo_move_to(p.Cr(), 10, 5);
        cairo_line_to(p.Cr(), 10, 11);
        cairo_arc(p.Cr(), 8, 11, 2, 0, M_PI);
        cairo_line_to(p.Cr(), 6, 4);
        cairo_arc_negative(p.Cr(), 8.5, 4, 2.5, M_PI, 0);
        cairo_line_to(p.Cr(), 11, 12);
        p.Stroke();
    };
    t["CommandTaskMarkerGroup"] = [](Pen& p) {
        p.Rect(2, 2, 12, 12);
        p.FillOutline(kWhite);
        p.Color(kGreen);
        p.Width(2);
        p.Poly({4.5, 8, 7, 11, 12, 4.5}, false);
        p.Stroke();
    };
    t["CommandIconMarkerGroup"] = [](Pen& p) {
        p.Poly({8, 1.5, 9.9, 6, 14.5, 6.2, 10.9, 9.2, 12.1, 14, 8, 11.3, 3.9, 14, 5.1, 9.2, 1.5, 6.2, 6.1, 6});
        p.FillOutline(kYellow, 0.8);
    };
    t["CommandColorMarkerGroup"] = [](Pen& p) {
        p.Rect(1.5, 1.5, 6, 6);
        p.FillOutline(kRed, 0.7);
        p.Rect(8.5, 1.5, 6, 6);
        p.FillOutline(kGreen, 0.7);
        p.Rect(1.5, 8.5, 6, 6);
        p.FillOutline(kBlue, 0.7);
        p.Rect(8.5, 8.5, 6, 6);
        p.FillOutline(kYellow, 0.7);
    };
    // The same figures as resource2 with another front colour. That difference matters, since main
    // reports two table pictures with equal bytes as a failure.
    t["Resources"] = Person(kOrange, true);
    t["CommandTextMarkerGroup"] = [](Pen& p) {
        p.Poly({1.5, 4, 11, 4, 14.5, 8, 11, 12, 1.5, 12});
        p.FillOutline(kSky);
        p.Circle(11, 8, 1);
        p.FillOutline(kWhite, 0.6);
    };
    t["ReviewComments"] = [](Pen& p) {
        p.Poly({1.5, 2, 14.5, 2, 14.5, 10.5, 7, 10.5, 3.5, 14, 4.5, 10.5, 1.5, 10.5});
        p.FillOutline(kOrange);
        p.Color(kWhite);
        p.Rect(4, 5, 8, 1);
        p.Rect(4, 7.2, 5, 1);
        p.Fill();
    };
    // A tag with a hole: the bookmark indicator draws it.
    t["TopicTag"] = [](Pen& p) {
        p.Poly({1.5, 8, 6, 3, 14.5, 3, 14.5, 13, 6, 13});
        p.FillOutline(kPurple);
        p.Circle(5.5, 8, 1.2);
        p.FillOutline(kWhite, 0.6);
    };
    // A ribbon bookmark: the topic-tag indicator draws it.
    t["Bookmark"] = [](Pen& p) {
        p.Poly({4, 1.5, 12, 1.5, 12, 14.5, 8, 10.5, 4, 14.5});
        p.FillOutline(kRed);
    };

    for (int n = 1; n <= 9; ++n) {
        t["priority0" + std::to_string(n)] = Priority(n);
        // The numbers in the names are one higher than the eighths: percentageDone01 is the empty
        // pie, 05 is half full and 09 is full. The "0" in both names is fixed text, which fits
        // because n has a single digit.
        t["percentageDone0" + std::to_string(n)] = Pie(n - 1);
    }

    // The 71 stock marker icons.
    t["unknown"] = [](Pen& p) {
        p.Rect(2, 2, 12, 12);
        p.FillOutline(kGrey);
        p.Color(kWhite);
        p.Width(1.5);
        p.Line(5, 5, 11, 11);
        p.Line(11, 5, 5, 11);
        p.Stroke();
    };
    t["smiley-happy"] = Face(kYellow, 1);
    t["smiley-neutral"] = Face(kYellow, 0);
    t["smiley-sad"] = Face(kYellow, -1);
    // A value below -1 bends the mouth further than on the sad face: the ends drop to y 11.7 and
    // the control points rise to 8.7.
    t["smiley-angry"] = Face(kRed, -1.2);
    t["smiley-screaming"] = Face(kSky, 0, true);
    t["clock"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kWhite);
        p.Color(kInk);
        p.Width(1.2);
        p.Line(8, 8, 8, 3.5);
        p.Line(8, 8, 11, 9.5);
        p.Stroke();
    };
    t["calendar"] = [](Pen& p) {
        p.Rect(2, 3, 12, 11);
        p.FillOutline(kWhite);
        p.Color(kRed);
        // The red band starts half a unit inside the page because the outline, 1 wide, reaches
        // that far inwards; a larger band would paint over the frame.
        p.Rect(2.5, 3.5, 11, 3);
        p.Fill();
        p.Color(kInk);
        // Gathers nine day marks, at x 4, 7 and 10 and y 7.8, 9.8 and 11.8, for the single Fill
        // that follows.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                p.Rect(4 + 3 * i, 7.8 + 2 * j, 1.5, 1.2);
        p.Fill();
    };
    t["letter"] = [](Pen& p) {
        p.Rect(1.5, 4, 13, 9);
        p.FillOutline(kWhite);
        p.Color(kInk);
        p.Width(0.9);
        p.Poly({1.5, 4, 8, 9, 14.5, 4}, false);
        p.Stroke();
    };
    t["email"] = [](Pen& p) {
        p.Rect(1.5, 4, 13, 9);
        p.FillOutline(kSky);
        p.Color(kInk);
        p.Width(0.9);
        p.Poly({1.5, 4, 8, 9, 14.5, 4}, false);
        p.Stroke();
        p.Circle(12.5, 12.5, 2.5);
        p.FillOutline(kBlue, 0.7);
    };
    t["mailbox"] = [](Pen& p) {
        p.Color(kBrown);
        p.Rect(7.3, 9, 1.4, 6);
        p.Fill();
        p.Poly({2, 9, 2, 5, 4, 3, 12, 3, 14, 5, 14, 9});
        p.FillOutline(kBlue);
        p.Poly({12, 3, 12, 1, 14, 1.5, 12, 2}, true);
        p.FillOutline(kRed, 0.5);
    };
    t["megaphone"] = [](Pen& p) {
        p.Poly({2, 6, 6, 6, 13, 2, 13, 14, 6, 10, 2, 10});
        p.FillOutline(kOrange);
    };
    t["house"] = [](Pen& p) {
        p.Poly({8, 1.5, 14.5, 7.5, 12.5, 7.5, 12.5, 14.5, 3.5, 14.5, 3.5, 7.5, 1.5, 7.5});
        p.FillOutline(kWhite);
        p.Rect(7, 10, 2.5, 4.5);
        p.FillOutline(kBrown, 0.6);
    };
    t["rolodex"] = [](Pen& p) {
        p.Circle(8, 9, 6);
        p.FillOutline(kGrey);
        // The card is painted after the wheel so that it hides the wheel's upper part.
        p.Rect(3, 2, 10, 8);
        p.FillOutline(kWhite);
        p.Color(kInk);
        p.Width(0.7);
        p.Line(5, 5, 11, 5);
        p.Line(5, 7, 9, 7);
        p.Stroke();
    };
    t["dollar"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kGreen);
        p.Color(kWhite);
        p.Width(1.3);
        // Each curve starts where the last one ended, so the three form one S from (10.5, 5.5) to
        // (5.5, 10.5). The upright bar is a separate sub-path painted by the same stroke.
        cairo_move_to(p.Cr(), 10.5, 5.5);
        cairo_curve_to(p.Cr(), 9, 4, 5.5, 4.5, 6, 6.5);
        cairo_curve_to(p.Cr(), 6.5, 8.5, 10.5, 7.5, 10, 10);
        cairo_curve_to(p.Cr(), 9.5, 12, 6.5, 11.5, 5.5, 10.5);
        p.Line(8, 3, 8, 13);
        p.Stroke();
    };
    t["euro"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kBlue);
        p.Color(kWhite);
        p.Width(1.3);
        // Runs clockwise from the lower right (54 degrees) through the bottom, left and top to the
        // upper right (306 degrees), which leaves the letter open on the right.
        p.Arc(9, 8, 3.5, 0.3 * M_PI, 1.7 * M_PI);
        p.Stroke();
        p.Line(4, 7, 9, 7);
        p.Line(4, 9, 9, 9);
        p.Stroke();
    };
    t["flag-red"] = Flag(kRed);
    t["flag-blue"] = Flag(kBlue);
    t["flag-green"] = Flag(kGreen);
    t["flag-black"] = Flag(kInk);
    t["flag-orange"] = Flag(kOrange);
    t["flag-yellow"] = Flag(kYellow);
    t["flag-purple"] = Flag(kPurple);
    t["traffic-lights-red"] = [](Pen& p) {
        p.Rect(5, 1, 6, 14);
        p.FillOutline(kInk);
        p.Color(kRed);
        p.Circle(8, 3.5, 1.6);
        p.Fill();
        p.Color(kGrey);
        p.Circle(8, 8, 1.6);
        p.Circle(8, 12.5, 1.6);
        p.Fill();
    };
    // The marker's number less one is the index, so marker3 is yellow with three pips. The length
    // must match the limit of the loop below.
    const Rgb markerColors[7] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple, kBrown};
    for (int n = 1; n <= 7; ++n)
        t["marker" + std::to_string(n)] = Marker(markerColors[n - 1], n);
    t["resource1"] = Person(kBlue, false);
    t["resource2"] = Person(kGreen, true);
    t["padlock-locked"] = Padlock(true);
    t["padlock-unlocked"] = Padlock(false);
    t["arrow-up"] = Arrow(-M_PI / 2);
    t["arrow-right"] = Arrow(0);
    t["two-end-arrow"] = Arrow(0, true);
    t["phone"] = [](Pen& p) {
        p.Poly({2, 9, 3, 5, 13, 5, 14, 9, 11, 9, 10, 7, 6, 7, 5, 9});
        p.FillOutline(kRed);
        p.Rect(4, 10, 8, 4.5);
        p.FillOutline(kRed);
    };
    t["cellphone"] = [](Pen& p) {
        p.Rect(4.5, 1.5, 7, 13);
        p.FillOutline(kGrey);
        p.Rect(5.5, 3, 5, 5);
        p.FillOutline(kSky, 0.5);
    };
    t["camera"] = [](Pen& p) {
        p.Rect(1.5, 5, 13, 8.5);
        p.FillOutline(kGrey);
        p.Rect(5, 3, 4, 2);
        p.FillOutline(kGrey, 0.7);
        p.Circle(8, 9.2, 2.8);
        p.FillOutline(kSky);
    };
    t["fax"] = [](Pen& p) {
        // The paper reaches down to y 7.5 and the machine starts at 7, so drawing the paper first
        // makes it look as if it comes out from behind.
        p.Rect(4, 1.5, 8, 6);
        p.FillOutline(kWhite, 0.8);
        p.Rect(1.5, 7, 13, 7);
        p.FillOutline(kGrey);
        p.Color(kInk);
        p.Rect(3.5, 9, 2, 1.2);
        p.Rect(7, 9, 2, 1.2);
        p.Rect(10.5, 9, 2, 1.2);
        p.Fill();
    };
    t["stop"] = [](Pen& p) {
        std::vector<double> xy;
        for (int i = 0; i < 8; ++i) {
            // The corners are an eighth of a turn apart. Starting at M_PI / 8 puts the first one
            // at about (14.5, 10.7) and gives the octagon flat sides at the top and bottom;
            // starting at 0 would stand it on a corner.
            double a = M_PI / 8 + i * M_PI / 4;
            xy.push_back(8 + 7 * std::cos(a));
            xy.push_back(8 + 7 * std::sin(a));
        }
        p.Poly(xy);
        p.FillOutline(kRed);
        p.Color(kWhite);
        p.Rect(4, 7, 8, 2);
        p.Fill();
    };
    t["exclamation-mark"] = [](Pen& p) {
        p.Poly({8, 1.5, 15, 14.5, 1, 14.5});
        p.FillOutline(kYellow);
        p.Color(kInk);
        p.Rect(7.3, 5.5, 1.4, 5);
        p.Rect(7.3, 11.5, 1.4, 1.4);
        p.Fill();
    };
    t["question-mark"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kBlue);
        p.Color(kWhite);
        p.Width(1.5);
        // The hook runs from the left over the top and past the right side, ending at about (8.7,
        // 8.2), close to where the stem starts at (8, 8.3).
        p.Arc(8, 6, 2.3, M_PI, 2.4 * M_PI);
        p.Line(8, 8.3, 8, 9.8);
        p.Stroke();
        p.Rect(7.3, 11, 1.4, 1.4);
        p.Fill();
    };
    // Makes both thumbs from one set of coordinates, so a change to the shape alters both icons.
    // Besides the direction, up also picks the colour of the cuff.
    auto thumb = [](bool up) {
        return [up](Pen& p) {
            cairo_save(p.Cr());
            if (!up) {
                // Together the two calls turn y into 16 - y, so the thumb's tip at y 1.5 lands at
                // 14.5. The move must come first: after the flip it would push the drawing off the
                // canvas. The 16 is the height of the picture and has to agree with kSize.
                cairo_translate(p.Cr(), 0, 16);
                cairo_scale(p.Cr(), 1, -1);
            }
            p.Rect(1.5, 7, 3, 7.5);
            p.FillOutline(up ? kGreen : kRed, 0.8);
            p.Poly({4.5, 7, 7.5, 1.5, 9, 2.5, 8.5, 6.5, 14, 6.5, 14, 9, 13, 14.5, 4.5, 14.5});
            p.FillOutline(kYellow, 0.8);
            cairo_restore(p.Cr());
        };
    };
    t["thumbs-up"] = thumb(true);
    t["on-hold"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kOrange);
        p.Color(kWhite);
        p.Rect(5.2, 4.5, 2, 7);
        p.Rect(8.8, 4.5, 2, 7);
        p.Fill();
    };
    t["hourglass"] = [](Pen& p) {
        p.Poly({3, 1.5, 13, 1.5, 8.6, 8, 13, 14.5, 3, 14.5, 7.4, 8});
        p.FillOutline(kWhite);
        p.Poly({5, 13.5, 11, 13.5, 8, 10});
        p.Color(kYellow);
        p.Fill();
    };
    t["emergency"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kWhite);
        p.Color(kRed);
        // Both bars go into one path. Under cairo's default winding rule, shapes drawn in the same
        // direction merge, so the crossing is filled and not left as a hole.
        p.Rect(6.5, 3, 3, 10);
        p.Rect(3, 6.5, 10, 3);
        p.Fill();
    };
    t["no-entry"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kRed);
        p.Color(kWhite);
        p.Rect(3.5, 6.8, 9, 2.4);
        p.Fill();
    };
    t["bomb"] = [](Pen& p) {
        p.Circle(7, 10, 5);
        p.FillOutline(kInk);
        p.Color(kBrown);
        p.Width(1.2);
        p.Line(10, 6, 12.5, 3);
        p.Stroke();
        p.Circle(13, 2.5, 1.3);
        p.FillOutline(kOrange, 0.5);
    };
    t["key"] = [](Pen& p) {
        p.Circle(4.5, 8, 3);
        p.FillOutline(kYellow);
        p.Poly({7.5, 7, 14.5, 7, 14.5, 10, 13, 10, 13, 9, 11.5, 9, 11.5, 10, 10, 10, 10, 9, 7.5, 9});
        p.FillOutline(kYellow, 0.7);
    };
    t["glasses"] = [](Pen& p) {
        p.Circle(4.5, 9, 3);
        p.FillOutline(kSky);
        p.Circle(11.5, 9, 3);
        p.FillOutline(kSky);
        p.Color(kInk);
        p.Width(1);
        p.Arc(8, 9, 1.2, M_PI, 2 * M_PI);
        p.Stroke();
    };
    t["judge-hammer"] = [](Pen& p) {
        // The hammer is laid out upright around the origin, handle below and head above, then
        // moved to the centre and tilted by 45 degrees anticlockwise. The restore ends both
        // transforms.
        cairo_save(p.Cr());
        cairo_translate(p.Cr(), 8, 8);
        cairo_rotate(p.Cr(), -M_PI / 4);
        p.Rect(-1, -1, 2, 8);
        p.FillOutline(kBrown, 0.7);
        p.Rect(-4.5, -5, 9, 4);
        p.FillOutline(kBrown);
        cairo_restore(p.Cr());
    };
    t["rocket"] = [](Pen& p) {
        p.Poly({8, 1, 11, 5, 11, 11, 5, 11, 5, 5});
        p.FillOutline(kWhite);
        p.Poly({5, 8, 2.5, 12, 5, 11});
        p.FillOutline(kRed, 0.6);
        p.Poly({11, 8, 13.5, 12, 11, 11});
        p.FillOutline(kRed, 0.6);
        p.Poly({6.5, 11, 9.5, 11, 8, 15});
        p.FillOutline(kOrange, 0.6);
    };
    t["scales"] = [](Pen& p) {
        p.Color(kInk);
        p.Width(1);
        p.Line(8, 2, 8, 14);
        p.Line(2.5, 4, 13.5, 4);
        p.Line(4, 14, 12, 14);
        p.Stroke();
        // The arc is the lower half of a circle, and closing it adds the flat rim of the pan. The
        // second pan is made in the same way.
        p.Arc(3.5, 8, 2.5, 0, M_PI);
        cairo_close_path(p.Cr());
        p.FillOutline(kYellow, 0.7);
        p.Arc(12.5, 8, 2.5, 0, M_PI);
        cairo_close_path(p.Cr());
        p.FillOutline(kYellow, 0.7);
    };
    t["redo"] = [](Pen& p) {
        p.Color(kBlue);
        p.Width(2);
        // The arc passes over the top and ends at about (11.3, 7.6), inside the triangle of the
        // arrowhead, so line and head show no gap.
        p.Arc(7, 9, 4.5, M_PI, 1.9 * M_PI);
        p.Stroke();
        p.Poly({14, 4, 14, 10, 9, 8});
        p.Fill();
    };
    t["lightbulb"] = [](Pen& p) {
        p.Arc(8, 6.5, 5, 0.8 * M_PI, 2.2 * M_PI);
        // A plain cairo_line_to carries on from the end of the arc into the neck of the bulb, so
        // that glass and neck form one closed outline; Pen::Line would begin a separate piece.
        cairo_line_to(p.Cr(), 10, 11.5);
        cairo_line_to(p.Cr(), 6, 11.5);
        cairo_close_path(p.Cr());
        p.FillOutline(kYellow);
        p.Rect(6, 12, 4, 2.5);
        p.FillOutline(kGrey, 0.7);
    };
    t["coffee-cup"] = [](Pen& p) {
        p.Poly({2.5, 5, 11.5, 5, 10.5, 14, 3.5, 14});
        p.FillOutline(kWhite);
        p.Color(kInk);
        p.Width(1.2);
        p.Arc(12, 8.5, 2.3, -0.5 * M_PI, 0.5 * M_PI);
        p.Stroke();
        p.Color(kBrown);
        p.Rect(3.2, 6, 7.6, 1.5);
        p.Fill();
    };
    t["two-feet"] = [](Pen& p) {
        cairo_save(p.Cr());
        cairo_translate(p.Cr(), 5, 9);
        cairo_scale(p.Cr(), 2.2, 4.5);
        p.Circle(0, 0, 1);
        // The unit circle was scaled to an ellipse with radii 2.2 and 4.5. cairo keeps path points
        // as already transformed, so the shape survives the restore, while the outline is then
        // stroked unscaled. Stroked before the restore, it would be thicker at the top and bottom
        // than at the sides.
        cairo_restore(p.Cr());
        p.FillOutline(kBrown, 0.7);
        cairo_save(p.Cr());
        cairo_translate(p.Cr(), 11, 7);
        cairo_scale(p.Cr(), 2.2, 4.5);
        p.Circle(0, 0, 1);
        cairo_restore(p.Cr());
        p.FillOutline(kBrown, 0.7);
    };
    t["meeting"] = [](Pen& p) {
        p.Rect(3, 9, 10, 2.5);
        p.FillOutline(kBrown, 0.7);
        p.Circle(3, 5, 2);
        p.FillOutline(kBlue, 0.6);
        p.Circle(8, 4, 2);
        p.FillOutline(kGreen, 0.6);
        p.Circle(13, 5, 2);
        p.FillOutline(kOrange, 0.6);
    };
    t["check"] = [](Pen& p) {
        p.Color(kGreen);
        p.Width(2.5);
        p.Poly({2.5, 8.5, 6.5, 12.5, 13.5, 3.5}, false);
        p.Stroke();
    };
    t["note"] = Sheet(kWhite, 3);
    t["thumbs-down"] = thumb(false);
    t["arrow-left"] = Arrow(M_PI);
    t["arrow-down"] = Arrow(M_PI / 2);
    t["book"] = [](Pen& p) {
        p.Rect(2.5, 1.5, 11, 13);
        p.FillOutline(kBlue);
        p.Color(kWhite);
        p.Rect(11, 2.5, 1.5, 11);
        p.Fill();
        p.Rect(5, 4, 5, 2);
        p.Fill();
    };
    t["magnifying-glass"] = [](Pen& p) {
        p.Circle(6.5, 6.5, 4.5);
        p.FillOutline(kSky, 1.3);
        p.Color(kInk);
        p.Width(2.5);
        p.Line(10, 10, 14.5, 14.5);
        p.Stroke();
    };
    t["broken-connection"] = [](Pen& p) {
        p.Color(kGrey);
        p.Width(2.5);
        p.Line(1.5, 8, 6, 8);
        p.Line(10, 8, 14.5, 8);
        p.Stroke();
        p.Color(kRed);
        p.Width(1.2);
        p.Line(7, 4, 9, 12);
        p.Stroke();
    };
    t["information"] = [](Pen& p) {
        p.Circle(8, 8, 6.8);
        p.FillOutline(kBlue);
        p.Color(kWhite);
        p.Rect(7.2, 7, 1.6, 5.5);
        p.Circle(8, 4.8, 1);
        p.Fill();
    };
    t["folder"] = [](Pen& p) {
        p.Poly({1.5, 3, 6, 3, 7.5, 4.5, 14.5, 4.5, 14.5, 13.5, 1.5, 13.5});
        p.FillOutline(kYellow);
    };
    // Cursors of the map view, black with a white rim so that they show on any map.
    const auto arrows = [](std::vector<std::vector<double>> strokes) {
        return [strokes](Pen& p) {
            // The widths form the outer loop so that all white lines lie below all dark ones. With
            // the loops swapped, the rim of a later line would cut through an earlier one where
            // they cross. The visible rim is 0.9 on either side, half of 3.0 - 1.2.
            for (double width : {3.0, 1.2}) {
                p.Color(width > 2 ? kWhite : kInk);
                p.Width(width);
                for (const auto& line : strokes) {
                    p.Poly(line, false);
                    p.Stroke();
                }
            }
        };
    };
    // The first two lists are the shafts and the other four the arrowheads, one at each end, given
    // as open lines.
    t["CursorResizeAll"] = arrows({{8, 1.5, 8, 14.5}, {1.5, 8, 14.5, 8}, {6, 3.5, 8, 1.5, 10, 3.5}, {6, 12.5, 8, 14.5, 10, 12.5},
                                   {3.5, 6, 1.5, 8, 3.5, 10}, {12.5, 6, 14.5, 8, 12.5, 10}});
    t["CursorResizeTLBR"] = arrows({{2.5, 2.5, 13.5, 13.5}, {2.5, 7, 2.5, 2.5, 7, 2.5}, {9, 13.5, 13.5, 13.5, 13.5, 9}});
    t["CursorResizeTRBL"] = arrows({{13.5, 2.5, 2.5, 13.5}, {9, 2.5, 13.5, 2.5, 13.5, 7}, {2.5, 9, 2.5, 13.5, 7, 13.5}});
    t["CursorMove"] = arrows({{8, 2, 8, 14}, {2, 8, 14, 8}, {5.5, 4.5, 8, 2, 10.5, 4.5}, {5.5, 11.5, 8, 14, 10.5, 11.5},
                              {4.5, 5.5, 2, 8, 4.5, 10.5}, {11.5, 5.5, 14, 8, 11.5, 10.5}, {6.5, 6.5, 9.5, 6.5}});
    // The others point with their top-left corner (hot spot 3, 3) and show what a press makes.
    const auto pointing = [](std::function<void(Pen&)> mark) {
        // The mark is painted after the pointer and so lies on top where they touch. It starts
        // with an empty path and with ink and width 1 set, so it has to choose its own colour.
        return [mark](Pen& p) {
            p.Poly({3, 3, 3, 12.5, 5.5, 10, 9.5, 10});
            p.FillOutline(kWhite, 1);
            mark(p);
        };
    };
    t["CursorNewRelationship"] = pointing([](Pen& p) {
        p.Color(kBlue);
        p.Width(1.5);
        p.Arc(11, 13, 4, -M_PI, -M_PI / 2);
        p.Stroke();
    });
    t["CursorNotAllowed"] = pointing([](Pen& p) {
        p.Circle(11.5, 11.5, 3.5);
        p.Color(kWhite);
        // The fill clears the path, which is why the circle is added again for the red ring.
        // FillOutline would not do here, as it outlines in ink.
        p.Fill();
        p.Color(kRed);
        p.Width(1.3);
        p.Circle(11.5, 11.5, 3.5);
        p.Line(9, 14, 14, 9);
        p.Stroke();
    });
    t["CursorNewTopic"] = pointing([](Pen& p) {
        p.Rect(8.5, 10.5, 7, 4);
        p.FillOutline(kSky);
    });
    t["CursorNewPicture"] = pointing([](Pen& p) {
        p.Rect(8.5, 9.5, 7, 6);
        p.FillOutline(kWhite);
        p.Color(kGreen);
        p.Poly({9, 15, 11.5, 11.5, 13, 13.5, 15, 15});
        p.Fill();
    });
    return t;
}

// Holds the encoded PNG of the picture being written. Collect appends to it and main empties it
// before each table picture, so the pictures have to be encoded one at a time.
std::vector<unsigned char> g_bytes;

// The write callback for cairo_surface_write_to_png_stream. cairo may hand over one image in
// several pieces, so it has to append. The first argument is the closure pointer, for which main
// passes null.
cairo_status_t Collect(void*, const unsigned char* data, unsigned int length)
{
    g_bytes.insert(g_bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The application's icon: a small map, a central topic with four topics around it, on a
// rounded blue square; drawn at any size.
void DrawApplicationIcon(cairo_t* cr, double size)
{
    // Everything below is laid out on a 64 by 64 grid, and the scale applies to line widths too:
    // at size 48 the factor is 0.75 and the 2.5 line becomes 1.875 pixels, at 256 it is 4 and 10
    // pixels. The scale is left on the context.
    cairo_scale(cr, size / 64.0, size / 64.0);
    cairo_new_path(cr);
    const double r = 10.0;
    // Four quarter circles, clockwise from the upper right; cairo adds the straight sides between
    // them, so their order matters. With radius 10 and a margin of 2 this first centre is (52,
    // 12).
    cairo_arc(cr, 64 - r - 2, r + 2, r, -M_PI / 2, 0);
    cairo_arc(cr, 64 - r - 2, 64 - r - 2, r, 0, M_PI / 2);
    cairo_arc(cr, r + 2, 64 - r - 2, r, M_PI / 2, M_PI);
    cairo_arc(cr, r + 2, r + 2, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.16, 0.42, 0.78);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.5);
    const double topics[4][2] = {{14, 16}, {50, 16}, {14, 48}, {50, 48}};
    // The connecting lines run from centre to centre and are drawn first, so that the boxes and
    // the central ellipse cover their ends.
    for (const auto& t : topics) {
        cairo_move_to(cr, 32, 32);
        cairo_line_to(cr, t[0], t[1]);
        cairo_stroke(cr);
    }
    for (const auto& t : topics) {
        cairo_rectangle(cr, t[0] - 8, t[1] - 4.5, 16, 9);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_scale(cr, 13, 8.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restored before painting, so that the ellipse keeps its radii of 13 and 8.5 while its
    // outline has the same width all round.
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.99, 0.80, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// What a drag shows when nothing of its own was drawn: a faint topic with two lines of text and
// a small arrow of motion at its lower right; 32 by 24.
void DrawDragPicture(cairo_t* cr)
{
    cairo_new_path(cr);
    const double r = 4.0;
    // The box spans x 2 to 26 and y 2 to 18, with corners of radius 4 joined by straight sides.
    // That leaves room at the lower right for the arrow.
    cairo_arc(cr, 26 - r, 2 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, 26 - r, 18 - r, r, 0, M_PI / 2);
    cairo_arc(cr, 2 + r, 18 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, 2 + r, 2 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, kSky.r, kSky.g, kSky.b, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, kInk.r, kInk.g, kInk.b, 0.8);
    cairo_set_line_width(cr, 1.0);
    // cairo copies the dash lengths during the call, so the temporary vector may disappear at the
    // end of the statement.
    cairo_set_dash(cr, std::vector<double>{2.0, 1.5}.data(), 2, 0);
    cairo_stroke(cr);
    // A count of zero turns dashing off again; otherwise the lines of text and the arrow would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 7, 8);
    cairo_line_to(cr, 21, 8);
    cairo_move_to(cr, 7, 12);
    cairo_line_to(cr, 16, 12);
    cairo_stroke(cr);
    // The arrow, white-rimmed like the cursors.
    for (double width : {3.0, 1.3}) {
        if (width > 2)
            cairo_set_source_rgb(cr, 1, 1, 1);
        else
            cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
        cairo_set_line_width(cr, width);
        // Shaft and head are gathered in one path and painted twice, first wide in white and then
        // narrow in ink, so that the ink ends up on top.
        cairo_move_to(cr, 22, 14);
        cairo_line_to(cr, 30, 22);
        cairo_move_to(cr, 25, 22);
        cairo_line_to(cr, 30, 22);
        cairo_line_to(cr, 30, 17);
        cairo_stroke(cr);
    }
}

// A count badge for dragged thumbnails: a red pill with a white rim, the count drawn on it later.
void DrawDragBadge(cairo_t* cr, int width, int height)
{
    // Leaves a margin of 1 pixel, within which the outer half of the 1.5 wide rim fits. For 26 by
    // 20 the radius is 9 and the centres of the two round ends are at x 16 and 10. The width must
    // not be less than the height, or the centres would change sides; at equal values the pill is
    // a circle.
    const double r = (height - 2) / 2.0;
    cairo_new_path(cr);
    cairo_arc(cr, width - 1 - r, height / 2.0, r, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, 1 + r, height / 2.0, r, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, kRed.r, kRed.g, kRed.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The inspector's tab buttons: a background stretched over each button, the selected one in the
// blue or the grey tint, and the line between two buttons.
void DrawTabPicture(cairo_t* cr, const std::string& name, int width, int height)
{
    // Two columns one pixel wide, a grey line and a translucent light one beside it, so the canvas
    // has to be 2 wide.
    if (name == "TabSeparator") {
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.62);
        cairo_rectangle(cr, 0, 0, 1, height);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_rectangle(cr, 1, 0, 1, height);
        cairo_fill(cr);
        return;
    }
    // Any name other than the two selected ones gets the plain light tint.
    const bool aqua = name == "TabBackgroundSelAqua";
    const bool graphite = name == "TabBackgroundSelGraphite";
    const Rgb top = aqua ? Rgb{0.55, 0.74, 0.95} : graphite ? Rgb{0.78, 0.8, 0.83} : Rgb{0.97, 0.97, 0.97};
    const Rgb bottom = aqua ? Rgb{0.2, 0.46, 0.84} : graphite ? Rgb{0.5, 0.53, 0.57} : Rgb{0.84, 0.84, 0.85};
    // The gradient runs from top to bottom only. All columns are therefore alike, and stretching
    // the picture sideways does not change its look.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just the one from its
    // creation.
    cairo_pattern_destroy(fill);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.57);
    cairo_rectangle(cr, 0, height - 1, width, 1);
    cairo_fill(cr);
}

// A failed picture is reported and counted and the run goes on, so one run shows all the problems.
// The exit code is 0 on success, 1 if anything failed and 2 for wrong arguments. The output folder
// must already exist, since nothing here creates it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Maps the checksum of a picture's file to the first name that had it. Only the pictures from
    // MakeTable are entered.
    std::map<uint32_t, std::string> seen;
    int failures = 0;
    for (const auto& [name, draw] : MakeTable()) {
        // Each picture gets a new surface and context, so line caps, widths or transforms left
        // over from one drawing cannot affect the next.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
        cairo_t* cr = cairo_create(surface);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Pen pen(cr);
        draw(pen);
        cairo_destroy(cr);
        // Without this the file would begin with the bytes of the pictures before it, and the
        // checksum would cover them too.
        g_bytes.clear();
        cairo_surface_write_to_png_stream(surface, Collect, nullptr);
        cairo_surface_destroy(surface);
        uint32_t crc = static_cast<uint32_t>(crc32(0, g_bytes.data(), static_cast<uInt>(g_bytes.size())));
        // emplace leaves an existing entry alone, so on a clash seen[crc] still gives the earlier
        // name for the message. The duplicate counts as a failure, but its file is written all the
        // same.
        if (!seen.emplace(crc, name).second) {
            std::fprintf(stderr, "%s has the bytes of %s\n", name.c_str(), seen[crc].c_str());
            ++failures;
        }
        std::ofstream out(std::string(argv[1]) + "/" + name + ".png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(g_bytes.data()), static_cast<std::streamsize>(g_bytes.size()));
        // A failed open leaves the stream in its fail state, which the write keeps, so this one
        // test also catches a missing folder.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            ++failures;
        }
    }
    // The application icon beside the stock pictures, in the sizes of the desktop's icon theme.
    for (int size : {48, 256}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(surface);
        DrawApplicationIcon(cr, size);
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/ThoughtLoom-" + std::to_string(size) + ".png";
        // These larger pictures are written straight to their files, without passing through
        // g_bytes or the check for duplicates.
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    {
        // The size matches the fixed coordinates in DrawDragPicture, which does not scale.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 24);
        cairo_t* cr = cairo_create(surface);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        DrawDragPicture(cr);
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/dragndrop.png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    // Wide enough for two, three, four and five digits of the bold 12-point count.
    const struct {
        const char* name;
        // Grows by 8 pixels for each further digit. The height is 20 for all of them, so their
        // round ends are the same.
        int width;
    } badges[] = {{"dragBadge1-2", 26}, {"dragBadge3", 34}, {"dragBadge4", 42}, {"dragBadge5", 50}};
    for (const auto& badge : badges) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, badge.width, 20);
        cairo_t* cr = cairo_create(surface);
        DrawDragBadge(cr, badge.width, 20);
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/" + badge.name + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    for (const char* name : {"TabBackground", "TabBackgroundSelAqua", "TabBackgroundSelGraphite", "TabSeparator"}) {
        const int width = std::string(name) == "TabSeparator" ? 2 : 8;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 28);
        cairo_t* cr = cairo_create(surface);
        DrawTabPicture(cr, name, width, 28);
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/" + name + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    // Counts the distinct pictures from the table. Duplicates, the application icons, the drag
    // pictures and the tab pictures are not included.
    std::printf("%zu pictures\n", seen.size());
    return failures == 0 ? 0 : 1;
}
