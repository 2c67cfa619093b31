// The scripting object of one topic: its place in the tree, its sub-topics, callouts, boundary
// and relationships, the objects it creates, and its text, colours, layout values and shapes.
// Reads go through the command that owns each value; each change runs that command once, so it
// is one undoable step. Settings made before the wrapper has its topic wait in the cache.
#pragma once

#include "CktScriptObject.h"

#include <vector>

class CktBoundary;
class CktRelationship;
class CktTopic;

class CktScriptTopic : public CktScriptObject {
public:
    CktScriptTopic() = default;
    explicit CktScriptTopic(CktTopic* topic, CktScriptReply* reply = nullptr);

    CktDataModelObject* GetModelObject() const override;
    CktTopic* GetTopic() const { return m_pTopic; }
    // Gives the wrapper its topic and applies the settings made before.
    void SetTopic(CktTopic* topic, CktScriptReply* reply);
    const char* GetKindName() const override { return "topic"; }

    bool GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply) override;
    bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) override;

    // The colour of a packed value: "Auto" for the style's default, "None" for alpha 0.
    static CktScriptValue ColorValue(bool isDefault, uint32_t packed);

    // The owner: a topic, a relationship (of its callouts) or a boundary (of its summary topic);
    // null for the central topic, whose owner is the document.
    CktDataModelObject* GetParentObject() const;
    std::vector<CktTopic*> GetSubtopics() const;
    // The callouts; for the central topic none, while the index lookup answers its floating topics.
    std::vector<CktTopic*> GetCallouts() const;
    CktTopic* GetCalloutAtIndex(int64_t index) const;
    std::vector<CktRelationship*> GetRelationships() const;
    CktBoundary* GetBoundary() const;
    // The file names of the first 15 attachments, shortened as the open command titles them.
    std::vector<std::string> GetAttachmentNames() const;

    // A new sub-topic before the one at the index (last for a negative index or one at or beyond
    // the end), with the record applied. A sub-topic whose record fails stays, with error 6.
    CktTopic* CreateSubtopic(const CktScriptRecord& record, int64_t index, CktScriptReply* reply);
    CktTopic* CreateCallout(const CktScriptRecord& record, CktScriptReply* reply);
    CktBoundary* CreateBoundary(const CktScriptRecord& record, CktScriptReply* reply);
    // Clears the topic's hidden mark in the active view and expands and shows what hides it.
    void Show();
    // Whether the scripting object may become a sub-topic (or a callout) of this one; the reason
    // when not.
    bool CanBecomeSubtopic(const CktScriptObject* object, CktScriptReply* reply) const;
    bool CanBecomeCallout(const CktScriptObject* object, CktScriptReply* reply) const;
    // The topic of a scripting object that may be moved: a topic wrapper over a topic of a map
    // that is not the central topic; null, with the reason, when not.
    static CktTopic* MovableTopicOf(const CktScriptObject* object, CktScriptReply* reply);
    // A topic of a map that is not the central topic; the reason when not.
    static bool IsMovableTopic(CktTopic* topic, CktScriptReply* reply);

protected:
    void ModelObjectDeleted() override { m_pTopic = nullptr; }

private:
    bool IsCentralTopic() const;
    bool GetLayoutProperty(const std::string& key, CktScriptValue* value);
    bool GetViewProperty(const std::string& key, CktScriptValue* value);
    bool SetLayoutProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply);
    bool SetCollapsed(bool collapsed, CktScriptReply* reply);
    bool SetTextAlignment(int32_t alignment);
    bool SetMargin(int side, float margin);
    CktScriptValue GetShape(CktScriptReply* reply);
    bool SetShape(int kind, uint32_t code);
    CktTopic* Inserted(CktDataModelObject* reference, uint32_t mode, const CktScriptRecord& record,
                       CktScriptReply* reply);

    CktTopic* m_pTopic = nullptr;
};
