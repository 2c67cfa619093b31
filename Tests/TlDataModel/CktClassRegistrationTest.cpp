// Class registration and XML type binding: the names every registered class carries, the
// global elements of the document roots, the creation protocol and the revival of pooled
// objects, and that the bundled schemas describe every registered type.
#include "CAtlMap.h"
#include "CRuntimeClass.h"
#include "CktCustomProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelClip.h"
#include "CktGroupDelta.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktMarkersSet.h"
#include "CktStyle.h"
#include "CktXmlContext.h"
#include "CktXmlNameElementTraits.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "DataModelTestSupport.h"
#include "FileFormatTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <map>
#include <string>
#include <vector>

namespace TlDataModelTest {

// A property that notes where it stood when its creation hooks ran.
class CktCreationProbe : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCreationProbe, CktDataModelValueProperty)
public:
    CktXmlElement* m_parentBeforeCreate = reinterpret_cast<CktXmlElement*>(1);
    CktXmlElement* m_parentAfterCreate = reinterpret_cast<CktXmlElement*>(1);

protected:
    void OnBeforeCreate() override
    {
        m_parentBeforeCreate = GetParentElement();
        CktDataModelValueProperty::OnBeforeCreate();
    }
    void OnAfterCreate() override
    {
        m_parentAfterCreate = GetParentElement();
        CktDataModelValueProperty::OnAfterCreate();
    }
};

IMPLEMENT_XML_COMPLEX_CLASS(CktCreationProbe, TestNamespaceUri, u"CreationProbe")

namespace {

bool RegistrationStartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool RegistrationEndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const std::string RegistrationCoreUri = Utf8Of(CString(ThoughtLoomCoreNamespaceUri));
const std::string RegistrationPrimitiveUri = Utf8Of(CString(ThoughtLoomPrimitiveNamespaceUri));
const std::string RegistrationApplicationUri = Utf8Of(CString(ThoughtLoomApplicationNamespaceUri));
const std::string RegistrationDeltaUri = Utf8Of(CString(ThoughtLoomDeltaNamespaceUri));

// The type name and namespace a class must have: the class name without "Ckt", a leading
// "DataModel" and a final "Property" or "Attribute", but for the listed exceptions.
std::pair<std::string, std::string> RegistrationExpectedTypeName(const std::string& className, bool element)
{
    static const std::map<std::string, std::pair<std::string, std::string>> exceptions = {
        {"CktDataModelObjectProperty", {"OneObject", RegistrationCoreUri}},
        {"CktDataModelMultiProperty", {"Multiple", RegistrationCoreUri}},
        {"CktTopicProperty", {"OneTopic", RegistrationApplicationUri}},
        {"CktSummaryTopicProperty", {"OneSummaryTopic", RegistrationApplicationUri}},
        {"CktBoundaryProperty", {"OneBoundary", RegistrationApplicationUri}},
        {"CktImageProperty", {"OneImage", RegistrationApplicationUri}},
        {"CktInkSketchProperty", {"OneInkSketch", RegistrationApplicationUri}},
        {"CktTopicTagProperty", {"TopicBookmark", RegistrationApplicationUri}},
        {"CktAttributeDataValueFormatAttribute", {"CustomPropertyDataValueFormat", RegistrationPrimitiveUri}},
        {"CktAttributeDataValueTypeAttribute", {"CustomPropertyDataValueType", RegistrationPrimitiveUri}},
        {"CktChartTickMarkTypeAttribute", {"TickMarkType", RegistrationPrimitiveUri}},
    };
    if (auto found = exceptions.find(className); found != exceptions.end())
        return found->second;
    std::string name = className.substr(3);
    if (RegistrationStartsWith(name, "DataModel"))
        name = name.substr(9);
    for (const char* suffix : {"Property", "Attribute"}) {
        if (RegistrationEndsWith(name, suffix) && name.size() > std::string(suffix).size()) {
            name.resize(name.size() - std::string(suffix).size());
            break;
        }
    }
    std::string uri;
    if (element) {
        if (RegistrationEndsWith(className, "Delta"))
            uri = RegistrationDeltaUri;
        else if (RegistrationStartsWith(className, "CktDataModel") || className == "CktCustomProperty")
            uri = RegistrationCoreUri;
        else
            uri = RegistrationApplicationUri;
    } else {
        const bool core = className == "CktBitsetAttribute" || className == "CktIndexPathAttribute" ||
                          className == "CktUniqueIdAttribute";
        uri = core ? RegistrationCoreUri : RegistrationPrimitiveUri;
    }
    return {name, uri};
}

bool RegistrationIsDocumentNamespace(const CString& uri)
{
    const std::string text = Utf8Of(uri);
    return text == RegistrationCoreUri || text == RegistrationPrimitiveUri || text == RegistrationApplicationUri || text == RegistrationDeltaUri;
}

// Every registered type map of the document namespaces with its class name.
std::vector<std::pair<const CktXmlSchemaTypeMap*, bool>> RegistrationDocumentTypeMaps()
{
    std::vector<std::pair<const CktXmlSchemaTypeMap*, bool>> found;
    const std::pair<CktXmlSchemaTypeRegistry::CktTypeMaps*, bool> registries[] = {
        {CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps, true},
        {CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps, false}};
    for (const auto& [maps, element] : registries) {
        for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
            const CktXmlSchemaTypeMap* map = maps->GetNext(pos)->m_value;
            if (RegistrationIsDocumentNamespace(map->GetTypeName().GetNamespaceUri()))
                found.emplace_back(map, element);
        }
    }
    return found;
}

