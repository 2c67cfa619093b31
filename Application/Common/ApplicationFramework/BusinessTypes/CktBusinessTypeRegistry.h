// The business types of the process: the built-in table and attribute-box types and any added
// later, each with a serial number, found by URI.
#pragma once

#include "CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktBusinessType;
class CktTopic;

class CktBusinessTypeRegistry {
public:
    static const char16_t* const kTableTypeUri;
    static const char16_t* const kAttributeBoxTypeUri;

    CktBusinessTypeRegistry();
    virtual ~CktBusinessTypeRegistry();
    CktBusinessTypeRegistry(const CktBusinessTypeRegistry&) = delete;
    CktBusinessTypeRegistry& operator=(const CktBusinessTypeRegistry&) = delete;

    // Makes a type of the kind (its definition not refreshable) and returns its serial number.
    uint32_t AddBusinessType(const CString& uri, int32_t containerKind);
    // Exact comparison, the first list before the second; -1 or null when none matches.
    int FindBusinessTypeIndex(const CString& uri) const;
    CktBusinessType* FindBusinessType(const CString& uri) const;
    uint32_t GetBusinessTypeCount() const { return uint32_t(m_firstTypes.size() + m_secondTypes.size()); }

    // The table data formats, then the table type, then the attribute-box type.
    void RegisterBuiltInBusinessTypes();
    void RegisterTableType();
    void RegisterAttributeBoxType();
    void RemoveAll();

private:
    uint32_t m_nextSerialNumber = 1;
    std::vector<std::unique_ptr<CktBusinessType>> m_firstTypes;
    std::vector<std::unique_ptr<CktBusinessType>> m_secondTypes;
};

// The registered type named by the "Uri" of the topic's business data, or null (also while the
// application has no business types).
CktBusinessType* GetTopicBusinessType(CktTopic* topic);
// The container kind of the topic's registered type; without one, the stored business-data kind
// (None when the topic stores none).
int32_t GetTopicBusinessDataKind(CktTopic* topic);
