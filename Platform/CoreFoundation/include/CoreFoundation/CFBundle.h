// The bundle stand-in: resources live in a folder "Resources" next to the executable, or in
// $TL_RESOURCES_DIR when that is set.
#pragma once

#include <CoreFoundation/CFBase.h>

struct __CFBundle;
typedef __CFBundle* CFBundleRef;

CFBundleRef CFBundleGetMainBundle();  // not to be released
// A bundle over a given resources folder (tests); holds one reference.
CFBundleRef CFBundleCreateWithResourcesPath(CFStringRef resourcesPath);
CFStringRef CFBundleGetResourcesPath(CFBundleRef bundle);  // not to be released
// The localized text of key in the table (null: "Localizable"), read from Strings/<table>.strings;
// value (or the key when value is null or empty) when the key is missing. A new reference.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName);
// The value of key in the bundle's information values (Info.strings in the resources folder, in
// the format of a string table); null when the key is missing. A new reference.
CFStringRef CFBundleCopyInfoValue(CFBundleRef bundle, CFStringRef key);
// The path of resource name.type in subFolder (null: the resources folder itself), or null when
// there is no such file. A new reference.
CFStringRef CFBundleCopyResourcePath(CFBundleRef bundle, CFStringRef name, CFStringRef type,
                                     CFStringRef subFolder);
