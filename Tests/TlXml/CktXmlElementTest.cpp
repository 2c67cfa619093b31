/*
 * Drives a tree of XML elements through building, moving, cloning and deleting, and checks after
 * the steps what the child list, the by-name element map and the attribute map hold. Recording
 * elements and attributes write their hook calls into the shared g_hookLog, so a test clears that
 * log once its tree is built and then compares exact sequences. Nodes live in the fixture's
 * context: deleting a root takes its subtree along, while a node that was removed from its parent
 * must be deleted by the test itself. Some tests change the content kind on a type map that other
 * tests share, and put it back before they end.
 */
#include "CktXmlAttribute.h"
#include "CktXmlCharacters.h"
#include "CktXmlComment.h"
#include "CktXmlContext.h"
#include "CktXmlElementCloning.h"
#include "CktXmlException.h"
#include "CktXmlGarbageCollector.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlNodeList.h"
#include "CktXmlProcessingInstruction.h"
#include "CktXmlResurrectionPool.h"
#include "TlXmlConstants.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace TlXmlTest {

// An element that keeps a fragment of unparsed XML.
class CktTestFragmentElement : public CktXmlElement {
    DECLARE_XML_SCHEMA_CLASS(CktTestFragmentElement, CktXmlElement, CktXmlSchemaTypeMap)
    DECLARE_XML_ELEMENT_FACTORY(CktTestFragmentElement)
public:
    // The element owns its fragment file. If none was asked for, the pointer is still null and the
    // delete does nothing.
    ~CktTestFragmentElement() override { delete m_pFragment; }
    // Answers true even before a file exists; GetFragmentMemoryFile makes the file on demand.
    bool HasFragment() override { return true; }
    CktXmlMemoryFile* GetFragmentMemoryFile() override
    {
        // Created at the first request and kept, so later calls hand out the same file with
        // whatever was written to it meanwhile.
        if (m_pFragment == nullptr)
            m_pFragment = CreateFragmentMemoryFile();
        return m_pFragment;
    }

private:
    // Owned; null until GetFragmentMemoryFile is first called.
    CktXmlMemoryFile* m_pFragment = nullptr;
};

// Defines the static type map that the next statement in the file configures, registered as
// FragmentType in the test namespace.
IMPLEMENT_XML_SCHEMA_CLASS(CktTestFragmentElement, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,
                           TestNamespaceUri, u"FragmentType")
IMPLEMENT_XML_ELEMENT_FACTORY(CktTestFragmentElement)
namespace {
// The comma expression runs SetContentKind during static initialization and yields true just to
// have a value to store. It must stay below the macros above: within one source file, dynamic
// initialization follows the order of definition.
const bool s_fragmentKind = (CktTestFragmentElement::xmlSchemaTypeMapCktTestFragmentElement.SetContentKind(
                                 CktXmlSchemaTypeMap::MixedContentKind),
                             true);
}  // namespace

