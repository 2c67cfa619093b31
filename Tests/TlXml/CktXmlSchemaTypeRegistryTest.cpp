/*
 * Checks the static registries that find an XML schema type map or global element map by name, and
 * the maps entered there. A map enters its registry when constructed and leaves it when destroyed,
 * so tests steer the registry through the lifetime of local maps. Before each test the fixture
 * applies one shared schema model, which gives the static note maps their content model; its
 * lookup helpers wrap a name in a native type and ask the registry. Registries and initialised
 * flags are shared by the tests, so a test that forces a built-in map's flag or swaps a registry
 * pointer puts it back before it ends.
 */
#include "CAtlMap.h"
#include "CktTestNote.h"
#include "CktTestSchemaModel.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlContext.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlStringSimpleElement.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlXmlConstants.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TlXmlTest {
namespace {

// The model is described once, on the first call, and is never deleted, so the maps can rely on it
// for the whole run. Later calls return the same object.
CktTestSchemaModel& RegistryTestSchema()
{
    static CktTestSchemaModel* model = [] {
        auto* made = new CktTestSchemaModel();
        CktTestNote::DescribeSchema(*made);
        return made;
    }();
    return *model;
}

class CktXmlSchemaTypeRegistryTest : public XmlTest {
protected:
    void SetUp() override
    {
        XmlTest::SetUp();
        // Applying the model again for each test rebuilds the content models an earlier test may
        // have dropped. That is why tests below can leave the note maps uninitialised when they
        // end.
        RegistryTestSchema().Apply();
    }

    // Looks the name up the way an instance's schema type would be: the native type carries its
    // own name and a list of base names, which the registry tries in the given order. Returns null
    // when neither the name nor a base is bound.
    static const CktXmlSchemaTypeMap* LookupElement(const CktXmlName& name, std::vector<CktXmlName> bases = {})
    {
        const CktTestSchemaModel::CktNativeType type(name, std::move(bases));
        const CktXmlSchemaTypeMap* map = &CktXmlElement::m_anyTypeMap;  // the lookup resets it
        const bool found = CktXmlSchemaTypeRegistry::LookupElementType(&type, map);
        // The result and the pointer must agree. If a failed lookup left the preset any-type map
        // in place, found would be false while map was not null, and this check would fail.
        EXPECT_EQ(found, map != nullptr);
        return map;
    }

    // The type has no bases here, so only a map registered under exactly this name can be found.
    // The pointer starts as null and the returned flag is ignored, so null means not found.
    static const CktXmlSchemaTypeMap* LookupAttribute(const CktXmlName& name)
    {
        const CktTestSchemaModel::CktNativeType type(name, {});
        const CktXmlSchemaTypeMap* map = nullptr;
        CktXmlSchemaTypeRegistry::LookupAttributeType(&type, map);
        return map;
    }

    static const CktXmlSchemaComplexTypeMap& NoteMap() { return CktTestNote::xmlSchemaTypeMapCktTestNote; }
};

// Records which visit each type map of interest received.
class RecordingVisitor : public CktXmlSchemaTypeRegistryVisitor {
public:
    // The three overrides differ only in the label they store, so the label shows which method the
    // registry chose for a map.
    void VisitGenericTypeMap(const CktXmlSchemaTypeMap& map) override { Record("generic", map); }
    void VisitComplexTypeMap(const CktXmlSchemaComplexTypeMap& map) override { Record("complex", map); }
    void VisitSimpleTypeMap(const CktXmlSchemaSimpleTypeMap& map) override { Record("simple", map); }

