// The namespace prefixes of one sandbox: root prefixes (declared on every written root),
// reserved prefixes (kept where used, custom prefixes included) and namespaces written without
// prefix. Turns names into prefixed text when writing and prefixed text into names when reading.
#pragma once

#include "CObject.h"
#include "CRBMap.h"
#include "CString.h"

#include <cstdint>

class CktXmlName;
class CktXmlStringBuffer;

class CktXmlNamespacePrefixCache : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlNamespacePrefixCache)
public:
    using CktPrefixMap = CRBMap<CString, CString>;
    using CktNamespaceSet = CRBMap<CString, bool>;

    static const char16_t CustomNamespacePrefixFormat[];  // "cst%d"
    static CktXmlStringBuffer m_nameBuffer;                // receives the text of every written name

    CktXmlNamespacePrefixCache();
    ~CktXmlNamespacePrefixCache() override;

    void Startup() {}
    void Shutdown() {}

    // Each registers a URI only when it is in none of the three maps yet: the first
    // registration of a URI wins. A prefix that is empty or already held by another URI is
    // refused too, so that no two URIs ever share a prefix.
    void AddRootNamespacePrefix(const CString& namespaceUri, const CString& prefix);
    void ReserveNamespacePrefix(const CString& namespaceUri, const CString& prefix);
    void ReserveUnprefixedNamespace(const CString& namespaceUri);

    // The root prefix, else the reserved prefix, else a newly issued custom prefix (reserved).
    CString LookupNamespacePrefix(const CString& namespaceUri);
    bool IsNamespaceUnprefixed(const CString& namespaceUri) const;
    const CktPrefixMap& GetRootNamespacePrefixes() const { return m_rootPrefixes; }
    const CktPrefixMap& GetReservedNamespacePrefixes() const { return m_reservedPrefixes; }
    // "cst" and the counter, then the counter moves on; numbers whose prefix is already held
    // by a URI are passed over.
    CString IssueNextCustomNamespacePrefix();

    // The text of a name, valid until the next WriteName anywhere in the process.
    const char16_t* WriteName(const CktXmlName& name, bool qualified);
    CktXmlName ReadName(const CString& text) const;

private:
    bool IsRegistered(const CString& namespaceUri) const;
    bool IsPrefixTaken(const CString& prefix) const;
    bool CanRegisterPrefix(const CString& namespaceUri, const CString& prefix) const;

    CktPrefixMap m_rootPrefixes;
    CktPrefixMap m_reservedPrefixes;
    CktNamespaceSet m_unprefixedNamespaces;
    uint32_t m_customPrefixCounter = 0;
};
