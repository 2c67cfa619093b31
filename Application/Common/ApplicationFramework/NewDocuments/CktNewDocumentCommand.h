// Makes a new document in an empty document: an empty document of a type, or an untitled copy
// of a template file; the fields of the central topic's text are then filled in.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktDataModelLibUtilities.h"
#include "CktNewOpenCommandDocumentStorageHost.h"

class CktNewDocumentCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktNewDocumentCommand)
public:
    // From a template file; type 0 makes a map archive.
    CktNewDocumentCommand(CktDocument* document, const CString& templatePath, EktDocumentType type, bool reportErrors,
                          bool interactive, const CString& password);
    // An empty document of the type.
    CktNewDocumentCommand(CktDocument* document, EktDocumentType type, bool reportErrors, bool interactive,
                          const CString& password);
    ~CktNewDocumentCommand() override;

    void Execute() override;
    bool GetSucceeded() const { return m_bSucceeded; }
    const CString& GetTemplatePath() const { return m_strTemplatePath; }

private:
    void ReplaceCentralTopicFields();

    CString m_strTemplatePath;
    EktDocumentType m_nDocumentType;
    bool m_bSucceeded = false;
    CktNewOpenCommandDocumentStorageHost m_host;
};
