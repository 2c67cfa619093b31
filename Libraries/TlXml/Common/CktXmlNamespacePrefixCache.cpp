/*
 * Translates between names and prefixed text through maps from namespace URI to prefix. WriteName
 * looks a prefix up by URI, and that lookup can itself register a new custom prefix, so writing
 * changes the cache. ReadName searches the same maps by prefix, which works because registration
 * and custom issuing both refuse a prefix already held. Written text is built in one static buffer
 * shared by all caches.
 */
#include "CktXmlNamespacePrefixCache.h"

#include "CktXmlName.h"
#include "CktXmlStringBuffer.h"
#include "CktXmlStrings.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlNamespacePrefixCache, CObject)

const char16_t CktXmlNamespacePrefixCache::CustomNamespacePrefixFormat[] = u"cst%d";
CktXmlStringBuffer CktXmlNamespacePrefixCache::m_nameBuffer;

CktXmlNamespacePrefixCache::CktXmlNamespacePrefixCache() : m_rootPrefixes(10), m_reservedPrefixes(10), m_unprefixedNamespaces(10) {}

CktXmlNamespacePrefixCache::~CktXmlNamespacePrefixCache() = default;

bool CktXmlNamespacePrefixCache::IsRegistered(const CString& namespaceUri) const
{
    return m_rootPrefixes.Lookup(namespaceUri) != nullptr || m_reservedPrefixes.Lookup(namespaceUri) != nullptr
        || m_unprefixedNamespaces.Lookup(namespaceUri) != nullptr;
}

bool CktXmlNamespacePrefixCache::IsPrefixTaken(const CString& prefix) const
{
    // The maps are keyed by URI, so finding a prefix means walking all entries of both.
    for (const CktPrefixMap* map : {&m_rootPrefixes, &m_reservedPrefixes}) {
        for (POSITION pos = map->GetHeadPosition(); pos != nullptr;) {
            if (map->GetNext(pos)->m_value == prefix)
                return true;
        }
    }
    return false;
}

bool CktXmlNamespacePrefixCache::CanRegisterPrefix(const CString& namespaceUri, const CString& prefix) const
{
    // An empty prefix would make WriteName put a bare colon before the local name.
    return !prefix.IsEmpty() && !IsRegistered(namespaceUri) && !IsPrefixTaken(prefix);
}

void CktXmlNamespacePrefixCache::AddRootNamespacePrefix(const CString& namespaceUri, const CString& prefix)
{
    if (CanRegisterPrefix(namespaceUri, prefix))
        m_rootPrefixes.SetAt(CktXmlStrings::Copy(namespaceUri), CktXmlStrings::Copy(prefix));
}

void CktXmlNamespacePrefixCache::ReserveNamespacePrefix(const CString& namespaceUri, const CString& prefix)
{
    if (CanRegisterPrefix(namespaceUri, prefix))
        m_reservedPrefixes.SetAt(CktXmlStrings::Copy(namespaceUri), CktXmlStrings::Copy(prefix));
}

void CktXmlNamespacePrefixCache::ReserveUnprefixedNamespace(const CString& namespaceUri)
{
    if (!IsRegistered(namespaceUri))
        m_unprefixedNamespaces.SetAt(CktXmlStrings::Copy(namespaceUri), true);
}

CString CktXmlNamespacePrefixCache::LookupNamespacePrefix(const CString& namespaceUri)
{
    if (const CktPrefixMap::CPair* root = m_rootPrefixes.Lookup(namespaceUri))
        return root->m_value;
    if (const CktPrefixMap::CPair* reserved = m_reservedPrefixes.Lookup(namespaceUri))
        return reserved->m_value;
    // The unprefixed namespaces are not consulted here, so such a URI would be issued a prefix
    // too; WriteName therefore asks IsNamespaceUnprefixed first.
    CString custom = IssueNextCustomNamespacePrefix();
    // Storing the prefix gives the URI the same one next time and lets ReadName resolve it.
    m_reservedPrefixes.SetAt(CktXmlStrings::Copy(namespaceUri), custom);
    return custom;
}

bool CktXmlNamespacePrefixCache::IsNamespaceUnprefixed(const CString& namespaceUri) const
{
    return m_unprefixedNamespaces.Lookup(namespaceUri) != nullptr;
}

CString CktXmlNamespacePrefixCache::IssueNextCustomNamespacePrefix()
{
    for (;;) {
        CString prefix;
        prefix.Format(CString(CustomNamespacePrefixFormat), static_cast<int>(m_customPrefixCounter));
        // Advancing before the test keeps a taken number from being tried forever. With the
        // counter at 0 and "cst0" held, the first pass moves it to 1, and the second returns
        // "cst1" and leaves it at 2.
        ++m_customPrefixCounter;
        if (!IsPrefixTaken(prefix))
            return prefix;
    }
}

const char16_t* CktXmlNamespacePrefixCache::WriteName(const CktXmlName& name, bool qualified)
{
    m_nameBuffer.Clear();
    // Names without a namespace get no prefix even when qualified, and no custom prefix is used up
    // on them.
    if (qualified && name.GetNamespaceIndex() != 0) {
        const CString& namespaceUri = name.GetNamespaceUri();
        if (!IsNamespaceUnprefixed(namespaceUri)) {
            m_nameBuffer.Append(LookupNamespacePrefix(namespaceUri));
            m_nameBuffer.Append(u":", 1);
        }
    }
    m_nameBuffer.Append(name.GetLocalName());
    return m_nameBuffer.GetData();
}

CktXmlName CktXmlNamespacePrefixCache::ReadName(const CString& text) const
{
    // The first colon splits the text: in "cst0:item" it is at 4, giving prefix "cst0" and local
    // name "item". Without a colon the namespace index is 0.
    const int colon = text.Find(CString(u":"));
    if (colon < 0)
        return CktXmlName(0, CktXmlName::GetIndexOfLocalName(text));
    const CString prefix = text.Left(static_cast<unsigned>(colon));
    const CString local = text.Mid(static_cast<unsigned>(colon + 1));
    for (const CktPrefixMap* map : {&m_rootPrefixes, &m_reservedPrefixes}) {
        for (POSITION pos = map->GetHeadPosition(); pos != nullptr;) {
            const CktPrefixMap::CPair* pair = map->GetNext(pos);
            if (pair->m_value == prefix)
                return CktXmlName(pair->m_key, local);
        }
    }
    // An unknown prefix is dropped without an error: "x:item" yields "item" with namespace index 0
    // when no URI holds "x".
    return CktXmlName(0, CktXmlName::GetIndexOfLocalName(local));
}
