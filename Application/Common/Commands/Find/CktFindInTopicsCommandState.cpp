/*
 * Reset returns the record to its initial values, so that a new find doesn't mix with the previous
 * result.
 */
#include "CktFindInTopicsCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktFindInTopicsCommandState, CktCommandState)

CktFindInTopicsCommandState::CktFindInTopicsCommandState() = default;

CktFindInTopicsCommandState::~CktFindInTopicsCommandState() = default;

void CktFindInTopicsCommandState::Reset()
{
    m_matchNumber = 0;
    m_matchCount = 0;
    m_noMatches = false;
    m_findText.Empty();
}
