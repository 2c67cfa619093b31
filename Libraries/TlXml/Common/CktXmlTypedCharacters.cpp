/*
 * Represents the value of a typed simple element in its child list while the element keeps the
 * value itself. Reading and writing text pass straight through to the owner; a node without an
 * owner ignores what it reads and writes an empty string. Clone copies the value between elements
 * when both ends are typed.
 */
#include "CktXmlTypedCharacters.h"

#include "CktXmlContext.h"
#include "CktXmlTypedSimpleElement.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlTypedCharacters, CktXmlCharacters)

CktXmlTypedCharacters::CktXmlTypedCharacters() = default;

CktXmlTypedCharacters::CktXmlTypedCharacters(CktXmlTypedSimpleElement* owner)
    : CktXmlCharacters(owner->GetContext()), m_pOwner(owner)
{
}

CktXmlTypedCharacters::~CktXmlTypedCharacters() = default;

void CktXmlTypedCharacters::ReadCharacters(const char16_t* text, CktXmlNodeReadingContext* context)
{
    if (m_pOwner != nullptr)
        m_pOwner->ReadCharacters(text, context);
}

const char16_t* CktXmlTypedCharacters::WriteCharacters(CktXmlNodeWritingContext* context)
{
    return m_pOwner != nullptr ? m_pOwner->WriteCharacters(context) : u"";
}

CktXmlCharacters* CktXmlTypedCharacters::Clone(CktXmlElement* element)
{
    // Into anything but a typed simple element the value travels as text.
    if (m_pOwner == nullptr || !element->IsKindOf(&CktXmlTypedSimpleElement::classCktXmlTypedSimpleElement))
        return CktXmlCharacters::Clone(element);
    CktXmlTypedSimpleElement* target = static_cast<CktXmlTypedSimpleElement*>(element);
    OnBeforeCloneTo();
    // Deletes the characters node the target had before, so the target never ends up with two.
    CktXmlCharacters* copy = target->CreateCharacters();
    copy->BeforeInitialize();
    copy->BeforeCloneFrom(this);
    target->AddNodeTailInternal(copy, nullptr);
    // The target already counts the new node as its characters node, so the SetNull(false) in the
    // base Copy adds no second one.
    target->Copy(m_pOwner);
    copy->AfterCloneFrom(this);
    copy->AfterInitialize();
    OnAfterCloneTo(copy);
    return copy;
}

uint32_t CktXmlTypedCharacters::GetNodeTypeFlags() const
{
    return TypedCharactersNodeKind;
}
