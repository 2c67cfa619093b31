// The operations the user lists of a shared map (presence, access) share over their arrays of
// entries.
#pragma once

#include "CktMapModelContext.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktUserEntryProperty;

class CktUserEntryList {
public:
    // Appends a new entry, made in the owner's host context, without user and flag.
    template <class TOwner, class TEntry>
    static TEntry* CreateNew(TOwner* owner, CktXmlDirectElementArray<TEntry>& entries)
    {
        TEntry* entry = TEntry::New(CktMapModelNewNodeContext(owner->GetHost(), owner->GetContext()));
        entries.SetTypedElementAt(entries.GetCount(), entry);
        return entry;
    }
    // Null when the index is not below the count.
    static CktUserEntryProperty* Get(const CktXmlDirectElementArrayBase& entries, uint32_t index);
    // Empties the entry (a change the host hears), removes it and deletes it; later entries
    // move down. An index not below the count is ignored.
    static void Remove(CktXmlDirectElementArrayBase& entries, uint32_t index);
    // Removes every entry whose flag is false or absent, from the last to the first.
    static void RemoveEmpty(CktXmlDirectElementArrayBase& entries);
    // Deletes every entry without emptying it.
    static void RemoveAll(CktXmlDirectElementArrayBase& entries);
};
