/*
 * Checks how typed attributes and typed simple elements hold a value in a C++ variable and turn it
 * to and from XML text. An attribute either owns storage that it allocates on demand or points at
 * a variable the caller attached, and one flag bit tells the two apart. An element couples its
 * value to a null state: leaving null adds a characters child that reads and writes the element's
 * own value, and going null removes it. With simple content, the null state also drives the nil
 * attribute. Flag checks stand before the first value access, because that access itself
 * allocates.
 */
#include "CktXmlAnyUriSimpleElement.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlDoubleAttribute.h"
#include "CktXmlHexBinaryAttribute.h"
#include "CktXmlLanguageAttribute.h"
#include "CktXmlNCNameAttribute.h"
#include "CktXmlResurrectionPool.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlStringSimpleElement.h"
#include "CktXmlTypedCharacters.h"
#include "TlXmlTestSupport.h"
#include "TlXmlValueTestSupport.h"

#include <gtest/gtest.h>

namespace TlXmlTest {
namespace {

class CktXmlTypedAttributeTest : public XmlTest {};

// The cast holds for attribute classes whose value type is CString. The reference points into the
// attribute's current storage, so it must not be kept across an attach, a detach or a delete.
CString& TypedStringValue(CktXmlTypedAttribute* attribute)
{
    return *static_cast<CString*>(attribute->GetValue());
}

TEST_F(CktXmlTypedAttributeTest, ValueIsAllocatedOnFirstUseOrAtCreationForAnInitialValue)
{
    CktXmlTypedAttribute* text = NewTypedAttribute(CktXmlStringAttribute::xmlSchemaTypeMapCktXmlStringAttribute, m_pContext);
    // This has to run before TypedStringValue, whose GetValue call allocates the string and sets
    // the owned bit.
    EXPECT_EQ(text->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    // The masked result is compared with the mask itself, so all bits of the kind must be present,
    // while further bits in the node kind do no harm.
    EXPECT_EQ(text->GetNodeKind() & CktXmlSimpleNode::TypedAttributeNodeKind, CktXmlSimpleNode::TypedAttributeNodeKind);
    EXPECT_TRUE(TypedStringValue(text).IsEmpty());
    EXPECT_NE(text->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    text->DeleteNow();

    // The language class sets "neutral" at creation, so it allocates then.
    CktXmlTypedAttribute* language =
        NewTypedAttribute(CktXmlLanguageAttribute::xmlSchemaTypeMapCktXmlLanguageAttribute, m_pContext);
    EXPECT_NE(language->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    EXPECT_EQ(Utf8(TypedStringValue(language)), "neutral");
    // Detached, it allocates a fresh value without the initial one.
    language->DetachValue();
    EXPECT_EQ(language->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    EXPECT_TRUE(TypedStringValue(language).IsEmpty());
    language->DeleteNow();
}

TEST_F(CktXmlTypedAttributeTest, AnAttachedValueIsSharedAndSurvivesTheAttribute)
{
    // The attribute will keep a pointer to this local, so the local has to outlive the attachment.
    CString member(u"before");
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlStringAttribute::xmlSchemaTypeMapCktXmlStringAttribute, m_pContext);
    TypedStringValue(attribute) = CString(u"owned");  // an owned value, freed by the attach
    attribute->AttachValue(&member);
    EXPECT_EQ(attribute->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), "before");
    // Parsing writes straight through the attached pointer, which is why member changes without
    // any copy back.
    attribute->ReadValue(u"after", m_pContext);
    EXPECT_EQ(Utf8(member), "after");
    // With the owned bit clear, deletion must leave the storage alone; freeing it here would hit a
    // stack variable.
    attribute->DeleteNow();
    EXPECT_EQ(Utf8(member), "after");

    bool flag = false;
    CktXmlTypedAttribute* boolean =
        NewTypedAttribute(CktXmlBooleanAttribute::xmlSchemaTypeMapCktXmlBooleanAttribute, m_pContext);
    boolean->AttachValue(&flag);
    boolean->ReadValue(u"true", m_pContext);
    EXPECT_TRUE(flag);
    // Changing the variable behind the attribute's back shows that the text is built from the
    // storage at the time of the call and is not cached.
    flag = false;
    EXPECT_EQ(Utf8(boolean->WriteValue(m_pContext)), "false");
    // After the detach the attribute no longer knows flag, so the next "true" goes to storage of
    // its own and flag keeps false.
    boolean->DetachValue();
    boolean->ReadValue(u"true", m_pContext);
    EXPECT_FALSE(flag);
    boolean->DeleteNow();
}

TEST_F(CktXmlTypedAttributeTest, ImmutableIsItsOwnBit)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlNCNameAttribute::xmlSchemaTypeMapCktXmlNCNameAttribute, m_pContext);
    // Called for its side effect: it allocates the value and sets the owned bit, so the checks
    // below can show that switching immutability leaves that bit as it was. Losing it would lose
    // track of who frees the value.
    attribute->GetValue();
    EXPECT_FALSE(attribute->IsImmutable());
    attribute->SetImmutable(true);
    EXPECT_TRUE(attribute->IsImmutable());
    EXPECT_NE(attribute->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    attribute->SetImmutable(false);
    EXPECT_FALSE(attribute->IsImmutable());
    EXPECT_NE(attribute->GetFlags() & CktXmlSimpleNode::TypedValueOwnedFlag, 0u);
    attribute->DeleteNow();
}

TEST_F(CktXmlTypedAttributeTest, CloneCopiesTheValueOrThePlainText)
{
    // Serves as the parent handed to Clone; the copy reports it from GetParentElement.
    CktXmlElement* element = CktTestPooledElement::New(m_pContext);

    CktXmlTypedAttribute* number =
        NewTypedAttribute(CktXmlDoubleAttribute::xmlSchemaTypeMapCktXmlDoubleAttribute, m_pContext);
    *static_cast<double*>(number->GetValue()) = 2.25;
    // The source is set to 7 after cloning while the copy still reads 2.25, so the two have
    // separate storage. 2.25 is exact in binary, which makes the plain equality check valid.
    CktXmlAttribute* numberCopy = number->Clone(element);
    ASSERT_NE(numberCopy, nullptr);
    EXPECT_EQ(numberCopy->GetRuntimeClass(), &CktXmlDoubleAttribute::classCktXmlDoubleAttribute);
    EXPECT_EQ(numberCopy->GetParentElement(), element);
    *static_cast<double*>(number->GetValue()) = 7;
    EXPECT_EQ(*static_cast<double*>(static_cast<CktXmlTypedAttribute*>(numberCopy)->GetValue()), 2.25);

    CktXmlTypedAttribute* hex =
        NewTypedAttribute(CktXmlHexBinaryAttribute::xmlSchemaTypeMapCktXmlHexBinaryAttribute, m_pContext);
    hex->SetName(Name(u"hex"));
    // Mixed letter case is deliberate: bytes alone do not record it, so "00FFab" comes back
    // unchanged from the copy only if the text itself was carried over.
    hex->ReadValue(u"00FFab", m_pContext);
    CktXmlAttribute* hexCopy = hex->Clone(element);
    ASSERT_NE(hexCopy, nullptr);
    EXPECT_EQ(Utf8(hexCopy->WriteValue(m_pContext)), "00FFab");

    number->DeleteNow();
    hex->DeleteNow();
    element->DeleteNow();
}

class CktXmlTypedSimpleElementTest : public XmlTest {};

TEST_F(CktXmlTypedSimpleElementTest, NewElementIsNullAndSetNullFalseAddsOneCharactersNode)
{
    CktXmlStringSimpleElement* element = CktXmlStringSimpleElement::New(m_pContext);
    EXPECT_TRUE(element->IsNull());
    EXPECT_EQ(ChildLabels(element), "");
    EXPECT_TRUE(element->CreatesRequiredNodes());
    EXPECT_EQ(element->GetNodeKind() & CktXmlSimpleNode::TypedSimpleElementNodeKind,
              CktXmlSimpleNode::TypedSimpleElementNodeKind);

    element->ReadCharacters(u"kept", m_pContext);  // the value changes, the null state does not
    EXPECT_TRUE(element->IsNull());
    // Leaving null creates the characters node but does not reset the value, so the "kept" read
    // while the element was null now shows up through the new child.
    element->SetNull(false);
    EXPECT_FALSE(element->IsNull());
    EXPECT_EQ(ChildLabels(element), "#text");
    CktXmlNode* characters = element->GetNodeList().GetTail();
    EXPECT_EQ(characters, element->GetCharacters());
    EXPECT_EQ(characters->GetNodeKind() & CktXmlSimpleNode::TypedCharactersNodeKind,
              CktXmlSimpleNode::TypedCharactersNodeKind);
    EXPECT_EQ(Utf8(element->GetValue()), "kept");
    EXPECT_EQ(Utf8(static_cast<CktXmlCharacters*>(characters)->WriteCharacters(m_pContext)), "kept");
    // The node has no text of its own: writing through it changes what the element's GetValue
    // returns.
    static_cast<CktXmlCharacters*>(characters)->ReadCharacters(u"through the node", m_pContext);
    EXPECT_EQ(Utf8(element->GetValue()), "through the node");

    // Repeating the call must be harmless. A second node would output the value twice, and a
    // replaced one would invalidate pointers such as characters.
    element->SetNull(false);
    EXPECT_EQ(ChildLabels(element), "#text");
    EXPECT_EQ(element->GetCharacters(), characters);

    // Going null drops both the child and the value, so a later SetNull(false) does not bring the
    // old text back.
    element->SetNull(true);
    EXPECT_TRUE(element->IsNull());
    EXPECT_EQ(ChildLabels(element), "");
    EXPECT_TRUE(element->GetValue().IsEmpty());
    element->DeleteNow();
}

TEST_F(CktXmlTypedSimpleElementTest, CopyFollowsTheSourceNullState)
{
    // Creating with a value gives a non-null element at once. The outer spaces reveal any trimming
    // on the way through writing and copying.
    CktXmlStringSimpleElement* source = CktXmlStringSimpleElement::New(m_pContext, CString(u" text "));
    CktXmlStringSimpleElement* target = CktXmlStringSimpleElement::New(m_pContext, CString(u"old"));
    CktXmlStringSimpleElement* nullSource = CktXmlStringSimpleElement::New(m_pContext);
    EXPECT_FALSE(source->IsNull());
    EXPECT_EQ(Utf8(source->WriteCharacters(m_pContext)), " text ");

    // A null source is not skipped: it clears the "old" text and makes the target null. The next
    // copy then has to bring the target back out of null, including its characters child.
    target->Copy(nullSource);
    EXPECT_TRUE(target->IsNull());
    EXPECT_TRUE(target->GetValue().IsEmpty());
    target->Copy(source);
    EXPECT_FALSE(target->IsNull());
    EXPECT_EQ(Utf8(target->GetValue()), " text ");
    EXPECT_EQ(ChildLabels(target), "#text");

    // Between classes the value travels as text.
    CktXmlAnyUriSimpleElement* uri = CktXmlAnyUriSimpleElement::New(m_pContext);
    uri->Copy(source);
    EXPECT_FALSE(uri->IsNull());
    EXPECT_EQ(Utf8(uri->GetValue()), " text ");
    uri->Copy(nullSource);
    EXPECT_TRUE(uri->IsNull());

    // A braced list in a range-for needs one element type, hence the casts to the shared base
    // class.
    for (CktXmlTypedSimpleElement* element : {static_cast<CktXmlTypedSimpleElement*>(source),
                                              static_cast<CktXmlTypedSimpleElement*>(target),
                                              static_cast<CktXmlTypedSimpleElement*>(nullSource),
                                              static_cast<CktXmlTypedSimpleElement*>(uri)})
        element->DeleteNow();
}

TEST_F(CktXmlTypedSimpleElementTest, ARecycledElementStartsNullWithTheNullValue)
{
    CktXmlStringSimpleElement* element = CktXmlStringSimpleElement::New(m_pContext, CString(u"value"));
    // The pool belongs to the class's type map, not to the test, so the count of 1 below also
    // relies on it having been empty beforehand.
    CktXmlResurrectionPool& pool = CktXmlStringSimpleElement::xmlSchemaTypeMapCktXmlStringSimpleElement.GetResurrectionPool();
    element->Delete();
    ASSERT_EQ(pool.GetCount(), 1u);
    CktXmlStringSimpleElement* again = CktXmlStringSimpleElement::New(m_pContext);
    // The same address proves reuse. The earlier life held "value" and a characters child, and
    // neither may leak into the new one.
    EXPECT_EQ(again, element);
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_TRUE(again->IsNull());
    EXPECT_TRUE(again->GetValue().IsEmpty());
    EXPECT_EQ(ChildLabels(again), "");
    again->DeleteNow();
}

TEST_F(CktXmlTypedSimpleElementTest, CloneCopiesTheValueIntoANewCharactersNode)
{
    // The nil checks below need simple content: without that content kind a null element does not
    // report nil.
    ScopedContentKind kind(CktXmlStringSimpleElement::xmlSchemaTypeMapCktXmlStringSimpleElement,
                           CktXmlSchemaTypeMap::SimpleTypeContentKind);
    CktXmlStringSimpleElement* element = CktXmlStringSimpleElement::New(m_pContext, CString(u"original"));
    element->SetName(Name(u"S"));
    CktXmlElement* clone = element->Clone();
    ASSERT_NE(clone, nullptr);
    // A fatal assertion, because the static_cast below is valid only for exactly this kind of
    // object.
    ASSERT_EQ(clone->GetRuntimeClass(), &CktXmlStringSimpleElement::classCktXmlStringSimpleElement);
    CktXmlStringSimpleElement* copy = static_cast<CktXmlStringSimpleElement*>(clone);
    EXPECT_FALSE(copy->IsNull());
    EXPECT_FALSE(copy->IsNil());
    EXPECT_EQ(ChildLabels(copy), "#text");
    ASSERT_NE(copy->GetCharacters(), nullptr);
    // The copy needs its own node whose owner is the copy; a shared node would read and write the
    // source's value.
    EXPECT_NE(copy->GetCharacters(), element->GetCharacters());
    EXPECT_EQ(copy->GetCharacters()->GetOwner(), copy);
    element->SetValue(CString(u"changed"));
    EXPECT_EQ(Utf8(copy->GetValue()), "original");

    // A null element clones as null.
    element->SetNull(true);
    // The same source is cloned again, now null, so the clone must take the current state and not
    // the earlier "original".
    CktXmlStringSimpleElement* nullCopy = static_cast<CktXmlStringSimpleElement*>(element->Clone());
    EXPECT_TRUE(nullCopy->IsNull());
    EXPECT_TRUE(nullCopy->IsNil());
    element->DeleteNow();
    copy->DeleteNow();
    nullCopy->DeleteNow();
}

TEST_F(CktXmlTypedSimpleElementTest, NilFollowsTheNullStateThroughOneBoundAttribute)
{
    ScopedContentKind kind(CktXmlStringSimpleElement::xmlSchemaTypeMapCktXmlStringSimpleElement,
                           CktXmlSchemaTypeMap::SimpleTypeContentKind);
    CktXmlStringSimpleElement* element = CktXmlStringSimpleElement::New(m_pContext);
    EXPECT_TRUE(element->IsNil());
    ASSERT_EQ(element->GetAttributeMap().GetCount(), 1u);
    // The lookup result is dereferenced directly, relying on the count asserted above. The pointer
    // is then reused through the state changes, which works because the attribute is updated in
    // place.
    CktXmlAttribute* nil = element->GetAttributeMap().Lookup(CktXmlElement::XmlNilAttributeQName)->m_value;
    EXPECT_EQ(nil->GetRuntimeClass(), &CktXmlBooleanAttribute::classCktXmlBooleanAttribute);
    EXPECT_EQ(Utf8(nil->WriteValue(m_pContext)), "true");

    // Setting a value takes the element out of null by itself, and nil follows without a separate
    // call.
    element->SetValue(CString(u"x"));
    EXPECT_FALSE(element->IsNil());
    EXPECT_EQ(Utf8(nil->WriteValue(m_pContext)), "false");  // kept, now false
    element->SetNull(true);
    EXPECT_TRUE(element->IsNil());
    EXPECT_EQ(element->GetAttributeMap().GetCount(), 1u);
    EXPECT_EQ(Utf8(nil->WriteValue(m_pContext)), "true");

    // A document's xsi:nil text goes to the same field.
    element->SetNilValue(u"false");
    EXPECT_FALSE(element->IsNil());
    EXPECT_EQ(element->GetAttributeMap().GetCount(), 1u);
    element->DeleteNow();

    // Without a simple type (content kind not known yet) nothing is made.
    ScopedContentKind unknown(CktXmlStringSimpleElement::xmlSchemaTypeMapCktXmlStringSimpleElement, 0);
    CktXmlStringSimpleElement* plain = CktXmlStringSimpleElement::New(m_pContext);
    // Null and nil part ways here: the element is still null, but with no attribute made there is
    // nothing to report as nil.
    EXPECT_FALSE(plain->IsNil());
    EXPECT_EQ(plain->GetAttributeMap().GetCount(), 0u);
    EXPECT_TRUE(plain->IsNull());
    plain->DeleteNow();
}

}  // namespace
}  // namespace TlXmlTest
