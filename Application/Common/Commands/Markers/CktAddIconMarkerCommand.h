// Adds the icon of a picture to an icon group of the legend, or to the single icons: a stock
// icon by its type, any other picture as a custom icon; before a given marker or at the end.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktGraphicsImage;
class CktIconMarker;
class CktIconMarkersSet;

class CktAddIconMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddIconMarkerCommand)
public:
    // A null group stands for the single icons, a null marker to insert before for the end. The
    // group, picture and marker are not owned.
    CktAddIconMarkerCommand(CktDocument* document, CktIconMarkersSet* group, const CString& name, CktGraphicsImage* picture,
                            CktIconMarker* before);
    ~CktAddIconMarkerCommand() override;

    // Refused for an icon that is a legend marker anywhere, and for a read-only group.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    CktIconMarker* GetMarker() const { return m_pMarker; }

private:
    CktIconMarkersSet* m_pGroup;
    CString m_newName;
    CktGraphicsImage* m_pPicture;
    CktIconMarker* m_pBefore;
    CktIconMarker* m_pMarker = nullptr;
};
