// Takes a marker out of the map's legend. Topics keep the values they carry.
#pragma once

#include "CktCommand.h"

class CktMarker;

class CktRemoveMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveMarkerCommand)
public:
    CktRemoveMarkerCommand(CktDocument* document, CktMarker* marker);
    ~CktRemoveMarkerCommand() override;

    // Refused without a marker and for an icon marker of a read-only group.
    bool CanExecute() override;
    void Execute() override;

private:
    CktMarker* m_pMarker;
};
