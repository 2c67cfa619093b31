/*
 * Carries registry-style calls over to CFPreferences. The typed getters and setters only convert
 * between C++ values and Core Foundation objects; the preference lookups go through
 * GetValueFromSystem and the stores through WriteValueToSystem. Connect sets m_root, which steers
 * writes but not reads, so it must come before the writes it is meant for. GetValueFromSystem
 * hands over a reference that the calling getter releases once it has converted the value.
 */
#include "SECRegistry.h"

#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <cstddef>

namespace {

// The preference key of a value name; a new reference (null for a null name).
CFStringRef SECRegistryKeyOf(const char16_t* name)
{
    if (!name)
        return nullptr;
    // Core Foundation wants an explicit length, so the name must end in a zero unit; the count is
    // in UTF-16 units.
    size_t length = 0;
    while (name[length])
        ++length;
    return CFStringCreateWithCharacters(name, static_cast<CFIndex>(length));
}

// A string holding its own copy of the units of name.
CString SECRegistryCopyOf(const char16_t* name)
{
    CFStringRef string = SECRegistryKeyOf(name);
    if (!string)
        return CString();
    CString copy(string);
    CFRelease(string);
    return copy;
}

}  // namespace

SECRegistry::SECRegistry() : m_root(0), m_permissions(0)
{
}

SECRegistry::~SECRegistry() = default;

// The root is stored without a check, and machine and remote are ignored. The constructor's root 0
// means that writes without a Connect go to the current user.
bool SECRegistry::Connect(uint32_t root, const char16_t* /*machine*/, bool /*remote*/)
{
    m_root = root;
    return true;
}

bool SECRegistry::Open(const char16_t* key, CreatePermissions permissions)
{
    m_keyPath = SECRegistryCopyOf(key);
    m_permissions = permissions;
    // Synchronizing brings in values that other processes have stored since the last read; Create
    // does not do this.
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    return true;
}

bool SECRegistry::Create(const char16_t* key, const char16_t* /*keyClass*/, CreateOptions /*options*/,
                         CreatePermissions permissions, CreationDisposition* /*disposition*/)
{
    m_keyPath = SECRegistryCopyOf(key);
    m_permissions = permissions;
    return true;
}

// Pushes pending writes to permanent storage. Nothing is torn down, so the object still reads and
// writes afterwards with the same root.
bool SECRegistry::Close()
{
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    return true;
}

bool SECRegistry::EnumerateKeys(uint32_t /*index*/, CString& /*name*/)
{
    return false;
}

bool SECRegistry::DeleteKey(const char16_t* /*key*/, bool /*recursive*/)
{
    return true;
}

bool SECRegistry::DeleteValue(const char16_t* /*name*/)
{
    return true;
}

CString SECRegistry::GetFullKey(const char16_t* name) const
{
    return SECRegistryCopyOf(name);
}

const void* SECRegistry::GetValueFromSystem(const char16_t* name, unsigned long typeId) const
{
    CFStringRef key = SECRegistryKeyOf(name);
    if (!key)
        return nullptr;
    CFPropertyListRef value = CFPreferencesCopyAppValue(key, kCFPreferencesCurrentApplication);
    CFRelease(key);
    if (!value)
        return nullptr;
    CFTypeID type = CFGetTypeID(value);
    // The reference from the Copy call passes to the caller here; the paths below release it
    // themselves.
    if (type == typeId)
        return value;
    // A flag stored through the uint32_t setter comes back as a CFNumber, not a CFBoolean. Any
    // number other than 0 reads as true: 2 gives true, 0 gives false.
    if (typeId == CFBooleanGetTypeID() && type == CFNumberGetTypeID()) {
        int32_t zero = 0;
        CFNumberRef zeroNumber = CFNumberCreate(kCFNumberSInt32Type, &zero);
        bool differs = !CFEqual(value, zeroNumber);
        CFRelease(zeroNumber);
        CFRelease(value);
        // The two boolean constants are permanent objects, so the caller's CFRelease does them no
        // harm and no retain is needed.
        return differs ? kCFBooleanTrue : kCFBooleanFalse;
    }
    CFRelease(value);
    return nullptr;
}

void SECRegistry::WriteValueToSystem(const char16_t* name, const void* value)
{
    CFStringRef key = SECRegistryKeyOf(name);
    if (!key)
        return;
    if (m_root == 1) {
        CFPreferencesSetValue(key, value, kCFPreferencesCurrentApplication, kCFPreferencesAnyUser,
                              kCFPreferencesCurrentHost);
        // CFPreferencesSetValue reports nothing, so the result of synchronizing shows whether the
        // value for all users could be stored. If it could not, for instance for lack of rights,
        // the value goes to the current user instead.
        if (!CFPreferencesSynchronize(kCFPreferencesCurrentApplication, kCFPreferencesAnyUser,
                                      kCFPreferencesCurrentHost))
            CFPreferencesSetAppValue(key, value, kCFPreferencesCurrentApplication);
    } else {
        CFPreferencesSetAppValue(key, value, kCFPreferencesCurrentApplication);
    }
    CFRelease(key);
}

bool SECRegistry::GetStringValue(const char16_t* name, CString& out) const
{
    const void* value = GetValueFromSystem(name, CFStringGetTypeID());
    if (!value)
        return false;
    out = CString(static_cast<CFStringRef>(value));
    CFRelease(value);
    return true;
}

bool SECRegistry::GetDoubleWordValue(const char16_t* name, uint32_t& out) const
{
    const void* value = GetValueFromSystem(name, CFNumberGetTypeID());
    if (!value)
        return false;
    int32_t number = 0;
    // The conversion fails for a number that does not fit 32 signed bits or would lose its
    // fraction, such as 2.5; out then keeps its old value.
    bool ok = CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &number);
    CFRelease(value);
    if (ok)
        out = static_cast<uint32_t>(number);
    return ok;
}

bool SECRegistry::GetValue(const char16_t* name, CString& out) const
{
    return GetStringValue(name, out);
}

bool SECRegistry::GetValue(const char16_t* name, uint32_t& out) const
{
    return GetDoubleWordValue(name, out);
}

bool SECRegistry::GetValue(const char16_t* name, bool& out) const
{
    const void* value = GetValueFromSystem(name, CFBooleanGetTypeID());
    if (!value)
        return false;
    out = CFBooleanGetValue(static_cast<CFBooleanRef>(value));
    CFRelease(value);
    return true;
}

bool SECRegistry::SetStringValue(const char16_t* name, const CString& value)
{
    WriteValueToSystem(name, value.GetNativeString());
    return true;
}

bool SECRegistry::SetDoubleWordValue(const char16_t* name, uint32_t value)
{
    // The value is stored as signed with the same bits: 4294967295 is saved as -1, and
    // GetDoubleWordValue casts it back to 4294967295.
    int32_t number = static_cast<int32_t>(value);
    CFNumberRef platformNumber = CFNumberCreate(kCFNumberSInt32Type, &number);
    WriteValueToSystem(name, platformNumber);
    CFRelease(platformNumber);
    return true;
}

bool SECRegistry::SetValue(const char16_t* name, const CString& value)
{
    return SetStringValue(name, value);
}

bool SECRegistry::SetValue(const char16_t* name, uint32_t value)
{
    return SetDoubleWordValue(name, value);
}

// A plain char16_t pointer given as the value would select this overload, because pointer to bool
// is a built-in conversion; wrap text in a CString first.
bool SECRegistry::SetValue(const char16_t* name, bool value)
{
    WriteValueToSystem(name, value ? kCFBooleanTrue : kCFBooleanFalse);
    return true;
}
