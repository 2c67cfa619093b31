// The show/hide panel: a small floating window with one box per kind of map content (icons,
// text markers, images, task information, relationships and so on). It shows the map of the
// main window; a box ticked or cleared shows or hides that content through the visibility
// command, one undoable step. The year of task information can be switched only while task
// information shows.
#pragma once

#include <cstdint>

typedef struct _GtkWidget GtkWidget;
class CktDocument;

class OktShowHidePanelController {
public:
    static constexpr int kFirstTag = 100;
    static constexpr int kLastTag = 116;
    static constexpr int kTaskInformationTag = 103;
    static constexpr int kTaskInformationYearTag = 116;

    // The one panel of the process, made on first use and kept.
    static OktShowHidePanelController& SharedShowHidePanelController();
    // Hides the panel when it shows, else shows it.
    static void ToggleShowHidePanel();
    // The main window's map changed (null: no map window is main).
    static void MainDocumentChanged(CktDocument* document);
    // The document's window stopped being the main one: the panel shows no map, unless another
    // window became main first.
    static void MainDocumentResigned(CktDocument* document);
    // After a command or an undo: the panel shows the flags anew.
    static void Revalidate();
    // The map is closing: the panel no longer shows it.
    static void DocumentClosing(CktDocument* document);

    bool IsShown() const;
    GtkWidget* GetWindow() const { return m_window; }
    CktDocument* GetMapDocument() const { return m_mapDocument; }
    void SetMapDocument(CktDocument* document);
    GtkWidget* ViewWithTag(int tag) const;
    void SetStateForViewWithTag(bool state, int tag);
    void SetEnabledForAll(bool enabled);
    void SetStateForAll(bool state);
    void UpdatePanel();
    // A box was ticked or cleared by the user.
    void ShowHideCheckboxAction(GtkWidget* sender);

private:
    OktShowHidePanelController() = default;
    // Loads the window from its interface file.
    void WindowDidLoad();

    CktDocument* m_mapDocument = nullptr;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_boxes[kLastTag - kFirstTag + 1] = {};
    // Set while the panel sets its boxes itself.
    bool m_updating = false;
};
