// Adds an icon group to the end of the map's legend; an empty name becomes the default name of a new
// group of its kind.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktIconMarkersSet;

class CktAddIconMarkerGroupCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddIconMarkerGroupCommand)
public:
    CktAddIconMarkerGroupCommand(CktDocument* document, const CString& name);
    ~CktAddIconMarkerGroupCommand() override;

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CktIconMarkersSet* GetGroup() const { return m_pGroup; }

private:
    CString m_newName;
    CktIconMarkersSet* m_pGroup = nullptr;
};
