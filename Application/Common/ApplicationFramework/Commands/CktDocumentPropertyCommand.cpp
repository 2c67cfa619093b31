#include "CktDocumentPropertyCommand.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktModifiedProtectedProperty.h"

IMPLEMENT_RUNTIME_CLASS(CktDocumentPropertyCommand, CktCommand)

CktDocumentPropertyCommand::CktDocumentPropertyCommand(CktDocument* document, uint32_t kind)
    : CktCommand(document), m_kind(kind)
{
    m_name = CString(u"IDS_COMMAND_NAME_DOCUMENT_PROPERTIES");
}

CktDocumentPropertyCommand::~CktDocumentPropertyCommand() = default;

void CktDocumentPropertyCommand::Execute()
{
    m_result = false;
    if (m_kind != kKindModifyPassword || m_pDocument == nullptr)
        return;
    CktDocumentGroupProperty* group = m_pDocument->GetDocumentGroupProperty();
    if (group != nullptr)
        m_result = group->GetModifiedProtectedProperty()->SetPassword(m_modifyPassword);
}