std::string RegistrationClassName(const CktXmlSchemaTypeMap* map)
{
    return Utf8Of(CString(map->GetTypeRuntimeClass()->m_className));
}

class ClassRegistrationTest : public FileFormatTest {};

TEST_F(ClassRegistrationTest, EveryRegisteredClassCarriesTheTypeNameItsClassNameGives)
{
    const auto maps = RegistrationDocumentTypeMaps();
    ASSERT_GT(maps.size(), 80u);
    for (const auto& [map, element] : maps) {
        const std::string className = RegistrationClassName(map);
        const auto expected = RegistrationExpectedTypeName(className, element);
        EXPECT_EQ(Utf8Of(map->GetTypeName().GetLocalName()), expected.first) << className;
        EXPECT_EQ(Utf8Of(map->GetTypeName().GetNamespaceUri()), expected.second) << className;
    }
}

TEST_F(ClassRegistrationTest, TheBundledSchemasDescribeEveryRegisteredType)
{
    // A type the schemas leave out would stay without content model: its objects could be
    // neither read nor given their required children.
    for (const auto& [map, element] : RegistrationDocumentTypeMaps())
        EXPECT_TRUE(map->IsInitialized()) << RegistrationClassName(map);
    EXPECT_EQ(CktMap::xmlSchemaTypeMapCktMap.GetContentKind(), CktXmlSchemaTypeMap::ElementOnlyContentKind);
    EXPECT_EQ(CktCustomProperty::xmlSchemaTypeMapCktCustomProperty.GetContentKind(), CktXmlSchemaTypeMap::MixedContentKind);
}

TEST_F(ClassRegistrationTest, TheDocumentRootsAreGlobalElementsOfTheirClasses)
{
    const struct {
        const char16_t* namespaceUri;
        const char16_t* name;
        const CktXmlSchemaTypeMap* typeMap;
    } roots[] = {
        {ThoughtLoomApplicationNamespaceUri, MapElementName, &CktMap::xmlSchemaTypeMapCktMap},
        {ThoughtLoomApplicationNamespaceUri, MapTemplateElementName, &CktMap::xmlSchemaTypeMapCktMap},
        {ThoughtLoomApplicationNamespaceUri, MapPartElementName, &CktMapPart::xmlSchemaTypeMapCktMapPart},
        {ThoughtLoomApplicationNamespaceUri, StyleElementName, &CktStyle::xmlSchemaTypeMapCktStyle},
        {ThoughtLoomApplicationNamespaceUri, MarkersSetElementName, &CktMarkersSet::xmlSchemaTypeMapCktMarkersSet},
        {ThoughtLoomCoreNamespaceUri, ClipElementName, &CktDataModelClip::xmlSchemaTypeMapCktDataModelClip},
        {ThoughtLoomDeltaNamespaceUri, GroupDeltaElementName, &CktGroupDelta::xmlSchemaTypeMapCktGroupDelta},
    };
    for (const auto& root : roots) {
        const CktXmlName name{CString(root.namespaceUri), CString(root.name)};
        const auto* pair = CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps->Lookup(name);
        ASSERT_NE(pair, nullptr) << Utf8Of(CString(root.name));
        EXPECT_EQ(pair->m_value->GetTypeMap(), root.typeMap) << Utf8Of(CString(root.name));
    }
    // The map's second root name is a static of its own; New names a map after the first.
    EXPECT_EQ(CktMap::xmlSchemaGlobalElementMapCktMap0.GetElementName(),
              CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(MapTemplateElementName)));
}