namespace {

using Log = std::vector<std::string>;

// Fixture with short ways to build recording elements in the test's context. Make gives a root
// without a parent, which the test must delete or attach; Add gives a child that goes with its
// parent.
class CktXmlElementTest : public XmlTest {
protected:
    // The name is set after New, so the creation hooks of such an element run before it has this
    // name.
    CktTestRecordingElement* Make(const char16_t* name)
    {
        CktTestRecordingElement* element = CktTestRecordingElement::New(m_pContext);
        element->SetName(Name(name));
        return element;
    }
    // The name is passed to NewAndAdd, so hooks that run during the attachment already show it in
    // the log.
    CktTestRecordingElement* Add(CktXmlElement* parent, const char16_t* name)
    {
        return CktTestRecordingElement::NewAndAdd(parent, Name(name));
    }
    // Counts nodes whose Delete was deferred to the context's collector; nodes freed with
    // DeleteNow do not show here.
    uint32_t GarbageCount() const { return m_pContext->GetGarbageCollector()->GetCount(); }
    // The pool hangs on the static type map of the recording element, not on a context, which is
    // why this can be a static function.
    static CktXmlResurrectionPool& RecordingPool()
    {
        return CktTestRecordingElement::xmlSchemaTypeMapCktTestRecordingElement.GetResurrectionPool();
    }
};

// Creating an element under a parent nests three pairs of hooks: initialize outside, create within
// it, and the parent's add-node pair innermost, around the attachment hooks of the child.
TEST_F(CktXmlElementTest, NewRunsTheCreationProtocol)
{
    CktTestRecordingElement* root = Make(u"R");
    EXPECT_EQ(root->GetContext(), m_pContext);
    EXPECT_FALSE(root->IsResurrected());
    // Drops what the creation of R logged, so that the log below starts with X.
    g_hookLog.clear();
    Add(root, u"X");
    // X has one ancestor, R, so each ancestor hook comes once, directly after the matching parent
    // hook. OnAfterInitialize comes last, when X is already in the list of R.
    EXPECT_EQ(g_hookLog, (Log{"X.OnBeforeInitialize", "X.OnBeforeCreate", "R.OnBeforeAddNode(X)", "X.OnBeforeAttachedToParent(R)",
                              "X.OnBeforeAttachedToAncestor(R)", "X.OnAfterAttachedToParent(R)",
                              "X.OnAfterAttachedToAncestor(R)", "R.OnAfterAddNode(X)", "X.OnAfterCreate", "X.OnAfterInitialize"}));
    root->Delete();
}

// The child list and the by-name element map are two views of the same children, and each
// operation has to update both. Elements appear in both views, other nodes in the list alone.
TEST_F(CktXmlElementTest, ChildListOperationsKeepListAndElementMapInStep)
{
    CktXmlElement* root = Make(u"R");
    CktXmlElement* b = Make(u"B");
    CktXmlElement* a = Make(u"A");
    CktXmlElement* c = Make(u"C");
    CktXmlElement* b2 = Make(u"B");
    // The order grows as B; A, B; A, B, C; A, B, B, C; and last the comment goes in front. The
    // second B is b2, inserted before C.
    root->AddNodeTailInternal(b, nullptr);
    root->AddNodeHeadInternal(a, nullptr);
    root->InsertNodeAfterInternal(nullptr, c, nullptr);   // null: at the tail
    root->InsertNodeBeforeInternal(c, b2, nullptr);
    CktXmlComment* comment = new CktXmlComment(m_pContext);
    root->InsertNodeBeforeInternal(nullptr, comment, nullptr);  // null: at the head
    EXPECT_EQ(ChildLabels(root), "#comment, A, B, B, C");
    // Five nodes are in the list but four in the map, as the comment is no element.
    EXPECT_EQ(root->GetElementMap().GetCount(), 4u);
    EXPECT_EQ(a->GetParentElement(), root);

    root->SwapNodesInternal(a, c);
    EXPECT_EQ(ChildLabels(root), "#comment, C, B, B, A");
    root->SwapNodesInternal(b, b2);  // neighbours
    // Both nodes are labelled B, so the labels cannot show this swap and the pointers are compared
    // instead: the list is now comment, C, b2, b, A.
    EXPECT_EQ(root->GetNodeList().GetHead()->GetNextNode()->GetNextNode(), b2);
    EXPECT_EQ(b2->GetNextNode(), b);
    // From comment, C, b2, b, A the first move gives A, comment, C, b2, b, and the second puts the
    // comment at the end.
    root->MoveNodeToHeadInternal(a);
    root->MoveNodeToTailInternal(comment);
    EXPECT_EQ(ChildLabels(root), "A, C, B, B, #comment");

    // Replacing keeps the place; the old node leaves list and map but is not deleted.
    CktXmlElement* d = Make(u"D");
    root->SetNodeAtInternal(c, d, nullptr);
    EXPECT_EQ(ChildLabels(root), "A, D, B, B, #comment");
    EXPECT_EQ(c->GetParentElement(), nullptr);
    EXPECT_EQ(root->GetElementMap().FindFirstWithKey(Name(u"C")), nullptr);
    EXPECT_NE(root->GetElementMap().FindFirstWithKey(Name(u"D")), nullptr);

    // Removing one of two same-named children removes exactly its map entry.
    root->RemoveNodeInternal(b2);
    // GetNextWithKey returns the entry at pos and advances pos to the next one with the same key,
    // or to null. The null afterwards proves that b is the last B in the map.
    POSITION pos = root->GetElementMap().FindFirstWithKey(Name(u"B"));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(root->GetElementMap().GetNextWithKey(pos, Name(u"B"))->m_value, b);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(ChildLabels(root), "A, D, B, #comment");

    // These two have left the tree, so deleting root would not reach them.
    c->Delete();
    b2->Delete();
    root->Delete();
}

// A move is a removal followed by an addition. In both halves the parent's own pair of hooks
// encloses those of the moved subtree.
TEST_F(CktXmlElementTest, MovingASubtreeTellsParentAncestorsAndDescendantsInOrder)
{
    CktXmlElement* root = Make(u"R");
    CktXmlElement* p1 = Add(root, u"P1");
    CktXmlElement* p2 = Add(root, u"P2");
    CktXmlElement* x = Add(p1, u"X");
    Add(x, u"Y");
    g_hookLog.clear();

    // Between these two calls X has no parent but stays alive with Y below it, which is what
    // allows it to be added elsewhere.
    p1->RemoveNodeInternal(x);
    p2->AddNodeTailInternal(x, nullptr);
    // X hears parent and ancestor hooks. Y hears ancestor hooks alone, since its parent X stays
    // the same, and it hears them after X. R logs nothing, although it stands above both P1 and
    // P2.
    EXPECT_EQ(g_hookLog,
              (Log{"P1.OnBeforeRemoveNode(X)", "X.OnBeforeDetachedFromParent(P1)", "X.OnBeforeDetachedFromAncestor(P1)",
                   "Y.OnBeforeDetachedFromAncestor(P1)", "X.OnAfterDetachedFromParent(P1)", "X.OnAfterDetachedFromAncestor(P1)",
                   "Y.OnAfterDetachedFromAncestor(P1)", "P1.OnAfterRemoveNode(X)", "P2.OnBeforeAddNode(X)",
                   "X.OnBeforeAttachedToParent(P2)", "X.OnBeforeAttachedToAncestor(P2)", "Y.OnBeforeAttachedToAncestor(P2)",
                   "X.OnAfterAttachedToParent(P2)", "X.OnAfterAttachedToAncestor(P2)", "Y.OnAfterAttachedToAncestor(P2)",
                   "P2.OnAfterAddNode(X)"}));
    EXPECT_EQ(ChildLabels(p1), "");
    EXPECT_EQ(ChildLabels(p2), "X");
    root->Delete();
}

// An attribute that records the ancestor hooks it hears.
class CktTestAncestorAttribute : public CktXmlAttribute {
public:
    CktTestAncestorAttribute(CktXmlContext* context, const CktXmlName& name) : CktXmlAttribute(context, name) {}

protected:
    // These four overrides write to the same log as the recording elements, so the order between
    // attributes and elements can be checked.
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override { Log("OnBeforeDetachedFromAncestor", ancestor); }
    void OnAfterDetachedFromAncestor(CktXmlElement* ancestor) override { Log("OnAfterDetachedFromAncestor", ancestor); }
    void OnBeforeAttachedToAncestor(CktXmlElement* ancestor) override { Log("OnBeforeAttachedToAncestor", ancestor); }
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override { Log("OnAfterAttachedToAncestor", ancestor); }

private:
    // Writes entries in the form the elements use, for example
    // "@a.OnBeforeDetachedFromAncestor(P1)". Inside this class the function's name hides the
    // vector alias Log.
    void Log(const char* hook, const CktXmlElement* ancestor) const
    {
        g_hookLog.push_back(Label(this) + "." + hook + "(" + Label(ancestor) + ")");
    }
};

// Moves X from P1 to P2 with different content on and below it. Attributes have to hear the
// ancestor hooks whether or not X has children, and attributes of X come before its child nodes.
TEST_F(CktXmlElementTest, AttributesHearOfAncestorsWhateverElseTheirElementHolds)
{
    // Interned in this order, which is their order in a map.
    Name(u"ancestor-hook-z");
    // The last case adds y before z but expects z first, which holds because z is interned first.
    Name(u"ancestor-hook-y");
    // What X holds, and the nodes below it that hear of X's ancestors, in order.
    const struct {
        std::vector<const char16_t*> attributes;  // on X
        bool child;                               // Y under X
        bool childsAttribute;                     // @b on Y
        // Labels as Label prints them, with @ in front of attributes, in the order in which they
        // are expected within one hook.
        std::vector<std::string> told;
    } cases[] = {
        {{u"a"}, false, false, {"@a"}},
        {{u"a"}, true, false, {"@a", "Y"}},
        {{}, true, true, {"Y", "@b"}},
        {{u"a"}, true, true, {"@a", "Y", "@b"}},
        {{u"ancestor-hook-y", u"ancestor-hook-z"}, false, false, {"@ancestor-hook-z", "@ancestor-hook-y"}},
    };
    for (const auto& c : cases) {
        CktXmlElement* root = Make(u"R");
        CktXmlElement* p1 = Add(root, u"P1");
        CktXmlElement* p2 = Add(root, u"P2");
        CktXmlElement* x = Add(p1, u"X");
        // The attribute is constructed here and handed over, because AddAttribute takes a name and
        // would not make one of the recording class.
        for (const char16_t* attribute : c.attributes)
            x->AddAttributeInternal(new CktTestAncestorAttribute(m_pContext, Name(attribute)));
        if (c.child) {
            CktXmlElement* y = Add(x, u"Y");
            if (c.childsAttribute)
                y->AddAttributeInternal(new CktTestAncestorAttribute(m_pContext, Name(u"b")));
        }
        g_hookLog.clear();

        p1->RemoveNodeInternal(x);
        p2->AddNodeTailInternal(x, nullptr);
        // Expands one hook into a log entry for each expected listener: with told {"@a", "Y"} and
        // ancestor P1 it gives the entry of @a and then that of Y.
        const auto told = [&c](const char* hook, const char* ancestor) {
            Log entries;
            for (const std::string& label : c.told)
                entries.push_back(label + "." + hook + "(" + ancestor + ")");
            return entries;
        };
        // The fixed entries of P1, X and P2 alternate with four blocks from told, one for each
        // ancestor hook. With a single listener that makes 16 entries, and each further listener
        // adds four.
        Log expected{"P1.OnBeforeRemoveNode(X)", "X.OnBeforeDetachedFromParent(P1)", "X.OnBeforeDetachedFromAncestor(P1)"};
        for (const Log& part : {told("OnBeforeDetachedFromAncestor", "P1"),
                                Log{"X.OnAfterDetachedFromParent(P1)", "X.OnAfterDetachedFromAncestor(P1)"},
                                told("OnAfterDetachedFromAncestor", "P1"),
                                Log{"P1.OnAfterRemoveNode(X)", "P2.OnBeforeAddNode(X)", "X.OnBeforeAttachedToParent(P2)",
                                    "X.OnBeforeAttachedToAncestor(P2)"},
                                told("OnBeforeAttachedToAncestor", "P2"),
                                Log{"X.OnAfterAttachedToParent(P2)", "X.OnAfterAttachedToAncestor(P2)"},
                                told("OnAfterAttachedToAncestor", "P2"), Log{"P2.OnAfterAddNode(X)"}})
            expected.insert(expected.end(), part.begin(), part.end());
        EXPECT_EQ(g_hookLog, expected) << "below X: " << c.told.front() << " of " << c.told.size();
        root->Delete();
    }
}

// Below the element whose deletion began, elements leave parents that are being deleted: the
// attributes of a childless one hear of the deletion's root, then of their own element as they
// leave it, and of no element between.
TEST_F(CktXmlElementTest, AttributesInADeletedSubtreeHearOfItsRootAndTheirElementOnly)
{
    CktXmlElement* root = Make(u"R");
    CktXmlElement* child = Add(root, u"C");
    // The chain is R, C, G with the attribute on G, so C is the element between the deletion's
    // root and the attribute's own element.
    Add(child, u"G")->AddAttributeInternal(new CktTestAncestorAttribute(m_pContext, Name(u"a")));
    g_hookLog.clear();
    root->Delete();
    Log heard;
    // Keeps the entries logged by the attribute itself: rfind with position 0 matches at the start
    // of the string or not at all. The elements' entries are covered by other tests.
    for (const std::string& entry : g_hookLog)
        if (entry.rfind("@a.", 0) == 0)
            heard.push_back(entry);
    EXPECT_EQ(heard, (Log{"@a.OnBeforeDetachedFromAncestor(R)", "@a.OnAfterDetachedFromAncestor(R)",
                          "@a.OnBeforeDetachedFromAncestor(G)", "@a.OnAfterDetachedFromAncestor(G)"}));
}

TEST_F(CktXmlElementTest, AttributesComeInLocalNameInterningOrder)
{
    // Interned here in the order gamma, alpha, beta; added in another order.
    const CktXmlName gamma = Name(u"attr-order-gamma");
    const CktXmlName alpha = Name(u"attr-order-alpha");
    const CktXmlName beta = Name(u"attr-order-beta");
    CktXmlElement* element = Make(u"E");
    element->AddAttribute(beta, u"2");
    element->AddAttribute(alpha, u"1");
    element->AddAttribute(gamma, u"3");
    // The result is neither the order of adding (beta, alpha, gamma) nor the alphabetical one, so
    // it can come from the interning order alone.
    EXPECT_EQ(AttributeLabels(element), "attr-order-gamma attr-order-alpha attr-order-beta");
    element->Delete();
}

// Small maps keep an array, large ones a tree: both keep name order, lookups and removal,
// whatever the order the attributes come in.
TEST_F(CktXmlElementTest, AttributeMapsOfEverySizeKeepNameOrder)
{
    // Odd and even sizes also vary what is left when every second attribute is removed below.
    for (const int count : {1, 3, 32, 33, 300}) {
        SCOPED_TRACE(count);
        std::vector<CktXmlName> names;  // interned in this order, which is the map's order
        // Index 0 gives attr-map-a-A, 25 gives attr-map-z-A and 26 gives attr-map-a-B. The names
        // stay distinct for all 300 and their interning order is not alphabetical, so a map sorted
        // by text would fail.
        for (int i = 0; i < count; ++i)
            names.push_back(Name((u"attr-map-" + std::u16string(1, char16_t(u'a' + i % 26)) + u"-" +
                                  std::u16string(1, char16_t(u'A' + i / 26)))
                                     .c_str()));
        // Names are taken from the vector from here on; the element starts without attributes.
        CktXmlElement* element = Make(u"E");
        // Room made ahead (as a reader does) holds nothing yet.
        static_cast<CktXmlElementInternal*>(element)->GetAttributeMap().Reserve(static_cast<size_t>(count));
        EXPECT_TRUE(element->GetAttributeMap().IsEmpty());
        EXPECT_EQ(element->GetAttributeMap().GetHeadPosition(), nullptr);
        // Reserved room does not count as content: a map without attributes reports no context.
        EXPECT_EQ(element->GetAttributeMap().GetContext(), nullptr);
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // The seed is the count, so a failing insertion order comes back on the next run with the
        // same library.
        std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(count)));
        for (const int i : order)
            element->AddAttribute(names[i], u"v");
        const CktXmlAttributeMap& map = element->GetAttributeMap();
        ASSERT_EQ(map.GetCount(), static_cast<size_t>(count));

