// The member rules of the selection proxy: what each selected topic, relationship and boundary
// adds to which member, and which command writing a member runs.
#pragma once

#include "OktSelectionProxy.h"

#include <string>
#include <utility>
#include <vector>

class CktBoundary;
class CktHyperlink;
class CktRelationship;
class CktTopic;

class OktSelectionProxyMembers {
public:
    static void GatherTopic(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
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
    static void GatherTopicFormat(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    static void GatherTopicTask(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    static void GatherTopicHyperlink(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass);
    static void GatherTopicLinks(OktSelectionProxy& proxy, OktSelectionProxy::Pass& pass, CktTopic* topic);
    static bool WriteFormat(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    static void WriteSubTopics(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    static bool WriteTask(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
    static bool WriteLines(OktSelectionProxy& proxy, int member, const OktProxyValue& value);
};
