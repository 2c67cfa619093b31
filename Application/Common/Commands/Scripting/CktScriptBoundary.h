// The scripting object of a boundary: its topic, its summary topic (the boundary's callout), its
// colours, line and shape, and the relationships attached to it.
#pragma once

#include "CktScriptObject.h"

#include <vector>

class CktBoundary;
class CktRelationship;
class CktTopic;

class CktScriptBoundary : public CktScriptObject {
public:
    CktScriptBoundary() = default;
    explicit CktScriptBoundary(CktBoundary* boundary) : m_pBoundary(boundary) {}

    CktDataModelObject* GetModelObject() const override;
    CktBoundary* GetBoundary() const { return m_pBoundary; }
    // Gives the wrapper its boundary and applies the colours set before.
    void SetBoundary(CktBoundary* boundary, CktScriptReply* reply);
    const char* GetKindName() const override { return "boundary"; }

    // fillColor, lineColor, lineDash, lineWidth, shape; callout reads the summary topic's id
    // text and is written only with the null placeholder, which removes the summary topic.
    bool GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply) override;
    bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) override;

    CktTopic* GetTopic() const;
    CktTopic* GetCallout() const;
    std::vector<CktRelationship*> GetRelationships() const;
    // Deletes the relationship at a 0-based index of the list; beyond the end nothing happens.
    void RemoveRelationshipAtIndex(int64_t index);
    // Adds the summary topic with the record applied; null (error 6) when there is one already.
    CktTopic* CreateCallout(const CktScriptRecord& record, CktScriptReply* reply);

protected:
    void ModelObjectDeleted() override { m_pBoundary = nullptr; }

private:
    CktBoundary* m_pBoundary = nullptr;
};