        std::vector<CktXmlName> seen;
        // GetNext returns the pair at pos and moves pos on, to null after the last one; that ends
        // the loop.
        for (POSITION pos = map.GetHeadPosition(); pos != nullptr;)
            seen.push_back(map.GetNext(pos)->m_key);
        EXPECT_TRUE(seen == names);
        seen.clear();
        // The same walk from the tail has to give the exact reverse, which checks the backward
        // steps on their own.
        for (POSITION pos = map.GetTailPosition(); pos != nullptr;)
            seen.push_back(map.GetPrev(pos)->m_key);
        std::reverse(seen.begin(), seen.end());
        EXPECT_TRUE(seen == names);

        for (int i = 0; i < count; ++i) {
            const CktXmlAttributeMap::CPair* pair = map.Lookup(names[i]);
            ASSERT_NE(pair, nullptr);
            // The key and the name held by the attribute are separate, so a pair filed under the
            // wrong key would show here.
            EXPECT_EQ(pair->m_value->GetName(), names[i]);
        }
        EXPECT_EQ(map.Lookup(Name(u"attr-map-absent")), nullptr);

        // Every other attribute removed through its position.
        for (int i = 0; i < count; i += 2) {
            // The pointer is fetched before the removal, since afterwards the map can no longer
            // find the attribute.
            CktXmlAttribute* attribute = element->GetAttribute(names[i]);
            // GetAttributeMap gives a const map here, while removal needs a position from the
            // non-const Lookup, hence the cast. Nothing is changed through it.
            element->RemoveAttributeAtInternal(const_cast<CktXmlAttributeMap&>(map).Lookup(names[i]));
            EXPECT_EQ(attribute->GetParentElement(), nullptr);
            // The removed attribute belongs to no element any more, so deleting the element would
            // not free it.
            attribute->DeleteNow();
        }
        // Indexes 0, 2, 4 and so on are gone, which leaves count / 2 rounded down: 16 of 33, and
        // none of 1.
        ASSERT_EQ(map.GetCount(), static_cast<size_t>(count / 2));
        POSITION pos = map.GetHeadPosition();
        // The odd indexes must remain in their old order. For a count of 1 the loop does not run
        // and pos has to be null from the start.
        for (int i = 1; i < count; i += 2) {
            ASSERT_NE(pos, nullptr);
            EXPECT_EQ(map.GetNext(pos)->m_key, names[i]);
        }
        EXPECT_EQ(pos, nullptr);
        element->Delete();
    }
}

