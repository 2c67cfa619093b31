/*
 * Checks how marker nodes, kept in the same list as an element's children, hold those children in
 * content-model order. Most tests make an element in the fixture's context, add children by name
 * through AddChildren, and compare the list, flattened to text by ChildLabels, with an expected
 * string; ExpectMarkersFoundAsListed then holds marker lookup against a plain walk of the list.
 * Later tests turn to required children, attributes, emptiness, pooling and copies of template
 * markers. DeleteNow and Delete are not interchangeable here: an element ended with Delete can
 * come back from its type's pool, markers included.
 */
#include "CktXmlAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlMarker.h"
#include "CktXmlResurrectionPool.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace TlXmlTest {
namespace {

class CktXmlMarkerTest : public XmlTest {
protected:
    // The markers reached from the first by GetNextMarker are those of the list, in its order,
    // the last with no next; each particle's marker and the open marker are found by name.
    static void ExpectMarkersFoundAsListed(const CktXmlElement* element)
    {
        // The reference is a plain walk that relies on nothing but IsMarker and the node links, so
        // a mistake in GetNextMarker or FindMarker cannot hide in it.
        std::vector<const CktXmlNode*> listed;
        for (const CktXmlNode* node = element->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
            if (node->IsMarker())
                listed.push_back(node);
        }
        std::vector<const CktXmlNode*> chained;
        // The size limit stops the walk one marker past the expected number. With two markers
        // listed it ends after three, so a chain that loops fails the comparison instead of
        // hanging.
        for (const CktXmlMarker* marker = element->GetFirstMarker(); marker != nullptr && chained.size() <= listed.size();
             marker = marker->GetNextMarker())
            chained.push_back(marker);
        EXPECT_EQ(chained, listed);
        // X stands for undeclared names. The expected marker stays null where a particle has none,
        // so a lookup that wrongly finds one fails too.
        for (const char16_t* name : {u"A", u"B", u"C", u"X"}) {
            const CktXmlNode* expected = nullptr;
            for (const CktXmlNode* node : listed) {
                const CktXmlName& held = static_cast<const CktXmlMarker*>(node)->GetName();
                // The open marker carries an empty name, so it has to be matched apart from the
                // named ones: it is what a lookup of X must return.
                if (held == Name(name) || (held.IsEmpty() && name == std::u16string(u"X")))
                    expected = node;
            }
            EXPECT_EQ(element->FindMarker(Name(name)), expected) << Utf8(name);
        }
    }

