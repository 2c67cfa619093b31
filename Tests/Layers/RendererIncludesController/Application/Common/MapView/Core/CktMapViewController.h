// The controller's whole declaration, in the core below the renderers.
#pragma once
