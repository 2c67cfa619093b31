// The window in which the user arranges a toolbar: the items the toolbar allows, with their
// palette labels and pictures, beside the items it shows now; adding, removing and moving
// items, going back to the default set and choosing the small size. Every change reaches the
// toolbar at once.
#pragma once

#include <string>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkWidget GtkWidget;
class TlToolbar;

class TlToolbarCustomizationPalette {
public:
    explicit TlToolbarCustomizationPalette(TlToolbar* toolbar);
    ~TlToolbarCustomizationPalette();
    TlToolbarCustomizationPalette(const TlToolbarCustomizationPalette&) = delete;
    TlToolbarCustomizationPalette& operator=(const TlToolbarCustomizationPalette&) = delete;

    void Show();
    // Both lists and the size choice as the toolbar has them now.
    void Reload();

    GtkWidget* GetWindow() const { return m_window; }
    GtkWidget* GetAvailableList() const { return m_availableList; }
    GtkWidget* GetCurrentList() const { return m_currentList; }
    GtkWidget* GetAddButton() const { return m_addButton; }
    GtkWidget* GetRemoveButton() const { return m_removeButton; }
    GtkWidget* GetUpButton() const { return m_upButton; }
    GtkWidget* GetDownButton() const { return m_downButton; }
    GtkWidget* GetDefaultSetButton() const { return m_defaultSetButton; }
    GtkWidget* GetSmallSizeButton() const { return m_smallSizeButton; }
    GtkWidget* GetDoneButton() const { return m_doneButton; }
    // The identifiers the palette offers, in the toolbar's allowed order.
    std::vector<std::string> GetAvailableIdentifiers() const;

    struct Signals;

private:
    struct Offered {
        std::string identifier;
        std::string label;
        GdkPixbuf* picture;
    };
    void AddSelected();
    void RemoveSelected();
    void MoveSelected(int step);
    void RestoreDefaultSet();
    void SetSmallSize(bool small);
    void UpdateButtons();
    void Changed(int selectCurrent);
    int SelectedIndex(GtkWidget* list) const;

    TlToolbar* m_toolbar;
    std::vector<Offered> m_offered;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_availableList = nullptr;
    GtkWidget* m_currentList = nullptr;
    GtkWidget* m_addButton = nullptr;
    GtkWidget* m_removeButton = nullptr;
    GtkWidget* m_upButton = nullptr;
    GtkWidget* m_downButton = nullptr;
    GtkWidget* m_defaultSetButton = nullptr;
    GtkWidget* m_smallSizeButton = nullptr;
    GtkWidget* m_doneButton = nullptr;
    bool m_reloading = false;
    unsigned m_closeSource = 0;
    bool m_revealSelected = false;
    unsigned m_revealSource = 0;
};
