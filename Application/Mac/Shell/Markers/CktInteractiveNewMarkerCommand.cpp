/*
 * Constructs a modify command under its own runtime class; everything it does when run is
 * inherited from that base.
 */
#include "CktInteractiveNewMarkerCommand.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInteractiveNewMarkerCommand, CktInteractiveModifyMarkerCommand)

CktInteractiveNewMarkerCommand::CktInteractiveNewMarkerCommand(CktDocument* document, CktMarkerViewController* controller)
    : CktInteractiveModifyMarkerCommand(document, controller)
{
}

CktInteractiveNewMarkerCommand::~CktInteractiveNewMarkerCommand() = default;
