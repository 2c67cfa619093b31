// Adds a text-label group to the end of the map's legend; an empty name becomes the default name of a new
// group of its kind.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTextLabelMarkersSet;

class CktAddTextLabelMarkerGroupCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddTextLabelMarkerGroupCommand)
public:
    CktAddTextLabelMarkerGroupCommand(CktDocument* document, const CString& name);
    ~CktAddTextLabelMarkerGroupCommand() override;

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CktTextLabelMarkersSet* GetGroup() const { return m_pGroup; }

private:
    CString m_newName;
    CktTextLabelMarkersSet* m_pGroup = nullptr;
};
