// The row of buttons that selects the inspector's main tabs. Each button shows its icon, as the
// panel's file gives it, centred on a background picture stretched over the button, with a line
// at its right edge but for the last button; the selected button shows the selected background
// in the blue tint, or in the grey one when the theme's selection colour is a grey. The pictures
// are drawn again when the desktop changes the theme and when the buttons change size.
#pragma once

#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GdkRGBA GdkRGBA;
typedef struct _GtkSettings GtkSettings;

class OktInspectorTabButtons {
public:
    enum class EktTint { kAqua, kGraphite };

    // The buttons in column order, one per page of the notebook.
    OktInspectorTabButtons(std::vector<GtkWidget*> buttons, GtkWidget* notebook);
    ~OktInspectorTabButtons();
    OktInspectorTabButtons(const OktInspectorTabButtons&) = delete;
    OktInspectorTabButtons& operator=(const OktInspectorTabButtons&) = delete;

    // A grey (unsaturated) selection colour gives the grey tint.
    static EktTint TintOfSelectionColor(const GdkRGBA& color);
    EktTint GetTint() const { return m_tint; }
    // Reads the theme's tint and draws every button again.
    void SystemTintChanged();
    // The picture a button shows now, and its selected one (not owned).
    GdkPixbuf* GetShownImage(int column) const;
    GdkPixbuf* GetSelectedImage(int column) const;
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }

private:
    void Draw();
    void ShowSelected();
    void Select(GtkWidget* button);
    void Resized(int width, int height);

    std::vector<GtkWidget*> m_buttons;
    GtkWidget* m_notebook = nullptr;
    // The icons as loaded, and each button's plain and selected pictures.
    std::vector<GdkPixbuf*> m_icons;
    std::vector<GdkPixbuf*> m_plain;
    std::vector<GdkPixbuf*> m_selected;
    EktTint m_tint = EktTint::kAqua;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    bool m_syncing = false;
    unsigned m_resizeSource = 0;
    GtkSettings* m_settings = nullptr;
    unsigned m_tintSource = 0;
    int m_pendingWidth = 0;
    int m_pendingHeight = 0;
};
