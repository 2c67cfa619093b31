// The controller's whole declaration, in the core below the states.
#pragma once
