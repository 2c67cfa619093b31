#include "CktTestNote.h"
#include "CktTestSchemaModel.h"
#include "CktXmlDirectSparseElement.h"
#include "CktXmlComment.h"
#include "CktXmlContext.h"
#include "CktXmlException.h"
#include "CktXmlMarker.h"
#include "CktXmlResurrectionPool.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlXmlConstants.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace TlXmlTest {

// A class for the members' edge cases: a bounded array ("Page", at most 3), an element most
// shelves lack ("Cover", after the pages), a list whose name the content model does not
// declare ("Extra", bound to the open marker) and an attribute that is declared without a type
// ("Loose").
class CktTestShelf : public CktXmlTypedComplexElement {
    DECLARE_XML_COMPLEX_CLASS(CktTestShelf, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktXmlDirectElementArray<CktTestNoteView> m_pages;
    CktXmlDirectSparseElement<CktTestNoteItem> m_cover;
    CktXmlDirectElementList<CktTestNoteItem> m_extras;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_loose;
};

IMPLEMENT_XML_COMPLEX_CLASS(CktTestShelf, TestNamespaceUri, u"ShelfType")

BEGIN_XML_DIRECT_NODES(CktTestShelf)
    XML_DIRECT_NODE(m_pages, TestNamespaceUri, u"Page")
    XML_DIRECT_NODE(m_cover, TestNamespaceUri, u"Cover")
    XML_DIRECT_NODE(m_extras, TestNamespaceUri, u"Extra")
    XML_DIRECT_NODE(m_loose, TestNamespaceUri, u"Loose")
END_XML_DIRECT_NODES()

namespace {

CktTestSchemaModel& MemberTestSchema()
{
    static CktTestSchemaModel* model = [] {
        auto* made = new CktTestSchemaModel();
        CktTestNote::DescribeSchema(*made);
        made->ComplexType(Name(u"ShelfType"))
            .Element(Name(u"Page"), 0, 3, Name(u"NoteViewType"))
            .Element(Name(u"Cover"), 0, 1, Name(u"NoteItemType"))
            .Attribute(Name(u"Loose"), CktXmlName());
        return made;
    }();
    return *model;
}

class CktXmlTypedComplexElementTest : public XmlTest {
protected:
    void SetUp() override
    {
        XmlTest::SetUp();
        // As the schema model does when the schema is bound (again after a domain's shutdown
        // has uninitialised the maps).
        MemberTestSchema().Apply();
    }

    // A child made and added the way the reader does it: typed by the content model, its
    // attributes read before it joins the parent.
    CktXmlElement* ReadChild(CktXmlElement* parent, const char16_t* name, const char16_t* index = nullptr)
    {
        CktXmlElement* child = parent->CreateElement(Name(name), true);
        child->BeforeInitialize();
        child->BeforeRead(m_pContext);
        if (index != nullptr)
            child->AddAttribute(LocalName(u"Index"), index);
        parent->AddElement(child);
        child->AfterRead(m_pContext);
        child->AfterInitialize();
        return child;
    }

    CktTestNoteView* NewView() { return CktTestNoteView::New(m_pContext); }
    CktTestNoteItem* NewItem(const char16_t* text)
    {
        CktTestNoteItem* item = CktTestNoteItem::New(m_pContext);
        item->m_text.SetValue(CString(text));
        return item;
    }

    // The texts of a list's items, in list order.
    static std::string Texts(const CktXmlDirectElementList<CktTestNoteItem>& list)
    {
        std::string texts;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            texts += Utf8(list.GetNextTypedElement(pos)->m_text.GetValue());
        return texts;
    }

    // The array's slots: the index each element carries, "-" for an empty slot.
    static std::string Slots(const CktXmlDirectElementArray<CktTestNoteView>& array)
    {
        std::string slots;
        for (uint32_t i = 0; i < array.GetSlotCount(); ++i) {
            const CktTestNoteView* view = array.GetTypedElementAt(i);
            slots += (slots.empty() ? "" : " ") + (view != nullptr ? std::to_string(view->GetArrayIndex()) : std::string("-"));
        }
        return slots;
    }
};

TEST_F(CktXmlTypedComplexElementTest, WorkedExampleMembersFollowAdditionsAndRemovals)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    EXPECT_EQ(Utf8(note->GetName().GetLocalName()), "Note");
    EXPECT_EQ(CktTestNoteView::xmlElementNameCktTestNoteView, Name(u"View"));
    EXPECT_EQ(ChildLabels(note), "");
    // The schema gives "Revision" a default, so creation made it, and the member took it.
    ASSERT_FALSE(note->m_revision.IsNull());
    EXPECT_EQ(note->m_revision.GetValue(), 1u);
    EXPECT_TRUE(note->m_author.IsNull());

    // Through the members.
    note->SetAuthor(CString(u"Ann"));
    EXPECT_EQ(note->GetAttribute(Name(u"Author")), note->m_author.GetTypedAttribute());
    EXPECT_EQ(Utf8(note->m_author.GetStringValue()), "Ann");
    note->m_title.SetTypedElement(NewItem(u"Groceries"));
    note->AddItem(CString(u"milk"));
    note->AddItem(CString(u"bread"));
    CktTestNoteView* view = NewView();
    note->m_views.SetTypedElementAt(2, view);
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item, Item, marker View, View");
    EXPECT_EQ(Texts(note->m_items), "milkbread");
    EXPECT_EQ(note->m_views.GetCount(), 3u);
    EXPECT_EQ(view->m_index.GetValue(), 2u);

