// The task information of a topic as scripts see it: start and due dates, duration and its
// units, percentage complete, priority, resources and categories. Every value is read through
// the task command on the topic alone, and every change runs that command once.
#pragma once

#include "CktScriptObject.h"

class CktTopic;

class CktScriptTask : public CktScriptObject {
public:
    explicit CktScriptTask(CktTopic* topic) : m_pTopic(topic) {}

    CktDataModelObject* GetModelObject() const override;
    const char* GetKindName() const override { return "task"; }

    bool GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply) override;
    bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) override;

protected:
    void ModelObjectDeleted() override { m_pTopic = nullptr; }

private:
    bool SetDuration(const std::string& key, const CktScriptValue& value, CktScriptReply* reply);
    bool SetDurationUnits(const CktScriptValue& value, CktScriptReply* reply);
    bool SetPercentComplete(const CktScriptValue& value, CktScriptReply* reply);
    bool SetComplete(const CktScriptValue& value, CktScriptReply* reply);
    bool SetPriority(const CktScriptValue& value, CktScriptReply* reply);

    CktTopic* m_pTopic;
};