    // Adds children named by the letters of the text, in that order.
    void AddChildren(CktXmlElement* parent, const std::string& names)
    {
        // Words are split at white space, so an empty text adds no child at all.
        std::istringstream words(names);
        for (std::string word; words >> word;) {
            // Each byte is widened to one UTF-16 unit, which is right for ASCII names only.
            const std::u16string name(word.begin(), word.end());
            CktTestPooledElement::NewAndAdd(parent, Name(name.c_str()));
        }
    }
};

TEST_F(CktXmlMarkerTest, ChildrenStandAtTheirContentModelPlaces)
{
    struct Case {
        const char* added;
        const char* list;
    };
    // In "C A A B", C first stands alone at the head without a marker. The first A takes the head
    // and leaves C behind a marker, the second A joins the first, and B goes between the two runs
    // with a marker of its own. X and Y are both undeclared and share the open marker in their
    // order of adding, so "Y C X C" ends in open, Y, X.
    const Case cases[] = {
        {"", ""},
        {"C A A B", "A, A, marker B, B, marker C, C"},
        {"B B C A", "A, marker B, B, B, marker C, C"},
        {"X A Y", "A, open, X, Y"},
        {"Y C X C", "C, C, open, Y, X"},
        {"C A", "A, marker C, C"},
        {"A C B", "A, marker B, B, marker C, C"},
        {"C B X A", "A, marker B, B, marker C, C, open, X"},
        {"A A A", "A, A, A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
        AddChildren(element, c.added);
        EXPECT_EQ(ChildLabels(element), c.list);
        element->DeleteNow();  // not pooled: a revived element keeps its markers
    }
}

// Markers come with their particle's first child; every order of additions leaves the
// children in model order (undeclared ones last, as added), a marker for exactly the particles
// that hold a child but the first (whose run stands at the head without one), and the XML of
// the same children added in model order.
TEST_F(CktXmlMarkerTest, MarkersComeWithTheFirstChildOfTheirParticle)
{
    // A fixed prefix lets the children's start tags be counted below by searching for "<t:".
    m_pContext->AddRootNamespacePrefix(CString(TestNamespaceUri), CString(u"t"));
    const std::string letters = "ABCX";
    // Each code is read as four base-4 digits, lowest first, which gives all 256 orders of four
    // letters. Code 27 has the digits 3, 2, 1, 0 and so adds "X C B A".
    for (int code = 0; code < 256; ++code) {
        std::string added;
        for (int i = 0, rest = code; i < 4; ++i, rest /= 4)
            added += std::string(added.empty() ? "" : " ") + letters[static_cast<size_t>(rest % 4)];
        SCOPED_TRACE(added);
        std::string expected;
        std::string inModelOrder;
        // The expected text is built from the counts alone, in model order, so it cannot depend on
        // the order of adding. For "X C B A" it becomes "A, marker B, B, marker C, C, open, X".
        for (char declared : std::string("ABC")) {
            const auto count = std::count(added.begin(), added.end(), declared);
            if (count == 0)
                continue;
            // The text is still empty only at the first particle that holds a child, which is the
            // one that gets no marker.
            if (!expected.empty())
                expected += std::string("marker ") + declared + ", ";
            for (int i = 0; i < count; ++i) {
                expected += std::string(1, declared) + ", ";
                inModelOrder += std::string(1, declared) + " ";
            }
        }
        // The open marker comes with the first child of an undeclared name.
        const auto undeclared = std::count(added.begin(), added.end(), 'X');
        if (undeclared > 0)
            expected += "open";
        for (int i = 0; i < undeclared; ++i)
            expected += ", X";
        // Without undeclared children the text ends in a separator of two characters, which is cut
        // off. The test for an empty text keeps the unsigned size from wrapping below zero.
        if (undeclared == 0 && !expected.empty())
            expected.resize(expected.size() - 2);
        CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
        AddChildren(element, added);
        EXPECT_EQ(ChildLabels(element), expected);
        ExpectMarkersFoundAsListed(element);
        CktTestAbcElement* ordered = CktTestAbcElement::New(m_pContext);
        for (int i = 0; i < undeclared; ++i)
            inModelOrder += "X ";
        AddChildren(ordered, inModelOrder);
        // Both elements hold the same children but may have got their markers in a different
        // order, so equal XML shows that this history does not reach the output.
        const std::string written = Utf8(element->WriteToXmlString(false, nullptr));
        EXPECT_EQ(written, Utf8(ordered->WriteToXmlString(false, nullptr)));
        // Two texts that had both lost a child would still be equal, so the children are counted
        // as well. End tags start with "</" and do not match, which leaves one hit for each of the
        // four children.
        size_t writtenChildren = 0;
        for (size_t at = written.find("<t:"); at != std::string::npos; at = written.find("<t:", at + 1))
            ++writtenChildren;
        EXPECT_EQ(writtenChildren, 4u) << written;
        element->DeleteNow();  // not pooled: a revived element keeps its markers
        ordered->DeleteNow();
    }
}

// The next marker and a particle's marker are found past long runs on either side, and a
// run's end is where its next marker stands (or the end of the list without an open marker).
TEST_F(CktXmlMarkerTest, MarkersAreFoundPastLongRunsOnEitherSide)
{
    // The runs of ten and more put many nodes between a child and the nearest marker, before it,
    // after it or on both sides, and some cases have no marker at all until the later additions.
    const char* const cases[] = {
        "A A A A A A A A A A A A",
        "A A A A A A A A A A A A B",
        "C A A A A A A A A A A A A",
        "B C C C C C C C C C C C C A",
        "A C C C C C C C C C C C X",
        "X X X X X X X X X X B A",
        "A B B B B B B B B B B B C X X X X X X X X",
    };
    for (const char* added : cases) {
        SCOPED_TRACE(added);
        CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
        AddChildren(element, added);
        ExpectMarkersFoundAsListed(element);
        // A child added later still lands at the end of its particle's run.
        AddChildren(element, "B A C X");
        ExpectMarkersFoundAsListed(element);
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            const CktXmlElement::CktChildRun run = element->FindRun(Name(name));
            // The additions above gave A, B and C at least one child each, so a run that is not
            // held is an error here, and its head and tail can be read.
            ASSERT_TRUE(run.held);
            EXPECT_EQ(run.marker, element->FindMarker(Name(name)));
            // The end is exclusive. A stands at the head without a marker, so its run ends at the
            // first marker of the list, that of B; the run of B ends at marker C and that of C at
            // the open marker.
            EXPECT_EQ(run.end, run.marker != nullptr ? run.marker->GetNextMarker() : element->GetFirstMarker());
            EXPECT_EQ(Label(element->GetRunHead(run)), Utf8(name));
            EXPECT_EQ(Label(element->GetRunTail(run)), Utf8(name));
        }
        element->DeleteNow();
    }
}

// Children removed and added again: a run emptied at the head gives its place to the next
// particle that comes first in the list; children stay in model order, and every run is found
// from its head to its tail.
TEST_F(CktXmlMarkerTest, AnEmptiedHeadRunGivesWayToTheNextParticle)
{
    struct Case {
        const char* steps;  // a name adds a child, "-name" removes the first child of the name
        const char* list;
    };
    // A particle that stood bare at the head leaves nothing behind when its last child goes, so "B
    // C -B A" shows no marker B. A particle with a marker leaves that marker in the list: in "A C
    // -A -C A" both children are gone before the last step, marker C remains, and the new A goes
    // in front of it.
    const Case cases[] = {
        {"B -B A", "A"},
        {"B -B C", "C"},
        {"B C -B A", "A, marker C, C"},
        {"A C -A B", "B, marker C, C"},
        {"A C -A -C A", "A, marker C"},
        {"C -C A C", "A, marker C, C"},
        {"A B -A C A", "A, marker B, B, marker C, C"},
        {"X -X B", "B, open"},
        {"C B -C -B C A", "A, marker C, C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
        std::istringstream words(c.steps);
        for (std::string word; words >> word;) {
            // A plain name goes through AddChildren as a text of one word; only words that start
            // with a minus reach the removal below.
            if (word[0] != '-') {
                AddChildren(element, word);
                continue;
            }
            // GetNextChild moves the position on before the child is deleted, and the loop ends
            // right after, so the walk never continues from a removed node. A name without a child
            // is passed over silently.
            for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
                CktXmlNode* child = element->GetNextChild(pos);
                if (Label(child) == word.substr(1)) {
                    child->Delete();
                    break;
                }
            }
        }
        EXPECT_EQ(ChildLabels(element), c.list);
        ExpectMarkersFoundAsListed(element);
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            const CktXmlElement::CktChildRun run = element->FindRun(Name(name));
            // A run may be missing, or may have nothing between its marker and its end, as C has
            // after "A C -A -C A". In both cases there is no first or last child to compare.
            if (!run.held || element->GetRunHead(run) == run.end)
                continue;
            EXPECT_EQ(Label(element->GetRunHead(run)), Utf8(name));
            EXPECT_EQ(Label(element->GetRunTail(run)), Utf8(name));
        }
        element->DeleteNow();
    }
}

