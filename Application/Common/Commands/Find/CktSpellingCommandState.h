// Where the spelling check of a document stands: the topic it began in, the topic being checked
// and the last topic a word was found in (kept by identity), the phase (topic text or notes),
// the position to go on from and the range of the last word found.
#pragma once

#include "CString.h"
#include "CktCommandState.h"
#include "CktId.h"

#include <cstdint>

class CktTopic;

class CktSpellingCommandState : public CktCommandState {
    DECLARE_CREATABLE_CLASS(CktSpellingCommandState)
public:
    enum : int32_t { kPhaseText = 1, kPhaseNotes = 2 };
    enum : int32_t { kFoundNone = 0, kFoundInText = 1, kFoundInNotes = 2 };

    CktSpellingCommandState();
    ~CktSpellingCommandState() override;

    static CktSpellingCommandState* Get(CktDocument* document);

    // Back to the start; the found range is left as it was.
    void Reset();
    // Set, and all three topics still exist.
    bool IsValid() const;
    void SetStartTopic(CktTopic* topic);
    // Also marks the state valid and counts the step.
    void SetCurrentTopic(CktTopic* topic);
    void SetLastFoundTopic(CktTopic* topic);
    CktTopic* GetStartTopic() const;
    CktTopic* GetCurrentTopic() const;
    CktTopic* GetLastFoundTopic() const;

    CString m_lastAnsweredWord;
    CString m_previousNotesWord;
    // The word last found in a topic text.
    CString m_foundWord;
    int32_t m_phase = kPhaseText;
    int32_t m_foundKind = kFoundNone;
    // The last step showed the word found; false once a step found nothing.
    bool m_wordShown = false;
    int32_t m_resume = 0;
    int32_t m_foundStart = -1;
    int32_t m_foundEnd = -1;
    int32_t m_counter = 0;

private:
    CktTopic* Lookup(const CktId& id, bool set) const;

    CktId m_startTopic;
    CktId m_currentTopic;
    CktId m_lastFoundTopic;
    bool m_startSet = false;
    bool m_currentSet = false;
    bool m_lastFoundSet = false;
    bool m_valid = false;
};
