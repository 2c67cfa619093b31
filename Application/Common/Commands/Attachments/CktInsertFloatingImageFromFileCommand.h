// Makes a floating topic that shows the picture of a file, on each selected topic or
// relationship, or on the central topic when nothing is selected.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"

class CktInsertFloatingImageFromFileCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktInsertFloatingImageFromFileCommand)
public:
    explicit CktInsertFloatingImageFromFileCommand(CktDocument* document);
    ~CktInsertFloatingImageFromFileCommand() override;

    const CString& GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }
    void SetPosition(float x, float y);

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    CString m_path;
    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_hasPosition = false;
};
