// Takes a text-label group with all its markers out of the map's legend. Topics keep the values they carry.
#pragma once

#include "CktCommand.h"

class CktTextLabelMarkersSet;

class CktRemoveTextLabelMarkerGroupCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveTextLabelMarkerGroupCommand)
public:
    CktRemoveTextLabelMarkerGroupCommand(CktDocument* document, CktTextLabelMarkersSet* group);
    ~CktRemoveTextLabelMarkerGroupCommand() override;

    // Needs a group.
    bool CanExecute() override;
    void Execute() override;

private:
    CktTextLabelMarkersSet* m_pGroup;
};
