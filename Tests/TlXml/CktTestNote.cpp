#include "CktTestNote.h"

#include "CktTestSchemaModel.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlXmlTestSupport.h"

namespace TlXmlTest {

// The statics, in this order: run-time class, type name, type map (registered as an element
// type), then the global element map. The names are constant texts, so the order in which
// sources and libraries are initialised does not matter.
IMPLEMENT_XML_COMPLEX_CLASS(CktTestNoteItem, TestNamespaceUri, u"NoteItemType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestNoteTask, TestNamespaceUri, u"NoteTaskType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestNoteView, TestNamespaceUri, u"NoteViewType")
IMPLEMENT_XML_COMPLEX_CLASS(CktTestNote, TestNamespaceUri, u"NoteType")
IMPLEMENT_XML_GLOBAL_ELEMENT(CktTestNote, TestNamespaceUri, u"Note")
IMPLEMENT_XML_ELEMENT_NAME(CktTestNoteView, TestNamespaceUri, u"View")

// The members and their XML names, in declaration order. The base class's members are bound
// first (BEGIN names the base). Each binding runs once per object, when the object is first
// made; the entry it makes in the class's type map serves every later object. Attributes
// that the schema declares unqualified are known under the namespace of their type.
BEGIN_XML_DIRECT_NODES(CktTestNoteItem)
    XML_DIRECT_NODE(m_text, TestNamespaceUri, u"Text")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestNoteView)
    XML_DIRECT_NODE(m_index, TestNamespaceUri, u"Index")
END_XML_DIRECT_NODES()

BEGIN_XML_DIRECT_NODES(CktTestNote)
    XML_DIRECT_NODE(m_author, TestNamespaceUri, u"Author")
    XML_DIRECT_NODE(m_revision, TestNamespaceUri, u"Revision")
    XML_DIRECT_NODE(m_title, TestNamespaceUri, u"Title")
    XML_DIRECT_NODE(m_items, TestNamespaceUri, u"Item")
    XML_DIRECT_NODE(m_views, TestNamespaceUri, u"View")
END_XML_DIRECT_NODES()

// The index lives in the "Index" attribute; an absent one reads as 0 (the member's value
// would be left over from the object's previous life in the pool).
uint32_t CktTestNoteView::GetArrayIndex() const
{
    return m_index.IsNull() ? 0 : m_index.GetValue();
}

void CktTestNoteView::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

CktTestNoteItem* CktTestNote::AddItem(const CString& text)
{
    // A new item in the note's context; the list member names it and places it behind the
    // "Item" marker, and the attribute member creates its "Text" attribute.
    CktTestNoteItem* item = CktTestNoteItem::New(GetContext());
    item->m_text.SetValue(text);
    m_items.AddTailTypedElement(item);
    return item;
}

// What the note's schema says, written as the program's .xsd would say it:
//
//   <complexType name="NoteType">
//     <sequence>
//       <element name="Title" type="NoteItemType" minOccurs="0"/>
//       <element name="Item" type="NoteItemType" minOccurs="0" maxOccurs="unbounded"/>
//       <element name="View" type="NoteViewType" minOccurs="0" maxOccurs="unbounded"/>
//     </sequence>
//     <attribute name="Author" type="string"/>
//     <attribute name="Revision" type="unsignedInt" default="1"/>
//   </complexType>
//   <complexType name="NoteItemType"><attribute name="Text" type="string"/></complexType>
//   <complexType name="NoteTaskType"><complexContent><extension base="NoteItemType"/>
//     </complexContent></complexType>
//   <complexType name="NoteViewType"><attribute name="Index" type="unsignedInt"/></complexType>
//   <element name="Note" type="NoteType"/>
void CktTestNote::DescribeSchema(CktTestSchemaModel& model)
{
    const uint8_t unbounded = CktXmlMarker::UnboundedMaxOccurs;
    model.ComplexType(Name(u"NoteType"))
        .Element(Name(u"Title"), 0, 1, Name(u"NoteItemType"))
        .Element(Name(u"Item"), 0, unbounded, Name(u"NoteItemType"))
        .Element(Name(u"View"), 0, unbounded, Name(u"NoteViewType"))
        .Attribute(Name(u"Author"), XsdName(u"string"))
        .Attribute(Name(u"Revision"), XsdName(u"unsignedInt"), false, CString(u"1"));
    model.ComplexType(Name(u"NoteItemType"), CktXmlSchemaTypeMap::EmptyContentKind)
        .Attribute(Name(u"Text"), XsdName(u"string"));
    model.ComplexType(Name(u"NoteTaskType"), CktXmlSchemaTypeMap::EmptyContentKind)
        .Base(Name(u"NoteItemType"))
        .Attribute(Name(u"Text"), XsdName(u"string"));
    model.ComplexType(Name(u"NoteViewType"), CktXmlSchemaTypeMap::EmptyContentKind)
        .Attribute(Name(u"Index"), XsdName(u"unsignedInt"));
}

}  // namespace TlXmlTest
