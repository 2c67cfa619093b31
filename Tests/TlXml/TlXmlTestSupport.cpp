/*
 * Gives the XML layer's tests one shared domain, a new context per test, and element classes whose
 * behaviour can be watched. XmlTest empties the domain's pools around a test and resets the hook
 * log, so that results do not depend on the test that ran before. CktTestRecordingElement sends
 * its hooks through Log, which writes them with Label or only counts them. The model elements take
 * their particles and attributes from a TestModel that is built on first use and then shared until
 * ReleaseTestModels frees it.
 */
#include "TlXmlTestSupport.h"

#include "CktXmlAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlCharacters.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlMarker.h"
#include "SharedXmlDomain.h"

#include <cstdlib>
#include <string>

namespace TlXmlTest {

const char16_t TestNamespaceUri[] = u"http://schemas.thoughtloom.org/Tests/Xml";

CktXmlName Name(const char16_t* local)
{
    return CktXmlName(CString(TestNamespaceUri), CString(local));
}

CktXmlName LocalName(const char16_t* local)
{
    // Namespace index 0 means no namespace, so only the local name has to be turned into an index.
    return CktXmlName(0, CktXmlName::GetIndexOfLocalName(CString(local)));
}

std::string Utf8(const CString& text)
{
    return text.GetUTF8();
}

std::string Utf8(const char16_t* text)
{
    // Null gets its own text, so a test can tell it from an empty string.
    return text != nullptr ? CString(text).GetUTF8() : std::string("(null)");
}

// The kind is tested before each cast, as the casts themselves check nothing. What passes none of
// the tests is labelled "#pi". A marker without a name is "open"; one named B is "marker B".
std::string Label(const CktXmlSimpleNode* node)
{
    if (node == nullptr)
        return "null";
    if (node->IsElement())
        return Utf8(static_cast<const CktXmlElement*>(node)->GetName().GetLocalName());
    if (node->IsMarker()) {
        const CktXmlMarker* marker = static_cast<const CktXmlMarker*>(node);
        return marker->GetName().IsEmpty() ? "open" : "marker " + Utf8(marker->GetName().GetLocalName());
    }
    const uint32_t kind = node->GetNodeKind();
    if ((kind & CktXmlSimpleNode::AttributeNodeKind) != 0)
        return "@" + Utf8(static_cast<const CktXmlAttribute*>(node)->GetName().GetLocalName());
    if (node->IsCharacters())
        return "#text";
    if ((kind & CktXmlSimpleNode::CommentNodeKind) != 0)
        return "#comment";
    return "#pi";
}

std::string ChildLabels(const CktXmlElement* element)
{
    std::string labels;
    // Follows the raw sibling links and filters nothing, which is why markers show up between the
    // content nodes, as in "A, marker B, #text".
    for (const CktXmlNode* node = element->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode())
        labels += (labels.empty() ? "" : ", ") + Label(node);
    return labels;
}

std::string AttributeLabels(const CktXmlElement* element)
{
    std::string labels;
    const CktXmlAttributeMap& map = element->GetAttributeMap();
    // GetNext returns the current entry and moves pos on, so the loop header has no step of its
    // own.
    for (POSITION pos = map.GetHeadPosition(); pos != nullptr;)
        labels += (labels.empty() ? "" : " ") + Utf8(map.GetNext(pos)->m_key.GetLocalName());
    return labels;
}

CktXmlDomain* SharedDomain()
{
    return TestSupport::SharedXmlDomain();
}

void XmlTest::FreeNodeMemory()
{
    // The order matters: the purge turns pooled memory into garbage, and the second call frees it.
    // The other way round, the purged memory would stay behind as garbage.
    SharedDomain()->PurgeAllPoolsToGarbage();
    SharedDomain()->FreeAllGrabage();
}

void XmlTest::SetUp()
{
    NullContextBuilder builder;
    m_pContext = SharedDomain()->CreateContext(nullptr, &builder);
    // A sandbox keeps the first prefix a namespace gets: the test namespace's comes first,
    // whichever test ran before.
    m_pContext->AddRootNamespacePrefix(CString(TestNamespaceUri), CString(u"t"));
    // Comes before the log is cleared, so that hooks heard while old nodes are freed do not show
    // up in the new test's log.
    FreeNodeMemory();
    g_hookLog.clear();
    g_countHooksOnly = false;
    g_hooksCounted = 0;
}

void XmlTest::TearDown()
{
    // Nodes the test left behind are freed while their context still exists.
    FreeNodeMemory();
    delete m_pContext;
    m_pContext = nullptr;
}

std::vector<std::string> g_hookLog;
bool g_countHooksOnly = false;
size_t g_hooksCounted = 0;
CktXmlMarker* g_lastAddMarker = nullptr;

// Recording element.

IMPLEMENT_XML_SCHEMA_CLASS(CktTestRecordingElement, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,
                           TestNamespaceUri, u"RecordingType")
IMPLEMENT_XML_ELEMENT_FACTORY(CktTestRecordingElement)

namespace {
// The comma expression runs SetContentKind during static initialisation and yields true for the
// constant. Initialisers in one translation unit run from top to bottom, so this has to stay below
// the macros that define the class's type map.
const bool s_recordingKind = (CktTestRecordingElement::xmlSchemaTypeMapCktTestRecordingElement.SetContentKind(
                                  CktXmlSchemaTypeMap::MixedContentKind),
                              true);
}

// An element A that hears of a child B logs "A.OnAfterAddNode(B)"; for an attribute a the argument
// reads "@a". A null argument leaves out the parentheses, so it looks the same as a hook that has
// no argument.
void CktTestRecordingElement::Log(const char* hook, const CktXmlSimpleNode* argument) const
{
    // Returns before a label is built, so counting allocates no strings, and g_hookLog stays as it
    // was.
    if (g_countHooksOnly) {
        ++g_hooksCounted;
        return;
    }
    std::string entry = Label(this) + "." + hook;
    if (argument != nullptr)
        entry += "(" + Label(argument) + ")";
    g_hookLog.push_back(entry);
}

void CktTestRecordingElement::OnBeforeInitialize()
{
    // Logged before the base class runs, so entries caused by the base's own work come after this
    // one. The other hooks that call the base keep the same order.
    Log("OnBeforeInitialize");
    CktXmlElement::OnBeforeInitialize();
}
// The hooks written on one line only log; those with a longer body also pass the call on to
// CktXmlElement.
void CktTestRecordingElement::OnAfterInitialize() { Log("OnAfterInitialize"); }
void CktTestRecordingElement::OnBeforeCreate()
{
    Log("OnBeforeCreate");
    CktXmlElement::OnBeforeCreate();
}
void CktTestRecordingElement::OnAfterCreate() { Log("OnAfterCreate"); }
void CktTestRecordingElement::OnBeforeDelete()
{
    Log("OnBeforeDelete");
    CktXmlElement::OnBeforeDelete();
}
void CktTestRecordingElement::OnBeforeFree()
{
    Log("OnBeforeFree");
    CktXmlElement::OnBeforeFree();
}
void CktTestRecordingElement::OnAfterResurrect() { Log("OnAfterResurrect"); }
void CktTestRecordingElement::OnBeforeCloneTo() { Log("OnBeforeCloneTo"); }
void CktTestRecordingElement::OnAfterCloneTo(CktXmlSimpleNode* clone) { Log("OnAfterCloneTo", clone); }
void CktTestRecordingElement::OnBeforeCloneFrom(CktXmlSimpleNode* source) { Log("OnBeforeCloneFrom", source); }
void CktTestRecordingElement::OnAfterCloneFrom(CktXmlSimpleNode* source) { Log("OnAfterCloneFrom", source); }
void CktTestRecordingElement::OnBeforeDetachedFromParent(CktXmlElement* parent) { Log("OnBeforeDetachedFromParent", parent); }
void CktTestRecordingElement::OnAfterDetachedFromParent(CktXmlElement* parent) { Log("OnAfterDetachedFromParent", parent); }
void CktTestRecordingElement::OnBeforeAttachedToParent(CktXmlElement* parent) { Log("OnBeforeAttachedToParent", parent); }
void CktTestRecordingElement::OnAfterAttachedToParent(CktXmlElement* parent) { Log("OnAfterAttachedToParent", parent); }
void CktTestRecordingElement::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    Log("OnBeforeDetachedFromAncestor", ancestor);
    CktXmlElement::OnBeforeDetachedFromAncestor(ancestor);
}
void CktTestRecordingElement::OnAfterDetachedFromAncestor(CktXmlElement* ancestor)
{
    Log("OnAfterDetachedFromAncestor", ancestor);
    CktXmlElement::OnAfterDetachedFromAncestor(ancestor);
}
void CktTestRecordingElement::OnBeforeAttachedToAncestor(CktXmlElement* ancestor)
{
    Log("OnBeforeAttachedToAncestor", ancestor);
    CktXmlElement::OnBeforeAttachedToAncestor(ancestor);
}
void CktTestRecordingElement::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    Log("OnAfterAttachedToAncestor", ancestor);
    CktXmlElement::OnAfterAttachedToAncestor(ancestor);
}
// The marker is left out of the log. Tests that need it use a model element, which stores it in
// g_lastAddMarker.
void CktTestRecordingElement::OnBeforeAddNode(CktXmlNode* node, CktXmlMarker*) { Log("OnBeforeAddNode", node); }
void CktTestRecordingElement::OnAfterAddNode(CktXmlNode* node, CktXmlMarker*) { Log("OnAfterAddNode", node); }
void CktTestRecordingElement::OnBeforeRemoveNode(CktXmlNode* node) { Log("OnBeforeRemoveNode", node); }
void CktTestRecordingElement::OnAfterRemoveNode(CktXmlNode* node) { Log("OnAfterRemoveNode", node); }
void CktTestRecordingElement::OnBeforeAddAttribute(CktXmlAttribute* attribute) { Log("OnBeforeAddAttribute", attribute); }
void CktTestRecordingElement::OnAfterAddAttribute(CktXmlAttribute* attribute) { Log("OnAfterAddAttribute", attribute); }
void CktTestRecordingElement::OnBeforeRemoveAttribute(CktXmlAttribute* attribute) { Log("OnBeforeRemoveAttribute", attribute); }
void CktTestRecordingElement::OnAfterRemoveAttribute(CktXmlAttribute* attribute) { Log("OnAfterRemoveAttribute", attribute); }

