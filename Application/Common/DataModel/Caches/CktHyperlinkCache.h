// What the view found out about a topic's link: a state word, the status of the linked file
// and a text.
#pragma once

#include "CFileStatus.h"
#include "CString.h"
#include "CktObjectCache.h"

#include <cstdint>

class CktHyperlinkCache : public CktObjectCache {
    DECLARE_RUNTIME_CLASS(CktHyperlinkCache)
public:
    CktHyperlinkCache();
    ~CktHyperlinkCache() override;

    uint32_t m_state = 0;
    CFileStatus m_fileStatus;
    CString m_text;
};