// The element keeps in its state which particle's run stands at the head without a marker,
// and whether its open marker is there: particles too far into a wide model get a marker even
// at the head, and neither state is mistaken for the other.
TEST_F(CktXmlMarkerTest, WideModelsKeepHeadRunsAndTheOpenMarkerApart)
{
    struct Case {
        const char* added;
        const char* list;
    };
    // The limit lies between P126, which stands bare at the head, and P127, which gets a marker
    // even there. In the last case P0 still takes the head without a marker although P128 and X
    // came first, and P127 finds its place between P0 and marker P128.
    const Case cases[] = {
        {"P126", "P126"},
        {"P127", "marker P127, P127"},
        {"P129 P0", "P0, marker P129, P129"},
        {"P126 X", "P126, open, X"},
        {"X P127", "marker P127, P127, open, X"},
        {"P128 X P0 P127", "P0, marker P127, P127, marker P128, P128, open, X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        CktTestWideElement* element = CktTestWideElement::New(m_pContext);
        AddChildren(element, c.added);
        EXPECT_EQ(ChildLabels(element), c.list);
        // Found by walking the list, and null when no X was added, so the checks below cover a
        // missing open marker as well as a present one.
        const CktXmlNode* open = nullptr;
        for (const CktXmlNode* node = element->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
            if (node->IsMarker() && static_cast<const CktXmlMarker*>(node)->GetName().IsEmpty())
                open = node;
        }
        EXPECT_EQ(element->GetOpenMarker(), open);
        EXPECT_EQ(element->FindMarker(Name(u"X")), open);
        const CktXmlElement::CktChildRun undeclared = element->FindRun(Name(u"X"));
        EXPECT_EQ(undeclared.held, open != nullptr);
        EXPECT_EQ(undeclared.marker, open);
        std::istringstream words(c.added);
        for (std::string word; words >> word;) {
            // The run of X was checked above, and its marker has no name to compare with.
            if (word == "X")
                continue;
            const std::u16string name(word.begin(), word.end());
            const CktXmlElement::CktChildRun run = element->FindRun(Name(name.c_str()));
            ASSERT_TRUE(run.held);
            EXPECT_EQ(run.marker, element->FindMarker(Name(name.c_str())));
            EXPECT_EQ(Label(element->GetRunHead(run)), word);
            EXPECT_EQ(Label(element->GetRunTail(run)), word);
        }
        element->DeleteNow();
    }
}

// After each addition g_lastAddMarker must be the marker of the particle the child went to: null
// for A at the head, marker B for B, and the open marker for an undeclared name.
TEST_F(CktXmlMarkerTest, TheAddHooksNameTheParticle)
{
    CktTestRecordingElement* parent = CktTestRecordingElement::New(m_pContext);
    parent->SetName(Name(u"P"));
    CktTestAbcElement* element = CktTestAbcElement::NewAndAdd(parent, Name(u"Abc"));
    g_hookLog.clear();
    // The first particle's run stands at the head without a marker.
    g_lastAddMarker = element->GetOpenMarker();
    CktTestPooledElement::NewAndAdd(element, Name(u"A"));
    EXPECT_EQ(g_lastAddMarker, nullptr);
    EXPECT_EQ(element->FindMarker(Name(u"A")), nullptr);
    CktXmlElement* b = CktTestPooledElement::NewAndAdd(element, Name(u"B"));
    const CktXmlMarker* marker = element->FindMarker(Name(u"B"));
    EXPECT_EQ(g_lastAddMarker, marker);
    CktTestPooledElement::NewAndAdd(element, Name(u"Undeclared"));
    EXPECT_EQ(g_lastAddMarker, element->GetOpenMarker());
    // The list is now A, marker B, B, open, Undeclared, so B has a marker on both sides.
    EXPECT_EQ(b->GetPreviousNode(), marker);
    EXPECT_EQ(b->GetNextNode(), marker->GetNextMarker());
    EXPECT_EQ(element->GetFirstMarker(), marker);
    EXPECT_EQ(marker->GetNextMarker(), element->GetOpenMarker());
    EXPECT_EQ(Label(element->GetOpenMarker()), "open");
    EXPECT_EQ(element->GetOpenMarker()->GetNextMarker(), nullptr);
    // A particle without a child has no marker yet, but its template is found.
    EXPECT_EQ(element->FindMarker(Name(u"C")), nullptr);
    EXPECT_EQ(element->FindTemplateMarker(Name(u"C"))->GetName(), Name(u"C"));
    CktTestPooledElement::NewAndAdd(element, Name(u"C"));
    // Marker C is put between two markers that were already linked, so the next marker of B
    // changes from the open one to that of C.
    EXPECT_EQ(Label(marker->GetNextMarker()), "marker C");
    EXPECT_EQ(g_lastAddMarker, element->FindMarker(Name(u"C")));
    // The element was added to this parent, so only the parent is deleted here.
    parent->Delete();
}

TEST_F(CktXmlMarkerTest, IterationSkipsMarkers)
{
    CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
    // The list becomes A, marker C, C, open, X. A walk by position must therefore pass over two
    // markers, one between A and C and one between C and X.
    AddChildren(element, "C X A");
    std::string seen;
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;)
        seen += Label(element->GetNextChild(pos)) + " ";
    EXPECT_EQ(seen, "A C X ");
    // An element without children gives a null position, so loops of the form used above do not
    // start.
    CktTestAbcElement* bare = CktTestAbcElement::New(m_pContext);
    EXPECT_EQ(bare->GetFirstChildPosition(), nullptr);
    element->Delete();
    bare->Delete();
}

