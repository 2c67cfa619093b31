// The New Marker action of the markers panel: the modify command's dialog and behaviour.
#pragma once

#include "CktInteractiveModifyMarkerCommand.h"

class CktInteractiveNewMarkerCommand : public CktInteractiveModifyMarkerCommand {
    DECLARE_RUNTIME_CLASS(CktInteractiveNewMarkerCommand)
public:
    CktInteractiveNewMarkerCommand(CktDocument* document, CktMarkerViewController* controller);
    ~CktInteractiveNewMarkerCommand() override;
};