    // Plain element operations, which know nothing of the members.
    CktTestNoteItem* title = note->m_title.GetTypedElement();
    note->RemoveNodeInternal(title);
    EXPECT_TRUE(note->m_title.IsNull());
    title->Delete();
    note->m_items.GetTypedElementsHead()->Delete();
    EXPECT_EQ(Texts(note->m_items), "bread");
    view->Delete();
    EXPECT_EQ(note->m_views.GetCount(), 0u);
    note->m_author.GetTypedAttribute()->Delete();
    EXPECT_TRUE(note->m_author.IsNull());
    EXPECT_EQ(Utf8(note->GetAuthor()), "");

    CktTestNoteItem* added = CktTestNoteItem::NewAndAdd(note, Name(u"Title"));
    EXPECT_EQ(note->m_title.GetTypedElement(), added);
    CktXmlElement* read = ReadChild(note, u"View", u"1");
    EXPECT_EQ(note->m_views.GetTypedElementAt(1), read);
    EXPECT_EQ(note->m_views.GetCount(), 2u);
    note->AddAttribute(LocalName(u"Author"), u"Bob");  // unqualified, as in a document
    EXPECT_EQ(Utf8(note->GetAuthor()), "Bob");
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item, marker View, View");

    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, DirectElementIsReplacedInPlaceAndRemovedByNull)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    note->AddItem(CString(u"x"));
    CktTestNoteItem* first = NewItem(u"first");
    CktTestNoteItem* second = NewItem(u"second");
    note->m_title.SetTypedElement(first);
    note->m_title.SetTypedElement(second);
    EXPECT_EQ(note->m_title.GetTypedElement(), second);
    EXPECT_EQ(first->GetParentElement(), nullptr);
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_EQ(second->GetPreviousNode(), note->FindMarker(Name(u"Title")));
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item");

    note->m_title.SetTypedElement(second);  // the same element again
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item");

    note->m_title.SetTypedElement(nullptr);
    EXPECT_TRUE(note->m_title.IsNull());
    EXPECT_EQ(second->GetParentElement(), nullptr);
    EXPECT_EQ(ChildLabels(note), "marker Item, Item");
    note->m_title.SetTypedElement(nullptr);
    EXPECT_EQ(ChildLabels(note), "marker Item, Item");

