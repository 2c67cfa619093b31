// The about panel: the program's icon, name, version and copyright in a window of its own, made
// on first use, centred, and kept until the controller goes.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

class OktAboutPanelController {
public:
    OktAboutPanelController(std::string name, std::string version, std::string copyright);
    ~OktAboutPanelController();
    OktAboutPanelController(const OktAboutPanelController&) = delete;
    OktAboutPanelController& operator=(const OktAboutPanelController&) = delete;

    // Brings the panel to the front, over the given window when there is one.
    void ShowPanel(GtkWindow* parent);
    void HidePanel();
    bool IsVisible() const;
    // Null until first shown.
    GtkWidget* GetWindow() const { return m_window; }

private:
    std::string m_name;
    std::string m_version;
    std::string m_copyright;
    GtkWidget* m_window = nullptr;
};
