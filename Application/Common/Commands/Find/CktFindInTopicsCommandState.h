// What the last quick find of a document found: the number of the chosen match, how many there
// were and the text looked for; for the bottom bar to show.
#pragma once

#include "CString.h"
#include "CktCommandState.h"

#include <cstdint>

class CktFindInTopicsCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktFindInTopicsCommandState)
public:
    CktFindInTopicsCommandState();
    ~CktFindInTopicsCommandState() override;

    void Reset();

    // 1-based; 0 for none.
    int32_t m_matchNumber = 0;
    int32_t m_matchCount = 0;
    bool m_noMatches = false;
    CString m_findText;
};
