// Moves a text-label marker to the end of another text-label group of the legend: the marker is
// removed and a new one is added there.
#pragma once

#include "CString.h"
#include "CktCommand.h"

class CktTextLabelMarker;
class CktTextLabelMarkersSet;

class CktMoveTextLabelMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMoveTextLabelMarkerCommand)
public:
    // An empty name keeps the marker's.
    CktMoveTextLabelMarkerCommand(CktDocument* document, CktTextLabelMarkersSet* target, CktTextLabelMarker* marker,
                                  const CString& name);
    ~CktMoveTextLabelMarkerCommand() override;

    // Needs a name and a target group.
    bool CanExecute() override;
    void Execute() override;

    CktTextLabelMarker* GetNewMarker() const { return m_pNewMarker; }
    bool IsMarkerMade() const { return m_made; }

private:
    CString m_formerName;
    CString m_newName;
    CktTextLabelMarker* m_pMarker;
    CktTextLabelMarker* m_pNewMarker = nullptr;
    CktTextLabelMarkersSet* m_pTarget;
    bool m_made = false;
};
