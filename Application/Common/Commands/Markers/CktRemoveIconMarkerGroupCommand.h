// Takes an icon group with all its markers out of the map's legend. Topics keep the values they carry.
#pragma once

#include "CktCommand.h"

class CktIconMarkersSet;

class CktRemoveIconMarkerGroupCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveIconMarkerGroupCommand)
public:
    CktRemoveIconMarkerGroupCommand(CktDocument* document, CktIconMarkersSet* group);
    ~CktRemoveIconMarkerGroupCommand() override;

    // Refused for a read-only group.
    bool CanExecute() override;
    void Execute() override;

private:
    CktIconMarkersSet* m_pGroup;
};