    first->Delete();
    second->Delete();
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ElementsOfADerivedClassCarryXsiType)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    CktTestNoteTask* task = CktTestNoteTask::New(m_pContext);
    note->m_items.AddTailTypedElement(task);
    const CktXmlAttributeMap::CPair* xsiType = task->GetAttributeMap().Lookup(CktXmlElement::XmlTypeAttributeQName);
    ASSERT_NE(xsiType, nullptr);
    const auto* name = static_cast<const CktXmlName*>(static_cast<CktXmlTypedAttribute*>(xsiType->m_value)->GetValue());
    EXPECT_EQ(*name, CktTestNoteTask::xmlTypeNameCktTestNoteTask);
    EXPECT_EQ(note->m_items.GetTypedElementsHead(), task);

    CktTestNoteItem* plain = NewItem(u"plain");
    note->m_items.AddTailTypedElement(plain);
    EXPECT_EQ(plain->GetAttributeMap().Lookup(CktXmlElement::XmlTypeAttributeQName), nullptr);

    // A leftover xsi:type goes when the element stands in a member of its own class.
    CktTestNoteItem* title = NewItem(u"title");
    const size_t attributes = title->GetAttributeMap().GetCount();
    title->SetVirtual(true);
    title->SetVirtual(true);
    EXPECT_EQ(title->GetAttributeMap().GetCount(), attributes + 1);
    ASSERT_NE(title->GetAttributeMap().Lookup(CktXmlElement::XmlTypeAttributeQName), nullptr);
    note->m_title.SetTypedElement(title);
    EXPECT_EQ(title->GetAttributeMap().Lookup(CktXmlElement::XmlTypeAttributeQName), nullptr);
    title->SetVirtual(false);
    EXPECT_EQ(title->GetAttributeMap().GetCount(), attributes);
    EXPECT_EQ(Utf8(title->m_text.GetValue()), "title");
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, AttributeMemberPresenceAndValue)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    note->m_author.SetNull(false);
    ASSERT_FALSE(note->m_author.IsNull());
    EXPECT_EQ(Utf8(note->m_author.GetStringValue()), "");
    CktXmlTypedAttribute* attribute = note->m_author.GetTypedAttribute();
    note->SetAuthor(CString(u"Ann"));
    note->m_author.SetNull(false);  // present: the same attribute, the value kept
    EXPECT_EQ(note->m_author.GetTypedAttribute(), attribute);
    EXPECT_EQ(Utf8(note->m_author.GetStringValue()), "Ann");
    EXPECT_EQ(Utf8(note->m_revision.GetStringValue()), "1");

    note->m_author.SetNull(true);
    EXPECT_TRUE(note->m_author.IsNull());
    EXPECT_EQ(note->GetAttribute(Name(u"Author")), nullptr);
    EXPECT_EQ(Utf8(note->m_author.GetValue()), "Ann");  // the member's value outlives the attribute
    EXPECT_EQ(Utf8(note->m_author.GetStringValue()), "");

    // An attribute taken out of the element no longer writes into the member.
    CktXmlAttribute* read = note->AddAttribute(LocalName(u"Author"), u"Bob");
    EXPECT_EQ(Utf8(note->m_author.GetValue()), "Bob");
    note->RemoveAttributeInternal(read);
    EXPECT_TRUE(note->m_author.IsNull());
    read->ReadValue(u"Zed", m_pContext);
    EXPECT_EQ(Utf8(note->m_author.GetValue()), "Bob");
    read->DeleteNow();

    // An attribute put in the bound one's place under its name: the member follows the new
    // one, and the one replaced no longer writes into it.
    note->SetAuthor(CString(u"Cy"));
    CktXmlTypedAttribute* replaced = note->m_author.GetTypedAttribute();
    CktXmlAttribute* replacing =
        CktXmlStringAttribute::xmlSchemaTypeMapCktXmlStringAttribute.CreateAttribute(m_pContext, Name(u"Author"));
    note->AddAttributeInternal(replacing);
    EXPECT_EQ(note->m_author.GetTypedAttribute(), replacing);
    replacing->ReadValue(u"Dee", m_pContext);
    replaced->ReadValue(u"Eve", m_pContext);
    EXPECT_EQ(Utf8(note->m_author.GetValue()), "Dee");
    replaced->DeleteNow();  // it left the map when replaced: its going leaves the member bound
    EXPECT_EQ(note->m_author.GetTypedAttribute(), replacing);
    EXPECT_EQ(Utf8(note->m_author.GetStringValue()), "Dee");

    // An attribute of another class under the member's name is left alone, and the one it
    // replaces no longer writes into the member.
    CktXmlAttribute* foreign =
        CktXmlUnsignedIntAttribute::xmlSchemaTypeMapCktXmlUnsignedIntAttribute.CreateAttribute(m_pContext, Name(u"Author"));
    note->AddAttributeInternal(foreign);
    foreign->ReadValue(u"42", m_pContext);
    replacing->ReadValue(u"Fay", m_pContext);
    EXPECT_TRUE(note->m_author.IsNull());
    EXPECT_EQ(note->m_author.GetTypedAttribute(), nullptr);
    EXPECT_EQ(Utf8(note->m_author.GetValue()), "Dee");
    replacing->DeleteNow();
    foreign->Delete();
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, SparseElementIsFoundWhereverItStandsAndForgottenWhenItGoes)
{
    // The cover alone at the head of the child list (no marker), or behind the pages.
    for (const bool pagesFirst : {false, true}) {
        SCOPED_TRACE(pagesFirst ? "behind pages" : "at the head");
        CktTestShelf* shelf = CktTestShelf::New(m_pContext);
        CktXmlDirectSparseElement<CktTestNoteItem>& cover = shelf->m_cover;
        EXPECT_TRUE(cover.IsNull());
        if (pagesFirst)
            shelf->m_pages.SetTypedElementAt(0, NewView());
        CktTestNoteItem* first = NewItem(u"first");
        cover.SetTypedElement(first);
        EXPECT_EQ(cover.GetTypedElement(), first);

        // Replaced in place: the first leaves the shelf and is not deleted.
        CktTestNoteItem* second = NewItem(u"second");
        cover.SetTypedElement(second);
        EXPECT_EQ(cover.GetTypedElement(), second);
        EXPECT_EQ(first->GetParentElement(), nullptr);
        EXPECT_FALSE(first->IsDeleted());
        // Pages added before it (its run gets a marker) leave it found.
        shelf->m_pages.SetTypedElementAt(1, NewView());
        EXPECT_EQ(cover.GetTypedElement(), second);

        // Plain element operations, which know nothing of the member.
        shelf->RemoveNodeInternal(second);
        EXPECT_TRUE(cover.IsNull());
        CktXmlElement* read = ReadChild(shelf, u"Cover");
        EXPECT_EQ(cover.GetTypedElement(), read);
        read->Delete();
        EXPECT_TRUE(cover.IsNull());
        // An element of another class under the name is not the cover.
        CktTestNoteView* wrong = CktTestNoteView::NewAndAdd(shelf, Name(u"Cover"));
        EXPECT_TRUE(cover.IsNull());
        wrong->Delete();

        cover.SetTypedElement(first);
        cover.SetTypedElement(nullptr);
        EXPECT_TRUE(cover.IsNull());
        EXPECT_EQ(first->GetParentElement(), nullptr);

        // A shelf deleted with its cover comes back from the pool without one.
        cover.SetTypedElement(first);
        second->Delete();
        shelf->Delete();
        CktTestShelf* revived = CktTestShelf::New(m_pContext);
        EXPECT_TRUE(revived->m_cover.IsNull());
        revived->m_pages.SetTypedElementAt(0, NewView());
        EXPECT_TRUE(revived->m_cover.IsNull());
        revived->Delete();
    }
}

