/*
 * Gives callers one access point to schemas, namespace prefixes, schema locations and
 * transformation templates, passing nearly all requests on to caches. The schema, prefix and
 * location caches are fetched from the current sandbox on each call, so replacing the sandbox
 * switches all three at once. The template cache is handed to the constructor and does not depend
 * on the sandbox. The context also keeps two separate stacks of frame objects, one for reading and
 * one for writing. A sandbox must be set before any call that goes through it, and again after
 * Fail.
 */
#include "CktXmlContext.h"

#include "CktXmlContextSchemaEnumerator.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlName.h"
#include "CktXmlNamespaceLocationCache.h"
#include "CktXmlNamespacePrefixCache.h"
#include "CktXmlSandbox.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlTransformationCache.h"
#include "TlXmlConstants.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlContext, CObject)

CktXmlContext::CktXmlContext(CktXmlDomain* domain, CktXmlGarbageCollector* garbage, CktXmlResurrectionCollector* resurrection,
                             CktXmlTransformationCache* transformations, CObject* owner)
    : m_pDomain(domain)
    , m_pOwner(owner)
    , m_pGarbageCollector(garbage)
    , m_pResurrectionCollector(resurrection)
    , m_pTransformationCache(transformations)
    , m_readingFrames(10)
    , m_writingFrames(10)
{
}

CktXmlContext::~CktXmlContext() = default;

// Sets the pointer alone and leaves the ownership flag as it is; ReplaceSandbox sets both.
void CktXmlContext::InitializeSandbox(CktXmlSandbox* sandbox)
{
    m_pSandbox = sandbox;
}

// The sandbox held before is not discarded here. The flag decides whether a later Fail hands the
// new one to the domain for discarding.
void CktXmlContext::ReplaceSandbox(CktXmlSandbox* sandbox, bool owns)
{
    m_pSandbox = sandbox;
    m_ownsSandbox = owns;
}

// Drops the sandbox, and has the domain discard it only if this context owns it. A second call
// finds a null pointer and changes nothing.
void CktXmlContext::Fail()
{
    if (m_pSandbox != nullptr && m_ownsSandbox) {
        // Catching the exception lets the two resets below run even when discarding fails.
        try {
            m_pDomain->DiscardSandbox(m_pSandbox);
        } catch (CktXmlException&) {
            // The sandbox is gone either way.
        }
    }
    // From here on, calls that need the sandbox must wait for InitializeSandbox or ReplaceSandbox.
    // Clearing the flag as well means that a sandbox set by InitializeSandbox after this is not
    // treated as owned.
    m_pSandbox = nullptr;
    m_ownsSandbox = false;
}

// Calls Start once, NextSchema for each schema outside the internal namespace, and End once. With
// three namespaces, one of them internal, the enumerator gets two NextSchema calls; with none it
// still gets Start and End. An exception from NextSchema leaves without End.
void CktXmlContext::EnumerateSchemas(CktXmlContextSchemaEnumerator* enumerator)
{
    CktXmlSchemaCache* cache = GetSchemaCache();
    // Read once, while the lookups below use the live cache by index, so an enumerator must not
    // add or remove schemas during the walk.
    const long count = cache->GetCollectionLength();
    const CString internalUri(XmlInternalNamespaceUri);
    enumerator->Start();
    for (long i = 0; i < count; ++i) {
        const CString namespaceUri = cache->GetNamespaceUri(i);
        CktXmlSchema* schema = cache->GetSchema(namespaceUri);
        CktXmlMemoryFile* file = cache->GetSchemaMemoryFile(namespaceUri);
        // Compares with this one URI and does not ask IsInternalSchema, so a schema which that
        // call reports as internal is still passed on if its namespace differs.
        if (namespaceUri != internalUri)
            enumerator->NextSchema(namespaceUri, schema, file);
    }
    enumerator->End();
}

CktXmlName CktXmlContext::ReadName(const CString& text)
{
    // The prefixes known to the current sandbox decide the result, so the same text may read
    // differently after the sandbox is replaced.
    return m_pSandbox->GetNamespacePrefixCache()->ReadName(text);
}

CObject* CktXmlContext::GetReadingContextObject()
{
    // No context object is supplied here, so callers must be ready for null.
    return nullptr;
}

// The tail of the list is the top of the stack: after pushing A and then B, a peek gives B, and
// two pops give B and then A.
void CktXmlContext::PushReadingFrameObject(CObject* object)
{
    m_readingFrames.AddTail(object);
}

// Emptiness is not checked here, so a pop needs an earlier push that has not been popped yet. The
// object is handed back and not deleted.
CObject* CktXmlContext::PopReadingFrameObject()
{
    return m_readingFrames.RemoveTail();
}

// Like the pop, this needs at least one frame on the stack, but it leaves the frame in place.
CObject* CktXmlContext::PeekReadingFrameObject()
{
    return m_readingFrames.GetTail();
}