// Content models.

namespace {

// Owns the models. It holds pointers, so the references handed out by the Model functions stay
// valid when the vector grows.
std::vector<TestModel*> g_testModels;

// Must run after the last use of a model: the static pointers in the Model functions are not reset
// and would point at deleted models.
void ReleaseTestModels()
{
    for (TestModel* model : g_testModels) {
        while (CktXmlNode* head = model->markers.GetHead()) {
            // Unlinked before it is deleted, so the list never holds a dead node and GetHead gives
            // the next one.
            model->markers.Remove(head);
            head->DeleteNow();
        }
        for (POSITION pos = model->attributes.GetHeadPosition(); pos != nullptr;)
            delete model->attributes.GetNext(pos)->m_value;
        model->attributes.RemoveAll();
        delete model;
    }
    g_testModels.clear();
}

}  // namespace

TestModel* TestModel::Make()
{
    // Only the first model registers the release function, since one call frees the whole list.
    if (g_testModels.empty())
        TestSupport::XmlServiceReleases().push_back(&ReleaseTestModels);
    g_testModels.push_back(new TestModel());
    return g_testModels.back();
}

void TestModel::AddParticle(const CktXmlName& name, uint8_t minOccurs, uint8_t maxOccurs, const CktXmlSchemaTypeMap* typeMap)
{
    // The marker takes the maximum before the minimum, the reverse of this method's order: a
    // particle of 2 to 255 is passed on as 255, 2.
    auto* marker = new CktXmlMarker(name, maxOccurs, minOccurs, typeMap);
    // A model outlives the context of the test that first asks for it, so its markers must not
    // stay tied to that context.
    marker->ClearContext();
    markers.AddTail(marker);
}

