// The member rules of the selection proxy: what each selected topic, relationship and boundary
// adds to which member, and which command writing a member runs.
#pragma once

#include "OktSelectionProxy.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CktBoundary;
class CktHyperlink;
class CktRelationship;
class CktTopic;

// Plain topics (no value of their own that a format member reads) at the same place in the map
// read the same defaults: what the first of them gave is given again for the others.
struct OktSelectionProxy::Pass::Remembered {
    struct Key {
        // The nearest ancestor that holds values of its own (null: none), the topic deciding
        // the direction, level and kind.
        const CktTopic* shaper = nullptr;
        const CktTopic* direction = nullptr;
        uint32_t level = 0;
        uint32_t kind = 0;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    // What one topic added and touched.
    struct Gift {
        std::vector<std::pair<int, OktProxyValue>> added;
        std::vector<int> touched;
        void Add(int member, const OktProxyValue& value) { added.emplace_back(member, value); }
        void Touch(int member) { touched.push_back(member); }
    };
    std::unordered_map<Key, Gift, KeyHash> format;
    std::unordered_map<Key, Gift, KeyHash> text;
    std::unordered_map<const CktTopic*, bool> plain;
    // The topic being read: its key and what it gave so far.
    Key key;
    bool keyed = false;
    Gift pending;
};

class OktSelectionProxyMembers {
public:
    using Gift = OktSelectionProxy::Pass::Remembered::Gift;
    // One step of reading a topic (the pass keeps which); true when steps remain.
    static bool GatherTopic(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    static void GatherRelationship(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktRelationship* relationship);
    static void GatherBoundary(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktBoundary* boundary);
    // End of a pass that met topics: the layouts the selection can take and the connection point.
    static void FinishTopics(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass);

    // A control wrote the member.
    static void Write(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    // All four margins of the three kinds of shape, as one undo step.
    static void SetAllMargins(OktSelectionProxy& proxy, const OktProxyValue& value);
    // YES gives the start (due) date a day, NO clears it.
    static void SetHasDate(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    // What the inspector's link fields show of a hyperlink: the kind's name and index (1 web
    // address, 2 topic, 3 file or folder, 4 e-mail; 0 for a kind it does not show) and the
    // fields of that kind, as (member, text) pairs.
    struct HyperlinkFields {
        std::string typeString;
        int32_t typeIndex = 0;
        std::vector<std::pair<int, std::string>> fields;
    };
    static HyperlinkFields DescribeHyperlink(CktHyperlink* hyperlink, const std::string& topicName);
    // Today at 12:00:00 local time, in the model's seconds.
    static double TodayAtNoon();

private:
    static void GatherTopicText(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    // Groups of members already settled are skipped.
    static void ReadTopicSpacing(OktSelectionProxy& proxy, const OktSelectionProxy::Pass& pass, CktTopic* topic, Gift& gift);
    static void ReadTopicLayout(OktSelectionProxy& proxy, const OktSelectionProxy::Pass& pass, CktTopic* topic, Gift& gift);
    static void ReadTopicShapes(OktSelectionProxy& proxy, const OktSelectionProxy::Pass& pass, CktTopic* topic, Gift& gift);
    static void ReadTopicText(OktSelectionProxy& proxy, CktTopic* topic, Gift& gift);
    // Where the topic's defaults come from; none when the topic holds values of its own.
    static bool TopicKey(OktSelectionProxy::Pass& pass, CktTopic* topic, OktSelectionProxy::Pass::Remembered::Key& key);
    static void GatherTopicTask(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    static void GatherTopicHyperlink(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass);
    static void GatherTopicLinks(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    static bool WriteFormat(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    static void WriteSubTopics(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    static bool WriteTask(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    static bool WriteLines(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
};
