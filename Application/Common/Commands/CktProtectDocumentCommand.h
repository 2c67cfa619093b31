// Sets or removes a map's passwords: the open password, under which the storage encrypts the
// file at the next save, and the modify password, kept in the document only as a salted hash.
// A password equal to the current one changes nothing and leaves the edited state alone.
#pragma once

#include "CString.h"
#include "CktCommand.h"

class CktProtectDocumentCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktProtectDocumentCommand)
public:
    CktProtectDocumentCommand(CktDocument* document, const CString& openPassword, const CString& modifyPassword);
    // Both passwords as they are now: nothing changes until one is set.
    explicit CktProtectDocumentCommand(CktDocument* document);
    ~CktProtectDocumentCommand() override;

    void SetOpenPassword(const CString& password);
    void SetModifyPassword(const CString& password);

    // Documents that are not map parts.
    bool CanExecute() override;
    void Execute() override;

private:
    CString m_openPassword;
    CString m_modifyPassword;
    bool m_openPasswordGiven = false;
    bool m_modifyPasswordGiven = false;
};