const char16_t* CktXmlContext::WriteName(const CktXmlName& name, bool qualified)
{
    // The returned pointer comes straight from the prefix cache, so its lifetime is set there and
    // not by this context.
    return m_pSandbox->GetNamespacePrefixCache()->WriteName(name, qualified);
}

CObject* CktXmlContext::GetWritingContextObject()
{
    // As for reading, null is the only answer given here.
    return nullptr;
}

// Writing has its own list, so frames pushed here never mix with the reading frames, even when
// both are in use at once.
void CktXmlContext::PushWritingFrameObject(CObject* object)
{
    m_writingFrames.AddTail(object);
}

// Must be paired with a push on the writing side; a reading push does not count.
CObject* CktXmlContext::PopWritingFrameObject()
{
    return m_writingFrames.RemoveTail();
}

CObject* CktXmlContext::PeekWritingFrameObject()
{
    return m_writingFrames.GetTail();
}

CktXmlSchemaCache* CktXmlContext::GetSchemaCache()
{
    // Looked up on each call and not stored, so the schema methods below follow a replaced sandbox
    // at once. The sandbox must not be null.
    return m_pSandbox->GetSchemaCache();
}

int CktXmlContext::GetSchemasCount()
{
    return GetSchemaCache()->GetSchemasCount();
}

// Begins a walk that GetNextSchemaNamespaceUri continues with the same position variable.
POSITION CktXmlContext::GetFirstSchemaNamespaceUri()
{
    return GetSchemaCache()->GetFirstSchemaNamespaceUri();
}

CString CktXmlContext::GetNextSchemaNamespaceUri(POSITION& position)
{
    // The position is passed by reference for the cache to move on. It belongs to the cache that
    // issued it, so the sandbox must not be replaced during a walk.
    return GetSchemaCache()->GetNextSchemaNamespaceUri(position);
}

bool CktXmlContext::HasSchema(const CString& namespaceUri)
{
    return GetSchemaCache()->HasSchema(namespaceUri);
}

bool CktXmlContext::IsInternalSchema(const CString& namespaceUri)
{
    return GetSchemaCache()->IsInternalSchema(namespaceUri);
}

CktXmlSchema* CktXmlContext::GetSchema(const CString& namespaceUri)
{
    return GetSchemaCache()->GetSchema(namespaceUri);
}

CktXmlMemoryFile* CktXmlContext::GetSchemaMemoryFile(const CString& namespaceUri)
{
    return GetSchemaCache()->GetSchemaMemoryFile(namespaceUri);
}

unsigned long long CktXmlContext::GetSchemaVersion(const CString& namespaceUri)
{
    return GetSchemaCache()->GetSchemaVersion(namespaceUri);
}

unsigned long long CktXmlContext::GetSchemaBasicVersion(const CString& namespaceUri)
{
    return GetSchemaCache()->GetSchemaBasicVersion(namespaceUri);
}

CktXmlSchemaMatchResult* CktXmlContext::MatchSchemaFromUrl(const CString& namespaceUri, const CString& url)
{
    // The result pointer is passed on as the cache returns it; this context neither keeps nor
    // deletes it. The same holds for the other match methods.
    return GetSchemaCache()->MatchSchemaFromUrl(namespaceUri, url);
}

CktXmlSchemaMatchResult* CktXmlContext::MatchSchemaFromXmlString(const CString& namespaceUri, const CString& text)
{
    return GetSchemaCache()->MatchSchemaFromXmlString(namespaceUri, text);
}

CktXmlSchemaMatchResult* CktXmlContext::MatchSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file)
{
    return GetSchemaCache()->MatchSchemaFromFile(encoding, namespaceUri, file);
}

CktXmlSchemaMatchResult* CktXmlContext::MatchSchemaFromResource(const CString& encoding, const CString& namespaceUri,
                                                                const CString& resourceName)
{
    return GetSchemaCache()->MatchSchemaFromResource(encoding, namespaceUri, resourceName);
}

void CktXmlContext::AddSchemaFromUrl(const CString& namespaceUri, const CString& url, bool internal)
{
    // The internal flag goes to the cache unchanged, and nothing is recorded in this context, so
    // the schema is reachable only through the sandbox that was current at the call.
    GetSchemaCache()->AddSchemaFromUrl(namespaceUri, url, internal);
}

void CktXmlContext::AddSchemaFromXmlString(const CString& namespaceUri, const CString& text, bool internal)
{
    GetSchemaCache()->AddSchemaFromXmlString(namespaceUri, text, internal);
}

void CktXmlContext::AddSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file, bool internal)
{
    GetSchemaCache()->AddSchemaFromFile(encoding, namespaceUri, file, internal);
}

void CktXmlContext::AddSchemaFromResource(const CString& encoding, const CString& namespaceUri, const CString& resourceName,
                                          bool internal)
{
    GetSchemaCache()->AddSchemaFromResource(encoding, namespaceUri, resourceName, internal);
}

