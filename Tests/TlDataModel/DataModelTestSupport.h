// Shared pieces of the data-model tests:
// - a started XML domain and a fixture with one context per test, owned by a recording host;
// - the recording host, which logs every event and every delta it is given, in order;
// - content models installed by hand on the type maps of the framework classes and of the test
//   classes (what the document schemas give them in the program);
// - small document classes that honour the contracts the framework relies on: a map, topics
//   with their kind flags, levels and parents, group, view-group and defaults-group properties,
//   a style with the fall-back walk over its defaults groups, an object holder, and value
//   properties with typed values of several kinds.
//
// Stand-ins of classes that the model makes elsewhere (the map, topics, the group properties)
// carry the run-time class name of the class they stand for ("CktMap", "CktTopic", ...), so the
// framework recognises them by name; they are dropped once the real classes exist.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueDefaultsCustomizer.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelGroupProperty.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectDriver.h"
#include "CktDataModelProperty.h"
#include "CktDataModelValueProperty.h"
#include "CktDefaultDataModelHost.h"
#include "CktTopicInternal.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlDirectElementList.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CktDelta;
class CktXmlContext;
class CktXmlDomain;

namespace TlDataModelTest {

extern const char16_t TestNamespaceUri[];

// A name in the test namespace.
CktXmlName Name(const char16_t* local);
std::string Utf8(const CString& text);
// The element's local name, or its type's when it has none.
std::string Label(const CktXmlElement* element);

// The domain every test shares, started once.
CktXmlDomain* SharedDomain();
// Every pool purged and all garbage freed.
void FreeNodeMemory();
// The content models of the framework and test classes, installed once.
void InstallContentModels();

// A host that logs, in order, every event it hears and every delta it is given ("Rollback
// ChangePropertyDelta"), and keeps the deltas until Clear. Objects of the test classes log
// their own notifications into the same log.
class CktRecordingDataModelHost : public CktDefaultDataModelHost {
public:
    CktRecordingDataModelHost();
    ~CktRecordingDataModelHost() override;

    std::vector<std::string>& GetLog() { return m_log; }
    void Log(const std::string& entry) { m_log.push_back(entry); }
    // Deletes the deltas received and empties the log.
    void Clear();

    const std::vector<CktDelta*>& GetRollbackDeltas() const { return m_rollbackDeltas; }
    const std::vector<CktDelta*>& GetRollforwardDeltas() const { return m_rollforwardDeltas; }
    // Hands the deltas received over to the caller, who deletes them.
    std::vector<CktDelta*> TakeRollbackDeltas() { return std::move(m_rollbackDeltas); }
    std::vector<CktDelta*> TakeRollforwardDeltas() { return std::move(m_rollforwardDeltas); }

    // The map object that is this host's document (IsDocumentDataModelObject).
    void SetDocumentMap(CktDataModelObject* map) { m_pDocumentMap = map; }
    CktDataModelObject* GetDocumentMap() const { return m_pDocumentMap; }
    void SetEmittingDeltas(bool rollback, bool rollforward)
    {
        m_emittingRollback = rollback;
        m_emittingRollforward = rollforward;
    }
    void SetClosing(bool closing) { m_closing = closing; }
    // Undo deltas are deleted as they come, as a record that takes none does.
    void SetDeletingRollbackDeltas(bool deleting) { m_deletingRollback = deleting; }
    // Views whose index is below the count are valid.
    void SetValidViewCount(uint32_t count) { m_validViewCount = count; }
    // Every object initialised from now on gets one recording driver.
    void SetAttachingDrivers(bool attach) { m_attachingDrivers = attach; }

    bool IsDocumentDataModelObject(CktDataModelObject* object) override;
    bool IsValidView(uint32_t viewIndex) override;
    bool IsEmittingRollforwardDeltasEnabled() override { return m_emittingRollforward; }
    bool IsEmittingRollbackDeltasEnabled() override { return m_emittingRollback; }
    void EmitRollbackDeltaToHead(CktDelta* delta) override;
    void EmitRollbackDeltaToTail(CktDelta* delta) override;
    CktDelta* GetLastEmittedRollbackDelta() override;
    void EmitRollforwardDeltaToHead(CktDelta* delta) override;
    void EmitRollforwardDeltaToTail(CktDelta* delta) override;
    CktDelta* GetLastEmittedRollforwardDelta() override;
    void InitializeDrivers(CktDataModelObject* object, CAtlArray<CktDataModelObjectDriver*>& drivers) override;
    bool IsClosing() override { return m_closing; }

