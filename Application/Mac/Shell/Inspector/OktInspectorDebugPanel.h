// A panel for whoever works on the inspector: the state of the selection proxy the inspector
// follows (its document, whether it gathers, what the last pass met) and every member's stored
// value. While shown it reads them again four times a second.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;
class OktSelectionProxy;

class OktInspectorDebugPanel {
public:
    // The proxy followed now and the name of its document ("" for none).
    OktInspectorDebugPanel(std::function<OktSelectionProxy*()> proxy, std::function<std::string()> documentName);
    ~OktInspectorDebugPanel();
    OktInspectorDebugPanel(const OktInspectorDebugPanel&) = delete;
    OktInspectorDebugPanel& operator=(const OktInspectorDebugPanel&) = delete;

    static std::string Describe(const OktSelectionProxy& proxy, const std::string& documentName);

    GtkWidget* GetPanel() const { return m_panel; }
    bool IsVisible() const;
    void Show();
    void Hide();
    // Reads the proxy again; the text shown.
    std::string Refresh();

private:
    std::function<OktSelectionProxy*()> m_proxy;
    std::function<std::string()> m_documentName;
    GtkWidget* m_panel = nullptr;
    GtkWidget* m_text = nullptr;
    unsigned m_timer = 0;
};
