// What a document marked external takes from its source instead of from its file: the
// location, a value and a time.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktCache.h"

#include <cstdint>

class CktDocument;

class CktExternalDocumentCache : public CktCache {
    DECLARE_RUNTIME_CLASS(CktExternalDocumentCache)
public:
    explicit CktExternalDocumentCache(CktDocument* document);
    ~CktExternalDocumentCache() override;
    CktExternalDocumentCache(const CktExternalDocumentCache&) = delete;
    CktExternalDocumentCache& operator=(const CktExternalDocumentCache&) = delete;

    CktDocument* GetDocument() const { return m_pDocument; }
    const CString& GetLocation() const { return m_strLocation; }
    void SetLocation(const CString& location) { m_strLocation = location; }
    int32_t GetValue() const { return m_nValue; }
    void SetValue(int32_t value) { m_nValue = value; }
    const CTime& GetTime() const { return m_times[2]; }
    void SetTime(const CTime& time) { m_times[2] = time; }

private:
    CktDocument* m_pDocument;
    CString m_strLocation;
    int32_t m_nValue = 0;
    CTime m_times[3];
};
