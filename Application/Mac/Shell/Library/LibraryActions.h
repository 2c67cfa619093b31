// The library's actions: a new map from the templates chooser, and another style for a map
// from the style sheet of its window.
#pragma once

typedef struct _GtkWindow GtkWindow;
class OktDocumentController;
class OktMapWindowController;

class LibraryActions {
public:
    // Runs the chooser; each chosen template starts a new untitled map, any other chosen file
    // opens as it is.
    static void NewMapFromTemplate(OktDocumentController* documents, GtkWindow* parent);
    // Shows the window's style sheet; a style chosen there is given to its map.
    static void UseStyle(OktMapWindowController* window);
};
