// The library panel: one floating panel of the process; a pop-up chooses the images,
// backgrounds or map-parts tab, whose view shows below it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TlRect;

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
    // The title of the menu item that shows or hides the panel.
    static std::string MenuTitle();
    // Called whenever the panel shows or hides.
    static void SetVisibilityObserver(std::function<void()> observer);

    // User defaults: the panel was visible, its tab and its frame.
    static const char* const kShowLibraryKey;
    static const char* const kSectionKey;
    static const char* const kPositionKey;
    // Where the panel first opens in the work area: against its right edge, below an inspector of
    // that height standing at its top (0 without one), shortened to keep its bottom in the area
    // while it keeps a usable height, else moved up into it.
    static TlRect InitialFrame(const TlRect& area, int width, int height, int inspectorHeight);
    // Restores the saved frame and tab, and shows or hides the panel as it was.
    void ApplyPreferences();
    // Applies the preferences once a map is the main document (at once when one is).
    void ApplyPreferencesWhenDocument();
    // Stores the visibility, the tab and the frame.
    void UpdatePreferences();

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
    static void OnVisibilityChanged(GtkWidget* window, void* data);

    std::function<void()> m_visibilityObserver;
    bool m_waitingForDocument = false;

    GtkWidget* m_window = nullptr;
    GtkWidget* m_popUpButton = nullptr;
    GtkWidget* m_box = nullptr;
    std::vector<std::unique_ptr<OktLibraryControllerBase>> m_controllers;
};