// A list tells whether it holds anything but markers without a walk, as children come and go.
TEST_F(CktXmlMarkerTest, AListKnowsWhetherItHoldsMoreThanMarkers)
{
    CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
    const CktXmlNodeList& list = element->GetNodeList();
    EXPECT_FALSE(list.HasNodesOtherThanMarkers());
    AddChildren(element, "C X A C");
    // The children are gathered before any is deleted, because each deletion changes the list a
    // walk would be using.
    std::vector<CktXmlElement*> children;
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;)
        children.push_back(static_cast<CktXmlElement*>(element->GetNextChild(pos)));
    ASSERT_EQ(children.size(), 4u);
    for (CktXmlElement* child : children) {
        // Runs with four, three, two and one child left, so the answer must stay true until the
        // last child is gone. What then remains is marker C and the open marker.
        EXPECT_TRUE(list.HasNodesOtherThanMarkers());
        child->Delete();
    }
    EXPECT_FALSE(list.HasNodesOtherThanMarkers());
    AddChildren(element, "B");
    EXPECT_TRUE(list.HasNodesOtherThanMarkers());
    element->Delete();
}

TEST_F(CktXmlMarkerTest, RequiredChildrenAndAttributesAreMadeOnCreation)
{
    // Nothing is added by the test: New itself makes both A children, and the maximum checked
    // below shows that the particle would take more.
    CktTestTwoAElement* two = CktTestTwoAElement::New(m_pContext);
    EXPECT_EQ(ChildLabels(two), "A, A");
    const CktXmlNode* first = two->GetNodeList().GetHead();
    EXPECT_TRUE(first->IsKindOf(&CktTestRecordingElement::classCktTestRecordingElement));
    EXPECT_EQ(two->FindTemplateMarker(Name(u"A"))->GetMaxOccurs(), CktXmlMarker::UnboundedMaxOccurs);
    two->Delete();

    CktTestAbcElement* abc = CktTestAbcElement::New(m_pContext);
    // New makes a with the text 1 and b with an empty text. Attribute c is declared as well, as
    // the next test shows, but exists only once it is added.
    EXPECT_EQ(AttributeLabels(abc), "a b");
    EXPECT_EQ(Utf8(abc->GetAttribute(Name(u"a"))->GetText()), "1");
    EXPECT_EQ(Utf8(abc->GetAttribute(Name(u"b"))->GetText()), "");
    EXPECT_EQ(abc->GetAttribute(Name(u"c")), nullptr);
    abc->Delete();
}