    using CktDataModelHost::RenewObjectsIds;

protected:
    void OnValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnBeforeValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnObjectRemoved(CktDataModelObject* object) override;
    void OnBeforeObjectRemoved(CktDataModelObject* object) override;
    void OnObjectAdded(CktDataModelObject* object) override;
    void OnBeforeObjectAdded(CktDataModelObject* object) override;
    void OnStyleModified(CktDataModelValueProperty* property) override;

private:
    std::string DeltaEntry(const char* kind, CktDelta* delta) const;

    std::vector<std::string> m_log;
    std::vector<CktDelta*> m_rollbackDeltas;
    std::vector<CktDelta*> m_rollforwardDeltas;
    CktDataModelObject* m_pDocumentMap = nullptr;
    bool m_emittingRollback = true;
    bool m_emittingRollforward = true;
    bool m_closing = false;
    bool m_deletingRollback = false;
    bool m_attachingDrivers = false;
    uint32_t m_validViewCount = 0;
};

// The host of a node's context as a recording host; null for another host.
CktRecordingDataModelHost* RecordingHostOf(const CktXmlSimpleNode* node);

// A driver that logs its four notifications as "Driver(<object>).<notification>".
class CktRecordingDriver : public CktDataModelObjectDriver {
public:
    CktRecordingDriver(CktDataModelObject* object, CktRecordingDataModelHost* host) : m_pObject(object), m_pHost(host)
    {
        ++s_liveCount;
    }
    ~CktRecordingDriver() override;
    void ObjectEntered() override { Log("ObjectEntered"); }
    void AncestorObjectEntered() override { Log("AncestorObjectEntered"); }
    void ObjectLeft() override { Log("ObjectLeft"); }
    void AncestorObjectLeft() override { Log("AncestorObjectLeft"); }

    static int s_liveCount;

private:
    void Log(const char* notification);
    CktDataModelObject* m_pObject;
    CktRecordingDataModelHost* m_pHost;
};

// A document object whose view groups are its "TestViewGroup" children (by array index) and
// whose objects stand in "TestHolder" children. It logs its notifications as
// "<Label>.ObjectModified(<property>)" and so on, and hands AncestorObjectModified,
// AncestorObjectEntered and AncestorObjectLeft to the objects of its holders, as the map and
// topics do.
class CktTestObject : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktTestObject, CktDataModelObject)
public:
    CktTestObject();
    ~CktTestObject() override;

    void SetSelectable(bool selectable) { m_selectable = selectable; }
    bool IsSelectable() override { return m_selectable; }
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

    // The identity operations go on to the held objects, as objects that hold objects do.
    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

    // The first holder child, made when missing.
    class CktTestHolderProperty* GetHolder();
    // Adds the object to the holder (no protocol of its own: see CktTestHolderProperty).
    void AddChildObject(CktDataModelObject* object);

protected:
    void OnObjectModified(CktDataModelValueProperty* property) override;
    void OnAncestorObjectModified(CktDataModelValueProperty* property) override;
    void OnObjectEntered() override;
    void OnAncestorObjectEntered() override;
    void OnObjectLeft() override;
    void OnAncestorObjectLeft() override;

private:
    void LogNotification(const char* notification, const CktXmlElement* argument = nullptr);
    void RelayToHeldObjects(void (CktDataModelObjectInternal::*relay)());
    template <class Operation>
    void ForEachHeldObject(Operation operation);

    bool m_selectable = true;
};

// The map stand-in (run-time class "CktMap").
class CktTestMap : public CktTestObject {
    DECLARE_XML_COMPLEX_CLASS(CktTestMap, CktTestObject)
public:
    CktTestMap();
    ~CktTestMap() override;
    bool IsSelectable() override { return false; }
};

// The topic stand-in (run-time class "CktTopic"): kind flags and level as the topic keeps
// them, and the parent queries of the default lookup.
class CktTestTopic : public CktTestObject, public CktTopicInternal {
    DECLARE_XML_COMPLEX_CLASS(CktTestTopic, CktTestObject)
public:
    static constexpr uint16_t KindRoot = 0x0001;
    static constexpr uint16_t KindRootSubTopic = 0x0010;
    static constexpr uint16_t KindLabelSubTopic = 0x0020;
    static constexpr uint16_t KindCalloutSubTopic = 0x0040;
    static constexpr uint16_t KindSummarySubTopic = 0x0080;
    static constexpr uint16_t KindLabel = 0x0100;
    static constexpr uint16_t KindSummary = 0x0200;
    static constexpr uint16_t KindRelationshipCallout = 0x8000;
    static constexpr uint16_t KindCallouts = 0xF000;
    static constexpr uint16_t KindsWithParentTopic = 0x71F0;

