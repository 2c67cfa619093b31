// Where the last find of a document stopped: the topic the search began in and the position there,
// and the topic, part and range of the last match. Topics are kept by identity and looked up on
// each use, so a deleted topic ends the continuation.
#pragma once

#include "CString.h"
#include "CktCommandState.h"
#include "CktId.h"

#include <cstdint>

class CktTopic;

class CktFindCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktFindCommandState)
public:
    // Parts of a topic a match lies in.
    enum : int32_t { kPartText = 1, kPartNotes = 4, kPartOther = 8 };

    CktFindCommandState();
    ~CktFindCommandState() override;

    static CktFindCommandState* Get(CktDocument* document);

    // The next search begins at this text selection of the start topic (part 1).
    void Reset(int32_t start, int32_t end);
    void SetStartTopic(CktTopic* topic);
    void SetMatch(CktTopic* topic);
    // A match was recorded since the last reset and both topics still exist.
    bool IsValid() const;
    CktTopic* GetStartTopic() const;
    CktTopic* GetMatchTopic() const;

    // The text selection of the start topic the search began at: forwards it goes on from its
    // end, backwards from its start, and it stops there after going round.
    int32_t m_startFrom = 0;
    int32_t m_startTo = 0;
    // The first visit searched the whole start topic (no text selection): no second visit.
    bool m_startCoversTopic = false;
    CString m_lastFindText;
    int32_t m_part = kPartText;
    int32_t m_matchStart = 0;
    int32_t m_matchEnd = 0;

private:
    CktTopic* Lookup(const CktId& id) const;

    CktId m_startTopic;
    CktId m_matchTopic;
    bool m_startTopicSet = false;
    bool m_matchTopicSet = false;
    bool m_valid = false;
};
