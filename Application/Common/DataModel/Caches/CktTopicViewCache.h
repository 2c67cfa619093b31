// The state of one topic in one view: its link cache, its number text and two flags.
#pragma once

#include "CString.h"
#include "CktObjectViewCache.h"

#include <cstdint>

class CktHyperlinkCache;
class CktTopic;

class CktTopicViewCache : public CktObjectViewCache {
    DECLARE_RUNTIME_CLASS(CktTopicViewCache)
public:
    CktTopicViewCache(CktTopic* topic, CktView* view);
    ~CktTopicViewCache() override;
    CktTopicViewCache(const CktTopicViewCache&) = delete;
    CktTopicViewCache& operator=(const CktTopicViewCache&) = delete;

    CktTopic* GetTopic() const { return m_pTopic; }
    // Made on first request (for the few topics whose link is shown), and kept apart from the
    // record until it goes.
    CktHyperlinkCache* GetHyperlinkCache();

    // The number text; a different text sets the size flag and publishes a cache change that
    // affects the layout, an equal one does nothing.
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text);

    // Set when the number text changed; the measure pass clears it with the content flag.
    bool IsSizeDirty() const { return m_sizeFlag != 0; }
    void SetSizeDirty(bool dirty) { m_sizeFlag = dirty ? 1 : 0; }

    // Whether the topic or a sub-topic below it carries external-topic data.
    void SetSubtreeExternal(bool external) { m_subtreeExternal = external ? 1 : 0; }
    bool IsSubtreeExternal() const { return m_subtreeExternal != 0; }

    // For a topic that comes back to the document with the cache it left with: everything a
    // layout found of its place goes, what it measured of the topic itself stays.
    virtual void ForgetPlacement();

protected:
    CktTopic* m_pTopic;
    CString m_text;
    uint8_t m_sizeFlag = 0;
    uint8_t m_subtreeExternal = 0;
};