    CktTestTopic();
    ~CktTestTopic() override;

    uint16_t GetKindFlags() const { return m_kindFlags; }
    void SetKindFlags(uint16_t flags) { m_kindFlags = flags; }
    uint32_t GetLevel() const { return m_level; }
    void SetLevel(uint32_t level) { m_level = level; }
    // Whether the topic is laid out as an org chart (what the topic's structure says).
    void SetOrgChart(bool orgChart) { m_orgChart = orgChart; }
    bool IsOrgChartTopic() const { return m_orgChart; }
    bool IsFloatingTopic() const { return (m_kindFlags & (KindLabel | KindCallouts | KindSummary)) != 0; }

    // The parent topic of a sub-topic or of a floating topic attached to a topic.
    CktTestTopic* GetParentTopic();
    // The relationship a relationship callout hangs on.
    CktDataModelObject* GetParentRelationship();
    bool IsOrgChartIntegralTopic();
    bool IsOrgChartIntegralSubTopic();
    uint32_t GetOrgChartLevel();

    // CktTopicInternal; the boundary property is a "OneBoundary" child made when missing.
    uint16_t GetTopicKindInternal() const override { return m_kindFlags; }
    uint32_t GetLevelInternal() const override { return m_level; }
    CktDataModelProperty* GetBoundaryPropertyInternal() override;
    // The "OneBoundary" child, or null.
    class CktTestBoundaryProperty* FindBoundaryProperty();

private:
    uint16_t m_kindFlags = 0;
    uint32_t m_level = 0;
    bool m_orgChart = false;
};

// A group property that keeps an array index of its own; the base of the group stand-ins.
class CktTestGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestGroupProperty, CktDataModelGroupProperty)
public:
    CktTestGroupProperty();
    ~CktTestGroupProperty() override;
    bool IsDirtyPropagatedToObject() override { return true; }
    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

private:
    uint32_t m_arrayIndex = 0;
};

// The view-group stand-in (run-time class "CktViewGroupProperty"): its dirtiness stays in it.
class CktTestViewGroupProperty : public CktTestGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestViewGroupProperty, CktTestGroupProperty)
public:
    CktTestViewGroupProperty();
    ~CktTestViewGroupProperty() override;
    bool IsDirtyPropagatedToObject() override { return false; }
    bool IsEmpty() override { return false; }
};

// The defaults-group stand-in (run-time class "CktDefaultsGroupProperty"); mandatory unless
// told otherwise.
class CktTestDefaultsGroupProperty : public CktTestGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestDefaultsGroupProperty, CktTestGroupProperty)
public:
    CktTestDefaultsGroupProperty();
    ~CktTestDefaultsGroupProperty() override;
    void SetMandatory(bool mandatory) { m_mandatory = mandatory; }
    bool IsMandatory() const { return m_mandatory; }

private:
    bool m_mandatory = true;
};

// The defaults group of one sub-topic level (run-time class
// "CktTopicAtLevelDefaultsGroupProperty"); its level is its array index.
class CktTestTopicAtLevelDefaultsGroupProperty : public CktTestDefaultsGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestTopicAtLevelDefaultsGroupProperty, CktTestDefaultsGroupProperty)
public:
    CktTestTopicAtLevelDefaultsGroupProperty();
    ~CktTestTopicAtLevelDefaultsGroupProperty() override;
    uint32_t GetLevel() const { return GetArrayIndex(); }
};

// The style stand-in (run-time class "CktStyleGroupProperty"): one defaults group per kind of
// object and arrays of level groups, all as children named after their kind, and the
// fall-back walk over them. Kinds are the values of the style-defaults enumeration:
// 1 root topic, 2 root sub-topic (levels), 3 callout topic, 4 callout sub-topic (levels),
// 5 label topic, 6 label sub-topic (levels), 7 relationship, 8 boundary, 9 image,
// 10 org-chart topic, 11 org-chart sub-topic (levels).
class CktTestStyleGroupProperty : public CktTestGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestStyleGroupProperty, CktTestGroupProperty)
public:
    static constexpr uint32_t NoLevel = 0xFFFFFFFF;

    CktTestStyleGroupProperty();
    ~CktTestStyleGroupProperty() override;

    // The element name of the defaults groups of a kind.
    static CktXmlName GetDefaultsGroupName(uint32_t kind);
    static bool HasLevels(uint32_t kind) { return kind == 2 || kind == 4 || kind == 6 || kind == 11; }
    // The group of a kind (at a level, for kinds with levels), made when missing.
    CktTestDefaultsGroupProperty* AddDefaultsGroup(uint32_t kind, uint32_t level = NoLevel);
    CktTestDefaultsGroupProperty* FindDefaultsGroup(uint32_t kind, uint32_t level = NoLevel);
    // The next existing group of the fall-back walk from (kind, level); advances them past it.
    // With kind 0 nothing is left and the answer is null.
    CktTestDefaultsGroupProperty* FindNextDefaultsGroupProperty(uint32_t& kind, uint32_t& level);
};

