// The worked example of a document class: a note with an author and a revision (direct
// attributes), a title (a direct element), items (a direct element list) and views (a direct
// element array, indexed by each view's own "Index" attribute). Every document class of the
// data model is written the same way; the pieces are:
//
// 1. Derive from CktXmlTypedComplexElement (or from another document class).
// 2. In the class: DECLARE_XML_COMPLEX_CLASS(Class, Base) names the base once (BaseClass)
//    and gives the statics named after the class (classX, xmlTypeNameX, xmlSchemaTypeMapX),
//    the type queries, the pool, New and NewAndAdd. DECLARE_XML_GLOBAL_ELEMENT(Class) only
//    for classes that can be the root of a document or clip. DECLARE_XML_DIRECT_NODES() when
//    the class has direct members.
// 3. One member object per attribute or child-element name the class reaches directly:
//      CktXmlDirectAttribute<value type, attribute class>   one typed attribute
//      CktXmlDirectElement<element class>                   one child element
//      CktXmlDirectSparseElement<element class>             one child element most objects
//                                                           lack: found when asked, no pointer
//      CktXmlDirectElementList<element class>               all children of a name, in order
//      CktXmlDirectElementArray<element class>              children of a name by index
//    A member costs a pointer to an entry shared by the whole class (plus its marker and
//    positions for elements). It holds no copy of the document: it follows the element's
//    attribute map and child list through the element's hooks, whoever changes them (the
//    reader, cloning, the members themselves, or plain element operations).
// 4. In the source: IMPLEMENT_XML_COMPLEX_CLASS (class, namespace, schema type name),
//    IMPLEMENT_XML_GLOBAL_ELEMENT (class, namespace, root element name), and the binding of
//    the members to their XML names between BEGIN_XML_DIRECT_NODES and END_XML_DIRECT_NODES.
//    Every member must be listed there: an unbound member knows neither its name nor its
//    owner.
// 5. Objects are made with New (context) or NewAndAdd (parent, name) and released with
//    Delete, never new and delete: a deleted object sleeps in its class's pool and New
//    revives it with its members still bound.
//
// The content model (child order, occurrences, attribute declarations and defaults) is not
// in the class: it comes from the schema type (here described in C++ by DescribeSchema; in
// the program from the .xsd files), and the members place their children by it.
#pragma once

#include "CString.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

namespace TlXmlTest {

class CktTestSchemaModel;

// An item of a note: one text attribute, no children.
class CktTestNoteItem : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestNoteItem, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_text;
};

// A derived kind of item (its schema type derives from the item's). Placed in a member
// declared for items, it is written with xsi:type.
class CktTestNoteTask : public CktTestNoteItem {
    DECLARE_XML_COMPLEX_CLASS(CktTestNoteTask, CktTestNoteItem)
};

// A view of a note. An element that stands in an array member keeps its index itself, here
// in its "Index" attribute: GetArrayIndex and SetArrayIndex are how the array reads and
// renumbers it. Its owners hold it under one name, which the class keeps (xmlElementNameX).
class CktTestNoteView : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestNoteView, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktTestNoteView)
    DECLARE_XML_DIRECT_NODES()
public:
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
};

// The note itself, the root of its documents ("Note").
class CktTestNote : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestNote, CktXmlTypedComplexElement)
    DECLARE_XML_GLOBAL_ELEMENT(CktTestNote)
    DECLARE_XML_DIRECT_NODES()
public:
    // The schema types of the note and its parts.
    static void DescribeSchema(CktTestSchemaModel& model);

    // Accessors in the style of the data model, over the members.
    CString GetAuthor() const { return m_author.IsNull() ? CString() : m_author.GetValue(); }
    void SetAuthor(const CString& author) { m_author.SetValue(author); }
    CktTestNoteItem* AddItem(const CString& text);

    // The members are public here so that the tests can look at them; document classes
    // usually keep them protected behind accessors like the ones above.
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_author;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_revision;
    CktXmlDirectElement<CktTestNoteItem> m_title;
    CktXmlDirectElementList<CktTestNoteItem> m_items;
    CktXmlDirectElementArray<CktTestNoteView> m_views;
};

}  // namespace TlXmlTest
