// The library's actions: a new map from the templates chooser, the template of new maps picked
// in it, and another style for a map from the style sheet of its window.
#pragma once

#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class OktDocumentController;
class OktMapWindowController;

class LibraryActions {
public:
    // Runs the chooser; each chosen template starts a new untitled map, any other chosen file
    // opens as it is.
    static void NewMapFromTemplate(OktDocumentController* documents, GtkWindow* parent);
    // Runs the chooser for the template of new maps: the chosen paths, none when cancelled.
    static std::vector<std::string> ChooseNewMapTemplate(GtkWidget* parent);
    // Shows the window's style sheet; a style chosen there is given to its map.
    static void UseStyle(OktMapWindowController* window);
};
