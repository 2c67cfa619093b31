// The interned names of one read, looked up by the parser's texts without making strings:
// names repeat throughout a document, and interning goes through platform strings.
#pragma once

#include "CktXmlName.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CktXercesNameCache {
public:
    CktXercesNameCache();
    ~CktXercesNameCache();
    CktXercesNameCache(const CktXercesNameCache&) = delete;
    CktXercesNameCache& operator=(const CktXercesNameCache&) = delete;

    // Null texts count as empty.
    CktXmlName Name(const XMLCh* namespaceUri, const XMLCh* localName);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
    };
    using CktIndexMap = std::unordered_map<std::u16string, uint32_t, Hash, std::equal_to<>>;

    CktIndexMap m_namespaces;
    CktIndexMap m_localNames;
    // Recent local names by length and end characters: found without hashing.
    struct CktRecent {
        std::u16string text;
        uint32_t index = 0;
    };
    static constexpr size_t RecentCount = 64;
    CktRecent m_recent[RecentCount];
};
