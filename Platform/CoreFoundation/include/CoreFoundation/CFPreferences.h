// Application preferences: typed values (strings, 32-bit signed numbers, booleans and arrays of
// them) under flat keys, kept in key files under the XDG configuration folders.
//
// The current user's values of an application live in $XDG_CONFIG_HOME/ThoughtLoom/<application>.conf;
// the values of all users in <first folder of $XDG_CONFIG_DIRS>/ThoughtLoom/<application>.conf
// (/etc/xdg when the variable is not set), which only a user allowed to write there can change.
// Reading an application value sees the current user's value first, then the all-users value.
// A store is read on first use; changes are kept in memory until the store is synchronised, which
// merges them into the file as it is on disk then and replaces the file atomically.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef CFTypeRef CFPropertyListRef;

// Domain names.
extern const CFStringRef kCFPreferencesCurrentApplication;
extern const CFStringRef kCFPreferencesCurrentUser;
extern const CFStringRef kCFPreferencesAnyUser;
// Hosts: every host of a store shares its values.
extern const CFStringRef kCFPreferencesCurrentHost;
extern const CFStringRef kCFPreferencesAnyHost;

// The value of key for the application, the current user's before the all users' one; a new
// reference, or null when neither store holds a value of a kept type.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
// Sets the current user's value of key for the application; a null value removes it. Values of
// other types than string, number, boolean and arrays of them are not kept.
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
// Writes the current user's pending changes of the application and reads back what other
// processes stored; false when the store could not be read or written (the changes stay pending).
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);

// The same for a given user domain: kCFPreferencesCurrentUser or kCFPreferencesAnyUser (any other
// user name is not served: nothing is set and synchronising fails).
void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID,
                           CFStringRef userName, CFStringRef hostName);
Boolean CFPreferencesSynchronize(CFStringRef applicationID, CFStringRef userName, CFStringRef hostName);

// The name that kCFPreferencesCurrentApplication stands for, "ThoughtLoom" unless set; null sets
// it back.
void CFPreferencesSetCurrentApplicationName(CFStringRef name);