    // Holds addresses in the order of the calls. They are only compared, never followed.
    std::vector<std::pair<std::string, const CktXmlSchemaTypeMap*>> visits;

private:
    void Record(const char* kind, const CktXmlSchemaTypeMap& map) { visits.emplace_back(kind, &map); }
};

// Joins the labels of all visits to one map with blanks, or gives "none". A map visited twice
// would give "complex complex", so comparing with "complex" also proves that it was visited just
// once.
std::string VisitOf(const RecordingVisitor& visitor, const CktXmlSchemaTypeMap* map)
{
    std::string found;
    for (const auto& visit : visitor.visits) {
        if (visit.second == map)
            found += (found.empty() ? "" : " ") + visit.first;
    }
    return found.empty() ? "none" : found;
}

TEST_F(CktXmlSchemaTypeRegistryTest, TheLaterOfTwoMapsOfANameIsFoundUntilItGoes)
{
    const CktXmlName name = Name(u"DuplicateType");
    // Both maps are held by pointer so that the test decides when each is destroyed, since
    // destruction is what takes an entry out.
    auto earlier = std::make_unique<CktXmlSchemaComplexTypeMap>(name, &CktTestNoteItem::classCktTestNoteItem,
                                                                 XmlElementNodeTypeToRegister);
    EXPECT_EQ(LookupElement(name), earlier.get());
    auto later = std::make_unique<CktXmlSchemaComplexTypeMap>(name, &CktTestNoteItem::classCktTestNoteItem,
                                                               XmlElementNodeTypeToRegister);
    EXPECT_EQ(LookupElement(name), later.get());
    later.reset();
    // The earlier map is still alive here, yet its name finds nothing: the later map took over the
    // single entry for the name, and removing it does not bring the earlier one back.
    EXPECT_EQ(LookupElement(name), nullptr);
    earlier.reset();  // no longer registered: nothing changes
    // Destroying a map that has already lost its entry must leave the other entries alone, and the
    // note map stands for those.
    EXPECT_EQ(LookupElement(NoteMap().GetTypeName()), &NoteMap());

    // Kinds other than element and attribute register nothing.
    CktXmlSchemaSimpleTypeMap unregistered(Name(u"UnregisteredType"), &CktXmlStringAttribute::classCktXmlStringAttribute,
                                           static_cast<EktXmlNodeTypeToRegister>(2));
    EXPECT_EQ(LookupElement(Name(u"UnregisteredType")), nullptr);
    EXPECT_EQ(LookupAttribute(Name(u"UnregisteredType")), nullptr);
}

TEST_F(CktXmlSchemaTypeRegistryTest, ElementAndAttributeTypesAreSeparate)
{
    // xs:string is bound twice: as a simple element class and as an attribute class.
    EXPECT_EQ(LookupElement(XsdName(u"string")), CktXmlStringSimpleElement::GetThisSchemaTypeMap());
    EXPECT_EQ(LookupAttribute(XsdName(u"string")), CktXmlStringAttribute::GetThisSchemaTypeMap());
    // The note type is bound as an element type, so the attribute registry must not know its name.
    EXPECT_EQ(LookupAttribute(NoteMap().GetTypeName()), nullptr);

    // A map whose class does not tell its kind still leaves the registry it was entered in.
    const CktXmlName name = Name(u"MisfiledType");
    {
        CktXmlSchemaSimpleTypeMap misfiled(name, &CktTestNoteItem::classCktTestNoteItem, XmlAttributeNodeTypeToRegister);
        EXPECT_NE(LookupAttribute(name), nullptr);
    }
    // The block above ended the map's life. The lookup gives null only if the destructor took the
    // entry out of the attribute registry, although the map's class is an element class.
    EXPECT_EQ(LookupAttribute(name), nullptr);
}

TEST_F(CktXmlSchemaTypeRegistryTest, ATypeWithoutClassIsServedByItsNearestBoundBase)
{
    const CktXmlName item = Name(u"NoteItemType");
    const CktXmlName task = Name(u"NoteTaskType");
    const CktXmlName unbound = Name(u"UnboundType");
    struct Case {
        const char* label;
        CktXmlName type;
        std::vector<CktXmlName> bases;
        const CktXmlSchemaTypeMap* expected;
    };
    // Each case gives a type name, its bases in order and the map that must serve it. In "second
    // base", DerivedUnboundType and UnboundType have no map, so the search goes on to NoteItemType
    // and gives the item map. In "own class first" the type is bound itself, so its base is not
    // used.
    const Case cases[] = {
        {"own class first", task, {item}, CktTestNoteTask::GetThisSchemaTypeMap()},
        {"first base", Name(u"DerivedTaskType"), {task, item}, CktTestNoteTask::GetThisSchemaTypeMap()},
        {"second base", Name(u"DerivedUnboundType"), {unbound, item}, CktTestNoteItem::GetThisSchemaTypeMap()},
        {"no bound base", Name(u"LonelyType"), {unbound}, nullptr},
        {"no base", unbound, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LookupElement(c.type, c.bases), c.expected);
    }
    // Starts from a real map, so that the null seen afterwards proves that the lookup cleared the
    // pointer even without a type to look for.
    const CktXmlSchemaTypeMap* map = &NoteMap();
    EXPECT_FALSE(CktXmlSchemaTypeRegistry::LookupElementType(nullptr, map));
    EXPECT_EQ(map, nullptr);
}

TEST_F(CktXmlSchemaTypeRegistryTest, VisitsReachTheUninitialisedMapsByKind)
{
    // Visitors are shown only maps that are not initialised, so the maps of interest are put into
    // that state first.
    NoteMap().UninitializeSchemaType();
    const CktXmlSchemaTypeMap* stringElement = CktXmlStringSimpleElement::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* stringAttribute = CktXmlStringAttribute::GetThisSchemaTypeMap();
    // The string maps are static and used by other tests too, so their flags are remembered here
    // and restored at the end.
    const bool elementWasInitialized = stringElement->IsInitialized();
    const bool attributeWasInitialized = stringAttribute->IsInitialized();
    stringElement->SetInitialized(false);
    stringAttribute->SetInitialized(false);

    RecordingVisitor elements;
    CktXmlSchemaTypeRegistry::AcceptVisitorForEveryElementType(elements);
    EXPECT_EQ(VisitOf(elements, &NoteMap()), "complex");
    EXPECT_EQ(VisitOf(elements, stringElement), "simple");
    // The flag of the any-type map is not forced, so the expected text follows its current value.
    // The recording visitor changes no flag, so reading it after the visit gives the same answer
    // as before.
    EXPECT_EQ(VisitOf(elements, &CktXmlElement::m_anyTypeMap), CktXmlElement::m_anyTypeMap.IsInitialized() ? "none" : "generic");
    EXPECT_EQ(VisitOf(elements, CktTestNoteItem::GetThisSchemaTypeMap()), "none");  // initialised
    EXPECT_EQ(VisitOf(elements, stringAttribute), "none");
    RecordingVisitor attributes;
    CktXmlSchemaTypeRegistry::AcceptVisitorForEveryAttributeType(attributes);
    // The same map gave "none" in the element walk above, so each walk covers its own registry
    // only.
    EXPECT_EQ(VisitOf(attributes, stringAttribute), "simple");
    EXPECT_EQ(VisitOf(attributes, &NoteMap()), "none");

    stringElement->SetInitialized(elementWasInitialized);
    stringAttribute->SetInitialized(attributeWasInitialized);
}

TEST_F(CktXmlSchemaTypeRegistryTest, UninitialisingForgetsTheContentModelAndTheNextVisitRebuildsIt)
{
    EXPECT_TRUE(NoteMap().IsInitialized());
    EXPECT_EQ(NoteMap().GetTemplateMarkers().GetCount(), 3u);
    EXPECT_EQ(NoteMap().GetAttributeMarkers().GetCount(), 2u);
    // The count of member bindings is taken before the reset, to show below that it does not
    // change.
    const size_t members = NoteMap().GetDirectNodeMaps().GetCount();

    NoteMap().UninitializeSchemaType();
    EXPECT_FALSE(NoteMap().IsInitialized());
    EXPECT_TRUE(NoteMap().GetTemplateMarkers().IsEmpty());
    EXPECT_TRUE(NoteMap().GetAttributeMarkers().IsEmpty());
    EXPECT_TRUE(NoteMap().GetAttributeNames().IsEmpty());
    // Without a content model the map reports element-only content as its kind.
    EXPECT_EQ(NoteMap().GetContentKind(), CktXmlSchemaTypeMap::ElementOnlyContentKind);
    EXPECT_EQ(NoteMap().GetDirectNodeMaps().GetCount(), members);  // the bindings stay

    RegistryTestSchema().Apply();
    EXPECT_TRUE(NoteMap().IsInitialized());
    std::string markers;
    // The markers are nodes linked as siblings, so the walk goes from the head along GetNextNode()
    // and also checks their order, which decides where children are placed.
    for (const CktXmlNode* node = NoteMap().GetTemplateMarkers().GetHead(); node != nullptr; node = node->GetNextNode())
        markers += Label(node) + "; ";
    EXPECT_EQ(markers, "marker Title; marker Item; marker View; ");
    // The tail is the View marker, as the joined text above shows, so the cast fits.
    const CktXmlMarker* view = static_cast<const CktXmlMarker*>(NoteMap().GetTemplateMarkers().GetTail());
    EXPECT_EQ(view->GetMaxOccurs(), CktXmlMarker::UnboundedMaxOccurs);
    EXPECT_EQ(view->GetTypeMap(), CktTestNoteView::GetThisSchemaTypeMap());
    EXPECT_EQ(view->GetContext(), CktXmlSimpleNode::NoContext);
    const CktXmlAttributeMarker* revision = NoteMap().GetAttributeMarkers().Lookup(Name(u"Revision"))->m_value;
    EXPECT_TRUE(revision->IsRequired());
    EXPECT_EQ(Utf8(revision->GetDefaultText()), "1");
    EXPECT_EQ(revision->GetTypeMap(), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap());
    // Attribute names are keyed by plain local text and give the qualified name.
    EXPECT_EQ(NoteMap().GetAttributeNames().Lookup(CString(u"Author"))->m_value, Name(u"Author"));

    // A new element places its children by the rebuilt model.
    CktTestNote* note = CktTestNote::New(m_pContext);
    EXPECT_EQ(ChildLabels(note), "");
    // Item is added first and Title second, yet Title comes out in front, because the marker order
    // Title, Item, View decides the place. The marker for Item stays in the list ahead of its
    // element, while none is left for Title.
    CktTestNoteItem::NewAndAdd(note, Name(u"Item"));
    CktTestNoteItem::NewAndAdd(note, Name(u"Title"));
    EXPECT_EQ(ChildLabels(note), "Title, marker Item, Item");
    note->Delete();
}

TEST_F(CktXmlSchemaTypeRegistryTest, UninitialisingANamespaceReachesOnlyItsMaps)
{
    const CktXmlSchemaTypeMap* xsd = CktXmlStringAttribute::GetThisSchemaTypeMap();
    const bool xsdWasInitialized = xsd->IsInitialized();

    // The internal namespace stands for the built-in XML Schema types.
    xsd->SetInitialized(true);
    CktXmlSchemaTypeRegistry::UninitializeSchemaInternal(CString(XmlInternalNamespaceUri));
    EXPECT_FALSE(xsd->IsInitialized());
    EXPECT_TRUE(NoteMap().IsInitialized());

    // The call above cleared the flag. Setting it again lets the next check show that
    // uninitialising the test namespace leaves the built-in map alone.
    xsd->SetInitialized(true);
    CktXmlSchemaTypeRegistry::UninitializeSchemaInternal(CString(TestNamespaceUri));
    EXPECT_TRUE(xsd->IsInitialized());
    EXPECT_FALSE(NoteMap().IsInitialized());
    // The view map shares the test namespace with the note map, so one call reaches both.
    EXPECT_FALSE(CktTestNoteView::GetThisSchemaTypeMap()->IsInitialized());
    EXPECT_TRUE(NoteMap().GetTemplateMarkers().IsEmpty());

    // The XML Schema namespace itself reaches the string map just as the internal one did.
    CktXmlSchemaTypeRegistry::UninitializeSchemaInternal(CString(XmlSchemaNamespaceUri));
    EXPECT_FALSE(xsd->IsInitialized());
    xsd->SetInitialized(xsdWasInitialized);
}

TEST_F(CktXmlSchemaTypeRegistryTest, ComplexMapKeepsMarkersDeclarationsAndMemberEntries)
{
    CktXmlSchemaComplexTypeMap map(Name(u"LocalType"), &CktTestNoteItem::classCktTestNoteItem, XmlElementNodeTypeToRegister);
    // A null marker is accepted and adds nothing: the count below is 2, for P and Q.
    map.AppendMarker(nullptr);
    for (const char16_t* name : {u"P", u"Q"}) {
        auto* marker = new CktXmlMarker(Name(name), 1, 0, nullptr);
        marker->ClearContext();
        map.AppendMarker(marker);
    }
    EXPECT_EQ(map.GetTemplateMarkers().GetCount(), 2u);
    EXPECT_EQ(Label(map.GetTemplateMarkers().GetHead()), "marker P");

    map.SetAttributeMarker(Name(u"a"), new CktXmlAttributeMarker(CString(u"old"), true, nullptr));
    // A second marker for the same attribute name replaces the first, so one entry remains and its
    // default text is "new".
    map.SetAttributeMarker(Name(u"a"), new CktXmlAttributeMarker(CString(u"new"), false, nullptr));
    map.SetAttributeName(CString(u"a"), Name(u"a"));
    EXPECT_EQ(map.GetAttributeMarkers().GetCount(), 1u);
    EXPECT_EQ(Utf8(map.GetAttributeMarkers().Lookup(Name(u"a"))->m_value->GetDefaultText()), "new");

    // The first binding of a member name serves every later request.
    const CktXmlSchemaDirectNodeMap* entry = map.GetOrAddDirectNodeMap(&NoteMap(), Name(u"m"), 24);
    // Asking again for m with a null map and offset 99 returns the entry made before, which keeps
    // offset 24 and the note map.
    EXPECT_EQ(map.GetOrAddDirectNodeMap(nullptr, Name(u"m"), 99), entry);
    EXPECT_EQ(entry->GetMemberOffset(), 24u);
    EXPECT_EQ(entry->GetMemberTypeMap(), &NoteMap());
    EXPECT_EQ(entry->GetName(), Name(u"m"));
    EXPECT_EQ(map.LookupDirectNodeMap(Name(u"m")), entry);
    // A plain lookup does not add an entry, so the unknown name n gives null.
    EXPECT_EQ(map.LookupDirectNodeMap(Name(u"n")), nullptr);

    // The flag is set by hand so that the reset below has something to clear.
    map.SetInitialized(true);
    map.UninitializeSchemaType();
    EXPECT_TRUE(map.GetTemplateMarkers().IsEmpty());
    EXPECT_TRUE(map.GetAttributeMarkers().IsEmpty());
    EXPECT_TRUE(map.GetAttributeNames().IsEmpty());
    EXPECT_FALSE(map.IsInitialized());
    // The same entry is found after the reset, so a pointer to a member binding stays usable while
    // the content model is dropped and rebuilt.
    EXPECT_EQ(map.LookupDirectNodeMap(Name(u"m")), entry);
}

TEST_F(CktXmlSchemaTypeRegistryTest, TypeMapsMakeObjectsOfTheirClass)
{
    CktXmlElement* other = NoteMap().CreateElement(m_pContext, Name(u"Other"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->IsKindOf(&CktTestNote::classCktTestNote));
    // The element carries the name it was asked for, not the name of the global element bound to
    // its type.
    EXPECT_EQ(Utf8(other->GetName().GetLocalName()), "Other");
    // The whole creation protocol ran: markers, required attribute, bound member.
    EXPECT_EQ(static_cast<CktTestNote*>(other)->m_revision.GetValue(), 1u);
    other->Delete();

    // The pre-creation names nothing without a local name and runs no hook.
    CktXmlElement* bare = CktXmlSchemaTypeMap::PreCreateElement(m_pContext, CktXmlName(), &NoteMap());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare, other);  // revived from the class's pool
    // The name is left over from the object's earlier use as "Other", since the empty name passed
    // in set none.
    EXPECT_EQ(bare->GetName(), Name(u"Other"));
    // The two hooks are called by hand, in this order, because the pre-creation left them out.
    bare->BeforeInitialize();
    bare->AfterInitialize();
    bare->Delete();

    // A class without a factory makes nothing.
    CktXmlSchemaComplexTypeMap abstract(Name(u"AbstractType"), &CktXmlTypedComplexElement::classCktXmlTypedComplexElement,
                                        XmlElementNodeTypeToRegister);
    EXPECT_FALSE(abstract.CanCreateObject());
    // The failure shows as a null element, so callers have to test the result.
    EXPECT_EQ(abstract.CreateElement(m_pContext, Name(u"X")), nullptr);
}

TEST_F(CktXmlSchemaTypeRegistryTest, GlobalElementsNameTheirTypeMaps)
{
    const CktXmlSchemaGlobalElementMap::CktGlobalElementMaps* roots = CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps;
    ASSERT_NE(roots, nullptr);
    const auto* note = roots->Lookup(Name(u"Note"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->m_value, &CktTestNote::xmlSchemaGlobalElementMapCktTestNote);
    EXPECT_EQ(note->m_value->GetTypeMap(), &NoteMap());

    const CktXmlName memo = Name(u"Memo");
    auto earlier = std::make_unique<CktXmlSchemaGlobalElementMap>(memo, &NoteMap());
    auto later = std::make_unique<CktXmlSchemaGlobalElementMap>(memo, CktTestNoteItem::GetThisSchemaTypeMap());
    EXPECT_EQ(CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps->Lookup(memo)->m_value, later.get());
    later.reset();
    // As with type maps, the later map took over the entry for the name, so nothing is found once
    // it goes, although the earlier one still exists.
    EXPECT_EQ(CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps->Lookup(memo), nullptr);
    earlier.reset();
    EXPECT_NE(CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps->Lookup(Name(u"Note")), nullptr);
}

TEST_F(CktXmlSchemaTypeRegistryTest, RegistriesAreMadeByTheFirstRegistrationWhateverItsOrder)
{
    // Each registry is a null pointer until a registration makes it, so a static initialiser
    // of any library may register first; the registry goes with its last entry.
    CktXmlSchemaTypeRegistry::CktTypeMaps* elements = std::exchange(CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps, nullptr);
    CktXmlSchemaGlobalElementMap::CktGlobalElementMaps* roots =
        std::exchange(CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps, nullptr);
    {
        // The block sets the lifetime of both maps. Being the first entries while the pointers are
        // null, each has to make its registry.
        CktXmlSchemaComplexTypeMap first(Name(u"FirstType"), &CktTestNoteItem::classCktTestNoteItem, XmlElementNodeTypeToRegister);
        CktXmlSchemaGlobalElementMap root(Name(u"First"), &first);
        EXPECT_NE(CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps, nullptr);
        EXPECT_EQ(LookupElement(Name(u"FirstType")), &first);
        EXPECT_NE(CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps, nullptr);
    }
    // At the end of the block root is destroyed before first. Each was the only entry of its
    // registry, so both registries are gone and both pointers are null again.
    EXPECT_EQ(CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps, nullptr);
    EXPECT_EQ(CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps, nullptr);
    // The saved registries go back only after the local maps have left theirs. Restored earlier,
    // the destructors would look for their entries in the wrong tables.
    CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps = elements;
    CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps = roots;
    // Finding the note map again shows that the set-aside registry kept its entries.
    EXPECT_EQ(LookupElement(NoteMap().GetTypeName()), &NoteMap());
}

}  // namespace
}  // namespace TlXmlTest
