/*
 * Binds document classes to the types of two test schemas, TestCore and TestExtra, and prepares
 * contexts that can read and write them. The macros tie each class to a schema type name and its
 * direct members to XML names; CktTestReadWriteBuilder loads the schemas under the same namespace
 * texts, so a name changed in a schema must be changed in its binding too. Two classes go beyond
 * plain bindings: the notes object keeps its content as bytes in a memory file it owns, and the
 * board refuses one child element during reading.
 */
#include "CktTestReadWriteDocument.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlDoubleAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlLanguageAttribute.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlNCNameAttribute.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlStringSimpleElement.h"
#include "CktXmlUnsignedByteAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlXmlServiceTestSupport.h"

namespace TlXmlReadWriteTest {

const char16_t CoreNamespaceUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003";
const char16_t PrimitiveNamespaceUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestPrimitive/2003";
const char16_t ExtraNamespaceUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003";

// The target namespace is spelled out in this text and must stay equal to ExtraNamespaceUri, which
// BuildContext passes along with it. The schema sets no attributeFormDefault, so its attributes
// are unqualified in a document, yet the bindings below list them under ExtraNamespaceUri.
// CircleType extends ShapeType: a circle takes a label as well as a radius, and an absent radius
// counts as 1.
const char ExtraSchemaText[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
           xmlns="http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003"
           targetNamespace="http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003"
           elementFormDefault="qualified" version="1.0.0.0">
  <xs:element name="Board" type="BoardType"/>
  <xs:complexType name="BoardType">
    <xs:sequence>
      <xs:element name="Shape" type="ShapeType" minOccurs="0" maxOccurs="unbounded"/>
      <xs:element name="Caption" type="xs:string" nillable="true" minOccurs="0" maxOccurs="unbounded"/>
      <xs:element name="Slot" type="SlotType" minOccurs="0" maxOccurs="unbounded"/>
      <xs:element name="Extra" type="ExtraType" minOccurs="0" maxOccurs="unbounded"/>
      <xs:element name="Secret" type="SecretType" minOccurs="0"/>
    </xs:sequence>
    <xs:attribute name="title" type="xs:string"/>
  </xs:complexType>
  <xs:complexType name="ShapeType">
    <xs:attribute name="label" type="xs:string"/>
    <xs:anyAttribute namespace="##other" processContents="lax"/>
  </xs:complexType>
  <xs:complexType name="CircleType">
    <xs:complexContent>
      <xs:extension base="ShapeType">
        <xs:attribute name="radius" type="xs:double" default="1"/>
      </xs:extension>
    </xs:complexContent>
  </xs:complexType>
  <xs:complexType name="SquareType">
    <xs:complexContent>
      <xs:extension base="ShapeType">
        <xs:attribute name="side" type="xs:double"/>
      </xs:extension>
    </xs:complexContent>
  </xs:complexType>
  <xs:complexType name="SlotType">
    <xs:attribute name="index" type="xs:unsignedInt" use="required"/>
  </xs:complexType>
  <xs:complexType name="ExtraType" mixed="true">
    <xs:sequence>
      <xs:any namespace="##any" processContents="lax" minOccurs="0" maxOccurs="unbounded"/>
    </xs:sequence>
    <xs:anyAttribute namespace="##any" processContents="lax"/>
  </xs:complexType>
  <xs:complexType name="SecretType" mixed="true">
    <xs:sequence>
      <xs:element name="Inner" type="xs:string" minOccurs="0"/>
    </xs:sequence>
  </xs:complexType>
</xs:schema>
)";

CktXmlName CoreName(const char16_t* local)
{
    return CktXmlName(CString(CoreNamespaceUri), CString(local));
}

CktXmlName ExtraName(const char16_t* local)
{
    return CktXmlName(CString(ExtraNamespaceUri), CString(local));
}

// The last argument must match a type name in the schema text or file. CktTestCoreNotes gets no
// table of direct nodes below because it has no direct members; its content goes through the
// fragment file instead.
IMPLEMENT_XML_COMPLEX_CLASS(CktTestCoreLabel, CoreNamespaceUri, u"LabelType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestCoreNotes, CoreNamespaceUri, u"NotesType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestCoreTopic, CoreNamespaceUri, u"TopicType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestCoreMap, CoreNamespaceUri, u"MapType")
IMPLEMENT_XML_GLOBAL_ELEMENT(CktTestCoreMap, CoreNamespaceUri, u"Map")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestExtraShape, ExtraNamespaceUri, u"ShapeType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestExtraCircle, ExtraNamespaceUri, u"CircleType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestExtraSlot, ExtraNamespaceUri, u"SlotType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestExtraBoard, ExtraNamespaceUri, u"BoardType")
IMPLEMENT_XML_GLOBAL_ELEMENT(CktTestExtraBoard, ExtraNamespaceUri, u"Board")

BEGIN_XML_DIRECT_NODES(CktTestCoreLabel)
    XML_DIRECT_NODE(m_lang, CoreNamespaceUri, u"lang")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestCoreTopic)
    XML_DIRECT_NODE(m_id, CoreNamespaceUri, u"id")
    XML_DIRECT_NODE(m_visible, CoreNamespaceUri, u"visible")
    XML_DIRECT_NODE(m_scale, CoreNamespaceUri, u"scale")
    XML_DIRECT_NODE(m_level, CoreNamespaceUri, u"level")
    XML_DIRECT_NODE(m_title, CoreNamespaceUri, u"Title")
    XML_DIRECT_NODE(m_note, CoreNamespaceUri, u"Note")
    XML_DIRECT_NODE(m_children, CoreNamespaceUri, u"Child")
    XML_DIRECT_NODE(m_notes, CoreNamespaceUri, u"Notes")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestCoreMap)
    XML_DIRECT_NODE(m_name, CoreNamespaceUri, u"name")
    XML_DIRECT_NODE(m_keywords, CoreNamespaceUri, u"Keyword")
    XML_DIRECT_NODE(m_topics, CoreNamespaceUri, u"Topic")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestExtraShape)
    XML_DIRECT_NODE(m_label, ExtraNamespaceUri, u"label")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestExtraCircle)
    XML_DIRECT_NODE(m_radius, ExtraNamespaceUri, u"radius")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestExtraSlot)
    XML_DIRECT_NODE(m_index, ExtraNamespaceUri, u"index")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestExtraBoard)
    XML_DIRECT_NODE(m_shapes, ExtraNamespaceUri, u"Shape")
    XML_DIRECT_NODE(m_captions, ExtraNamespaceUri, u"Caption")
    XML_DIRECT_NODE(m_slots, ExtraNamespaceUri, u"Slot")