// Adding is keyed by name: a name already present gives back the existing attribute, and text
// passed along replaces its value.
TEST_F(CktXmlElementTest, AddAndGetAttribute)
{
    CktXmlElement* element = Make(u"E");
    g_hookLog.clear();
    CktXmlAttribute* first = element->AddAttribute(Name(u"id"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_hookLog, (Log{"E.OnBeforeAddAttribute(@id)", "E.OnAfterAddAttribute(@id)"}));
    EXPECT_EQ(first->GetParentElement(), element);
    EXPECT_EQ(first->GetContext(), m_pContext);
    // An attribute added without text has an empty value, not a missing one.
    EXPECT_EQ(Utf8(first->WriteValue(m_pContext)), "");
    EXPECT_EQ(element->AddAttribute(Name(u"id")), first);
    // The trailing space must survive, as the value is kept as it was given.
    EXPECT_EQ(element->AddAttribute(Name(u"id"), u"abc "), first);
    EXPECT_EQ(Utf8(first->WriteValue(m_pContext)), "abc ");
    EXPECT_EQ(element->GetAttribute(Name(u"id")), first);

    // A qualified lookup falls back to the unqualified attribute of the same local name.
    CktXmlAttribute* local = element->AddAttribute(LocalName(u"plain"), u"p");
    EXPECT_EQ(element->GetAttribute(Name(u"plain")), local);
    // Adding uses the same fallback as looking up, so no second attribute of that local name
    // appears.
    EXPECT_EQ(element->AddAttribute(Name(u"plain")), local);

    // Names in the XML Schema instance namespace are never plain attributes.
    EXPECT_EQ(element->AddAttribute(CktXmlElement::XmlNilAttributeQName), nullptr);
    EXPECT_EQ(element->AddAttribute(CktXmlElement::XmlTypeAttributeQName, u"x"), nullptr);
    EXPECT_EQ(element->GetAttribute(CktXmlElement::XmlTypeAttributeQName), nullptr);
    EXPECT_TRUE(CktXmlElement::IsXsiAttribute(CktXmlElement::XmlNilAttributeQName));
    // The namespace decides, not the local name: nil among the test's own names is an ordinary
    // name.
    EXPECT_FALSE(CktXmlElement::IsXsiAttribute(Name(u"nil")));

    // Removing an attribute leaves it alive and out of the map.
    g_hookLog.clear();
    element->RemoveAttributeInternal(local);
    EXPECT_EQ(g_hookLog, (Log{"E.OnBeforeRemoveAttribute(@plain)", "E.OnAfterRemoveAttribute(@plain)"}));
    EXPECT_EQ(element->GetAttribute(Name(u"plain")), nullptr);
    EXPECT_EQ(local->GetParentElement(), nullptr);
    // After the removal the test holds the sole claim on the attribute and has to free it.
    local->DeleteNow();

    // Deleting an attribute on its own takes it out of its element's map first.
    first->Delete();
    EXPECT_EQ(element->GetAttribute(Name(u"id")), nullptr);
    // One node waits: the id attribute, whose Delete was deferred. The other one was freed by
    // DeleteNow and never reached the collector.
    EXPECT_EQ(GarbageCount(), 1u);
    element->Delete();
}

TEST_F(CktXmlElementTest, ATypeStillUnknownTakesNothing)
{
    // The internal schema has given xs:anyType its kind when the domain started: forget it
    // for this test.
    const uint32_t anyTypeKind = CktXmlElement::m_anyTypeMap.GetContentKind();
    // The kind sits on a static map shared by all elements of this type, so the change reaches
    // beyond this test until it is restored.
    CktXmlElement::m_anyTypeMap.SetContentKind(0);
    // Restores the kind in its destructor, so that it also happens when the ASSERT below leaves
    // the test early.
    struct RestoreKind {
        uint32_t kind;
        ~RestoreKind() { CktXmlElement::m_anyTypeMap.SetContentKind(kind); }
    } restore{anyTypeKind};
    // Built directly from the base class, whose type map is the one just changed; Make would give
    // a recording element with a map of its own.
    CktXmlElement* plain = new CktXmlElement(m_pContext, Name(u"Plain"));
    ASSERT_EQ(plain->GetContentKind(), 0u);
    EXPECT_EQ(plain->AddAttribute(Name(u"a")), nullptr);
    EXPECT_EQ(plain->GetAttribute(Name(u"a")), nullptr);
    EXPECT_EQ(plain->AddCharacters(u"text"), nullptr);
    CktXmlElement* child = Make(u"C");
    plain->AddElement(child);
    // The refused child stays without a parent, so the test still has to delete it.
    EXPECT_EQ(child->GetParentElement(), nullptr);
    EXPECT_TRUE(plain->GetNodeList().IsEmpty());
    child->Delete();
    plain->Delete();
}

TEST_F(CktXmlElementTest, CharactersAndAttributeCopies)
{
    CktXmlElement* element = Make(u"E");
    CktXmlCharacters* text = element->AddCharacters(u"hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Utf8(text->WriteCharacters(m_pContext)), "hello");
    EXPECT_EQ(element->GetNodeList().GetTail(), text);

    CktXmlElement* other = Make(u"O");
    CktXmlAttribute* source = element->AddAttribute(Name(u"k"), u"v");
    // A clone makes a new attribute for the other element; the source stays where it is, as its
    // parent shows below.
    CktXmlAttribute* cloned = other->AddAttributeClone(source);
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned, source);
    EXPECT_EQ(cloned->GetName(), source->GetName());
    EXPECT_EQ(Utf8(cloned->GetText()), "v");
    EXPECT_EQ(source->GetParentElement(), element);
    // Changing the source must not reach the earlier clone by itself; the next call carries the
    // new value over into the same attribute object.
    source->ReadValue(u"w", m_pContext);
    EXPECT_EQ(other->AddAttributeClone(source), cloned);  // an existing attribute copies the value
    EXPECT_EQ(Utf8(cloned->GetText()), "w");

    // Character nodes have no name to match, so the copy is appended at the tail.
    CktXmlCharacters* copy = other->AddCharactersClone(text);
    EXPECT_EQ(Utf8(copy->WriteCharacters(m_pContext)), "hello");
    EXPECT_EQ(other->GetNodeList().GetTail(), copy);
    element->Delete();
    other->Delete();
}

// The tree is R with child C, and C holds the attribute @a, the element G, a text and a comment,
// in that list order.
TEST_F(CktXmlElementTest, DeletingASubtreeRecyclesEveryNode)
{
    CktXmlElement* root = Make(u"R");
    CktXmlElement* child = Add(root, u"C");
    Add(child, u"G");
    child->AddAttribute(Name(u"a"), u"1");
    child->AddCharacters(u"t");
    CktXmlComment* comment = new CktXmlComment(m_pContext);
    child->AddNodeTailInternal(comment, nullptr);
    g_hookLog.clear();

    root->Delete();
    // C is taken out of R first, with G hearing about it as a descendant. Then C loses its
    // attribute and after that its children in list order. So G hears of leaving the ancestor R
    // before its own OnBeforeDelete.
    EXPECT_EQ(g_hookLog,
              (Log{"R.OnBeforeDelete", "C.OnBeforeDelete", "R.OnBeforeRemoveNode(C)", "C.OnBeforeDetachedFromParent(R)",
                   "C.OnBeforeDetachedFromAncestor(R)", "G.OnBeforeDetachedFromAncestor(R)", "C.OnAfterDetachedFromParent(R)",
                   "C.OnAfterDetachedFromAncestor(R)", "G.OnAfterDetachedFromAncestor(R)", "R.OnAfterRemoveNode(C)", "C.OnBeforeRemoveAttribute(@a)", "C.OnAfterRemoveAttribute(@a)",
                   "G.OnBeforeDelete", "C.OnBeforeRemoveNode(G)", "G.OnBeforeDetachedFromParent(C)",
                   "G.OnBeforeDetachedFromAncestor(C)", "G.OnAfterDetachedFromParent(C)", "G.OnAfterDetachedFromAncestor(C)",
                   "C.OnAfterRemoveNode(G)", "C.OnBeforeRemoveNode(#text)", "C.OnAfterRemoveNode(#text)",
                   "C.OnBeforeRemoveNode(#comment)", "C.OnAfterRemoveNode(#comment)"}));
    // The three elements sleep in their pool, deleted and without context; the character
    // node and the comment wait for the garbage collector; the attribute was freed at once.
    EXPECT_EQ(RecordingPool().GetCount(), 3u);
    // The pointer may still be used after Delete because the element rests in the pool and its
    // memory has not been freed.
    EXPECT_TRUE(root->IsDeleted());
    EXPECT_EQ(root->GetContext(), nullptr);
    EXPECT_TRUE(root->GetNodeList().IsEmpty());
    EXPECT_EQ(root->GetElementMap().GetCount(), 0u);
    // The text and the comment; the elements went to the pool instead.
    EXPECT_EQ(GarbageCount(), 2u);
}

// Each element's map is its own and goes with it: an element revived from the pool, or
// made where a freed one was, starts with a map of its own children only.
TEST_F(CktXmlElementTest, ElementMapsBelongToTheirElementThroughDeletionAndReuse)
{
    CktXmlElement* first = Make(u"R");
    CktXmlElement* second = Make(u"S");
    // Both parents get a child named A, so entries shared between the maps would show as a wrong
    // count.
    Add(first, u"A");
    Add(first, u"B");
    Add(second, u"A");
    EXPECT_EQ(first->GetElementMap().GetCount(), 2u);
    EXPECT_EQ(second->GetElementMap().GetCount(), 1u);
    Add(second, u"C");
    EXPECT_EQ(first->GetElementMap().FindFirstWithKey(Name(u"C")), nullptr);
    EXPECT_NE(second->GetElementMap().FindFirstWithKey(Name(u"C")), nullptr);

    first->Delete();
    // Deleting one element must leave the map of the other as it was: A and C.
    EXPECT_EQ(second->GetElementMap().GetCount(), 2u);
    // The pool now holds deleted elements, first among them, so this one starts from a used
    // object.
    CktXmlElement* revived = Make(u"T");
    Add(revived, u"D");
    EXPECT_EQ(revived->GetElementMap().GetCount(), 1u);
    EXPECT_NE(revived->GetElementMap().FindFirstWithKey(Name(u"D")), nullptr);
    // A was a child of the element deleted above; finding it here would mean that the old map came
    // back with the object.
    EXPECT_EQ(revived->GetElementMap().FindFirstWithKey(Name(u"A")), nullptr);

    // Freed for good: elements made afterwards (perhaps in its memory) start without a map.
    second->DeleteNow();
    revived->DeleteNow();
    for (int i = 0; i < 4; ++i) {
        // A new element may get an address just freed, and its map still has to be empty.
        // Repeating this makes such a reuse more likely.
        CktXmlElement* made = new CktXmlElement(m_pContext, Name(u"U"));
        EXPECT_EQ(made->GetElementMap().GetCount(), 0u);
        made->DeleteNow();
    }
}

TEST_F(CktXmlElementTest, ACommentDeletedOnItsOwnLeavesTheList)
{
    CktXmlElement* element = Make(u"E");
    CktXmlComment* comment = new CktXmlComment(m_pContext);
    CktXmlProcessingInstruction* instruction = new CktXmlProcessingInstruction(m_pContext, CString(u"target"));
    element->AddNodeTailInternal(comment, nullptr);
    element->AddNodeTailInternal(instruction, nullptr);
    comment->Delete();
    instruction->Delete();
    // Delete has merely queued the two nodes. Freeing them before the check makes sure that the
    // list holds no pointer to memory that is gone.
    FreeNodeMemory();  // frees both nodes
    EXPECT_TRUE(element->GetNodeList().IsEmpty());
    element->Delete();
}

TEST_F(CktXmlElementTest, CloneCopiesElementsCharactersAndAttributes)
{
    CktXmlElement* root = Make(u"R");
    root->AddAttribute(Name(u"r"), u"1");
    CktXmlElement* child = Add(root, u"C");
    child->AddAttribute(Name(u"c"), u"2");
    child->AddCharacters(u"text");
    CktXmlComment* comment = new CktXmlComment(m_pContext);
    comment->ReadComment(u"dropped", m_pContext);
    root->AddNodeTailInternal(comment, nullptr);
    root->AddNodeTailInternal(new CktXmlProcessingInstruction(m_pContext, CString(u"pi")), nullptr);
    g_hookLog.clear();

    // Clones elements, characters and attributes with their nesting. The comment and the
    // processing instruction under root are left out, which is why the copy's children read just
    // "C".
    CktXmlElement* copy = root->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsKindOf(&CktTestRecordingElement::classCktTestRecordingElement));
    EXPECT_EQ(copy->GetName(), root->GetName());
    EXPECT_EQ(copy->GetContext(), m_pContext);
    EXPECT_EQ(ChildLabels(copy), "C");
    EXPECT_EQ(AttributeLabels(copy), "r");
    // The cast holds because the labels checked above show C as the single child.
    CktXmlElement* childCopy = static_cast<CktXmlElement*>(copy->GetNodeList().GetHead());
    EXPECT_NE(childCopy, child);
    EXPECT_EQ(ChildLabels(childCopy), "#text");
    EXPECT_EQ(Utf8(childCopy->GetAttribute(Name(u"c"))->GetText()), "2");
    // The source's CloneTo hooks form the outermost pair, then come the copy's initialize pair and
    // its CloneFrom pair. Source and copy are both named R, so the hook name tells which of them
    // speaks.
    EXPECT_EQ(g_hookLog.front(), "R.OnBeforeCloneTo");
    EXPECT_EQ(g_hookLog[1], "R.OnBeforeInitialize");
    EXPECT_EQ(g_hookLog[2], "R.OnBeforeCloneFrom(R)");
    EXPECT_EQ(g_hookLog[g_hookLog.size() - 3], "R.OnAfterCloneFrom(R)");
    EXPECT_EQ(g_hookLog[g_hookLog.size() - 2], "R.OnAfterInitialize");
    EXPECT_EQ(g_hookLog.back(), "R.OnAfterCloneTo(R)");
    // The child: initialised and filled before it is added to the copy, finished after.
    const Log childStart = {"C.OnBeforeCloneTo", "C.OnBeforeInitialize", "C.OnBeforeCloneFrom(C)", "C.OnBeforeAddNode(#text)"};
    const Log childEnd = {"R.OnAfterAddNode(C)", "C.OnAfterCloneFrom(C)", "C.OnAfterInitialize", "C.OnAfterCloneTo(C)"};
    const auto start = std::search(g_hookLog.begin(), g_hookLog.end(), childStart.begin(), childStart.end());
    const auto end = std::search(g_hookLog.begin(), g_hookLog.end(), childEnd.begin(), childEnd.end());
    EXPECT_NE(start, g_hookLog.end());
    EXPECT_NE(end, g_hookLog.end());
    // The child's content is in place before the child itself joins the copy of R.
    EXPECT_LT(start, end);
    root->Delete();
    copy->Delete();
}

