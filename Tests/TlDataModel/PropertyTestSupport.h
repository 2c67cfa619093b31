// Pieces of the tests of the group, multi, object and objects properties and of the default
// lookup:
// - the content models of those framework classes and of the test classes below;
// - the default-lookup services over the stand-ins (topics, styles), installed for every test;
// - a multi property, a group with a required and an optional child, a property of one topic
//   and a list of topics, as the model's typed subclasses are.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktDataModelMultiProperty.h"
#include "CktDataModelObjectProperty.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDefaultLookupServices.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementList.h"
#include "DataModelTestSupport.h"

namespace TlDataModelTest {

// Installed once; InstallContentModels calls it. It also installs the services below.
void InstallPropertyContentModels();

// The default-lookup services over the stand-ins. The style of a host's map is the first style
// child of the recording host's document map (none is made); the built-in style is the one
// set here.
class CktTestDefaultLookupServices : public CktDefaultLookupServices {
public:
    static CktTestDefaultLookupServices& Instance();

    void SetDefaultStyle(CktTestStyleGroupProperty* style) { m_pDefaultStyle = style; }
    // The services it stands in front of: the library's, which answer for the real classes.
    void SetNext(CktDefaultLookupServices* next) { m_pNext = next != this ? next : nullptr; }

    uint16_t GetTopicKind(CktDataModelObject* topic) override;
    uint32_t GetTopicLevel(CktDataModelObject* topic) override;
    CktDataModelObject* GetParentTopic(CktDataModelObject* topic) override;
    CktDataModelObject* GetParentRelationship(CktDataModelObject* topic) override;
    bool IsOrgChartIntegralTopic(CktDataModelObject* topic) override;
    bool IsOrgChartIntegralSubTopic(CktDataModelObject* topic) override;
    uint32_t GetOrgChartLevel(CktDataModelObject* topic) override;
    CktDataModelGroupProperty* GetStyleGroupProperty(CktDataModelHost* host) override;
    CktDataModelGroupProperty* GetDefaultStyleGroupProperty(CktDataModelHost* host) override;
    CktDataModelGroupProperty* FindNextDefaultsGroupProperty(CktDataModelGroupProperty* style, EktStyleDefaults& kind,
                                                             uint32_t& level) override;
    CktDataModelGroupProperty* GetRelationshipDefaultsGroupProperty(CktDataModelGroupProperty* style) override;
    CktDataModelGroupProperty* GetBoundaryDefaultsGroupProperty(CktDataModelGroupProperty* style) override;
    CktDataModelGroupProperty* GetImageDefaultsGroupProperty(CktDataModelGroupProperty* style) override;
    bool IsMandatory(CktDataModelGroupProperty* defaultsGroup) override;

private:
    CktTestStyleGroupProperty* m_pDefaultStyle = nullptr;
    CktDefaultLookupServices* m_pNext = nullptr;
};

// A multi property with one typed value, "Width".
class CktTestMultiProperty : public CktDataModelMultiProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestMultiProperty, CktDataModelMultiProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestMultiProperty();
    ~CktTestMultiProperty() override;

    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_width;
};

// A group whose content model requires one "Required" value (made with the group) and lets
// an "Optional" value and values of other names be absent.
class CktTestRequiringGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestRequiringGroupProperty, CktDataModelGroupProperty)
public:
    CktTestRequiringGroupProperty();
    ~CktTestRequiringGroupProperty() override;
};

// A property of one topic ("Topic"), bound as a direct member.
class CktTestOneTopicProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestOneTopicProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestOneTopicProperty();
    ~CktTestOneTopicProperty() override;

    void AttachDataModelObject(CktDataModelObject* object) override;
    CktDataModelObject* DetachDataModelObject() override;

    CktXmlDirectElement<CktTestTopic> m_topic;
};

// A list of topics ("Topic"), bound as a direct list member, inserting by index as the topic
// lists of the model do.
class CktTestTopicListProperty : public CktDataModelObjectsProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestTopicListProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestTopicListProperty();
    ~CktTestTopicListProperty() override;

    bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) override;
    bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) override;
    bool TryToAddHead(CktDataModelObject* object) override;
    bool TryToAddTail(CktDataModelObject* object) override;

    CktXmlDirectElementList<CktTestTopic> m_topics;

private:
    static CktTestTopic* AsTopic(CktDataModelObject* object);
};

// A value property that takes its defaults through the framework's own lookup: "Color" from
// the style, "Width" from the parent, then the style.
class CktTestStyledValueProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestStyledValueProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestStyledValueProperty();
    ~CktTestStyledValueProperty() override;
    bool IsInvalidatingAllDefaultsCaches() override { return m_invalidatingAll; }

    CktDataModelDirectValueWithDefault<uint32_t, kDefaultSourceStyle, CktXmlUnsignedIntAttribute> m_color;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceParentThenStyle, CktXmlFloatAttribute> m_width;
    bool m_invalidatingAll = false;
};

// The stand-in of an end of a relationship (run-time class "CktConnectionGroupProperty"); its
// array index tells the end.
class CktTestConnectionGroupProperty : public CktTestGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestConnectionGroupProperty, CktTestGroupProperty)
public:
    CktTestConnectionGroupProperty();
    ~CktTestConnectionGroupProperty() override;
};

// A topic whose content model lists a list of topics "Topics" and a property of one topic
// "OneTopic", as the model's topics list theirs.
class CktTestBranchTopic : public CktTestTopic {
    DECLARE_XML_COMPLEX_CLASS(CktTestBranchTopic, CktTestTopic)
public:
    CktTestBranchTopic();
    ~CktTestBranchTopic() override;
};

// The image stand-in (run-time class "CktImage").
class CktTestImage : public CktTestObject {
    DECLARE_XML_COMPLEX_CLASS(CktTestImage, CktTestObject)
public:
    CktTestImage();
    ~CktTestImage() override;
};

}  // namespace TlDataModelTest
