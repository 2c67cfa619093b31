/*
 * Treats the presence of the characters node as the null state: no node means null. SetNull,
 * CreateCharacters and the end of initialization bring xsi:nil into line with it, while the
 * concrete class keeps the value and converts it to and from text.
 */
#include "CktXmlTypedSimpleElement.h"

#include "CktXmlContext.h"
#include "CktXmlTypedCharacters.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlTypedSimpleElement, CktXmlTypedElement)

CktXmlTypedSimpleElement::CktXmlTypedSimpleElement() = default;

CktXmlTypedSimpleElement::~CktXmlTypedSimpleElement() = default;

void CktXmlTypedSimpleElement::Copy(CktXmlTypedSimpleElement* source)
{
    if (source->IsNull()) {
        SetNull(true);
        return;
    }
    // ReadCharacters does not touch the null state, so the characters node has to be ensured
    // separately.
    SetNull(false);
    ReadCharacters(source->WriteCharacters(m_pContext), m_pContext);
}

void CktXmlTypedSimpleElement::DeleteCharacters()
{
    CktXmlTypedCharacters* characters = m_pCharacters;
    // Cleared before the deletion, so code that runs during it already sees the element as null.
    m_pCharacters = nullptr;
    if (characters == nullptr)
        return;
    // A node that never reached the child list is freed at once; one in it is removed from it.
    if (characters->GetParentElement() == nullptr)
        characters->DeleteNow();
    else
        characters->Delete();
}

void CktXmlTypedSimpleElement::SetNull(bool null)
{
    if (null) {
        DeleteCharacters();
        SetNil(true);
        ReadNull();
        return;
    }
    if (m_pCharacters == nullptr) {
        CktXmlCharacters* characters = CreateCharacters();
        CktXmlNodeReadingContext* reading = m_pContext;
        characters->BeforeInitialize();
        characters->BeforeRead(reading);
        // CreateCharacters only makes the node; it joins the child list here, between its paired
        // Before and After calls.
        AddNodeTailInternal(characters, nullptr);
        characters->AfterRead(reading);
        characters->AfterInitialize();
    }
    SetNil(false);
}

bool CktXmlTypedSimpleElement::CreatesRequiredNodes() const
{
    return true;
}

CktXmlCharacters* CktXmlTypedSimpleElement::CreateCharacters()
{
    DeleteCharacters();
    m_pCharacters = new CktXmlTypedCharacters(this);
    SetNil(false);
    return m_pCharacters;
}

void CktXmlTypedSimpleElement::OnAfterInitialize()
{
    CktXmlTypedElement::OnAfterInitialize();
    // An element that received no characters node by the end of initialization becomes null and
    // takes the null value of its class.
    if (m_pCharacters == nullptr) {
        SetNil(true);
        ReadNull();
    } else {
        SetNil(false);
    }
}

void CktXmlTypedSimpleElement::OnBeforeDelete()
{
    CktXmlTypedElement::OnBeforeDelete();
    // Only forgets the node and deletes nothing; from here on IsNull answers true.
    m_pCharacters = nullptr;
}

uint32_t CktXmlTypedSimpleElement::GetNodeTypeFlags() const
{
    return TypedSimpleElementNodeKind;
}
