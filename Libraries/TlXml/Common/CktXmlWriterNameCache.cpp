/*
 * Remembers, for one write, how namespaces and names are spelled. Find keeps one entry per
 * namespace index, and the name methods build their texts from it on first use and afterwards
 * return the stored string. References handed out stay valid while the cache lives, because
 * unordered_map does not move its elements when it grows.
 */
#include "CktXmlWriterNameCache.h"

#include "CktXmlContext.h"
#include "CktXmlName.h"

CktXmlWriterNameCache::CktXmlWriterNameCache(CktXmlContext* context) : m_pContext(context) {}

CktXmlWriterNameCache::~CktXmlWriterNameCache() = default;

uint64_t CktXmlWriterNameCache::Key(const CktXmlName& name)
{
    // Widened before the shift, so the namespace fills the high 32 bits and the local name the low
    // ones: namespace 2 with local 5 gives 8589934597.
    return static_cast<uint64_t>(name.GetNamespaceIndex()) << 32 | name.GetLocalIndex();
}

CktXmlWriterNameCache::Namespace& CktXmlWriterNameCache::Find(const CktXmlName& name)
{
    auto found = m_namespaces.find(name.GetNamespaceIndex());
    if (found == m_namespaces.end()) {
        Namespace added;
        added.unprefixed = m_pContext->IsNamespaceUnprefixed(name.GetNamespaceUri());
        found = m_namespaces.emplace(name.GetNamespaceIndex(), added).first;
    }
    return found->second;
}

bool CktXmlWriterNameCache::IsUnprefixed(const CktXmlName& name)
{
    // Index 0 means no namespace and is answered without making an entry.
    return name.GetNamespaceIndex() != 0 && Find(name).unprefixed;
}

const CString& CktXmlWriterNameCache::GetPrefix(const CktXmlName& name)
{
    Namespace& entry = Find(name);
    // Looked up on first need rather than in Find, because the lookup can issue a new prefix,
    // which an unprefixed namespace may never need.
    if (!entry.prefixKnown) {
        entry.prefix = m_pContext->LookupNamespacePrefix(name.GetNamespaceUri());
        entry.prefixKnown = true;
    }
    return entry.prefix;
}

const std::u16string& CktXmlWriterNameCache::WriteName(const CktXmlName& name, bool qualified)
{
    if (qualified && name.GetNamespaceIndex() != 0 && !Find(name).unprefixed)
        return WritePrefixedName(name);
    // Keyed by local name alone, so equal local names from different namespaces share one text.
    auto found = m_localTexts.find(name.GetLocalIndex());
    if (found == m_localTexts.end()) {
        const CString& local = name.GetLocalName();
        found = m_localTexts
                    .emplace(name.GetLocalIndex(),
                             std::u16string(local.GetUTF16Ptr(), static_cast<size_t>(local.GetLength())))
                    .first;
    }
    return found->second;
}

const std::u16string& CktXmlWriterNameCache::WritePrefixedName(const CktXmlName& name)
{
    const uint64_t key = Key(name);
    auto found = m_prefixedTexts.find(key);
    if (found == m_prefixedTexts.end()) {
        const CString& prefix = GetPrefix(name);
        const CString& local = name.GetLocalName();
        std::u16string text(prefix.GetUTF16Ptr(), static_cast<size_t>(prefix.GetLength()));
        text.push_back(u':');
        text.append(local.GetUTF16Ptr(), static_cast<size_t>(local.GetLength()));
        found = m_prefixedTexts.emplace(key, std::move(text)).first;
    }
    return found->second;
}
