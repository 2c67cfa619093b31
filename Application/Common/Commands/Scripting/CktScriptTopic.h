// The scripting object of one topic: its text, colours, collapsing, text alignment and margins.
// Reads go through the command that owns each value; each change runs that command once, so it
// is one undoable step. Settings made before the wrapper has its topic wait in the cache.
#pragma once

#include "CktScriptObject.h"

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

protected:
    void ModelObjectDeleted() override { m_pTopic = nullptr; }

private:
    bool IsCentralTopic() const;
    bool SetCollapsed(bool collapsed, CktScriptReply* reply);
    bool SetTextAlignment(int32_t alignment);
    bool SetMargin(int side, float margin);

    CktTopic* m_pTopic = nullptr;
};