// The join places the copy while it is empty: its content hears the attachment there once,
// with no second walk for a finished copy joining its place.
TEST_F(CktXmlElementTest, CloneJoiningPlacesTheEmptyCopyBeforeItsContent)
{
    CktXmlElement* root = Make(u"R");
    root->AddAttribute(Name(u"r"), u"1");
    Add(Add(root, u"C"), u"G");
    CktXmlElement* place = Make(u"P");
    // Carries the state of the join function, which captures nothing and gets it through the
    // untyped pointer.
    struct Joined {
        CktXmlElement* place;
        int calls = 0;
        std::string content;
    } joined{place, 0, {}};
    const auto join = [](CktXmlElement* copy, void* data) {
        auto* seen = static_cast<Joined*>(data);
        ++seen->calls;
        // Records what the copy holds at the moment of joining. Just the separator means no
        // children and no attributes yet.
        seen->content = ChildLabels(copy) + "|" + AttributeLabels(copy);
        seen->place->AddElement(copy);
    };
    g_hookLog.clear();

    CktXmlElement* copy = CktXmlCloneJoining(root, join, &joined);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(1, joined.calls);
    EXPECT_EQ("|", joined.content);
    EXPECT_EQ(place, copy->GetParentElement());
    EXPECT_EQ("C", ChildLabels(copy));
    EXPECT_EQ("r", AttributeLabels(copy));
    EXPECT_EQ("G", ChildLabels(static_cast<CktXmlElement*>(copy->GetNodeList().GetHead())));
    // Counts entries by their beginning. The prefixes used below stop at the bracket, so a hook
    // counts for whichever ancestor it names, and a second walk would raise the count to 2.
    const auto heard = [](const std::string& prefix) {
        return std::count_if(g_hookLog.begin(), g_hookLog.end(), [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(1, heard("R.OnAfterAttachedToAncestor("));
    EXPECT_EQ(1, heard("C.OnAfterAttachedToAncestor("));
    EXPECT_EQ(1, heard("G.OnAfterAttachedToAncestor("));
    EXPECT_EQ("R.OnAfterCloneTo(R)", g_hookLog.back());
    // The next plain copy joins nothing.
    CktXmlElement* plain = root->Clone();
    EXPECT_EQ(nullptr, plain->GetParentElement());
    // The join function must not be remembered: the plain clone has left the count at 1.
    EXPECT_EQ(1, joined.calls);
    plain->Delete();
    place->Delete();
    root->Delete();
}

TEST_F(CktXmlElementTest, CloneOfAnEmptyContentTypeCopiesAttributesOnly)
{
    const CktXmlSchemaTypeMap& map = CktTestPooledElement::xmlSchemaTypeMapCktTestPooledElement;
    CktXmlElement* source = CktTestPooledElement::New(m_pContext);
    source->AddAttribute(Name(u"kept"), u"yes");
    // Added while the type still allows content, so that the source does have a child which the
    // clone must leave out.
    CktTestPooledElement::NewAndAdd(source, Name(u"Child"));
    // Takes effect for all elements of the type through its static map, so it is set just around
    // the Clone call.
    map.SetContentKind(CktXmlSchemaTypeMap::EmptyContentKind);
    CktXmlElement* copy = source->Clone();
    // Put back before the checks, so later uses of the type find mixed content again.
    map.SetContentKind(CktXmlSchemaTypeMap::MixedContentKind);
    EXPECT_EQ(AttributeLabels(copy), "kept");
    EXPECT_TRUE(copy->GetNodeList().IsEmpty());
    source->Delete();
    copy->Delete();
}

TEST_F(CktXmlElementTest, EmptinessLooksAtAttributesAndContent)
{
    CktXmlElement* element = Make(u"E");
    element->AddNodeTailInternal(new CktXmlComment(m_pContext), nullptr);
    bool empty = true;
    // The flag goes in as true and is cleared when something is found, so each new element needs
    // it set to true again first.
    element->CheckElementEmptyness(empty);
    EXPECT_TRUE(empty);
    // Character content counts even when its text is empty, whereas the comment above did not.
    element->AddCharacters(u"");
    element->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);

    CktXmlElement* withAttribute = Make(u"F");
    withAttribute->AddAttribute(Name(u"a"), u"x");  // no declarations: never at a default
    empty = true;
    withAttribute->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);

    CktXmlElement* withChild = Make(u"G");
    Add(withChild, u"H");
    empty = true;
    withChild->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);
    element->Delete();
    withAttribute->Delete();
    withChild->Delete();
}