TEST_F(CktXmlTypedComplexElementTest, AttributeWithoutTypedDeclarationStaysAbsent)
{
    CktTestShelf* shelf = CktTestShelf::New(m_pContext);
    shelf->m_loose.SetNull(false);
    EXPECT_TRUE(shelf->m_loose.IsNull());
    EXPECT_EQ(AttributeLabels(shelf), "");
    // A plain attribute of that name read from a document stays, unbound.
    shelf->AddAttribute(Name(u"Loose"), u"text");
    shelf->m_loose.SetNull(false);
    EXPECT_TRUE(shelf->m_loose.IsNull());
    EXPECT_EQ(AttributeLabels(shelf), "Loose");
    shelf->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ListPositionsAndChanges)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    CktXmlDirectElementList<CktTestNoteItem>& items = note->m_items;
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(items.GetHeadPosition(), nullptr);
    EXPECT_EQ(items.RemoveHeadTypedElement(), nullptr);
    EXPECT_EQ(items.RemoveTailTypedElement(), nullptr);
    items.RemoveTypedElementsTail();
    EXPECT_EQ(ChildLabels(note), "");

    CktTestNoteItem* a = NewItem(u"a");
    CktTestNoteItem* b = NewItem(u"b");
    CktTestNoteItem* c = NewItem(u"c");
    items.AddTailTypedElement(a);
    items.AddTailTypedElement(b);
    items.AddTailTypedElement(c);
    items.AddHeadTypedElement(NewItem(u"z"));
    EXPECT_EQ(Texts(items), "zabc");
    EXPECT_EQ(items.GetCount(), 4u);
    EXPECT_EQ(items.GetTypedElementAt(items.FindIndex(2)), b);
    EXPECT_EQ(items.FindIndex(4), nullptr);
    bool found = false;
    EXPECT_EQ(items.FindIndexOfTypedElement(c, found), 3u);
    EXPECT_TRUE(found);
    bool untouched = false;
    CktTestNoteItem* stray = NewItem(u"stray");
    EXPECT_EQ(items.FindIndexOfTypedElement(stray, untouched), 4u);
    EXPECT_FALSE(untouched);
    stray->Delete();
    EXPECT_EQ(items.FindTypedElement(b), b->GetPosition());

    items.InsertTypedElementBefore(a->GetPosition(), NewItem(u"x"));
    items.InsertTypedElementAfter(c->GetPosition(), NewItem(u"y"));
    EXPECT_EQ(Texts(items), "zxabcy");
    std::string backwards;
    for (POSITION pos = items.GetTailPosition(); pos != nullptr;)
        backwards += Utf8(items.GetPrevTypedElement(pos)->m_text.GetValue());
    EXPECT_EQ(backwards, "ycbaxz");

    items.SwapElements(a->GetPosition(), c->GetPosition());
    EXPECT_EQ(Texts(items), "zxcbay");
    items.SetTypedElementAt(b->GetPosition(), NewItem(u"w"));
    EXPECT_EQ(Texts(items), "zxcway");
    EXPECT_EQ(b->GetParentElement(), nullptr);
    items.RemoveAt(a->GetPosition());
    std::vector<CktTestNoteItem*> removed = {a, b};
    removed.push_back(items.RemoveHeadTypedElement());
    removed.push_back(items.RemoveTailTypedElement());
    EXPECT_EQ(Utf8(removed[2]->m_text.GetValue()), "z");
    EXPECT_EQ(Utf8(removed[3]->m_text.GetValue()), "y");
    EXPECT_EQ(Texts(items), "xcw");
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
        removed.push_back(items.GetNextTypedElement(pos));
    items.RemoveAll();
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(ChildLabels(note), "");
    // Removing left every element whole, outside the note.
    for (CktTestNoteItem* item : removed) {
        EXPECT_EQ(item->GetParentElement(), nullptr);
        item->Delete();
    }
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, MembersFindTheirRunsHoweverTheyWereMade)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    EXPECT_EQ(note->m_title.GetMarker(), nullptr);
    EXPECT_EQ(note->m_items.GetMarker(), nullptr);
    EXPECT_EQ(note->m_views.GetMarker(), nullptr);

    // Children read into the note deploy their markers without the members' help; the first
    // particle's run stands at the head without one.
    ReadChild(note, u"View", u"0");
    CktXmlElement* first = ReadChild(note, u"Item");
    CktXmlElement* second = ReadChild(note, u"Item");
    EXPECT_EQ(ChildLabels(note), "Item, Item, marker View, View");
    const CktXmlMarker* itemMarker = note->FindMarker(Name(u"Item"));
    EXPECT_EQ(itemMarker, nullptr);
    EXPECT_TRUE(note->m_items.GetRun().held);
    EXPECT_EQ(note->m_items.GetRun().end, note->FindMarker(Name(u"View")));
    EXPECT_EQ(note->m_views.GetMarker(), note->FindMarker(Name(u"View")));
    EXPECT_FALSE(note->m_title.GetRun().held);
    // The list's run ends at the next particle's marker, either way.
    EXPECT_EQ(note->m_items.GetCount(), 2u);
    EXPECT_EQ(note->m_items.GetTypedElementsHead(), first);
    EXPECT_EQ(note->m_items.GetTypedElementsTail(), second);

    // Emptied, the particle keeps its run, and the member still finds it.
    note->RemoveNodeInternal(first);
    note->RemoveNodeInternal(second);
    first->Delete();
    second->Delete();
    EXPECT_TRUE(note->m_items.IsEmpty());
    EXPECT_TRUE(note->m_items.GetRun().held);
    EXPECT_EQ(ChildLabels(note), "marker View, View");
    note->AddItem(CString(u"again"));
    EXPECT_EQ(ChildLabels(note), "Item, marker View, View");

    // A member of an earlier particle takes the head: the run there gets its marker.
    note->m_title.SetTypedElement(NewItem(u"t"));
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item, marker View, View");
    EXPECT_EQ(note->m_title.GetTypedElement(), note->GetNodeList().GetHead());
    EXPECT_EQ(note->m_items.GetMarker(), note->FindMarker(Name(u"Item")));
    EXPECT_EQ(Texts(note->m_items), "again");
    note->Delete();
}

