/*
 * Keeps the ordered options of a list value and the flag for free editing. Options are made in
 * this element's context, attached inside a change, and deleted once they are taken off the list.
 * Reading walks the list by position, starting from the head position.
 */
#include "CktListFormat.h"

#include "CktListOption.h"
#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktListFormat, ThoughtLoomApplicationNamespaceUri, ListFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktListFormat)
    XML_DIRECT_NODE(m_listOptions, ThoughtLoomApplicationNamespaceUri, ListOptionElementName)
    XML_DIRECT_NODE(m_enableEdit, ThoughtLoomApplicationNamespaceUri, EnableEditAttributeName)
END_XML_DIRECT_NODES()

CktListFormat::CktListFormat() : CktDataModelValuePropertyChildElement(this) {}

CktListFormat::~CktListFormat() = default;

void CktListFormat::AddListOption(const CString& name)
{
    // Made and named before the change begins, so that the list receives a finished option.
    CktListOption* option = CktListOption::New(GetContext(), name);
    BeforeModified();
    m_listOptions.AddTailTypedElement(option);
    AfterModified();
}

CString CktListFormat::GetNextListOption(POSITION& position) const
{
    // An empty result may also be an option with an empty name, so loops should end on a null
    // position, not on an empty string.
    if (position == nullptr)
        return CString();
    const CktListOption* option = m_listOptions.GetNextTypedElement(position);
    return option != nullptr ? option->m_name.GetValue() : CString();
}

void CktListFormat::RemoveListOption(const CString& name)
{
    BeforeModified();
    for (POSITION position = m_listOptions.GetHeadPosition(); position != nullptr;) {
        // GetNextTypedElement moves position on, so the place of the option under test is saved
        // for RemoveAt.
        const POSITION current = position;
        CktListOption* option = m_listOptions.GetNextTypedElement(position);
        if (option != nullptr && option->m_name.GetValue() == name) {
            m_listOptions.RemoveAt(current);
            option->Delete();
            // Stops at the first match: removing "B" from A, B, B leaves A, B.
            break;
        }
    }
    AfterModified();
}

void CktListFormat::RemoveAllOptions()
{
    BeforeModified();
    // Takes each option off the list before deleting it and ends when no head is left. Three
    // options still make one change.
    while (CktListOption* option = m_listOptions.RemoveTypedElementsHead())
        option->Delete();
    AfterModified();
}

void CktListFormat::SetEnableEdit(bool enableEdit)
{
    TlTableElementChange::Set(*this, m_enableEdit, enableEdit);
}