END_XML_DIRECT_NODES()

CktTestCoreNotes::~CktTestCoreNotes()
{
    // The file belongs to this object. The pointer is still null when the fragment was never asked
    // for, which delete accepts.
    delete m_pFragment;
}

CktXmlMemoryFile* CktTestCoreNotes::GetFragmentMemoryFile()
{
    // The file is made on the first call and the same one is returned from then on, so callers may
    // fill it in place but must not delete it.
    if (m_pFragment == nullptr)
        m_pFragment = CreateFragmentMemoryFile();
    return m_pFragment;
}

std::string CktTestCoreNotes::FragmentBytes()
{
    // Asking for the bytes of an object that has no file yet creates one, so the pointer is never
    // null here.
    return TlXmlServiceTest::Bytes(*GetFragmentMemoryFile());
}

void CktTestCoreNotes::SetFragmentBytes(const std::string& bytes)
{
    CktXmlMemoryFile* file = GetFragmentMemoryFile();
    // The old content is cut off first, so that nothing of a longer earlier text can remain behind
    // a shorter new one.
    file->SetLength(0);
    TlXmlServiceTest::Fill(*file, bytes);
}

// A revived object starts without the text of its previous life.
void CktTestCoreNotes::OnBeforeDelete()
{
    // The file is emptied but kept: the pointer stays valid while the object sleeps in the pool,
    // and GetFragmentMemoryFile hands out the same file after a revival. Only the destructor frees
    // it.
    CktXmlTypedComplexElement::OnBeforeDelete();
    if (m_pFragment != nullptr)
        m_pFragment->SetLength(0);
}

uint32_t CktTestExtraSlot::GetArrayIndex() const
{
    // The schema requires the attribute, but a slot made in code lacks it until SetArrayIndex
    // runs; such a slot reports 0, the same as one whose index really is 0.
    return m_index.IsNull() ? 0 : m_index.GetValue();
}

void CktTestExtraSlot::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

void CktTestExtraBoard::OnBeforeReadElement(const CktXmlName& name, bool& skip)
{
    // The flag is assigned in both cases, so any value the caller put in it is overwritten: true
    // for "Secret" in the TestExtra namespace, false for every other name.
    skip = name == ExtraName(u"Secret");
}

void CktTestReadWriteBuilder::BuildContext(CktXmlContext* context)
{
    using namespace TlXmlServiceTest;
    CktXmlSchemaCache* cache = context->GetSchemaCache();
    const struct {
        const char* fixture;
        const char16_t* namespaceUri;
    } schemas[] = {{"Schemas/TestPrimitive.xsd", PrimitiveNamespaceUri}, {"Schemas/TestCore.xsd", CoreNamespaceUri}};
    // The schemas go in by array order, TestPrimitive before TestCore. The memory file is a local
    // of the loop body, so the pointer given to the cache is good only until that pass ends.
    for (const auto& schema : schemas) {
        CktXmlMemoryFile file;
        Fill(file, ReadBytes(FixturePath(schema.fixture)));
        cache->AddSchemaFromFile(CString(), CString(schema.namespaceUri), &file, true);
    }
    cache->AddSchemaFromXmlString(CString(ExtraNamespaceUri), Text(ExtraSchemaText), true);
    // TestExtra gets no root prefix here, and only TestCore gets a schema location, so documents
    // of the different namespaces start from different settings.
    context->AddRootNamespacePrefix(CString(CoreNamespaceUri), CString(u"c"));
    context->AddRootNamespacePrefix(CString(PrimitiveNamespaceUri), CString(u"p"));
    context->AddNamespaceSchemaLocation(CString(CoreNamespaceUri), CString(u"TestCore.xsd"));
}

// The context is not looked at, so every call adds the same two results. They are allocated here
// and handed over through the list; this method keeps no pointer to them. In the first one the
// shift binds before the "or": 5 lands in the bits from 48 upwards and 3 in the lowest bits.
void CktTestReadWriteBuilder::MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results)
{
    // A namespace no sandbox loads: every context gets a sandbox of its own, so that the
    // prefixes the documents of one test reserve do not reach another test.
    results.AddTail(new CktXmlSchemaMatchResult(CString(CoreNamespaceUri), 5ull << 48 | 3, SchemaVersionSuffixRelease));
    results.AddTail(new CktXmlSchemaMatchResult(CString(u"urn:test:own-sandbox"), 1ull << 48, SchemaVersionSuffixNone));
}

}  // namespace TlXmlReadWriteTest
