/*
 * Defines the interface's virtual destructor, so a pane can be deleted through it.
 */
#include "CktNotesViewHost.h"

CktNotesViewHost::~CktNotesViewHost() = default;