// An element holds no open marker until a child of an undeclared name comes: the last
// particle's run ends at the end of the list, and the open marker, once there, ends it.
TEST_F(CktXmlTypedComplexElementTest, TheLastRunEndsAtTheListEndUntilTheOpenMarkerComes)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    ReadChild(note, u"Title");
    ReadChild(note, u"Item");
    ReadChild(note, u"View", u"0");
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item, marker View, View");
    EXPECT_EQ(note->GetOpenMarker(), nullptr);
    EXPECT_EQ(note->FindMarker(Name(u"Extra")), nullptr);
    EXPECT_EQ(note->m_views.GetEnd(), nullptr);
    note->m_views.SetTypedElementAt(1, NewView());
    EXPECT_EQ(note->m_views.GetTypedElementAt(1), note->GetNodeList().GetTail());

    CktTestNoteItem* extra = CktTestNoteItem::NewAndAdd(note, Name(u"Extra"));
    const CktXmlMarker* open = note->GetOpenMarker();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(note->FindMarker(Name(u"Extra")), open);
    EXPECT_EQ(note->FindMarker(Name(u"View"))->GetNextMarker(), open);
    EXPECT_EQ(open->GetNextNode(), extra);
    // Declared children still go to their particles' runs, before the open marker.
    note->m_views.SetTypedElementAt(3, NewView());
    note->AddItem(CString(u"late"));
    CktTestNoteItem::NewAndAdd(note, Name(u"Other"));
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item, Item, marker View, View, View, View, open, Extra, Other");
    EXPECT_EQ(note->m_views.GetEnd(), open);
    EXPECT_EQ(note->m_views.GetTypedElementAt(3)->GetNextNode(), open);
    EXPECT_EQ(Utf8(note->m_items.GetTypedElementsTail()->m_text.GetValue()), "late");
    EXPECT_EQ(note->m_views.GetCount(), 4u);
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ListOfAnUndeclaredNameLivesBehindTheOpenMarker)
{
    CktTestShelf* shelf = CktTestShelf::New(m_pContext);
    CktXmlDirectElementList<CktTestNoteItem>& extras = shelf->m_extras;
    EXPECT_EQ(extras.GetMarker(), shelf->GetOpenMarker());
    EXPECT_EQ(extras.GetEnd(), nullptr);
    CktTestNoteItem* first = NewItem(u"1");
    extras.AddTailTypedElement(first);
    EXPECT_EQ(shelf->GetNodeList().GetTail(), first);
    EXPECT_EQ(extras.GetTailPosition(), shelf->GetNodeList().GetTailPosition());

    // Other undeclared children, a comment, and an element of another class under the
    // list's name stand behind the open marker too, but are not the list's.
    CktTestNoteItem::NewAndAdd(shelf, Name(u"Other"));
    shelf->AddNodeTailInternal(new CktXmlComment(m_pContext), nullptr);
    CktTestNoteView::NewAndAdd(shelf, Name(u"Extra"));
    CktTestNoteItem* last = NewItem(u"2");
    extras.AddTailTypedElement(last);
    EXPECT_EQ(ChildLabels(shelf), "open, Extra, Other, #comment, Extra, Extra");
    EXPECT_EQ(Texts(extras), "12");
    EXPECT_EQ(extras.GetCount(), 2u);
    EXPECT_EQ(extras.GetTypedElementsTail(), last);
    extras.RemoveAll();
    EXPECT_EQ(ChildLabels(shelf), "open, Other, #comment, Extra");
    first->Delete();
    last->Delete();
    shelf->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ArrayStandsInIndexOrder)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    CktXmlDirectElementArray<CktTestNoteView>& views = note->m_views;
    EXPECT_EQ(views.GetSlotCount(), 0u);  // unbounded: no slots to begin with
    CktTestNoteView* v2 = NewView();
    CktTestNoteView* v0 = NewView();
    CktTestNoteView* v1 = NewView();
    views.SetTypedElementAt(2, v2);
    views.SetTypedElementAt(0, v0);
    views.SetTypedElementAt(1, v1);
    EXPECT_EQ(Slots(views), "0 1 2");
    EXPECT_EQ(v0->GetNextNode(), v1);
    EXPECT_EQ(v1->GetNextNode(), v2);
    EXPECT_EQ(views.FindTypedElementToInsertBeforeAt(1), v1);
    EXPECT_EQ(views.FindTypedElementToInsertBeforeAt(3), nullptr);

    // Inserting moves the later slots up; removing moves them down; each element is told.
    CktTestNoteView* inserted = NewView();
    views.InsertTypedElementAt(1, inserted);
    EXPECT_EQ(Slots(views), "0 1 2 3");
    EXPECT_EQ(views.GetTypedElementAt(1), inserted);
    EXPECT_EQ(v2->m_index.GetValue(), 3u);
    EXPECT_EQ(inserted->GetNextNode(), v1);
    views.RemoveAt(0);
    EXPECT_EQ(Slots(views), "0 1 2");
    EXPECT_EQ(v0->GetParentElement(), nullptr);
    EXPECT_EQ(views.GetTypedElementAt(0), inserted);

    // Deleting the last element shrinks the count past the empty slots below it.
    views.RemoveAt(0);
    views.InsertTypedElementAt(0, nullptr);  // nothing
    EXPECT_EQ(Slots(views), "0 1");
    v1->Delete();
    EXPECT_EQ(views.GetCount(), 2u);
    v2->Delete();
    EXPECT_EQ(views.GetCount(), 0u);
    EXPECT_EQ(Slots(views), "- -");

    CktTestNoteView* v5 = NewView();
    CktTestNoteView* v1Again = NewView();
    views.SetTypedElementAt(5, v5);
    views.SetTypedElementAt(1, v1Again);
    views.RemoveAll();
    EXPECT_EQ(views.GetSlotCount(), 6u);
    EXPECT_EQ(views.GetCount(), 0u);
    EXPECT_EQ(v5->GetParentElement(), nullptr);
    EXPECT_EQ(ChildLabels(note), "");
    for (CktTestNoteView* removed : {v0, inserted, v5, v1Again})
        removed->Delete();
    note->Delete();
}

