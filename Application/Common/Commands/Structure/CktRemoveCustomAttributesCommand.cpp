/*
 * Removes custom attributes that one object holds under a namespace, then drops the custom
 * property that held them if nothing is left in it.
 */
#include "CktRemoveCustomAttributesCommand.h"

#include "CktCustomProperty.h"
#include "CktDataModelObject.h"
#include "CktXmlName.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktRemoveCustomAttributesCommand, CktCommand)

CktRemoveCustomAttributesCommand::CktRemoveCustomAttributesCommand(CktDocument* document, CktDataModelObject* object,
                                                                   const CString& namespaceUri)
    : CktRemoveCustomAttributesCommand(document, object, namespaceUri, CString())
{
}

// An empty localName means the whole namespace. The shorter constructor relies on this, and a
// caller that passes an empty name here gets the same effect.
CktRemoveCustomAttributesCommand::CktRemoveCustomAttributesCommand(CktDocument* document, CktDataModelObject* object,
                                                                   const CString& namespaceUri, const CString& localName)
    : CktCommand(document), CktObjectModelCommand(this), m_pObject(object), m_namespaceUri(namespaceUri), m_localName(localName)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_CUSTOM_ATTRIBUTE"));
}

CktRemoveCustomAttributesCommand::~CktRemoveCustomAttributesCommand() = default;

void CktRemoveCustomAttributesCommand::Execute()
{
    if (m_pObject == nullptr || !m_pObject->HasCustomProperty(m_namespaceUri))
        return;
    CktCustomProperty* property = m_pObject->GetCustomProperty(m_namespaceUri);
    if (m_localName.IsEmpty())
        property->RemoveAllCustomAttributes();
    else
        property->RemoveCustomAttribute(CktXmlName(m_namespaceUri, m_localName));
    // Tested after both branches, because removing a single attribute can empty the property too:
    // with two attributes it stays, with one it goes.
    if (property->IsEmpty())
        property->Delete();
}
