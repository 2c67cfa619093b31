// A renderer that reaches for the controller's whole declaration instead of what it draws with.
#include "CktMapViewController.h"
#include "CktMapViewRendererHost.h"
