// Replaces an icon marker of the legend by a new one in the same place: with another picture,
// another name, or both. The topics that carry the marker's picture take the new one in its place.
#pragma once

#include "CString.h"
#include "CktCommand.h"

class CktGraphicsImage;
class CktIconSignature;
class CktIconMarker;
class CktIconMarkersSet;

class CktModifyIconMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktModifyIconMarkerCommand)
public:
    // A null group stands for the single icons, a null picture and an empty name for the
    // marker's own.
    CktModifyIconMarkerCommand(CktDocument* document, CktIconMarkersSet* group, CktIconMarker* marker, CktGraphicsImage* picture,
                               const CString& name);
    ~CktModifyIconMarkerCommand() override;

    bool CanExecute() override;
    void Execute() override;

    CktIconMarker* GetNewMarker() const { return m_pNewMarker; }
    bool IsMarkerMade() const { return m_made; }

private:
    // On every topic, the icon of the former signature becomes the icon of the new picture.
    void ReplaceIconOnTopics(const CktIconSignature& former);

    CString m_formerName;
    CString m_newName;
    CktGraphicsImage* m_pPicture = nullptr;
    CktIconMarker* m_pMarker;
    CktIconMarkersSet* m_pGroup;
    CktIconMarker* m_pNewMarker = nullptr;
    bool m_made = false;
};
