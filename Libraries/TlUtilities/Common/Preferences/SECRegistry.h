// A registry-style view of the application's preferences: values are read and written by name,
// flat in the application's preferences domain; the key path given to Open or Create is only
// remembered.
#pragma once

#include "CString.h"

#include <cstdint>

class SECRegistry {
public:
    typedef uint32_t CreatePermissions;
    typedef uint32_t CreateOptions;
    typedef uint32_t CreationDisposition;

    SECRegistry();
    virtual ~SECRegistry();

    // Root 1 writes the values of all users on this host; any other root the current user's.
    bool Connect(uint32_t root, const char16_t* machine = nullptr, bool remote = false);
    bool Open(const char16_t* key, CreatePermissions permissions);
    bool Create(const char16_t* key, const char16_t* keyClass = nullptr, CreateOptions options = 0,
                CreatePermissions permissions = 0, CreationDisposition* disposition = nullptr);
    bool Close();

    // There are no sub-keys: always false.
    bool EnumerateKeys(uint32_t index, CString& name);
    bool DeleteKey(const char16_t* key, bool recursive = false);
    bool DeleteValue(const char16_t* name);
    CString GetFullKey(const char16_t* name) const;

    // The stored value when it is of the requested type (a number is read as a boolean); a new
    // reference owned by the caller, or null.
    const void* GetValueFromSystem(const char16_t* name, unsigned long typeId) const;
    void WriteValueToSystem(const char16_t* name, const void* value);

    // Reads leave out unchanged and answer false when the value is missing or of another type.
    bool GetStringValue(const char16_t* name, CString& out) const;
    bool GetDoubleWordValue(const char16_t* name, uint32_t& out) const;
    bool GetValue(const char16_t* name, CString& out) const;
    bool GetValue(const char16_t* name, uint32_t& out) const;
    bool GetValue(const char16_t* name, bool& out) const;

    // Writes always answer true.
    bool SetStringValue(const char16_t* name, const CString& value);
    bool SetDoubleWordValue(const char16_t* name, uint32_t value);
    bool SetValue(const char16_t* name, const CString& value);
    bool SetValue(const char16_t* name, uint32_t value);
    bool SetValue(const char16_t* name, bool value);

private:
    uint32_t m_root;
    CString m_keyPath;
    CreatePermissions m_permissions;
};