TEST_F(CktXmlElementTest, FragmentsAreReadWrittenAndCloned)
{
    CktTestFragmentElement* element = CktTestFragmentElement::New(m_pContext);
    EXPECT_EQ(Utf8(element->GetFragmentEncoding()), "UTF-8");
    const std::string xml = "<x:part xmlns:x='urn:x'>kept</x:part>";
    CktXmlMemoryFile input;
    input.Write(xml.data(), static_cast<unsigned>(xml.size()));
    // The input is not moved back to its start after the Write, and still the full text is
    // expected in the fragment.
    element->ReadFragmentFromFile(&input);
    EXPECT_EQ(element->GetFragmentMemoryFile()->GetLength(), xml.size());

    CktXmlElement* copy = element->Clone();
    CktXmlMemoryFile output;
    copy->WriteFragmentToFile(&output);
    ASSERT_EQ(output.GetLength(), xml.size());
    // The string gets its full length beforehand, as Read writes directly into its characters.
    std::string written(xml.size(), '\0');
    // Writing leaves the file position at the end, so reading has to go back first.
    output.SeekToBegin();
    output.Read(written.data(), static_cast<unsigned>(written.size()));
    EXPECT_EQ(written, xml);
    element->Delete();
    copy->Delete();
}

// A fragment copied in whole holds a buffer of its own length, whatever it held before: a map
// of many short notes must not keep a growth step or the initial size for each.
TEST_F(CktXmlElementTest, AFragmentCopiedWholeKeepsOnlyItsBytes)
{
    CktTestFragmentElement* element = CktTestFragmentElement::New(m_pContext);
    // One element takes these lengths in turn, up and down, so its buffer has to shrink as well:
    // after 70000 bytes it must hold exactly 8.
    for (const size_t length : {size_t{37}, size_t{70000}, size_t{8}, size_t{4096}}) {
        SCOPED_TRACE(length);
        // The two tags take 7 bytes, so the letters between them bring the total to length; for 8
        // that is a single letter. The letter depends on the length: 37 % 26 is 11, which gives l.
        std::string xml = "<p>" + std::string(length - 7, static_cast<char>('a' + length % 26)) + "</p>";
        CktXmlMemoryFile input;
        input.Write(xml.data(), static_cast<unsigned>(xml.size()));
        element->ReadFragmentFromFile(&input);
        EXPECT_EQ(element->GetFragmentMemoryFile()->GetLength(), length);
        EXPECT_EQ(element->GetFragmentMemoryFile()->m_bufferSize, length);

        CktXmlElement* copy = element->Clone();
        // The clone builds a file of its own, and that one must fit exactly too.
        EXPECT_EQ(copy->GetFragmentMemoryFile()->m_bufferSize, length);
        CktXmlMemoryFile output;
        copy->WriteFragmentToFile(&output);
        std::string written(static_cast<size_t>(output.GetLength()), '\0');
        output.SeekToBegin();
        output.Read(written.data(), static_cast<unsigned>(written.size()));
        EXPECT_EQ(written, xml);
        copy->Delete();
    }
    element->Delete();
}

