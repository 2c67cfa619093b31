// Saves the map's legend as a marker-list file (a marker-set archive) in a folder, by default
// the templates folder, under a name made safe for a file: by default the document's title. An
// existing file is replaced only when the caller has asked the user. The map records no change.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktSaveMarkersTemplateCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSaveMarkersTemplateCommand)
public:
    CktSaveMarkersTemplateCommand(CktDocument* document, const CString& folder, const CString& fileName);
    ~CktSaveMarkersTemplateCommand() override;

    // The name reduced to one safe path component: no "/", ":", line breaks, NUL or other control
    // characters, and never "." or ".."; empty when nothing is left.
    static CString MakeSafeFileName(const CString& name);

    void SetOverwriteAllowed(bool allowed) { m_overwriteAllowed = allowed; }
    // The file the legend goes to.
    CString GetPath() const;
    bool IsSaved() const { return m_saved; }

    // Needs a document that is not a map part.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CString m_folder;
    CString m_fileName;
    bool m_saved = false;
    bool m_overwriteAllowed = false;
};