TEST_F(ClassRegistrationTest, NewNamesOnlyObjectsOfClassesWithAGlobalElement)
{
    CktMap* map = static_cast<CktMap*>(Track(CktMap::New(m_pContext)));
    EXPECT_EQ(Utf8Of(map->GetName().GetLocalName()), "Map");
    EXPECT_EQ(map->GetSchemaGlobalElementMap(), &CktMap::xmlSchemaGlobalElementMapCktMap);
    auto* data = static_cast<CktDataModelBinaryDataProperty*>(Track(CktDataModelBinaryDataProperty::New(m_pContext)));
    EXPECT_TRUE(data->GetName().GetLocalName().IsEmpty());
    EXPECT_EQ(data->GetSchemaGlobalElementMap(), nullptr);
    // Named after the class's element name by its own factory.
    auto* custom = static_cast<CktCustomProperty*>(Track(CktCustomProperty::New(m_pContext, CString(u"urn:x"))));
    EXPECT_EQ(custom->GetName(), CktCustomProperty::xmlElementNameCktCustomProperty);
    EXPECT_EQ(CktCustomProperty::xmlElementNameCktCustomProperty, CktCustomProperty::xmlTypeNameCktCustomProperty);
    EXPECT_EQ(CktCustomProperty::UriAttributeXmlName, CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(u"Uri")));
}


TEST_F(ClassRegistrationTest, NewAndAddCreatesTheNodeOutsideTheTreeAndAddsItBeforeOnAfterCreate)
{
    CktXmlElement* part = Track(CktMapPart::New(m_pContext));
    const CktXmlName documentGroup{CString(ThoughtLoomApplicationNamespaceUri), CString(DocumentGroupElementName)};
    CktCreationProbe* added = CktCreationProbe::NewAndAdd(part, documentGroup);
    EXPECT_EQ(added->m_parentBeforeCreate, nullptr);
    EXPECT_EQ(added->m_parentAfterCreate, part);
    EXPECT_EQ(added->GetName(), documentGroup);
    EXPECT_EQ(added->GetContext(), m_pContext);

    CktCreationProbe* alone = static_cast<CktCreationProbe*>(Track(CktCreationProbe::New(m_pContext)));
    EXPECT_EQ(alone->m_parentBeforeCreate, nullptr);
    EXPECT_EQ(alone->m_parentAfterCreate, nullptr);
}

TEST_F(ClassRegistrationTest, APooledObjectServesAnotherContextWithItsBindingsIntact)
{
    CktXmlContext* other = MakeContext(MakeHost());
    CktMap* first = CktMap::New(m_pContext);
    const CktId firstId = first->GetObjectId();
    first->Delete();

    CktMap* revived = static_cast<CktMap*>(Track(CktMap::New(other)));
    EXPECT_EQ(revived, first);
    EXPECT_EQ(revived->GetContext(), other);
    EXPECT_EQ(Utf8Of(revived->GetName().GetLocalName()), "Map");
    // Its members work without being bound again: it has a new id, and the required holder
    // once.
    ASSERT_TRUE(revived->HasObjectId());
    EXPECT_FALSE(revived->GetObjectId() == firstId);
    const std::string text = XmlText(revived);
    EXPECT_EQ(text.find("<ap:OneTopic/>"), text.rfind("<ap:OneTopic/>"));
    EXPECT_NE(text.find("<ap:OneTopic/>"), std::string::npos);
}

TEST_F(ClassRegistrationTest, TheFrameworkKnowsTheRealRootsAndTheTestStandInsAlike)
{
    // Classes that the framework finds by name are recognised by the name of the class or of
    // a base, so neither the library's own class nor a test stand-in of the same name depends
    // on which of them registered last.
    CktXmlElement* map = Track(CktMap::New(m_pContext));
    EXPECT_TRUE(CktDataModelClassRecords::IsKindOf(map, CktDataModelClassRecords::GetMapClass()));
    EXPECT_TRUE(static_cast<CktMap*>(map)->IsInMap(false));
    CktTestMap* standIn = static_cast<CktTestMap*>(Track(CktTestMap::New(m_pContext)));
    EXPECT_TRUE(CktDataModelClassRecords::IsKindOf(standIn, CktDataModelClassRecords::GetMapClass()));
    EXPECT_TRUE(standIn->IsInMap(false));
    EXPECT_FALSE(CktDataModelClassRecords::IsKindOf(Track(CktStyle::New(m_pContext)), CktDataModelClassRecords::GetMapClass()));
}

}  // namespace
}  // namespace TlDataModelTest
