// Locales: the user's current one (from the environment) and the system one (POSIX).
#pragma once

#include <CoreFoundation/CFBase.h>

struct __CFLocale;
typedef const __CFLocale* CFLocaleRef;

CFLocaleRef CFLocaleCopyCurrent();
CFLocaleRef CFLocaleGetSystem();  // not to be released
CFLocaleRef CFLocaleCreate(CFStringRef identifier);
CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale);  // not to be released
