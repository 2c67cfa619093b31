// What the export command asks of the window: the file and the format to export to, and showing
// a failure. The window implements it with its save panel; tests with a stand-in.
#pragma once

#include "CString.h"

#include <vector>

// One format the save panel offers: its type identifier, file-name extension and the
// string-table key of its name.
struct SktExportFormat {
    CString type;
    CString extension;
    CString nameKey;
};

class CktExportFileChooser {
public:
    CktExportFileChooser() = default;
    CktExportFileChooser(const CktExportFileChooser&) = delete;
    CktExportFileChooser& operator=(const CktExportFileChooser&) = delete;
    virtual ~CktExportFileChooser();

    // Asks for a path and one of the formats; false when the user cancels.
    virtual bool ChooseExportFile(const std::vector<SktExportFormat>& formats, CString& path, CString& type) = 0;
    // Shows why an export failed.
    virtual void ReportExportError(const CString& message) = 0;
};
