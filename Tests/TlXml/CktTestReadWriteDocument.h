// Document classes bound to the test schemas of the reader and writer tests: TestCore.xsd
// (a map of topics with a sequence and a choice, attributes with defaults, repeated elements
// and a fragment holder) and the inline schema TestExtra (derived types for xsi:type, a
// nillable element, an array, a type without class and an element the board skips).
#pragma once

#include "CString.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>
#include <string>

class CktXmlBooleanAttribute;
class CktXmlDoubleAttribute;
class CktXmlFloatAttribute;
class CktXmlLanguageAttribute;
class CktXmlMemoryFile;
class CktXmlNCNameAttribute;
class CktXmlStringAttribute;
class CktXmlStringSimpleElement;
class CktXmlUnsignedByteAttribute;
class CktXmlUnsignedIntAttribute;

namespace TlXmlReadWriteTest {

extern const char16_t CoreNamespaceUri[];
extern const char16_t PrimitiveNamespaceUri[];
extern const char16_t ExtraNamespaceUri[];
// The text of the TestExtra schema.
extern const char ExtraSchemaText[];

CktXmlName CoreName(const char16_t* local);
CktXmlName ExtraName(const char16_t* local);

// LabelType: text with a language.
class CktTestCoreLabel : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestCoreLabel, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlLanguageAttribute> m_lang;
};

// NotesType: the content is kept as text.
class CktTestCoreNotes : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestCoreNotes, CktXmlTypedComplexElement)
public:
    ~CktTestCoreNotes() override;
    bool HasFragment() override { return true; }
    CktXmlMemoryFile* GetFragmentMemoryFile() override;
    std::string FragmentBytes();
    void SetFragmentBytes(const std::string& bytes);

protected:
    void OnBeforeDelete() override;

private:
    CktXmlMemoryFile* m_pFragment = nullptr;
};

// TopicType.
class CktTestCoreTopic : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestCoreTopic, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlNCNameAttribute> m_id;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_visible;
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_scale;
    CktXmlDirectAttribute<uint8_t, CktXmlUnsignedByteAttribute> m_level;
    CktXmlDirectElement<CktTestCoreLabel> m_title;
    CktXmlDirectElement<CktXmlStringSimpleElement> m_note;
    CktXmlDirectElementList<CktTestCoreTopic> m_children;
    CktXmlDirectElement<CktTestCoreNotes> m_notes;
};

// MapType, the root "Map".
class CktTestCoreMap : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestCoreMap, CktXmlTypedComplexElement)
    DECLARE_XML_GLOBAL_ELEMENT(CktTestCoreMap)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_name;
    CktXmlDirectElementList<CktXmlStringSimpleElement> m_keywords;
    CktXmlDirectElementList<CktTestCoreTopic> m_topics;
};

// ShapeType and its derived CircleType (SquareType has no class of its own).
class CktTestExtraShape : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestExtraShape, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_label;
};

class CktTestExtraCircle : public CktTestExtraShape {
    DECLARE_XML_COMPLEX_CLASS(CktTestExtraCircle, CktTestExtraShape)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<double, CktXmlDoubleAttribute> m_radius;
};

// SlotType: its index is its array index.
class CktTestExtraSlot : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestExtraSlot, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
};

// BoardType, the root "Board". It drops every "Secret" element while it is read.
class CktTestExtraBoard : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestExtraBoard, CktXmlTypedComplexElement)
    DECLARE_XML_GLOBAL_ELEMENT(CktTestExtraBoard)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectElementList<CktTestExtraShape> m_shapes;
    CktXmlDirectElementList<CktXmlStringSimpleElement> m_captions;
    CktXmlDirectElementArray<CktTestExtraSlot> m_slots;

protected:
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;
};

// Loads TestPrimitive, TestCore and TestExtra as the system's own schemas (their types bound
// to the classes above), with the root prefixes "c" (TestCore) and "p" (TestPrimitive) and
// TestCore's schema location, into a new sandbox for every context.
class CktTestReadWriteBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext* context) override;
    void MatchContext(CktXmlContext* context, CAtlList<CktXmlSchemaMatchResult*>& results) override;
};

}  // namespace TlXmlReadWriteTest
