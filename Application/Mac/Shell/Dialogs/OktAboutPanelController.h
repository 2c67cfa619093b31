// The about panel: the program's icon, name, version and copyright in a window of its own, made
// on first use, centred, and kept until the controller goes. Its Copyrights button shows the
// notices of the libraries the program uses ("copyrights.html") in a sheet over it.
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

    // The sheet with the text of the bundle's "copyrights.html", over the panel (shown first
    // when it is not up); its OK hides it again.
    void ShowCopyrights();
    void HideCopyrights();
    // Null until first shown.
    GtkWidget* GetCopyrightsSheet() const { return m_copyrightsSheet; }
    std::string GetCopyrightsText() const;

    // The text of an HTML page: tags dropped, paragraphs, headings, line breaks and rows on lines
    // of their own, the entities the notices use replaced.
    static std::string TextOfHtml(const std::string& html);

private:
    std::string m_name;
    std::string m_version;
    std::string m_copyright;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_copyrightsSheet = nullptr;
    GtkWidget* m_copyrightsView = nullptr;
};
