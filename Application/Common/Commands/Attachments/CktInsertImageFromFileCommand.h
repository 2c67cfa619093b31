// Puts the picture of a file on topics, in place of their picture or ink sketch, sized to its
// natural size within the insertion limit.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktInsertImageFromFileCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertImageFromFileCommand)
public:
    explicit CktInsertImageFromFileCommand(CktDocument* document);
    CktInsertImageFromFileCommand(CktDocument* document, CktDataModelObject* object);
    ~CktInsertImageFromFileCommand() override;

    const CString& GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CString m_path;
};
