// Controls that take a new look (focus, sensitivity) at once instead of through the theme's fade,
// which redraws their window every frame for a fifth of a second.
#pragma once

typedef struct _GtkWidget GtkWidget;

// The widget and every widget inside it, those added later too.
void TlTurnOffThemeFades(GtkWidget* widget);