// An object holder stand-in: its children are objects, added and removed without the
// protocol of the object properties (tests call ObjectEntered and ObjectLeft themselves); like
// them it hands baselines, resets and verification on to its objects.
class CktTestHolderProperty : public CktDataModelProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestHolderProperty, CktDataModelProperty)
public:
    CktTestHolderProperty();
    ~CktTestHolderProperty() override;
    bool IsEmpty() override { return GetFirstChildPosition() == nullptr; }
    void AddBaseline() override;
    void ResetDirtyAndGenBitsets() override;
    void Verify(EktDataModelVerification kind) override;

private:
    template <class Operation>
    void ForEachObject(Operation operation);
};

// The boundary property stand-in of a topic: it holds the topic's boundary object, and is
// empty without one.
class CktTestBoundaryProperty : public CktDataModelProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestBoundaryProperty, CktDataModelProperty)
public:
    CktTestBoundaryProperty();
    ~CktTestBoundaryProperty() override;
    bool IsEmpty() override { return GetFirstChildPosition() == nullptr; }
};

// The boundary stand-in (run-time class "CktBoundary").
class CktTestBoundary : public CktTestObject {
    DECLARE_XML_COMPLEX_CLASS(CktTestBoundary, CktTestObject)
public:
    CktTestBoundary();
    ~CktTestBoundary() override;
};

// The relationship stand-in (run-time class "CktRelationship").
class CktTestRelationship : public CktTestObject {
    DECLARE_XML_COMPLEX_CLASS(CktTestRelationship, CktTestObject)
public:
    CktTestRelationship();
    ~CktTestRelationship() override;
};

// A customizer that adds a fixed amount to the default found, records the step that found it
// and may choose another source.
class CktTestSizeCustomizer : public CktDataModelDirectValueDefaultsCustomizer<float> {
public:
    explicit CktTestSizeCustomizer(CktXmlElement* owner) : CktDataModelDirectValueDefaultsCustomizer<float>(owner) {}
    float CustomizeDefaultValue(const float& value, EktDefaultSourceUsed used) override;
    EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    bool m_active = false;
    float m_addend = 0.0f;
    EktDefaultSource m_source = kDefaultSourceStyle;
    std::vector<EktDefaultSourceUsed> m_usedSeen;
};

// A value property with typed values of several kinds, in this binding order: "Flag" (bool),
// "Label" (string), "Width" (float), "Size" (float with a default from the style, with the
// customizer above), "Color" (unsigned with a default from the parent). The sources of its
// defaults are the properties the test gives it.
class CktTestValueProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestValueProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestValueProperty();
    ~CktTestValueProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_flag;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_label;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_width;
    CktTestSizeCustomizer m_sizeCustomizer;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktXmlFloatAttribute> m_size;
    CktDataModelDirectValueWithDefault<uint32_t, kDefaultSourceParentThenStyle, CktXmlUnsignedIntAttribute> m_color;

    // The properties the default lookup answers for each source (not owned).
    CktDataModelValueProperty* m_pStyleSource = nullptr;
    CktDataModelValueProperty* m_pParentSource = nullptr;
    CktDataModelValueProperty* m_pAncestorsSource = nullptr;
    CktDataModelValueProperty* m_pParentStyleSource = nullptr;
    CktDataModelValueProperty* m_pSuperLevelsSource = nullptr;
    bool m_emittingRollback = true;
    bool m_invalidatingAll = false;
    // The style answers its property whether the value is set there or not.
    bool m_styleAnswersUnset = false;

    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromStyle(bool onlyIfSet, uint32_t index) override;
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromParentStyle(bool onlyIfSet, uint32_t index) override;
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromParent(bool onlyIfSet, uint32_t index) override;
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromAncestors(bool onlyIfSet, uint32_t index) override;
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromStyleSuperLevels(bool onlyIfSet, uint32_t index) override;
    bool IsEmittingChangeRollbackDeltas() override { return m_emittingRollback; }
    bool IsInvalidatingAllDefaultsCaches() override { return m_invalidatingAll; }

    // Gives the property a reflection state (what the reflector operations do first).
    void MakeReflector() { m_pReflectionState = new CktReflectionState(this, GetContainingObject(), GetContainingGroupProperty()); }
    // Logs "<Label>.ValidateDefaults" and "<Label>.ValidateMandatoryDefaults" with the Width then.
    bool m_loggingValidation = false;
    // A change of several values inside one bracket, as subclass operations make it.
    void SetFlagAndWidth(bool flag, float width);

