// What the application knows about a topic beside the document, whatever view shows it: the
// spelling errors of its text, its reminder state, an edit restriction, and its external-topic
// and business-data caches. The topic's cache slot owns it.
#pragma once

#include "CktObjectCache.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktExternalTopicCache;
class CktTopic;
class CktTopicBusinessDataCache;

struct SktSpellingResult {
    int32_t m_start = 0;   // first character of the misspelled range (UTF-16 units)
    int32_t m_length = 0;  // its length in characters
    int32_t m_data = 0;    // kept for the spelling code
};

enum EktSpellingState : int32_t {
    kSpellingNotChecked = 0,
    kSpellingNoErrors = 2,
    kSpellingErrorsFound = 3
};

enum EktReminderState : int32_t {
    kReminderNotAsked = 0,
    kReminderAsked = 1,
    kReminderPresent = 2
};

class CktTopicCache : public CktObjectCache {
    DECLARE_RUNTIME_CLASS(CktTopicCache)
public:
    explicit CktTopicCache(CktTopic* topic);
    ~CktTopicCache() override;
    CktTopicCache(const CktTopicCache&) = delete;
    CktTopicCache& operator=(const CktTopicCache&) = delete;

    CktTopic* GetTopic() const { return m_pTopic; }
    // The topic's cache when it has one; makes none.
    static CktTopicCache* Find(CktTopic* topic);
    // Each made on first request.
    CktExternalTopicCache* GetExternalTopicCache();
    // The topic's external-topic data, 0 while it has no such cache; makes none.
    static uint32_t GetExternalTopicData(CktTopic* topic);
    CktTopicBusinessDataCache* GetBusinessDataCache();

    // With the keep-once flag set only the flag is cleared; otherwise the state is stored and
    // state 0 drops the results.
    void SetSpellingState(int32_t state);
    int32_t GetSpellingState() const { return m_spellingState; }
    // A copy of the results; the state becomes 3 with results, 2 without.
    void SetSpellingResults(const std::vector<SktSpellingResult>& results);
    const std::vector<SktSpellingResult>& GetSpellingResults() const { return m_spellingResults; }
    // Drops every result whose range holds the character.
    void RemoveSpellingResultsAt(int32_t index);
    void SetSpellingRange(uint32_t first, uint32_t second, uint32_t third);
    const uint32_t* GetSpellingRange() const { return m_spellingRange; }
    void SetKeepSpellingStateOnce(bool keep) { m_keepSpellingStateOnce = keep ? 1 : 0; }
    bool IsKeepSpellingStateOnce() const { return m_keepSpellingStateOnce != 0; }

    int32_t GetReminderState() const { return m_reminderState; }
    void SetReminderState(int32_t state) { m_reminderState = state; }

    uint32_t GetEditRestriction() const { return m_editRestriction; }
    void SetEditRestriction(uint32_t restriction) { m_editRestriction = restriction; }

private:
    CktTopic* m_pTopic;
    int32_t m_spellingState = kSpellingNotChecked;
    int32_t m_reminderState = kReminderNotAsked;
    std::vector<SktSpellingResult> m_spellingResults;
    uint32_t m_spellingRange[3] = {};
    uint8_t m_keepSpellingStateOnce = 0;
    uint32_t m_editRestriction = 0;
    std::unique_ptr<CktExternalTopicCache> m_pExternalTopicCache;
    std::unique_ptr<CktTopicBusinessDataCache> m_pBusinessDataCache;
};