TEST_F(CktXmlMarkerTest, UnqualifiedAttributeNamesFindTheirDeclarations)
{
    CktTestAbcElement* abc = CktTestAbcElement::New(m_pContext);
    // The name is given without a namespace and matches a declaration, so the attribute takes the
    // declared, qualified name. It can still be found by the short form. A name without a
    // declaration is kept as given.
    CktXmlAttribute* c = abc->AddAttribute(LocalName(u"c"), u"y");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetName(), Name(u"c"));
    EXPECT_EQ(abc->GetAttribute(LocalName(u"c")), c);
    CktXmlAttribute* other = abc->AddAttribute(LocalName(u"undeclared"));
    EXPECT_EQ(other->GetName(), LocalName(u"undeclared"));

    CktXmlName name = LocalName(u"a");
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    // The name is passed by reference and rewritten to the qualified one on a match; after a
    // failed search it must be unchanged.
    EXPECT_TRUE(abc->FindSchemaAttribute(name, typeMap));
    EXPECT_EQ(name, Name(u"a"));
    name = LocalName(u"undeclared");
    EXPECT_FALSE(abc->FindSchemaAttribute(name, typeMap));
    EXPECT_EQ(name, LocalName(u"undeclared"));
    abc->Delete();
}

TEST_F(CktXmlMarkerTest, AttributesAtTheirDefaultsLeaveTheElementEmpty)
{
    CktTestAbcElement* abc = CktTestAbcElement::New(m_pContext);
    // a="1" is at its default; b has no default, so the element is not empty.
    bool empty = true;
    abc->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);
    abc->GetAttribute(Name(u"b"))->Delete();
    abc->AddAttribute(Name(u"c"), u"x");
    // The flag is false from the check before, so it is set to true again, or that old result
    // could be taken for this one.
    empty = true;
    abc->CheckElementEmptyness(empty);
    EXPECT_TRUE(empty);
    // The value x left the element empty and z does not, so the emptiness of c depends on its
    // value and not on its presence.
    abc->GetAttribute(Name(u"c"))->ReadValue(u"z", m_pContext);
    abc->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);
    abc->Delete();
}

