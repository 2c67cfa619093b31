/*
 * Keeps three separate records: a multimap from namespace URI to locations, a map of ignored URIs,
 * and one location for the schema without namespace. Ignoring a URI leaves its stored locations in
 * place and does not stop new ones from being added; only the combined query looks at both
 * records. Strings go through CktXmlStrings::Copy before they are stored.
 */
#include "CktXmlNamespaceLocationCache.h"

#include "CktXmlStrings.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlNamespaceLocationCache, CObject)

CktXmlNamespaceLocationCache::CktXmlNamespaceLocationCache() : m_locations(10), m_ignoredNamespaces(17, 0.75f, 0.25f, 2.25f, 10) {}

CktXmlNamespaceLocationCache::~CktXmlNamespaceLocationCache() = default;

void CktXmlNamespaceLocationCache::AddNamespaceSchemaLocation(const CString& namespaceUri, const CString& location)
{
    // The multimap takes equal keys, so repeats must be stopped here: one URI may hold two
    // different locations, but never the same pair twice.
    if (!HasNamespaceSchemaLocation(namespaceUri, location))
        m_locations.Insert(CktXmlStrings::Copy(namespaceUri), CktXmlStrings::Copy(location));
}

bool CktXmlNamespaceLocationCache::HasNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) const
{
    for (POSITION pos = m_locations.FindFirstWithKey(namespaceUri); pos != nullptr;) {
        if (m_locations.GetNextWithKey(pos, namespaceUri)->m_value == location)
            return true;
    }
    return false;
}

bool CktXmlNamespaceLocationCache::HasOrIgnoredNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) const
{
    return IsNamespaceSchemaLocationIgnored(namespaceUri) || HasNamespaceSchemaLocation(namespaceUri, location);
}

POSITION CktXmlNamespaceLocationCache::FindFirstNamespaceSchemaLocation(const CString& namespaceUri) const
{
    return m_locations.FindFirstWithKey(namespaceUri);
}

CString CktXmlNamespaceLocationCache::GetNextNamespaceSchemaLocation(POSITION& position, const CString& namespaceUri) const
{
    // The result is dereferenced at once, so the position must not be null.
    return m_locations.GetNextWithKey(position, namespaceUri)->m_value;
}

void CktXmlNamespaceLocationCache::AddIgnoredNamespaceSchemaLocation(const CString& namespaceUri)
{
    m_ignoredNamespaces.SetAt(CktXmlStrings::Copy(namespaceUri), true);
}

bool CktXmlNamespaceLocationCache::IsNamespaceSchemaLocationIgnored(const CString& namespaceUri) const
{
    const auto* pair = m_ignoredNamespaces.Lookup(namespaceUri);
    return pair != nullptr && pair->m_value;
}

void CktXmlNamespaceLocationCache::SetNoNamespaceSchemaLocation(const CString& location)
{
    // Setting an empty location makes HasNoNamespaceSchemaLocation answer false again.
    m_noNamespaceSchemaLocation = CktXmlStrings::Copy(location);
}
