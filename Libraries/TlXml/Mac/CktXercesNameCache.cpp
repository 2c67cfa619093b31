/*
 * Turns the parser's namespace and local name into a CktXmlName made of two interned indexes. Each
 * text is interned at its first use and its index kept in a map; local names first try a small
 * table of recent ones. An empty text gets index 0 without any lookup.
 */
#include "CktXercesNameCache.h"

#include "CString.h"

CktXercesNameCache::CktXercesNameCache() = default;

CktXercesNameCache::~CktXercesNameCache() = default;

CktXmlName CktXercesNameCache::Name(const XMLCh* namespaceUri, const XMLCh* localName)
{
    const std::u16string_view uri = namespaceUri != nullptr ? std::u16string_view(namespaceUri) : std::u16string_view();
    const std::u16string_view local = localName != nullptr ? std::u16string_view(localName) : std::u16string_view();
    uint32_t namespaceIndex = 0;
    if (!uri.empty()) {
        auto found = m_namespaces.find(uri);
        if (found == m_namespaces.end())
            found = m_namespaces.emplace(std::u16string(uri), CktXmlName::GetIndexOfNamespaceUri(CString(namespaceUri))).first;
        namespaceIndex = found->second;
    }
    uint32_t localIndex = 0;
    if (!local.empty()) {
        // The slot comes from length and end characters: "ab" gives (2 * 7 + 97 * 3 + 98) % 64 =
        // 19. Names sharing a slot replace each other, so the whole text is compared before the
        // index is used.
        CktRecent& recent = m_recent[(local.size() * 7 + local.front() * 3 + local.back()) % RecentCount];
        if (recent.text == local) {
            localIndex = recent.index;
        } else {
            auto found = m_localNames.find(local);
            if (found == m_localNames.end())
                found = m_localNames.emplace(std::u16string(local), CktXmlName::GetIndexOfLocalName(CString(localName))).first;
            localIndex = found->second;
            recent.text = local;
            recent.index = localIndex;
        }
    }
    return CktXmlName(namespaceIndex, localIndex);
}
