/*
 * Keeps a topic's spelling state beside its results and creates its two sub-caches on first
 * request. The static lookups start from the topic's cache slot and create nothing, so asking
 * about a topic without a cache costs no allocation.
 */
#include "CktTopicCache.h"

#include "CktDeleteOwned.h"
#include "CktExternalTopicCache.h"
#include "CktTopic.h"
#include "CktTopicBusinessDataCache.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktTopicCache, CktObjectCache)

CktTopicCache::CktTopicCache(CktTopic* topic) : m_pTopic(topic)
{
}

CktTopicCache::~CktTopicCache()
{
    CktDeleteOwned(m_pExternalTopicCache);
    CktDeleteOwned(m_pBusinessDataCache);
    m_pTopic = nullptr;
}

CktExternalTopicCache* CktTopicCache::GetExternalTopicCache()
{
    if (m_pExternalTopicCache == nullptr)
        m_pExternalTopicCache = std::make_unique<CktExternalTopicCache>(m_pTopic);
    return m_pExternalTopicCache.get();
}

CktTopicCache* CktTopicCache::Find(CktTopic* topic)
{
    // The cast also gives null when the slot is empty or holds another kind of cache.
    return topic != nullptr ? dynamic_cast<CktTopicCache*>(topic->GetCacheObject()) : nullptr;
}

uint32_t CktTopicCache::GetExternalTopicData(CktTopic* topic)
{
    const CktTopicCache* cache = Find(topic);
    return cache != nullptr && cache->m_pExternalTopicCache != nullptr ? cache->m_pExternalTopicCache->GetExternalTopicData() : 0;
}

CktTopicBusinessDataCache* CktTopicCache::GetBusinessDataCache()
{
    if (m_pBusinessDataCache == nullptr)
        m_pBusinessDataCache = std::make_unique<CktTopicBusinessDataCache>(m_pTopic);
    return m_pBusinessDataCache.get();
}

void CktTopicCache::SetSpellingState(int32_t state)
{
    // The flag swallows exactly one call, whatever state it carries; the next call is stored
    // again. SetSpellingResults neither checks nor clears the flag.
    if (m_keepSpellingStateOnce != 0) {
        m_keepSpellingStateOnce = 0;
        return;
    }
    m_spellingState = state;
    if (state == kSpellingNotChecked)
        m_spellingResults.clear();
}

void CktTopicCache::SetSpellingResults(const std::vector<SktSpellingResult>& results)
{
    m_spellingResults = results;
    // The state is derived from the stored copy, so an empty list means checked without errors,
    // not unchecked.
    m_spellingState = m_spellingResults.empty() ? kSpellingNoErrors : kSpellingErrorsFound;
}

void CktTopicCache::RemoveSpellingResultsAt(int32_t index)
{
    // The last character of a range is start + length - 1: a result at 4 with length 3 covers 4 to
    // 6, so index 6 drops it and index 7 keeps it. A result of length 0 matches no index.
    std::erase_if(m_spellingResults, [index](const SktSpellingResult& result) {
        return index >= result.m_start && index <= result.m_start + result.m_length - 1;
    });
}

void CktTopicCache::SetSpellingRange(uint32_t first, uint32_t second, uint32_t third)
{
    m_spellingRange[0] = first;
    m_spellingRange[1] = second;
    m_spellingRange[2] = third;
}
