// The notes view's table panel: puts a table of the chosen rows and columns at the insertion
// point. In notes a table is a line per row whose cells are parted by tabs, which is how the
// tables of loaded notes read too.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkBuilder GtkBuilder;
class OktNotesView;

class OktNotesTablePanel {
public:
    explicit OktNotesTablePanel(OktNotesView& view);
    ~OktNotesTablePanel();
    OktNotesTablePanel(const OktNotesTablePanel&) = delete;
    OktNotesTablePanel& operator=(const OktNotesTablePanel&) = delete;

    // The text of an empty table, from a new line when the insertion point is inside one.
    static std::string TableText(int rows, int columns, bool newLineFirst);

    // Shown in front, above the view's window.
    void Show();
    void Hide();
    bool IsVisible() const;
    GtkWidget* GetPanel() const { return m_panel; }
    GtkWidget* GetControl(const char* id) const;

private:
    void Insert();

    OktNotesView& m_view;
    GtkBuilder* m_builder = nullptr;
    GtkWidget* m_panel = nullptr;
};