// One slot lives in the array itself; growing past it, and back, keeps every element.
TEST_F(CktXmlTypedComplexElementTest, ArrayOfOneSlotGrowsAndShrinksKeepingItsElements)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    CktXmlDirectElementArray<CktTestNoteView>& views = note->m_views;
    // The slots shown and the element each occupied slot holds, in index order.
    const auto expectSlots = [&views](const char* slots, std::initializer_list<CktTestNoteView*> elements) {
        EXPECT_EQ(Slots(views), slots);
        uint32_t index = 0;
        for (CktTestNoteView* element : elements) {
            while (views.GetTypedElementAt(index) == nullptr && index < views.GetSlotCount())
                ++index;
            EXPECT_EQ(views.GetTypedElementAt(index++), element);
        }
    };
    CktTestNoteView* first = NewView();
    CktTestNoteView* before = NewView();
    CktTestNoteView* far = NewView();
    views.SetTypedElementAt(0, first);
    EXPECT_EQ(views.GetSlotCount(), 1u);
    expectSlots("0", {first});
    views.InsertTypedElementAt(0, before);
    expectSlots("0 1", {before, first});
    views.RemoveAt(0);
    expectSlots("0", {first});
    views.SetTypedElementAt(4, far);
    expectSlots("0 - - - 4", {first, far});
    views.RemoveAll();
    EXPECT_EQ(views.GetCount(), 0u);
    EXPECT_EQ(first->GetParentElement(), nullptr);
    EXPECT_EQ(far->GetParentElement(), nullptr);
    for (CktTestNoteView* removed : {first, before, far})
        removed->Delete();
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ArrayTakesIndexesFromTheElements)
{
    CktTestShelf* shelf = CktTestShelf::New(m_pContext);
    CktXmlDirectElementArray<CktTestNoteView>& pages = shelf->m_pages;
    EXPECT_EQ(Slots(pages), "- - -");  // bounded: maximum 3
    pages.InsertTypedElementAt(1, NewView());
    EXPECT_EQ(Slots(pages), "- 1 - -");
    EXPECT_EQ(pages.GetCount(), 2u);

    // Read children take the slot of their index; a taken index sends the element to the
    // first free slot, renumbered; a full array grows by one.
    struct Case {
        const char16_t* index;
        const char* slots;
    };
    const Case cases[] = {
        {u"3", "- 1 - 3"},
        {u"1", "0 1 - 3"},
        {u"1", "0 1 2 3"},
        {u"0", "0 1 2 3 4"},
        {u"7", "0 1 2 3 4 - - 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.index));
        ReadChild(shelf, u"Page", c.index);
        EXPECT_EQ(Slots(pages), c.slots);
    }
    EXPECT_EQ(pages.GetCount(), 8u);
    // The elements stand in the order they were added (the reader adds them in document
    // order); the array is what orders them by index.
    EXPECT_EQ(pages.GetTypedElementAt(7)->GetNextNode(), shelf->GetOpenMarker());
    shelf->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ArrayIndexesAboveTheLimitAreRefused)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    CktXmlDirectElementArray<CktTestNoteView>& views = note->m_views;

    // A document's index above the limit is an error of that element.
    CktXmlElement* huge = nullptr;
    try {
        huge = note->CreateElement(Name(u"View"), true);
        huge->BeforeInitialize();
        huge->AddAttribute(LocalName(u"Index"), u"1000001");
        note->AddElement(huge);
        ADD_FAILURE() << "no exception";
    } catch (const CktXmlException& e) {
        EXPECT_NE(Utf8(e.GetMessage()).find("1000001"), std::string::npos);
    }
    EXPECT_EQ(views.GetSlotCount(), 0u);
    EXPECT_EQ(huge->GetParentElement(), note);  // the caller fails the document and deletes it

    // By code, nothing changes.
    CktTestNoteView* view = NewView();
    EXPECT_THROW(views.SetTypedElementAt(XmlMaximumArrayIndex + 1, view), CktXmlException);
    EXPECT_THROW(views.InsertTypedElementAt(XmlMaximumArrayIndex + 1, view), CktXmlException);
    EXPECT_EQ(view->GetParentElement(), nullptr);
    EXPECT_TRUE(view->m_index.IsNull());
    EXPECT_EQ(views.GetSlotCount(), 0u);

    // The limit itself is accepted.
    views.SetTypedElementAt(XmlMaximumArrayIndex, view);
    EXPECT_EQ(views.GetCount(), XmlMaximumArrayIndex + 1);
    EXPECT_EQ(views.GetTypedElementAt(XmlMaximumArrayIndex), view);
    // ... and is the last slot an insertion may push an element to.
    CktTestNoteView* pushing = NewView();
    EXPECT_THROW(views.InsertTypedElementAt(0, pushing), CktXmlException);
    EXPECT_EQ(views.GetTypedElementAt(XmlMaximumArrayIndex), view);
    pushing->Delete();
    note->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, PooledObjectKeepsItsBindings)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    note->SetAuthor(CString(u"Ann"));
    note->m_title.SetTypedElement(NewItem(u"t"));
    note->AddItem(CString(u"i"));
    note->m_views.SetTypedElementAt(1, NewView());
    const CktXmlMarker* itemMarker = note->m_items.GetMarker();
    note->Delete();
    // Deleting removed every child and attribute, which unbound the members; the array
    // dropped its slots.
    EXPECT_TRUE(note->m_title.IsNull());
    EXPECT_TRUE(note->m_author.IsNull());
    EXPECT_EQ(note->m_views.GetSlotCount(), 0u);
    // A pooled object keeps no value of its last life.
    EXPECT_TRUE(note->m_author.GetValue().IsEmpty());
    EXPECT_EQ(note->m_revision.GetValue(), 0u);
    EXPECT_EQ(CktTestNote::xmlSchemaTypeMapCktTestNote.GetResurrectionPool().GetCount(), 1u);

    CktTestNote* revived = CktTestNote::New(m_pContext);
    ASSERT_EQ(revived, note);
    EXPECT_TRUE(revived->IsResurrected());
    EXPECT_EQ(revived->m_items.GetMarker(), itemMarker);
    EXPECT_EQ(ChildLabels(revived), "marker Item, marker View");
    EXPECT_EQ(revived->m_revision.GetValue(), 1u);
    EXPECT_FALSE(revived->m_revision.IsNull());
    EXPECT_TRUE(revived->m_author.IsNull());
    EXPECT_TRUE(revived->m_author.GetValue().IsEmpty());
    revived->AddItem(CString(u"again"));
    revived->m_views.SetTypedElementAt(0, NewView());
    EXPECT_EQ(Texts(revived->m_items), "again");
    EXPECT_EQ(revived->m_views.GetCount(), 1u);
    EXPECT_EQ(ChildLabels(revived), "marker Item, Item, marker View, View");
    revived->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, CloneBindsTheCopysMembers)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    note->SetAuthor(CString(u"Ann"));
    note->m_title.SetTypedElement(NewItem(u"t"));
    note->AddItem(CString(u"a"));
    note->AddItem(CString(u"b"));
    note->m_views.SetTypedElementAt(3, NewView());

    auto* copy = static_cast<CktTestNote*>(note->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Utf8(copy->GetAuthor()), "Ann");
    EXPECT_NE(copy->m_author.GetTypedAttribute(), note->m_author.GetTypedAttribute());
    ASSERT_NE(copy->m_title.GetTypedElement(), nullptr);
    EXPECT_NE(copy->m_title.GetTypedElement(), note->m_title.GetTypedElement());
    EXPECT_EQ(Utf8(copy->m_title.GetTypedElement()->m_text.GetValue()), "t");
    EXPECT_EQ(Texts(copy->m_items), "ab");
    EXPECT_EQ(copy->m_views.GetCount(), 4u);
    ASSERT_NE(copy->m_views.GetTypedElementAt(3), nullptr);
    EXPECT_EQ(copy->m_views.GetTypedElementAt(3)->GetParentElement(), copy);

    // The copy's members are its own.
    copy->SetAuthor(CString(u"Bob"));
    EXPECT_EQ(Utf8(note->GetAuthor()), "Ann");
    copy->Delete();
    note->Delete();
}