void TestModel::AddAttribute(const CktXmlName& name, bool required, const CString& defaultText, const CktXmlSchemaTypeMap* typeMap)
{
    // The map holds a bare pointer that is deleted only on release. Add a name once per model, as
    // a second SetAt would lose the first marker.
    attributes.SetAt(name, new CktXmlAttributeMarker(defaultText, required, typeMap));
    // Leads from a local name to the full name. Two attributes that differ only in namespace would
    // share one entry here, and the later one would win.
    attributeNames.SetAt(name.GetLocalName(), name);
}

// The class name is pasted into the constant's name, so several uses in one translation unit do
// not clash. As with the recording element, the constant exists only to set the content kind
// during static initialisation.
#define TLXML_IMPLEMENT_MODEL_ELEMENT(ClassName, typeName)                                                         \
    IMPLEMENT_XML_SCHEMA_CLASS(ClassName, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,                        \
                               TestNamespaceUri, typeName)                                                         \
    IMPLEMENT_XML_ELEMENT_FACTORY(ClassName)                                                                       \
    namespace {                                                                                                    \
    const bool s_kind##ClassName =                                                                                 \
        (ClassName::xmlSchemaTypeMap##ClassName.SetContentKind(CktXmlSchemaTypeMap::ElementOnlyContentKind), true); \
    }

TLXML_IMPLEMENT_MODEL_ELEMENT(CktTestAbcElement, u"AbcType")
TLXML_IMPLEMENT_MODEL_ELEMENT(CktTestAbaElement, u"AbaType")
TLXML_IMPLEMENT_MODEL_ELEMENT(CktTestTwoAElement, u"TwoAType")
TLXML_IMPLEMENT_MODEL_ELEMENT(CktTestWideElement, u"WideType")

TestModel& CktTestAbcElement::Model()
{
    // Built by the first call and reused by the later ones, so markers seen in different tests are
    // the same objects.
    static TestModel* model = [] {
        auto* made = TestModel::Make();
        // The type map makes A a recording element, so a test can follow the hooks of such a
        // child. B and C name no type.
        made->AddParticle(Name(u"A"), 0, 255, &CktTestRecordingElement::xmlSchemaTypeMapCktTestRecordingElement);
        made->AddParticle(Name(u"B"), 0, 1);
        made->AddParticle(Name(u"C"), 0, 255);
        // "a" and "b" are both required, but only "a" has a default to fill in; "c" has a default
        // without being required.
        made->AddAttribute(Name(u"a"), true, CString(u"1"));
        made->AddAttribute(Name(u"b"), true);
        made->AddAttribute(Name(u"c"), false, CString(u"x"));
        return made;
    }();
    return *model;
}

TestModel& CktTestAbaElement::Model()
{
    static TestModel* model = [] {
        auto* made = TestModel::Make();
        // The name A occurs at two positions, so a name alone does not tell which particle a child
        // belongs to. The default bounds of 0 and 255 apply to all three.
        made->AddParticle(Name(u"A"));
        made->AddParticle(Name(u"B"));
        made->AddParticle(Name(u"A"));
        return made;
    }();
    return *model;
}

TestModel& CktTestTwoAElement::Model()
{
    static TestModel* model = [] {
        auto* made = TestModel::Make();
        // The only particle in these models with a minimum above zero, so here child elements are
        // required, not just attributes.
        made->AddParticle(Name(u"A"), 2, 255, &CktTestRecordingElement::xmlSchemaTypeMapCktTestRecordingElement);
        made->AddParticle(Name(u"B"), 0, 1);
        return made;
    }();
    return *model;
}

TestModel& CktTestWideElement::Model()
{
    static TestModel* model = [] {
        auto* made = TestModel::Make();
        for (int i = 0; i < 130; ++i) {
            const std::string name = "P" + std::to_string(i);
            // The names are plain ASCII, so widening them char by char gives correct UTF-16: P0 up
            // to P129.
            made->AddParticle(Name(std::u16string(name.begin(), name.end()).c_str()));
        }
        return made;
    }();
    return *model;
}

IMPLEMENT_XML_SCHEMA_CLASS(CktTestPooledElement, CktXmlSchemaTypeMap, XmlElementNodeTypeToRegister,
                           TestNamespaceUri, u"PooledType")
IMPLEMENT_XML_ELEMENT_FACTORY(CktTestPooledElement)

namespace {
// Mixed content, set in the same way as for the recording element.
const bool s_pooledKind = (CktTestPooledElement::xmlSchemaTypeMapCktTestPooledElement.SetContentKind(
                               CktXmlSchemaTypeMap::MixedContentKind),
                           true);
}

}  // namespace TlXmlTest
