/*
 * Ties the command to its document; its answers are fixed inline in the class.
 */
#include "CktFrameModeCommand.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFrameModeCommand, CktCommand)

CktFrameModeCommand::CktFrameModeCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this) {}

CktFrameModeCommand::~CktFrameModeCommand() = default;