// A value read for a member whose attribute class is only its value is kept by the member, the
// element's entry pointing at it: no attribute object until one is asked for.
TEST_F(CktXmlTypedComplexElementTest, ReadValueKeptByItsMemberWithoutAnAttributeObject)
{
    const CktXmlName author = Name(u"Author");
    const auto entryOf = [](CktXmlElement* element, const CktXmlName& name) {
        const CktXmlAttributeMap::CPair* pair = element->GetAttributeEntries().Lookup(name);
        return pair != nullptr ? pair->m_value : nullptr;
    };
    const auto read = [&](CktTestNote* note, const char16_t* text) {
        return note->ReadResolvedAttribute(author, CktXmlStringAttribute::GetThisSchemaTypeMap(), text);
    };
    CktTestNote* made = CktTestNote::New(m_pContext);
    made->SetAuthor(CString(u"Ann & <Bo>"));
    const std::string written = Utf8(made->WriteToXmlString(false, nullptr));

    CktTestNote* note = CktTestNote::New(m_pContext);
    CktXmlAttribute* entry = read(note, u"Ann & <Bo>");
    EXPECT_TRUE(CktXmlAttributeMap::IsHeldInMember(entry));
    EXPECT_EQ(entryOf(note, author), entry);
    EXPECT_FALSE(note->m_author.IsNull());
    EXPECT_EQ(note->m_author.FindTypedAttribute(), nullptr);
    EXPECT_EQ(Utf8(note->m_author.GetStringValue()), "Ann & <Bo>");
    EXPECT_EQ(Utf8(note->WriteToXmlString(false, nullptr)), written);
    // A value whose attribute is there already (made with its default) is read into it.
    EXPECT_FALSE(CktXmlAttributeMap::IsHeld(
        note->ReadResolvedAttribute(Name(u"Revision"), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap(), u"7")));

    // Set and copied, the value stays in the members; the copy's is its own.
    note->SetAuthor(CString(u"Cy"));
    EXPECT_EQ(entryOf(note, author), entry);
    auto* copy = static_cast<CktTestNote*>(note->Clone());
    EXPECT_TRUE(CktXmlAttributeMap::IsHeldInMember(entryOf(copy, author)));
    EXPECT_NE(entryOf(copy, author), entry);
    copy->SetAuthor(CString(u"Dee"));
    EXPECT_EQ(Utf8(note->GetAuthor()), "Cy");
    EXPECT_EQ(Utf8(copy->GetAuthor()), "Dee");

    // Asked for, the attribute is made in the entry's place and bound to the member.
    CktXmlTypedAttribute* attribute = note->m_author.GetTypedAttribute();
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(entryOf(note, author), attribute);
    EXPECT_TRUE(attribute->HoldsValueAt(&note->m_author.GetValue()));
    EXPECT_EQ(Utf8(attribute->WriteValue(nullptr)), "Cy");
    attribute->Delete();
    EXPECT_TRUE(note->m_author.IsNull());

    // Taken away through the member, or replaced by an attribute of another class.
    copy->m_author.SetNull(true);
    EXPECT_TRUE(copy->m_author.IsNull());
    EXPECT_EQ(entryOf(copy, author), nullptr);
    read(copy, u"Eve");
    CktXmlAttribute* foreign =
        CktXmlUnsignedIntAttribute::xmlSchemaTypeMapCktXmlUnsignedIntAttribute.CreateAttribute(m_pContext, author);
    copy->AddAttributeInternal(foreign);
    EXPECT_TRUE(copy->m_author.IsNull());
    EXPECT_EQ(copy->m_author.GetTypedAttribute(), nullptr);
    foreign->Delete();
    read(copy, u"Fay");
    copy->Delete();
    note->Delete();
    made->Delete();
}

TEST_F(CktXmlTypedComplexElementTest, ElementsOfAnotherClassAreNotBound)
{
    CktTestNote* note = CktTestNote::New(m_pContext);
    // A document whose schema gives these names other types.
    CktTestNoteView* wrongTitle = CktTestNoteView::NewAndAdd(note, Name(u"Title"));
    CktTestNoteItem* wrongView = CktTestNoteItem::NewAndAdd(note, Name(u"View"));
    CktTestNoteView::NewAndAdd(note, Name(u"Item"));
    EXPECT_TRUE(note->m_title.IsNull());
    EXPECT_EQ(note->m_views.GetSlotCount(), 0u);
    EXPECT_TRUE(note->m_items.IsEmpty());

    // The member's own element goes beside the foreign one, which it does not replace.
    CktTestNoteItem* title = NewItem(u"t");
    note->m_title.SetTypedElement(title);
    EXPECT_EQ(wrongTitle->GetParentElement(), note);
    EXPECT_EQ(title->GetParentElement(), note);
    wrongView->Delete();  // no slot to empty
    EXPECT_EQ(note->m_views.GetCount(), 0u);
    note->Delete();
}

}  // namespace
}  // namespace TlXmlTest
