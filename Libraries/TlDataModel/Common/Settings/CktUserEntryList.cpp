/*
 * Works on the untyped array base so that lists of different entry subclasses share one
 * implementation; the casts need every element to be a CktUserEntryProperty.
 */
#include "CktUserEntryList.h"

#include "CktUserEntryProperty.h"

CktUserEntryProperty* CktUserEntryList::Get(const CktXmlDirectElementArrayBase& entries, uint32_t index)
{
    return index < entries.GetCount() ? static_cast<CktUserEntryProperty*>(entries.GetTypedElementAt(index)) : nullptr;
}

void CktUserEntryList::Remove(CktXmlDirectElementArrayBase& entries, uint32_t index)
{
    CktUserEntryProperty* entry = Get(entries, index);
    if (entry == nullptr)
        return;
    // Emptied while still in the array, and deleted only after leaving it.
    entry->Empty();
    entries.RemoveAt(index);
    entry->Delete();
}

void CktUserEntryList::RemoveEmpty(CktXmlDirectElementArrayBase& entries)
{
    // Runs backwards because Remove shifts later entries down: with three entries it visits 2, 1,
    // 0 and skips none.
    for (uint32_t index = entries.GetCount(); index-- > 0;) {
        CktUserEntryProperty* entry = Get(entries, index);
        if (entry != nullptr && !entry->IsFlagSet())
            Remove(entries, index);
    }
}

void CktUserEntryList::RemoveAll(CktXmlDirectElementArrayBase& entries)
{
    for (uint32_t index = 0; index < entries.GetCount(); ++index) {
        if (CktUserEntryProperty* entry = Get(entries, index))
            entry->Delete();
    }
    entries.RemoveAll();
}
