// The pattern of the property commands: a range command that edits one value property of its
// objects through the range's working copy and writes that copy back when it runs.
#pragma once

#include "CktDataModelDirectValueBase.h"
#include "CktDataModelPropertyCollection.h"
#include "CktDataModelRange.h"
#include "CktObjectModelCommand.h"
#include "CktRangeCommand.h"
#include "CktXmlName.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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
        if (m_pRange == nullptr || !m_edited)
            return;
        LeaveUneditedValues();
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
    // The working copy for a setter that may change any of its values: all are written back.
    TProperty* EditWorkingProperty()
    {
        m_edited = true;
        m_editsWholeProperty = true;
        return GetWorkingProperty();
    }
    // One typed value of the working copy for a setter of that value. Values that no setter
    // touched are not written back: the copy merges only the objects that hold the property,
    // and would hand their values to the objects that do not.
    template <class TValue, class TClass>
    TValue* EditWorkingValue(TValue TClass::*member)
    {
        m_edited = true;
        TProperty* property = GetWorkingProperty();
        if (property == nullptr)
            return nullptr;
        m_pEditedCopy = property;
        TValue& value = property->*member;
        if (std::find(m_editedValues.begin(), m_editedValues.end(), value.GetIndex()) == m_editedValues.end())
            m_editedValues.push_back(value.GetIndex());
        return &value;
    }
    // Marks the values no setter touched as mixed, which the write-back skips. The copy is
    // looked for among the range's copies without preparing the range again: a command run
    // before this one on the same range (in a container) asked for a rebuild, which would
    // drop the edited copy.
    void LeaveUneditedValues() const
    {
        if (m_pEditedCopy == nullptr || m_editsWholeProperty)
            return;
        std::unique_ptr<CktDataModelPropertyCollection> copies(m_pRange->CreateDataModelPropertyCollection());
        if (copies->Find(m_pEditedCopy) == nullptr)
            return;
        TProperty* property = m_pEditedCopy;
        for (uint32_t i = 0; i < property->GetDataModelDirectValueCount(); ++i) {
            if (std::find(m_editedValues.begin(), m_editedValues.end(), i) == m_editedValues.end())
                property->GetDataModelDirectValue(i)->MarkMixed();
        }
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
    bool m_editsWholeProperty = false;
    // Indexes of the typed values that setters changed, in this working copy.
    std::vector<uint32_t> m_editedValues;
    TProperty* m_pEditedCopy = nullptr;
};
