// The window's side of exporting: a save dialog that offers the export formats and starts in the
// document's folder with the document's name, and an alert that tells why an export failed.
#pragma once

#include "CktExportFileChooser.h"

#include <string>

typedef struct _GtkWindow GtkWindow;

class OktExportPanel : public CktExportFileChooser {
public:
    // The folder may be empty (the dialog's own choice); the name is given without extension.
    OktExportPanel(GtkWindow* parent, std::string folder, std::string name);
    ~OktExportPanel() override;

    bool ChooseExportFile(const std::vector<SktExportFormat>& formats, CString& path, CString& type) override;
    void ReportExportError(const CString& message) override;

    // The format chosen the last time in this process; the next export offers it first.
    static size_t s_lastFormat;

private:
    GtkWindow* m_parent;
    std::string m_folder;
    std::string m_name;
};