TEST_F(CktXmlElementTest, ContextAndKindQueries)
{
    CktXmlElement* element = Make(u"E");
    EXPECT_TRUE(element->IsElement());
    EXPECT_FALSE(element->IsTypedElement());
    EXPECT_EQ(element->GetNodeKind(), CktXmlSimpleNode::ElementNodeKind);
    // An empty map reports no context, although the element has one; after the first attribute it
    // does, as checked below.
    EXPECT_EQ(element->GetAttributeMap().GetContext(), nullptr);
    element->AddAttribute(Name(u"a"));
    Add(element, u"C");
    EXPECT_EQ(element->GetAttributeMap().GetContext(), m_pContext);
    EXPECT_EQ(element->GetElementMap().GetContext(), m_pContext);
    EXPECT_EQ(element->GetNodeList().GetContext(), m_pContext);
    // With no type stated on the element, the xsi type name falls back to that of its own class.
    EXPECT_EQ(element->GetXsiTypeName(), element->GetXmlTypeName());
    // A default-constructed element has the type name and type map of xs:anyType, even without a
    // context. The temporary ends with the statement.
    EXPECT_EQ(CktXmlElement().GetXmlTypeName(), CktXmlName(CString(XmlSchemaNamespaceUri), CString(u"anyType")));
    EXPECT_EQ(CktXmlElement().GetSchemaTypeMap(), &CktXmlElement::m_anyTypeMap);
    element->Delete();
}

