// Makes the legend of a marker-list file (a marker-set archive or raw marker set) the map's
// legend. Topics keep their values. Succeeds only when a legend was read and assigned; otherwise
// the legend stays as it was and the user is told why.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktAssignMapMarkersCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAssignMapMarkersCommand)
public:
    CktAssignMapMarkersCommand(CktDocument* document, const CString& path);
    ~CktAssignMapMarkersCommand() override;

    // Refused in a map part.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    bool IsSucceeded() const { return m_firstFlag; }

private:
    CString m_path;
};
