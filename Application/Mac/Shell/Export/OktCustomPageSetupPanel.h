// The program's own options of the page setup dialog, loaded from "PageSetupPanel": fit the map
// to one page, and choose the orientation that fits best when printing.
#pragma once

#include <memory>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;

class OktCustomPageSetupPanel {
public:
    // Null when the panel cannot be loaded.
    static std::unique_ptr<OktCustomPageSetupPanel> CustomPageLayoutPanel();
    ~OktCustomPageSetupPanel();
    OktCustomPageSetupPanel(const OktCustomPageSetupPanel&) = delete;
    OktCustomPageSetupPanel& operator=(const OktCustomPageSetupPanel&) = delete;

    // The panel's view, owned by the panel until a dialog takes it.
    GtkWidget* GetPageSetupAuxView() const { return m_pageSetupView; }
    bool GetScaleToFit() const;
    void SetScaleToFit(bool value);
    bool GetAutoOrient() const;
    void SetAutoOrient(bool value);

private:
    OktCustomPageSetupPanel() = default;

    GtkWidget* m_pageSetupView = nullptr;
    GtkWidget* m_scaleToFit = nullptr;
    GtkWidget* m_autoOrient = nullptr;
};
