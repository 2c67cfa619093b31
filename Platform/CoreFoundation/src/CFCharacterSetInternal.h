// The character-set object of the CoreFoundation stand-in (private to the layer).
#pragma once

#include "CFObjectBase.h"
#include <CoreFoundation/CFCharacterSet.h>
#include <unicode/uniset.h>

struct __CFCharacterSet : CFObjectBase {
    icu::UnicodeSet m_set;
};