// A search for a child by name may end at the list's summary of names only when no element of
// that name is there: every way a child comes in (or is renamed in place) leaves its name in it.
TEST_F(CktXmlElementTest, AListMayHoldEveryElementNameItHolds)
{
    std::vector<std::u16string> names;
    // Yields 64 distinct names: index 0 gives Naa, 27 gives Nbb and 63 gives Nlc. With many names,
    // one that a faulty summary lets through by chance does not hide the fault.
    for (int i = 0; i < 64; ++i)
        names.push_back(std::u16string{u'N', static_cast<char16_t>(u'a' + i % 26), static_cast<char16_t>(u'a' + i / 26)});
    CktXmlNodeList empty;
    size_t summarized = 0;
    // An empty list has to rule out each of the names, since a summary that says yes to everything
    // would pass the checks below.
    for (const std::u16string& name : names)
        summarized += empty.MayHoldElementNamed(Name(name.c_str())) ? 1 : 0;
    EXPECT_EQ(summarized, 0u);

    // Each way in puts a child of the name into a parent that holds one other element.
    using WayIn = std::function<void(CktXmlElement* parent, const char16_t* name)>;
    // Eight ways, each run with all 64 names. In the renaming case the child enters as Other, so
    // its final name reaches the list through SetName alone.
    const std::pair<const char*, WayIn> ways[] = {
        {"added last", [&](CktXmlElement* parent, const char16_t* name) { parent->AddNodeTailInternal(Make(name), nullptr); }},
        {"added first", [&](CktXmlElement* parent, const char16_t* name) { parent->AddNodeHeadInternal(Make(name), nullptr); }},
        {"inserted after",
         [&](CktXmlElement* parent, const char16_t* name) {
             parent->InsertNodeAfterInternal(parent->GetNodeList().GetHead(), Make(name), nullptr);
         }},
        {"inserted before",
         [&](CktXmlElement* parent, const char16_t* name) {
             parent->InsertNodeBeforeInternal(parent->GetNodeList().GetHead(), Make(name), nullptr);
         }},
        {"made in place", [&](CktXmlElement* parent, const char16_t* name) { Add(parent, name); }},
        {"replacing",
         [&](CktXmlElement* parent, const char16_t* name) {
             // Kept before the exchange, because SetNodeAtInternal drops the old node without
             // deleting it.
             CktXmlNode* replaced = parent->GetNodeList().GetHead();
             parent->SetNodeAtInternal(replaced, Make(name), nullptr);
             replaced->Delete();
         }},
        {"renamed in place", [&](CktXmlElement* parent, const char16_t* name) { Add(parent, u"Other")->SetName(Name(name)); }},
        {"moved about",
         [&](CktXmlElement* parent, const char16_t* name) {
             Add(parent, name);
             // The list goes from First, N to N, First by the swap, then to First, N and back to
             // N, First by the moves, so the name has to survive each of them.
             parent->SwapNodesInternal(parent->GetNodeList().GetHead(), parent->GetNodeList().GetTail());
             parent->MoveNodeToTailInternal(parent->GetNodeList().GetHead());
             parent->MoveNodeToHeadInternal(parent->GetNodeList().GetTail());
         }},
    };
    // Returns the names that the list holds but its summary denies; empty is the good result. A
    // yes for an absent name would be allowed, a no for a present one would make a search miss a
    // child.
    const auto heldButNotSummarized = [](const CktXmlElement* parent) {
        std::string missing;
        for (CktXmlNode* node = parent->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
            // The cast is valid because the parents built here hold elements and no other nodes.
            const CktXmlName& name = static_cast<CktXmlElement*>(node)->GetName();
            if (!parent->GetNodeList().MayHoldElementNamed(name))
                missing += Utf8(name.GetLocalName()) + " ";
        }
        return missing;
    };
    for (const auto& [way, apply] : ways) {
        for (const std::u16string& name : names) {
            CktXmlElement* parent = Make(u"R");
            // Gives the ways that work relative to the head a node to start from.
            Add(parent, u"First");
            apply(parent, name.c_str());
            EXPECT_EQ(heldButNotSummarized(parent), "") << way;
            // A copy's list is made its own way.
            CktXmlElement* copy = parent->Clone();
            EXPECT_EQ(heldButNotSummarized(copy), "") << way << ", copied";
            copy->Delete();
            parent->Delete();
        }
    }
}

// Documents of several top-level nodes are neither read nor written: the list stays as it is
// and a file is never taken for written.
TEST_F(CktXmlElementTest, ANodeListNeitherReadsNorWritesADocument)
{
    CktXmlComment* comment = new CktXmlComment(m_pContext);
    CktXmlElement* root = Make(u"Root");
    // A list outside of any element; the nodes in it have no parent.
    CktXmlNodeList nodes;
    nodes.AddTail(comment);
    nodes.AddTail(root);
    const CString document(u"<!-- c --><Root/>");
    EXPECT_FALSE(nodes.ReadFromXmlString(m_pContext, document, SchemaValidationFullChecking, nullptr));
    CktXmlMemoryFile file;
    // The same file serves for the writing attempt below, and its length of 0 at the end covers
    // both calls.
    EXPECT_FALSE(nodes.ReadFromFile(m_pContext, &file, CString(XmlUtf8Encoding), SchemaValidationFullChecking, nullptr));
    EXPECT_FALSE(nodes.ReadFromResource(m_pContext, CString(u"Document"), CString(XmlUtf8Encoding),
                                        SchemaValidationWithoutFullChecking, nullptr));
    EXPECT_FALSE(nodes.ReadFromUrl(m_pContext, CString(u"file:///dev/null"), SchemaValidationFullChecking, nullptr));
    // After four failed reads the two nodes added by hand are still there, in place and with their
    // context.
    EXPECT_EQ(nodes.GetCount(), 2u);
    EXPECT_EQ(nodes.GetHead(), comment);
    EXPECT_EQ(nodes.GetContext(), m_pContext);

    // The string form reports the refusal by an empty result, the file form by an exception, since
    // an empty file alone could pass for a written one.
    EXPECT_TRUE(nodes.WriteToXmlString(false, nullptr).IsEmpty());
    EXPECT_THROW(nodes.WriteToFile(&file, XmlUtf8Encoding, false, nullptr), CktXmlException);
    EXPECT_EQ(file.GetLength(), 0u);

    // Detached before the nodes are deleted, so the local list does not refer to them any more
    // when it goes out of scope. The nodes survive this and are deleted one by one.
    nodes.Detach();
    comment->DeleteNow();
    root->Delete();
}

}  // namespace
}  // namespace TlXmlTest