TEST_F(CktXmlMarkerTest, ARequiredChildCountsAsEmptyWhenItIsEmpty)
{
    CktTestTwoAElement* two = CktTestTwoAElement::New(m_pContext);
    bool empty = true;
    two->CheckElementEmptyness(empty);
    EXPECT_TRUE(empty);
    // The position is converted straight to an element, which relies on the first child being an
    // element and not text. One character in one of the two required children is enough to make
    // the parent count as filled.
    static_cast<CktXmlElement*>(two->GetFirstChildPosition())->AddCharacters(u"t");
    two->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);
    CktTestTwoAElement* other = CktTestTwoAElement::New(m_pContext);
    CktTestPooledElement::NewAndAdd(other, Name(u"B"));  // optional: never empty
    empty = true;
    other->CheckElementEmptyness(empty);
    EXPECT_FALSE(empty);
    two->Delete();
    other->Delete();
}

TEST_F(CktXmlMarkerTest, AddElementFollowsTheContentKind)
{
    // This map is static and shared by the elements of this type, and the loop below changes it.
    // The checks are EXPECT ones, which carry on after a failure, so the line that restores the
    // map is still reached.
    CktXmlSchemaTypeMap& map = CktTestPooledElement::xmlSchemaTypeMapCktTestPooledElement;
    CktXmlElement* mixed = CktTestPooledElement::New(m_pContext);
    mixed->AddCharacters(u"t");
    CktTestPooledElement::NewAndAdd(mixed, Name(u"Z"));
    EXPECT_EQ(ChildLabels(mixed), "#text, Z");

    for (uint32_t kind : {CktXmlSchemaTypeMap::SimpleTypeContentKind, CktXmlSchemaTypeMap::EmptyContentKind,
                          CktXmlSchemaTypeMap::SimpleContentKind, CktXmlSchemaTypeMap::UnknownContentKind}) {
        map.SetContentKind(kind);
        CktXmlElement* child = CktTestRecordingElement::New(m_pContext);
        mixed->AddElement(child);
        // A refused child gets no parent, so it still belongs to the test and is deleted here.
        EXPECT_EQ(child->GetParentElement(), nullptr) << kind;
        child->Delete();
    }
    // Later tests add children to elements of this type, so the shared map is put back to mixed
    // content.
    map.SetContentKind(CktXmlSchemaTypeMap::MixedContentKind);
    mixed->Delete();
}

TEST_F(CktXmlMarkerTest, APooledElementKeepsItsMarkersAndResumesThem)
{
    CktXmlResurrectionPool& pool = CktTestAbcElement::xmlSchemaTypeMapCktTestAbcElement.GetResurrectionPool();
    CktTestAbcElement* element = CktTestAbcElement::New(m_pContext);
    AddChildren(element, "B X A");
    CktXmlMarker* open = element->GetOpenMarker();
    ASSERT_NE(open, nullptr);
    element->Delete();
    EXPECT_EQ(pool.GetCount(), 1u);
    // The object can still be read after Delete because the pool holds it. Its children are gone,
    // while marker B and the open marker stay in the list.
    EXPECT_EQ(ChildLabels(element), "marker B, open");
    // In the pool a marker belongs to no context; it is bound to one again when the element is
    // revived.
    EXPECT_EQ(open->GetContext(), CktXmlSimpleNode::NoContext);

    CktTestAbcElement* revived = CktTestAbcElement::New(m_pContext);
    EXPECT_EQ(revived, element);
    EXPECT_TRUE(revived->IsResurrected());
    EXPECT_EQ(revived->GetOpenMarker(), open);
    EXPECT_EQ(open->GetContext(), m_pContext);
    EXPECT_EQ(ChildLabels(revived), "marker B, open");
    // C does not come first in a list that already holds marker B, so it gets a marker. A goes to
    // the head without one, and marker B stays although it has no child.
    AddChildren(revived, "C A");
    EXPECT_EQ(ChildLabels(revived), "A, marker B, marker C, C, open");
    revived->Delete();
}

