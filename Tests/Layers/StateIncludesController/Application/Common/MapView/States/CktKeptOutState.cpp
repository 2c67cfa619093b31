// A state that reaches for the controller's whole declaration instead of what it acts through.
#include "CktMapViewController.h"
#include "CktMapViewStateHost.h"
