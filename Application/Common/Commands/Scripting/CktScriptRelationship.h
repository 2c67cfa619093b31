// The scripting object of a relationship: its two connected objects, control points, arrowheads,
// line colour, dash, shape and width, and its callouts.
#pragma once

#include "CktScriptObject.h"

#include <array>
#include <vector>

class CktRelationship;
class CktTopic;

class CktScriptRelationship : public CktScriptObject {
public:
    CktScriptRelationship() = default;
    explicit CktScriptRelationship(CktRelationship* relationship) : m_pRelationship(relationship) {}

    CktDataModelObject* GetModelObject() const override;
    CktRelationship* GetRelationship() const { return m_pRelationship; }
    void SetRelationship(CktRelationship* relationship, CktScriptReply* reply);
    const char* GetKindName() const override { return "relationship"; }

    // startingArrowhead, endingArrowhead, lineColor, lineDash, lineShape, lineWidth.
    bool GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply) override;
    bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) override;

    // The object connected at end 1 (starting) or 2 (ending).
    CktDataModelObject* GetConnectedObject(int end) const;
    // Reconnects one end to a topic or boundary; never onto the object of the other end.
    void SetConnectedObject(CktDataModelObject* object, int end);
    // First end's x and y, then the second end's.
    std::array<float, 4> GetControlPoints() const;
    // Moves both control points and switches automatic routing off.
    void SetControlPoints(const std::array<float, 4>& points);

    std::vector<CktTopic*> GetCallouts() const;
    CktTopic* CreateCallout(const CktScriptRecord& record, CktScriptReply* reply);
    void RemoveCalloutAtIndex(int64_t index);
    // Moves an existing topic to become the callout at the index (last at or beyond the end).
    bool InsertInCallouts(CktTopic* topic, int64_t index, CktScriptReply* reply);
    // Whether the scripting object may become a callout of the relationship; the reason when not.
    bool CanBecomeCallout(const CktScriptObject* object, CktScriptReply* reply) const;
    // Moves the topics in order to become the callouts from the index on; a topic already there
    // stays. With replaceFirst the callout at the index gives way to the first topic moved.
    // Objects that cannot become callouts are skipped.
    void MoveIntoCallouts(const std::vector<CktDataModelObject*>& objects, int64_t index, bool replaceFirst);
    // Copies the topics in as callouts before the one at the index (at the end beyond it) and
    // applies the record to each copy. Other objects are skipped and reported with -1705.
    std::vector<CktTopic*> CloneIntoCallouts(const std::vector<CktDataModelObject*>& objects, int64_t index,
                                             const CktScriptRecord& record, CktScriptReply* reply);

protected:
    void ModelObjectDeleted() override { m_pRelationship = nullptr; }

private:
    CktRelationship* m_pRelationship = nullptr;
};