TEST_F(CktXmlMarkerTest, ANameTwiceInTheModelUsesTheLaterMarker)
{
    CktXmlResurrectionPool& pool = CktTestAbaElement::xmlSchemaTypeMapCktTestAbaElement.GetResurrectionPool();
    CktTestAbaElement* element = CktTestAbaElement::New(m_pContext);
    // The model has A both before and after B. The child A goes to the later place, so B stands
    // first; with the earlier place the list would start with A.
    AddChildren(element, "A B");
    EXPECT_EQ(ChildLabels(element), "B, marker A, A");
    // Pooled with its markers, and revived in the same order.
    element->Delete();
    EXPECT_EQ(pool.GetCount(), 1u);
    CktTestAbaElement* revived = CktTestAbaElement::New(m_pContext);
    // Marker A is already in the list after the revival. Both A children join it, and B again
    // takes the head without a marker.
    AddChildren(revived, "A B A");
    EXPECT_EQ(ChildLabels(revived), "B, marker A, A, A");
    revived->Delete();
}

TEST_F(CktXmlMarkerTest, TemplateMarkersAreCopiedForTheContext)
{
    // The templates belong to the model and not to an element, which is why they have no context;
    // a clone differs from its template in that point and carries the same name, type map and
    // maximum.
    const CktXmlNodeList& templates = CktTestAbcElement::Model().markers;
    CktXmlMarker* first = static_cast<CktXmlMarker*>(templates.GetHead());
    EXPECT_EQ(first->GetContext(), CktXmlSimpleNode::NoContext);
    CktXmlMarker* copy = first->Clone(m_pContext);
    EXPECT_EQ(copy->GetContext(), m_pContext);
    EXPECT_EQ(copy->GetName(), first->GetName());
    EXPECT_EQ(copy->GetTypeMap(), first->GetTypeMap());
    EXPECT_EQ(copy->GetMaxOccurs(), first->GetMaxOccurs());
    EXPECT_TRUE(copy->IsMarker());
    // The copy was never put into a list, so the test has to delete it.
    copy->DeleteNow();
}

TEST_F(CktXmlMarkerTest, CopiesKeepTheirParticleWhenTheTemplateIsGone)
{
    auto* element = CktTestAbcElement::New(m_pContext);
    auto* templateMarker = new CktXmlMarker(Name(u"B"), CktXmlMarker::UnboundedMaxOccurs, 2,
                                            &CktTestAbcElement::xmlSchemaTypeMapCktTestAbcElement);
    templateMarker->ClearContext();
    // A marker that stands in no list has no position.
    EXPECT_EQ(templateMarker->GetMarkerPosition(), nullptr);
    CktXmlMarker* copy = templateMarker->Clone(m_pContext);
    // The copy is read only after the template has gone, so its values must not be fetched through
    // the template.
    templateMarker->DeleteNow();
    EXPECT_EQ(copy->GetName(), Name(u"B"));
    EXPECT_EQ(copy->GetMaxOccurs(), CktXmlMarker::UnboundedMaxOccurs);
    EXPECT_EQ(copy->GetMinOccurs(), 2);
    EXPECT_EQ(copy->GetTypeMap(), &CktTestAbcElement::xmlSchemaTypeMapCktTestAbcElement);
    copy->DeleteNow();

    // Deployed markers stand at their own positions; only declared names have a template.
    const CktXmlMarker* b = element->GetOrDeployMarker(Name(u"B"));
    EXPECT_EQ(b->GetContext(), m_pContext);
    // The position of a listed marker is its own address.
    EXPECT_EQ(b->GetMarkerPosition(), static_cast<POSITION>(const_cast<CktXmlMarker*>(b)));
    // Asking again returns the marker already in the list and does not add a second one.
    EXPECT_EQ(element->GetOrDeployMarker(Name(u"B")), b);
    EXPECT_EQ(element->FindTemplateMarker(Name(u"D")), nullptr);
    // Deploying puts a marker in the list without a child, even at the head, where a child added
    // by name would stand bare.
    EXPECT_EQ(ChildLabels(element), "marker B");
    // The open marker comes when an undeclared name asks for it, after every particle.
    EXPECT_EQ(element->FindMarker(Name(u"D")), nullptr);
    // FindMarker only looks and gave null above, while this call makes the missing marker. D is
    // undeclared, so the result is the nameless open marker.
    const CktXmlMarker* open = element->GetOrDeployMarker(Name(u"D"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open, element->GetOpenMarker());
    EXPECT_EQ(element->FindMarker(Name(u"D")), open);
    EXPECT_EQ(open->GetName(), CktXmlName());
    EXPECT_EQ(b->GetNextMarker(), open);
    EXPECT_EQ(ChildLabels(element), "marker B, open");
    element->Delete();
}

}  // namespace
}  // namespace TlXmlTest
