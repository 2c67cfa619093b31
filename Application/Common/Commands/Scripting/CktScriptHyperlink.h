// The hyperlink of a topic as scripts see it: its address, topic pointer and cached name, and
// whether a file path is absolute. Every change writes a whole link into the topic with the
// insert-hyperlink command, one undoable step.
#pragma once

#include "CktScriptObject.h"

#include <memory>

class CktHyperlink;
class CktTopic;

class CktScriptHyperlink : public CktScriptObject {
public:
    explicit CktScriptHyperlink(CktTopic* topic);
    ~CktScriptHyperlink() override;

    CktDataModelObject* GetModelObject() const override;
    const char* GetKindName() const override { return "hyperlink"; }

    // empty, address, bookmark, topicBookmarkName, absolute; arguments, target, displayName,
    // topicBookmarkGuid, sourceHandling and mapLinkType read as the empty text.
    bool GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply) override;
    bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) override;
    // Removes the topic's hyperlink.
    void Delete();

protected:
    void ModelObjectDeleted() override { m_pTopic = nullptr; }

private:
    void Store(std::unique_ptr<CktHyperlink> link);

    CktTopic* m_pTopic;
    std::unique_ptr<CktHyperlink> m_pHyperlink;
};
