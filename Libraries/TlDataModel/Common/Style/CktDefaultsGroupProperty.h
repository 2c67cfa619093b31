// "DefaultsGroup": the base of the containers of a style sheet that hold, under element names
// that begin with "Default", the formatting properties an object uses when it sets none of its
// own. After it is read or made, a group completes its default properties and has each of
// them validated by the group's kind and level and, when the group is mandatory, filled with
// the values that end every default lookup.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "EktStyleDefaults.h"

#include <cstdint>

class CktDefaultsGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDefaultsGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktDefaultsGroupProperty)
public:
    CktDefaultsGroupProperty();
    ~CktDefaultsGroupProperty() override;

    virtual bool IsMandatory();
    // A defaults group is written even when it holds nothing.
    bool IsEmpty() override;

    // The kind and level that the group's element name and "Level" give it; kind 0 and no
    // level for a name that is none of a style sheet's.
    void GetStyleDefaults(EktStyleDefaults& kind, uint32_t& level);

    // Each default property, in child order: validated by kind and level, then, in a
    // mandatory group, filled with its mandatory values.
    void AfterReadOrCreate();
    // Each default property copies its counterpart in the host's built-in style.
    void ResetDefaultsGroupProperty();
    // Each default property copies the one of the same name a step up the style walk. A group
    // without a super level (the root topic, relationship, boundary and image groups) is left
    // as it is.
    void ResetDefaultsGroupPropertyToSuperLevel();

protected:
    // Makes the default properties that are missing; nothing here.
    virtual void AddMissingDefaultsProperties();

    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnAfterCreate() override;
};
