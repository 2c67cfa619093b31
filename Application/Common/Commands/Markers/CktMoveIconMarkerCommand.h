// Moves an icon marker to the end of another icon group of the legend (or of the single icons):
// the marker is removed and a new one of the same picture is added there.
#pragma once

#include "CString.h"
#include "CktCommand.h"

class CktGraphicsImage;
class CktIconMarker;
class CktIconMarkersSet;

class CktMoveIconMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMoveIconMarkerCommand)
public:
    // A null target stands for the single icons; an empty name keeps the marker's.
    CktMoveIconMarkerCommand(CktDocument* document, CktIconMarkersSet* target, CktIconMarker* marker, const CString& name);
    ~CktMoveIconMarkerCommand() override;

    bool CanExecute() override;
    void Execute() override;

    CktIconMarker* GetNewMarker() const { return m_pNewMarker; }
    bool IsMarkerMade() const { return m_made; }

private:
    CktGraphicsImage* m_pPicture = nullptr;
    CString m_formerName;
    CString m_newName;
    CktIconMarker* m_pMarker;
    CktIconMarker* m_pNewMarker = nullptr;
    CktIconMarkersSet* m_pTarget;
    bool m_made = false;
};