protected:
    void OnValidateMandatoryDefaultsProperty() override;
    void OnValidateDefaultsProperty() override;

private:
    void LogValidation(const char* what);
    static CktDataModelValueProperty* Accept(CktDataModelValueProperty* candidate, bool onlyIfSet, uint32_t index);
};

// A value property of another class with the same typed values as the first three above.
class CktTestOtherValueProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestOtherValueProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestOtherValueProperty();
    ~CktTestOtherValueProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_flag;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_label;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_width;
};

// A value property with the typed values of CktTestValueProperty that takes part in the
// range's merging.
class CktTestMergedValueProperty : public CktTestValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestMergedValueProperty, CktTestValueProperty)
public:
    CktTestMergedValueProperty();
    ~CktTestMergedValueProperty() override;
    bool IsMergedInRange() override { return true; }
};

// A merged value property that repeats under one parent, told apart by its array index (kept
// in the object, not written).
class CktTestRepeatedValueProperty : public CktTestMergedValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestRepeatedValueProperty, CktTestMergedValueProperty)
public:
    CktTestRepeatedValueProperty();
    ~CktTestRepeatedValueProperty() override;
    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

private:
    uint32_t m_arrayIndex = 0;
};

// A value property located by content, as custom properties are: two match when their
// labels are equal, and one made for another takes its label.
class CktTestMatchingValueProperty : public CktTestValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestMatchingValueProperty, CktTestValueProperty)
public:
    CktTestMatchingValueProperty();
    ~CktTestMatchingValueProperty() override;
    bool IsMatching() override { return true; }
    bool Match(CktDataModelProperty* candidate) override;
    void AfterMatchCreated(CktDataModelProperty* model) override;
};

// A group with a content model: repeated "TestGroupRepeated" values, a "TestGroupMerged"
// value and repeated "TestInnerGroup" groups of its own class. No name of it is one of
// CktTestFormattedObject's.
class CktTestFormatGroupProperty : public CktTestGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestFormatGroupProperty, CktTestGroupProperty)
public:
    CktTestFormatGroupProperty();
    ~CktTestFormatGroupProperty() override;
};

// A list of topics ("Topic") bound as a direct list member, as the topic lists of the model
// are; a "TestValue" may follow them.
class CktTestTopicsProperty : public CktDataModelProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTestTopicsProperty, CktDataModelProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTestTopicsProperty();
    ~CktTestTopicsProperty() override;
    bool IsEmpty() override { return m_topics.IsEmpty(); }

    CktXmlDirectElementList<CktTestTopic> m_topics;
};

// An object whose content model lists its properties: "TestMerged", "TestValue" (not merged),
// repeated "TestRepeated" values, repeated "TestFormatGroup" groups, repeated "TestMatching"
// values, and the "TestHolder" of held objects.
class CktTestFormattedObject : public CktTestObject {
    DECLARE_XML_COMPLEX_CLASS(CktTestFormattedObject, CktTestObject)
public:
    CktTestFormattedObject();
    ~CktTestFormattedObject() override;
};

// The fixture: a fresh context per test, owned by a recording host, with every pool purged.
// Roots made through Track are deleted at the end of the test unless they were deleted or
// attached before.
class DataModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Make(const char16_t* name = nullptr)
    {
        T* node = T::New(m_pContext);
        if (name != nullptr)
            node->SetName(Name(name));
        Track(node);
        return node;
    }
    template <class T>
    T* MakeChild(CktXmlElement* parent, const char16_t* name)
    {
        return T::NewAndAdd(parent, Name(name));
    }
    void Track(CktXmlElement* root) { m_roots.insert(root); }

    // A map that is the host's document and has entered it; the log is empty afterwards.
    CktTestMap* MakeDocumentMap();

    CktRecordingDataModelHost* m_pHost = nullptr;
    CktXmlContext* m_pContext = nullptr;

private:
    std::set<CktXmlElement*> m_roots;
};

}  // namespace TlDataModelTest
