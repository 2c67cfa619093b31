// Answers that walk a map, kept while a memo scope is open: while the actions are validated the
// map does not change, and several actions ask for the same walk.
#pragma once

#include <cstdint>
#include <vector>

class CktTopic;
class CktView;

class CktValidationMemo {
public:
    // Opens a scope; scopes nest, and the answers are forgotten when the outermost one closes.
    CktValidationMemo();
    ~CktValidationMemo();
    CktValidationMemo(const CktValidationMemo&) = delete;
    CktValidationMemo& operator=(const CktValidationMemo&) = delete;

    static bool IsOpen();
    // The kept depth of the topic's filtered sub-tree in the view, or false when none is kept.
    static bool FindDepth(const CktTopic* topic, const CktView* view, bool ignoreCollapsed, uint32_t& depth);
    static void KeepDepth(const CktTopic* topic, const CktView* view, bool ignoreCollapsed, uint32_t depth);
    // The kept topics the view shows from the central topic, or null when none are kept.
    static const std::vector<CktTopic*>* FindVisibleTopics(const CktView* view, const CktTopic* central);
    static void KeepVisibleTopics(const CktView* view, const CktTopic* central, std::vector<CktTopic*> topics);
};
