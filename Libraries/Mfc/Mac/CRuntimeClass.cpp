/*
 * Maps class names to run-time class records and follows base links to test derivation.
 * RegisterClass creates the map on first use, and FromName returns null for an unknown name or
 * before any registration. A record counts as derived from itself.
 */
#include "CRuntimeClass.h"
#include "CString.h"

#include <CoreFoundation/CFString.h>
#include <string>
#include <unordered_map>

namespace {
// Class name -> record; made on the first registration, kept for the life of the process.
using RuntimeClassRegistry = std::unordered_map<std::u16string, const CRuntimeClass*>;

RuntimeClassRegistry*& RegistryPointer()
{
    // The pointer is null before any static initialiser runs, so classes in other sources can
    // register in whatever order they are initialised.
    static RuntimeClassRegistry* registry = nullptr;
    return registry;
}
}  // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (!base)
        return false;
    for (const CRuntimeClass* record = this; record; record = record->m_pBaseClass)
        if (record == base)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(const CString& name)
{
    RuntimeClassRegistry* registry = RegistryPointer();
    if (!registry)
        return nullptr;
    auto found = registry->find(CFStringGetUTF16(name.GetNativeString()));
    return found == registry->end() ? nullptr : found->second;
}

// A later record with the same name replaces the earlier one in the map.
void CRuntimeClass::RegisterClass(const CRuntimeClass* record)
{
    if (!record)
        return;
    RuntimeClassRegistry*& registry = RegistryPointer();
    if (!registry)
        registry = new RuntimeClassRegistry;
    (*registry)[CFStringGetUTF16(record->m_className)] = record;
}
