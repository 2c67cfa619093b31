// The library panel: one floating panel of the process; a pop-up chooses the images,
// backgrounds or map-parts tab, whose view shows below it.
#pragma once

#include <memory>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class OktLibraryControllerBase;

class OktLibraryWindowController {
public:
    enum : int { kImagesTab = 0, kBackgroundsTab = 1, kMapPartsTab = 2 };

    static OktLibraryWindowController& SharedLibraryWindowController();
    // Hides the panel when it shows, else shows it.
    static void ToggleLibraryPanel();
    // Shows the panel on the tab.
    static void ShowLibrary(int tab);

    bool IsShown() const;
    GtkWidget* GetWindow();
    int GetSelectedView() const;
    void SetSelectedView(int tab);
    OktLibraryControllerBase* GetTab(int tab) const;

private:
    OktLibraryWindowController() = default;
    void WindowDidLoad();
    void ChangeView();
    void EstablishInitialPosition();
    static void OnChanged(GtkWidget* popUp, void* data);

    GtkWidget* m_window = nullptr;
    GtkWidget* m_popUpButton = nullptr;
    GtkWidget* m_box = nullptr;
    std::vector<std::unique_ptr<OktLibraryControllerBase>> m_controllers;
};
