// Compiled with the core's include path only: the platform side's header must stop the build.
#include "CktMacMapViewController.h"
