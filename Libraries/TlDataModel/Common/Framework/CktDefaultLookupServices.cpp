/*
 * Keeps the one pointer through which the framework reaches the model's lookup services, and
 * answers the class tests that need no installed services. The tests are static and go by run-time
 * class: most pass a class name and their own cached record to a shared helper, which resolves the
 * name on first need. The virtual questions work only through an instance that the model has
 * passed to Install, so callers check GetInstalled for null first.
 */
#include "CktDefaultLookupServices.h"

#include "CObject.h"
#include "CString.h"
#include "CktDataModelClassRecords.h"

namespace {

// A plain pointer with no lock and no ownership; whoever installs an instance keeps it alive while
// it is in use.
CktDefaultLookupServices* g_pInstalledDefaultLookupServices = nullptr;

// The object is of the named class or derives from it, compared by name, so that a test
// stand-in and the library's class of one name both count. A record found is kept; a class
// not registered yet is asked for again.
bool CktDefaultLookupIsKindOf(const CObject* object, const CRuntimeClass*& record, const char16_t* name)
{
    // Null is settled before the name search, so asking about no object never touches the cached
    // record.
    if (object == nullptr)
        return false;
    if (record == nullptr)
        record = CRuntimeClass::FromName(CString(name));
    return CktDataModelClassRecords::IsKindOf(object, record);
}

}  // namespace

// Destruction does not clear the installed pointer, so an instance in use must first be replaced
// through Install, or GetInstalled would answer a dangling pointer.
CktDefaultLookupServices::~CktDefaultLookupServices() = default;

CktDefaultLookupServices* CktDefaultLookupServices::GetInstalled()
{
    return g_pInstalledDefaultLookupServices;
}

CktDefaultLookupServices* CktDefaultLookupServices::Install(CktDefaultLookupServices* services)
{
    // Read before the overwrite so that a caller can install its own services for a while and then
    // pass the answer back to Install to restore the former ones.
    CktDefaultLookupServices* previous = g_pInstalledDefaultLookupServices;
    g_pInstalledDefaultLookupServices = services;
    return previous;
}

bool CktDefaultLookupServices::IsTopic(const CObject* object)
{
    // Each test needs a static of its own: the helper searches by name only while the record is
    // null, so a shared one would keep answering for whichever class was found first.
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktTopic");
}

bool CktDefaultLookupServices::IsRelationship(const CObject* object)
{
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktRelationship");
}

bool CktDefaultLookupServices::IsBoundary(const CObject* object)
{
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktBoundary");
}

bool CktDefaultLookupServices::IsImage(const CObject* object)
{
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktImage");
}

bool CktDefaultLookupServices::IsStyleGroupProperty(const CObject* object)
{
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktStyleGroupProperty");
}

bool CktDefaultLookupServices::IsDefaultsGroupProperty(const CObject* object)
{
    // The class record comes ready from CktDataModelClassRecords, so no name or local cache is
    // needed here.
    return CktDataModelClassRecords::IsKindOf(object, CktDataModelClassRecords::GetDefaultsGroupPropertyClass());
}

bool CktDefaultLookupServices::IsTopicAtLevelDefaultsGroupProperty(const CObject* object)
{
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktTopicAtLevelDefaultsGroupProperty");
}

bool CktDefaultLookupServices::IsConnectionGroupProperty(const CObject* object)
{
    static const CRuntimeClass* record = nullptr;
    return CktDefaultLookupIsKindOf(object, record, u"CktConnectionGroupProperty");
}
