// "Multiple Values" in a control whose selected objects disagree on its value: the one way the
// panels show a mixed value. A pop-up then chooses no item and shows the text where the chosen
// item would stand, dimmed as an entry's placeholder; a colour well draws it on its swatch
// instead of a colour.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

namespace OktMultipleValuesHint {

// The localized text.
std::string Text();
// A pop-up (combo box) shows the text while it is marked and has no item chosen.
void Mark(GtkWidget* popup, bool multiple);
bool IsMarked(GtkWidget* popup);
// Draws the text into a rectangle of a widget's drawing, dimmed and cut at its end to fit.
void Draw(GtkWidget* widget, cairo_t* cr, double x, double y, double width, double height);
// The width the text takes in the widget's font, in pixels.
int Width(GtkWidget* widget);

}  // namespace OktMultipleValuesHint
