// "ListFormat": the choices of a custom-property value, in list order, and whether the value
// may also be edited freely. Each operation is one change of the enclosing value property.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktListOption;
class CktXmlBooleanAttribute;

class CktListFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktListFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktListFormat();
    ~CktListFormat() override;

    // Appends an option of that name; any name, duplicates and the empty one included.
    void AddListOption(const CString& name);
    POSITION GetListOptoinHeadPosition() const { return m_listOptions.GetHeadPosition(); }
    // The name of the option at the position, and the position moves on; empty when the
    // position names no option.
    CString GetNextListOption(POSITION& position) const;
    uint32_t GetListOptionCount() const { return m_listOptions.GetCount(); }
    // The first option of that name (case-sensitive) goes; a change also when none does.
    void RemoveListOption(const CString& name);
    void RemoveAllOptions();
    void SetEnableEdit(bool enableEdit);

    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_enableEdit;

protected:
    CktXmlDirectElementList<CktListOption> m_listOptions;
};
