#include "CktSeparatedString.h"
