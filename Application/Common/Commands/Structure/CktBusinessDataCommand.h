// Gives a topic business data of a business type (or removes it). The table commands make one
// only to read a topic's business data type, URI and variation.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"
#include "EktBusinessDataType.h"

class CktBusinessType;
class CktTopic;

class CktBusinessDataCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktBusinessDataCommand)
public:
    CktBusinessDataCommand(CktDocument* document, CktTopic* topic);
    ~CktBusinessDataCommand() override;

    bool IsExecutable() override { return CanExecute(); }
    bool CanExecute() override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

    EktBusinessDataType GetBusinessDataType() const { return m_type; }
    const CString& GetBusinessTypeUri() const { return m_uri; }
    const CString& GetVariationUri() const { return m_variationUri; }

    bool m_remove = false;
    bool m_marksEdited = true;
    CString m_uri;
    CString m_variationUri;
    EktBusinessDataType m_type = kBusinessDataTypeNone;

private:
    // Whether a business type is registered for the URI, and that type.
    bool IsBusinessTypeRegistered() const;
    CktBusinessType* FindRegisteredType() const;
};
