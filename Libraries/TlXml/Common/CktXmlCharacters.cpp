/*
 * Holds character data as a string and lets a node copy itself into another element. The text is
 * replaced as a whole on each read.
 */
#include "CktXmlCharacters.h"

#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlStrings.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlCharacters, CktXmlNode)

CktXmlCharacters::CktXmlCharacters() = default;

CktXmlCharacters::CktXmlCharacters(CktXmlContext* context)
{
    m_pContext = context;
}

CktXmlCharacters::~CktXmlCharacters() = default;

void CktXmlCharacters::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_text = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlCharacters::WriteCharacters(CktXmlNodeWritingContext*)
{
    return m_text.GetUTF16Ptr();
}

// The clone is appended to the element before it receives its text, with the before and after
// hooks around both steps.
CktXmlCharacters* CktXmlCharacters::Clone(CktXmlElement* element)
{
    OnBeforeCloneTo();
    CktXmlCharacters* clone = element->CreateCharacters();
    clone->BeforeInitialize();
    clone->BeforeCloneFrom(this);
    element->AddNodeTailInternal(clone, nullptr);
    // The text passes through the two virtual methods, so overrides in derived classes take part
    // in the copy.
    clone->ReadCharacters(WriteCharacters(m_pContext), m_pContext);
    clone->AfterCloneFrom(this);
    clone->AfterInitialize();
    OnAfterCloneTo(clone);
    return clone;
}

void CktXmlCharacters::OnBeforeDelete()
{
    // Leaves the parent's list first, so that the list keeps no pointer to a deleted node; without
    // a parent there is nothing to undo.
    if (CktXmlElement* parent = m_pParentElement)
        parent->RemoveNodeInternal(this);
}

uint32_t CktXmlCharacters::GetNodeTypeFlags() const
{
    return CharactersNodeKind;
}