const CktXmlNamespacePrefixMap& CktXmlContext::GetRootNamespacePrefixes()
{
    // Returns the cache's own map by reference, without a copy. A reference kept while the sandbox
    // is replaced still refers to the former sandbox's map.
    return m_pSandbox->GetNamespacePrefixCache()->GetRootNamespacePrefixes();
}

const CktXmlNamespacePrefixMap& CktXmlContext::GetReservedNamespacePrefixes()
{
    return m_pSandbox->GetNamespacePrefixCache()->GetReservedNamespacePrefixes();
}

CString CktXmlContext::LookupNamespacePrefix(const CString& namespaceUri)
{
    return m_pSandbox->GetNamespacePrefixCache()->LookupNamespacePrefix(namespaceUri);
}

void CktXmlContext::ReserveNamespacePrefix(const CString& namespaceUri, const CString& prefix)
{
    // The reservation is made in the current sandbox's cache and is not carried over by
    // ReplaceSandbox.
    m_pSandbox->GetNamespacePrefixCache()->ReserveNamespacePrefix(namespaceUri, prefix);
}

void CktXmlContext::AddRootNamespacePrefix(const CString& namespaceUri, const CString& prefix)
{
    m_pSandbox->GetNamespacePrefixCache()->AddRootNamespacePrefix(namespaceUri, prefix);
}

bool CktXmlContext::IsNamespaceUnprefixed(const CString& namespaceUri)
{
    return m_pSandbox->GetNamespacePrefixCache()->IsNamespaceUnprefixed(namespaceUri);
}

void CktXmlContext::ReserveUnprefixedNamespace(const CString& namespaceUri)
{
    m_pSandbox->GetNamespacePrefixCache()->ReserveUnprefixedNamespace(namespaceUri);
}

const CktXmlNamespaceLocationMap& CktXmlContext::GetNamespaceSchemaLocations()
{
    return m_pSandbox->GetNamespaceLocationCache()->GetNamespaceSchemaLocations();
}

// Starts a walk over the locations of one namespace; the position goes on to
// GetNextNamespaceSchemaLocation.
POSITION CktXmlContext::FindFirstNamespaceSchemaLocation(const CString& namespaceUri)
{
    return m_pSandbox->GetNamespaceLocationCache()->FindFirstNamespaceSchemaLocation(namespaceUri);
}

CString CktXmlContext::GetNextNamespaceSchemaLocation(POSITION& position, const CString& namespaceUri)
{
    // Takes the namespace again besides the position, so pass the one the walk was started with.
    return m_pSandbox->GetNamespaceLocationCache()->GetNextNamespaceSchemaLocation(position, namespaceUri);
}

bool CktXmlContext::HasNamespaceSchemaLocation(const CString& namespaceUri, const CString& location)
{
    return m_pSandbox->GetNamespaceLocationCache()->HasNamespaceSchemaLocation(namespaceUri, location);
}

bool CktXmlContext::HasNoNamespaceSchemaLocation()
{
    return m_pSandbox->GetNamespaceLocationCache()->HasNoNamespaceSchemaLocation();
}

CString CktXmlContext::GetNoNamespaceSchemaLocation()
{
    return m_pSandbox->GetNamespaceLocationCache()->GetNoNamespaceSchemaLocation();
}

void CktXmlContext::AddNamespaceSchemaLocation(const CString& namespaceUri, const CString& location)
{
    m_pSandbox->GetNamespaceLocationCache()->AddNamespaceSchemaLocation(namespaceUri, location);
}

void CktXmlContext::SetNoNamespaceSchemaLocation(const CString& location)
{
    m_pSandbox->GetNamespaceLocationCache()->SetNoNamespaceSchemaLocation(location);
}

void CktXmlContext::AddIgnoredNamespaceSchemaLocation(const CString& namespaceUri)
{
    m_pSandbox->GetNamespaceLocationCache()->AddIgnoredNamespaceSchemaLocation(namespaceUri);
}

bool CktXmlContext::IsNamespaceSchemaLocationIgnored(const CString& namespaceUri)
{
    return m_pSandbox->GetNamespaceLocationCache()->IsNamespaceSchemaLocationIgnored(namespaceUri);
}

bool CktXmlContext::HasOrIgnoredNamespaceSchemaLocation(const CString& namespaceUri, const CString& location)
{
    return m_pSandbox->GetNamespaceLocationCache()->HasOrIgnoredNamespaceSchemaLocation(namespaceUri, location);
}

bool CktXmlContext::HasTransformationTemplate(const CString& name)
{
    // Uses the cache given at construction, so the template methods work without a sandbox, and
    // templates remain reachable after Fail or ReplaceSandbox.
    return m_pTransformationCache->HasTransformationTemplate(name);
}

CktXmlTransformationTemplate* CktXmlContext::GetTransformationTemplate(const CString& name)
{
    return m_pTransformationCache->GetTransformationTemplate(name);
}

void CktXmlContext::AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate)
{
    // The pointer is handed to the cache as it is; this context keeps no reference to the
    // template.
    m_pTransformationCache->AddTransformationTemplate(name, transformationTemplate);
}
