/*
 * Collects attribute values by namespace and local name, then writes them to the object in
 * Execute. The query methods read the object itself, so a pending value does not show in them
 * until the command has run.
 */
#include "CktCustomAttributeCommand.h"

#include "CktCustomProperty.h"
#include "CktDataModelObject.h"
#include "CktXmlAttribute.h"
#include "CktXmlName.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktCustomAttributeCommand, CktCommand)

CktCustomAttributeCommand::CktCustomAttributeCommand(CktDocument* document, CktDataModelObject* object)
    : CktCommand(document), CktObjectModelCommand(this), m_pObject(object)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_CUSTOM_ATTRIBUTE"));
}

CktCustomAttributeCommand::~CktCustomAttributeCommand() = default;

void CktCustomAttributeCommand::SetCustomAttribute(const CString& namespaceUri, const CString& localName, const CString& value)
{
    m_pending[{namespaceUri, localName}] = value;
}

bool CktCustomAttributeCommand::HasCustomProperty(const CString& namespaceUri) const
{
    return m_pObject != nullptr && m_pObject->HasCustomProperty(namespaceUri);
}

bool CktCustomAttributeCommand::HasCustomAttribute(const CString& namespaceUri, const CString& localName) const
{
    if (!HasCustomProperty(namespaceUri))
        return false;
    // The property is fetched only once HasCustomProperty has confirmed it, which also covers a
    // null object.
    return m_pObject->GetCustomProperty(namespaceUri)->GetAttribute(CktXmlName(namespaceUri, localName)) != nullptr;
}

CString CktCustomAttributeCommand::GetCustomAttributeValue(const CString& namespaceUri, const CString& localName) const
{
    if (!HasCustomProperty(namespaceUri))
        return CString();
    CktXmlAttribute* attribute = m_pObject->GetCustomProperty(namespaceUri)->GetAttribute(CktXmlName(namespaceUri, localName));
    // An empty result can mean an absent attribute or one whose text is empty.
    return attribute != nullptr ? attribute->GetText() : CString();
}

void CktCustomAttributeCommand::Execute()
{
    if (m_pObject == nullptr)
        return;
    for (const auto& [name, value] : m_pending) {
        // Presence is tested separately because an absent attribute reads as empty: comparing
        // values alone would skip a pending empty value that still has to be written.
        if (HasCustomAttribute(name.first, name.second) && GetCustomAttributeValue(name.first, name.second) == value)
            continue;
        m_pObject->GetCustomProperty(name.first)->SetCustomAttributeValue(CktXmlName(name.first, name.second), value);
    }
    // Running the command again writes nothing unless new values are set.
    m_pending.clear();
}
