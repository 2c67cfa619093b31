// A pop-up button for a placard area: the button as the theme draws it, then a small arrow
// pointing down near its right edge. The menu is the caller's.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

class OktPlacardAreaPopup {
public:
    struct Rect {
        double x, y, width, height;
    };

    OktPlacardAreaPopup();
    ~OktPlacardAreaPopup();
    OktPlacardAreaPopup(const OktPlacardAreaPopup&) = delete;
    OktPlacardAreaPopup& operator=(const OktPlacardAreaPopup&) = delete;

    GtkWidget* GetWidget() const { return m_button; }

    // Where the arrow goes in a button of the bounds: 7 by 7, 4 in from the right edge,
    // centred a little below the middle.
    static Rect ArrowRect(const Rect& bounds);
    // Draws the arrow over the button's own drawing.
    void DrawArrow(cairo_t* cr) const;

private:
    GtkWidget* m_button;

    struct Signals;
    friend struct Signals;
};
