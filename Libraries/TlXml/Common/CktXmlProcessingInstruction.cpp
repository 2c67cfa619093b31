/*
 * Keeps an instruction's target and data as strings of its own. ReadData replaces the data and
 * WriteData hands the stored text back unchanged, without using the context either way.
 */
#include "CktXmlProcessingInstruction.h"

#include "CktXmlElement.h"
#include "CktXmlStrings.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlProcessingInstruction, CktXmlNode)

CktXmlProcessingInstruction::CktXmlProcessingInstruction() = default;

CktXmlProcessingInstruction::CktXmlProcessingInstruction(CktXmlContext* context, const CString& target)
    : m_target(CktXmlStrings::Copy(target))
{
    // Set in the body because the member is inherited, and an initializer list can name only the
    // class's own members and bases.
    m_pContext = context;
}

CktXmlProcessingInstruction::~CktXmlProcessingInstruction() = default;

void CktXmlProcessingInstruction::ReadData(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_data = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlProcessingInstruction::WriteData(CktXmlNodeWritingContext*)
{
    // Points into m_data, so it lasts only until the next ReadData or the node's deletion.
    return m_data.GetUTF16Ptr();
}

void CktXmlProcessingInstruction::SetTarget(const CString& target)
{
    m_target = CktXmlStrings::Copy(target);
}

// Like a comment, an instruction deleted on its own leaves its parent's list.
void CktXmlProcessingInstruction::OnBeforeDelete()
{
    if (CktXmlElement* parent = m_pParentElement)
        parent->RemoveNodeInternal(this);
}

uint32_t CktXmlProcessingInstruction::GetNodeTypeFlags() const
{
    return ProcessingInstructionNodeKind;
}
