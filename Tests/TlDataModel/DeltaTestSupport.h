// Pieces of the delta, baseline and reflector tests:
// - the content models of the delta, reference and baseline classes;
// - a delta host that logs what it hears into the recording host's log;
// - a structural dump of an element tree (names, attributes with their texts, children in
//   order), so that two trees can be compared as text.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDeltaHost.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementList.h"
#include "DataModelTestSupport.h"

#include <string>

class CktXmlElement;

namespace TlDataModelTest {

class CktTestDeltaTopic;

// A list of "Topic" sub-topics that enter and leave the document with the full protocol.
class CktTestSubTopicsProperty : public CktDataModelObjectsProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestSubTopicsProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestSubTopicsProperty();
    ~CktTestSubTopicsProperty() override;

    uint32_t GetCount() const { return m_topics.GetCount(); }
    CktTestDeltaTopic* GetAt(uint32_t index) const;

    // CktDataModelObjectsPropertyInternal
    bool TryToInsertBefore(uint32_t index, CktDataModelObject* object) override;
    bool TryToInsertAfter(uint32_t index, CktDataModelObject* object) override;
    bool TryToAddHead(CktDataModelObject* object) override;
    bool TryToAddTail(CktDataModelObject* object) override;

    CktXmlDirectElementList<CktTestDeltaTopic> m_topics;
};

// A property of one "Object" (a plain test object, as a boundary is held), with the protocol.
class CktTestSingleObjectProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestSingleObjectProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestSingleObjectProperty();
    ~CktTestSingleObjectProperty() override;

    // CktDataModelObjectPropertyInternal
    void AttachDataModelObject(CktDataModelObject* object) override;
    CktDataModelObject* DetachDataModelObject() override;

    CktXmlDirectElement<CktTestObject> m_object;
};

// A topic whose content model lists its properties, so that property references resolve in
// it as in a real topic: "Value", "StyleGroup", "SubTopics" and "Boundary", each made on
// request.
class CktTestDeltaTopic : public CktTestTopic {
    DECLARE_XML_COMPLEX_CLASS(CktTestDeltaTopic, CktTestTopic)
public:
    CktTestDeltaTopic();
    ~CktTestDeltaTopic() override;

    CktTestValueProperty* GetValue();
    CktTestStyleGroupProperty* GetStyleGroup();
    CktTestSubTopicsProperty* GetSubTopics();
    CktTestSingleObjectProperty* GetBoundary();
    // Null when the topic has none.
    CktTestValueProperty* FindValue() const;
    CktTestStyleGroupProperty* FindStyleGroup() const;
    CktTestSubTopicsProperty* FindSubTopics() const;
    CktTestSingleObjectProperty* FindBoundary() const;

private:
    template <class T>
    T* FindChild(const char16_t* name) const;
    template <class T>
    T* GetChild(const char16_t* name);
};

// Installed once; InstallContentModels calls it.
void InstallDeltaContentModels();

// Logs "ApplyBefore(<type>)" and "ApplyAfter(<type>)" into the host's log.
class CktRecordingDeltaHost : public CktDeltaHost {
public:
    explicit CktRecordingDeltaHost(CktRecordingDataModelHost* host) : m_pHost(host) {}
    void OnBeforeApplyDelta(CktDelta* delta) override;
    void OnAfterApplyDelta(CktDelta* delta) override;

private:
    CktRecordingDataModelHost* m_pHost;
};

// One line per element, indented by depth: the element's name, its type, and its attributes
// sorted by name with their texts; child elements follow in order, character data as text.
// With skipMarks the change marks ("Dirty", "Gen") are left out; with skipEmpty, empty
// properties, which the writer's clean-up drops.
std::string DumpTree(const CktXmlElement* element, bool skipMarks = false, bool skipEmpty = false);

}  // namespace TlDataModelTest
