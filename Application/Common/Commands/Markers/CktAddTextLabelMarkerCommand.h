// Adds a text-label marker to a text-label group of the legend.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTextLabelMarker;
class CktTextLabelMarkersSet;

class CktAddTextLabelMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddTextLabelMarkerCommand)
public:
    CktAddTextLabelMarkerCommand(CktDocument* document, CktTextLabelMarkersSet* group, const CString& name);
    ~CktAddTextLabelMarkerCommand() override;

    // Needs a group, and a name that no text-label group holds yet.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CktTextLabelMarker* GetMarker() const { return m_pMarker; }

private:
    CktTextLabelMarkersSet* m_pGroup;
    CString m_newName;
    CktTextLabelMarker* m_pMarker = nullptr;
};
