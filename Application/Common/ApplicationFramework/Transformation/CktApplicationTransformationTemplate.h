// One transformation of a package: its name, its style sheet and how it is applied.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>

class CktApplicationTransformationTemplate : public CObject {
    DECLARE_RUNTIME_CLASS(CktApplicationTransformationTemplate)
public:
    // Flag bit 0 goes to the transformation context; bit 1 reads without full schema checking.
    enum : uint32_t { kFlagContext = 0x1, kFlagWithoutFullChecking = 0x2 };

    CktApplicationTransformationTemplate(const CString& name, const CString& url, uint32_t flags, uint32_t priority);
    ~CktApplicationTransformationTemplate() override;

    const CString& GetName() const { return m_name; }
    const CString& GetUrl() const { return m_url; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetPriority() const { return m_priority; }

private:
    CString m_name;
    CString m_url;
    uint32_t m_flags;
    uint32_t m_priority;
};
