// The written texts of names during one write: "local" or "prefix:local", with the prefix of
// the name's namespace from the sandbox's prefix tables (a custom prefix issued there when a
// prefix is needed and the namespace has none). The tables do not change while a document is
// written, so each name is worked out once and its text stays valid for the whole write.
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class CktXmlContext;
class CktXmlName;

class CktXmlWriterNameCache {
public:
    explicit CktXmlWriterNameCache(CktXmlContext* context);
    ~CktXmlWriterNameCache();
    CktXmlWriterNameCache(const CktXmlWriterNameCache&) = delete;
    CktXmlWriterNameCache& operator=(const CktXmlWriterNameCache&) = delete;

    // The namespace is written without prefix (a default namespace stands for it).
    bool IsUnprefixed(const CktXmlName& name);
    const CString& GetPrefix(const CktXmlName& name);
    // The name as the sandbox writes it: with its prefix when qualified, in a namespace and
    // that namespace is not unprefixed; else the local name.
    const std::u16string& WriteName(const CktXmlName& name, bool qualified);
    // The name with its namespace's prefix, unprefixed namespaces included.
    const std::u16string& WritePrefixedName(const CktXmlName& name);

private:
    struct Namespace {
        bool unprefixed = false;
        bool prefixKnown = false;
        CString prefix;
    };

    Namespace& Find(const CktXmlName& name);
    static uint64_t Key(const CktXmlName& name);

    CktXmlContext* m_pContext;
    std::unordered_map<uint32_t, Namespace> m_namespaces;
    std::unordered_map<uint64_t, std::u16string> m_localTexts;
    std::unordered_map<uint64_t, std::u16string> m_prefixedTexts;
};
