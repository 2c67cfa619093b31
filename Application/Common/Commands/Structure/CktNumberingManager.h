// Works out the outline numbers of one map view and keeps them as the number texts of its topic
// view caches: for the whole map when built, then for each branch that an edit, undo or redo can
// renumber. Numbers are view data; only the settings of numbering roots are in the document.
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

class CktDocument;
class CktEvent;
class CktNumberingQuery;
class CktTopic;
class CktView;

class CktNumberingManager {
public:
    CktNumberingManager(CktDocument* document, CktView* view);
    virtual ~CktNumberingManager();
    CktNumberingManager(const CktNumberingManager&) = delete;
    CktNumberingManager& operator=(const CktNumberingManager&) = delete;

    // The managers of the document's views.
    static std::vector<CktNumberingManager*> GetManagers(CktDocument* document);

    // Numbers the shown sub-topics of a root. Without keepNested, nested roots lose their
    // settings and numbers left in topic texts by older versions are removed (both as
    // sub-commands of the running command).
    void NumberChildren(CktTopic* root, const CktNumberingQuery& settings, bool keepNested);
    // Clears the numbers under a topic, then renumbers from the nearest numbered ancestor.
    void ClearBelow(CktTopic* topic, bool keepNested);
    // The number text the view shows before the topic's text.
    CString GetNumberText(CktTopic* topic) const;
    // Takes the number an older version wrote into the topic's text out of it, with its
    // attribute, as sub-commands of the running command; answers whether the topic had one.
    static bool StripLegacyNumber(CktDocument* document, CktTopic* topic);
    static bool HasLegacyNumber(CktTopic* topic);

private:
    void NumberTopic(CktTopic* topic, const CString& prefix, int32_t index, int32_t level, const CktNumberingQuery& settings,
                     bool keepNested);
    void ClearTopic(CktTopic* topic, bool keepNested);
    void RemoveNestedSettings(CktTopic* topic);
    void SetText(CktTopic* topic, const CString& text);
    std::vector<CktTopic*> ShownSubTopics(CktTopic* topic) const;
    // The topic or its nearest ancestor with settings, from the topic's parent up; null if none.
    CktTopic* FindRootAbove(CktTopic* topic) const;
    void InitialPass(CktTopic* topic);
    static void Queue(std::vector<CString>& list, const CString& id, bool atHead);
    CktTopic* Lookup(const CString& id) const;

    static void OnCommandProcessed(CktEvent* event, void* context);
    static void OnObjectAdded(CktEvent* event, void* context);
    static void OnBeforeObjectRemoved(CktEvent* event, void* context);
    static void OnValueModified(CktEvent* event, void* context);
    static void OnBeforeStored(CktEvent* event, void* context);

    CktDocument* m_pDocument;
    CktView* m_pView;
    // Roots to renumber, and branches to refresh, once the command is done.
    std::vector<CString> m_roots;
    std::vector<CString> m_branches;
};
