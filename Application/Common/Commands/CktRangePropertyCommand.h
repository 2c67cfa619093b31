// The pattern of the property commands: a range command that edits one value property of its
// objects through the range's working copy and writes that copy back when it runs.
#pragma once

#include "CktDataModelRange.h"
#include "CktObjectModelCommand.h"
#include "CktRangeCommand.h"
#include "CktXmlName.h"
#include "TlDataModelVocabulary.h"

template <class TProperty>
class CktRangePropertyCommand : public CktRangeCommand, public CktObjectModelCommand {
public:
    // The selection of the active view.
    CktRangePropertyCommand(CktDocument* document, const CktXmlName& propertyName)
        : CktRangeCommand(document, -1), CktObjectModelCommand(this), m_propertyName(propertyName)
    {
    }
    CktRangePropertyCommand(CktDocument* document, CktDataModelRange* range, const CktXmlName& propertyName)
        : CktRangeCommand(document, range), CktObjectModelCommand(this), m_propertyName(propertyName)
    {
    }
    CktRangePropertyCommand(CktDocument* document, CktDataModelObject* object, const CktXmlName& propertyName)
        : CktRangeCommand(document, object), CktObjectModelCommand(this), m_propertyName(propertyName)
    {
    }

    bool CanExecute() override { return GetWorkingProperty() != nullptr; }
    // Writes back only after a setter changed the working copy.
    void Execute() override
    {
        if (m_pRange != nullptr && m_edited)
            m_pRange->ApplyDataModelValueProperty(m_propertyName, TProperty::GetThisSchemaTypeMap());
    }
    bool IsExecutable() override { return CanExecute(); }
    bool GetSuccess() const { return m_firstFlag; }

protected:
    // The range's working copy, null when no object of the range can hold the property.
    TProperty* GetWorkingProperty()
    {
        if (m_pRange == nullptr)
            return nullptr;
        return static_cast<TProperty*>(
            m_pRange->GetRangeDataModelValueProperty(m_propertyName, TProperty::GetThisSchemaTypeMap()));
    }
    // The working copy for a setter: the command has something to write.
    TProperty* EditWorkingProperty()
    {
        m_edited = true;
        return GetWorkingProperty();
    }
    // The property of the last object that can hold it, which new values fall back to.
    TProperty* GetDefaultProperty()
    {
        if (m_pRange == nullptr)
            return nullptr;
        return static_cast<TProperty*>(
            m_pRange->GetDefaultDataModelValueProperty(m_propertyName, TProperty::GetThisSchemaTypeMap()));
    }

    // The property in the application namespace.
    static CktXmlName ApplicationName(const char16_t* localName)
    {
        return CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(localName));
    }

    CktXmlName m_propertyName;
    bool m_edited = false;
};
