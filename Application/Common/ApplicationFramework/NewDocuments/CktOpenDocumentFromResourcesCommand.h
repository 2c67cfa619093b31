// Fills an empty document from a document among the program's resources.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktNewOpenCommandDocumentStorageHost.h"

class CktOpenDocumentFromResourcesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktOpenDocumentFromResourcesCommand)
public:
    CktOpenDocumentFromResourcesCommand(CktDocument* document, const CString& resourceName, bool reportErrors);
    ~CktOpenDocumentFromResourcesCommand() override;

    void Execute() override;
    // Means something only after Execute has run; before that it is false.
    bool GetSucceeded() const { return m_bSucceeded; }

private:
    // A copy, because Execute runs after the constructor's argument may be gone.
    CString m_strResourceName;
    bool m_bSucceeded = false;
    CktNewOpenCommandDocumentStorageHost m_host;
};
