// A state that reaches up into the controller's implementation and down into the core.
#include "CktRoomAssembly.h"
#include "CktRoomCore.h"
