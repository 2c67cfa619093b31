#include "CktDataModelClassRecords.h"

#include "CObject.h"
#include "CString.h"

#include <CoreFoundation/CFString.h>

#include <array>
#include <cstdint>

namespace {

// The record of a class name; a found record is kept, a missing one is asked for again.
const CRuntimeClass* CktDataModelClassRecord(const CRuntimeClass*& cache, const char16_t* name)
{
    if (cache == nullptr)
        cache = CRuntimeClass::FromName(CString(name));
    return cache;
}

}  // namespace

const CRuntimeClass* CktDataModelClassRecords::GetMapClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktMap");
}

const CRuntimeClass* CktDataModelClassRecords::GetClipObjectClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktDataModelClipObject");
}

const CRuntimeClass* CktDataModelClassRecords::GetGroupPropertyClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktDataModelGroupProperty");
}

const CRuntimeClass* CktDataModelClassRecords::GetViewGroupPropertyClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktViewGroupProperty");
}

const CRuntimeClass* CktDataModelClassRecords::GetDefaultsGroupPropertyClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktDefaultsGroupProperty");
}

const CRuntimeClass* CktDataModelClassRecords::GetReadingWritingContextClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktDataModelReadingWritingContext");
}

const CRuntimeClass* CktDataModelClassRecords::GetTopicClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktTopic");
}

const CRuntimeClass* CktDataModelClassRecords::GetBoundaryClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktBoundary");
}

const CRuntimeClass* CktDataModelClassRecords::GetRelationshipClass()
{
    static const CRuntimeClass* record = nullptr;
    return CktDataModelClassRecord(record, u"CktRelationship");
}

bool CktDataModelClassRecords::IsKindOf(const CObject* object, const CRuntimeClass* record)
{
    if (object == nullptr || record == nullptr)
        return false;
    const CRuntimeClass* own = object->GetRuntimeClass();
    if (own == record)
        return true;
    // Records are statics and their names never change, so the answer for a pair of records
    // does not either: the last pairs asked are kept per thread.
    struct Kept {
        const CRuntimeClass* own = nullptr;
        const CRuntimeClass* record = nullptr;
        bool kind = false;
    };
    static thread_local std::array<Kept, 64> kept;
    const auto slot = ((reinterpret_cast<std::uintptr_t>(own) >> 4) ^ (reinterpret_cast<std::uintptr_t>(record) >> 3)) % kept.size();
    Kept& entry = kept[slot];
    if (entry.own == own && entry.record == record)
        return entry.kind;
    // By the name of the class or of a base: a test stand-in and the library's own class of
    // one name both count, whichever of them registered last.
    bool kind = false;
    const CFIndex length = CFStringGetLength(record->m_className);
    for (const CRuntimeClass* base = own; base != nullptr && !kind; base = base->m_pBaseClass)
        kind = base == record || (CFStringGetLength(base->m_className) == length &&
                                  CFStringCompare(base->m_className, record->m_className, 0) == kCFCompareEqualTo);
    entry = {own, record, kind};
    return kind;
}
