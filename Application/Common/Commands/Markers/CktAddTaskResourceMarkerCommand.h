// Adds a task resource marker to the map's legend; given the resource's former name, renames
// that resource on the topics too.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTaskResourceMarker;

class CktAddTaskResourceMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddTaskResourceMarkerCommand)
public:
    CktAddTaskResourceMarkerCommand(CktDocument* document, const CString& name, const CString& formerName = CString());
    ~CktAddTaskResourceMarkerCommand() override;

    // Refused when the legend has a resource marker of the name.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CktTaskResourceMarker* GetMarker() const { return m_pMarker; }

private:
    CString m_newName;
    CString m_formerName;
    CktTaskResourceMarker* m_pMarker = nullptr;
};
