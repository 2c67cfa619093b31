// The base of every value property: a property whose content is a set of typed values (and,
// in some classes, child elements). Every change of it runs between BeforeValuePropertyModified
// and AfterValuePropertyModified; brackets nest and only the outermost pair tells the host,
// records the undo and redo deltas, marks the property and its object dirty and tells the
// object. It also copies, merges and clones its typed values for editing several objects as
// one, pairing the typed values of two properties of one class by their index.
#pragma once

#include "CAtlArray.h"
#include "CktDataModelDirectValueList.h"
#include "CktDataModelProperty.h"
#include "CktDataModelValuePropertyInternal.h"
#include "EktDefaultSource.h"
#include "EktStyleDefaults.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CktDataModelDirectValueBase;
class CktDataModelGroupProperty;
class CktDataModelObject;
class CktDataModelPropertyReference;
class CktDelta;

class CktDataModelValueProperty : public CktDataModelProperty, public CktDataModelValuePropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelValueProperty, CktDataModelProperty)
public:
    // What a reflector keeps of the property it reflects, owned by the reflector: references
    // to the reflected property and to the group that contains it (none when the property
    // lies directly under the object), and the object (not owned).
    class CktReflectionState {
    public:
        CktReflectionState(CktDataModelValueProperty* reflected, CktDataModelObject* object, CktDataModelProperty* group);
        virtual ~CktReflectionState();
        CktReflectionState(const CktReflectionState&) = delete;
        CktReflectionState& operator=(const CktReflectionState&) = delete;

        CktDataModelObject* GetObject() const { return m_pObject; }
        void SetObject(CktDataModelObject* object) { m_pObject = object; }
        // The reflected property in the object, made when missing; null when it cannot be.
        CktDataModelValueProperty* GetReflectedDataModelValueProperty();
        // Null without a group; else the group in the object, made when missing.
        CktDataModelProperty* GetReflectorContainingDataModelGroupProperty();

    private:
        CktDataModelPropertyReference* m_pReflectedReference = nullptr;
        CktDataModelObject* m_pObject = nullptr;
        CktDataModelPropertyReference* m_pGroupReference = nullptr;
    };

    CktDataModelValueProperty();
    ~CktDataModelValueProperty() override;

    bool IsReflector() const { return m_pReflectionState != nullptr; }
    uint8_t GetModificationLevel() const { return m_modificationLevel; }

    // The containing group when it is a view group or a defaults group (only the direct
    // parent counts).
    CktDataModelProperty* GetContainingViewGroupProperty();
    bool IsViewGroupContained() { return GetContainingViewGroupProperty() != nullptr; }
    CktDataModelProperty* GetContainingDefaultsGroupProperty();
    bool IsDefaultsGroupContained() { return GetContainingDefaultsGroupProperty() != nullptr; }
    // The nearest enclosing view or defaults group, found when the property is attached.
    CktDataModelProperty* GetEnclosingGroupProperty() const { return m_pEnclosingGroupProperty; }

    // A reflector answers the object and the group of the property it reflects.
    CktDataModelObject* GetContainingObject() override;
    CktDataModelProperty* GetContainingGroupProperty() override;
    bool IsEmpty() override;
    bool IsDirtyPropagatedToObject() override;
    bool HasDirtyBitset() override;

    // A copy owned by the caller, in which every typed value without an own value holds the
    // value of its default.
    virtual CktDataModelValueProperty* CloneForMerge();
    // Both act only between properties of the same run-time class.
    virtual void MergeWith(CktDataModelValueProperty* other);
    virtual void SetFrom(CktDataModelValueProperty* other);
    virtual bool IsMergedInRange();
    virtual bool IsEmittingChangeRollbackDeltas();
    virtual bool IsModifyingDocument();
    virtual bool IsModifyingNonEditableDocument();

    // Reflectors: detached copies that stand in the place of the property they reflect. They
    // tell the host of their changes but record no deltas; committing writes their values into
    // the reflected property (made when missing), whose own protocol records the change.
    // Makes this property a reflector of the reflected property and takes its values.
    virtual void InitializeReflectorProperty(CktDataModelValueProperty* reflected, CktDataModelObject* object,
                                             CktDataModelProperty* group);
    // Makes this detached, empty property a reflector of nothing in the object: it reads as
    // the object's property would while absent (every value its default) and is never written.
    void InitializeStandInProperty(CktDataModelObject* object);
    // A stand-in shared by several objects answers the one that asked last.
    void RetargetStandInProperty(CktDataModelObject* object);
    CktDataModelObject* GetStandInObject() const { return m_pReflectionState != nullptr ? m_pReflectionState->GetObject() : nullptr; }
    // Looks up the default of every typed value now.
    void ResolveAllValues();
    // The same, giving for each index the typed value its default was taken from now (null for
    // none taken).
    std::vector<const CktDataModelDirectValueBase*> ResolveAllValuesNotingSources();
    // Whether the other property, of the same class, reads alike in every typed value (own
    // values, defaults found, their steps and values, and with the flag the typed values they
    // are found in now); and a hash that agrees with it.
    bool ReadsAsSameAs(CktDataModelValueProperty* other, bool sources = true);
    size_t GetReadHash(bool sources = true);
    // A reflector of this property, owned by the caller.
    virtual CktDataModelValueProperty* CloneReflector();
    static void CloneReflectorOnProperty(CktDataModelValueProperty* clone, CktDataModelValueProperty* source);
    void CommitReflector();
    static void CommitReflectorOnProperty(CktDataModelValueProperty* reflector, CktDataModelValueProperty* target);
    void CommitAndDeleteReflector();
    // A default of a style records no undo of its own changes: the commit of a reflector and
    // the replay of a change record it through this, before the change.
    void EmitStyleDefaultRollbackDelta();
    // A document setting records no undo of its own changes either: a command whose change of
    // it is undoable records it through this, before the change, and the replay of that change
    // records the way back the same way.
    void EmitSettingRollbackDelta();

    // CktDataModelValuePropertyInternal
    void BeforeValuePropertyModified() override;
    void AfterValuePropertyModified() override;
    uint32_t AddDataModelDirectValue(CktDataModelDirectValueBase* value) override;
    void RemoveDataModelDirectValue(uint32_t index) override;
    CktDataModelDirectValueBase* GetDataModelDirectValue(uint32_t index) override;
    uint32_t GetDataModelDirectValueCount() override;
    void ValidateMandatoryDefaultsProperty() override;
    void ValidateDefaultsProperty() override;
    void InvalidateDefaultsCache() override;

    // Deletes the property, which is empty, as saving drops empty parts: an empty default of a
    // topic defaults group goes without telling of a style change (see IsEmptyTopicDefault).
    void DeleteAsEmpty();

    // The value properties that supply defaults, looked up with this property's typed value of
    // the given index; with onlyIfSet a candidate counts only when that value is its own.
    virtual CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromStyle(bool onlyIfSet, uint32_t index);
    virtual CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromParentStyle(bool onlyIfSet, uint32_t index);
    virtual CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromParent(bool onlyIfSet, uint32_t index);
    virtual CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromAncestors(bool onlyIfSet, uint32_t index);
    virtual CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromStyleSuperLevels(bool onlyIfSet, uint32_t index);
    // FindDefaultDataModelValuePropertyFromStyle with onlyIfSet for several typed values at once: a
    // topic's defaults group, the style and the default's name are found once for all of them.
    void FindDefaultDataModelValuePropertiesFromStyle(const uint32_t* indexes, size_t count, CktDataModelValueProperty** found);
    // Looks up, in one walk, the style defaults of those of this property's typed values (with
    // defaults) that wait for one; each then reads as after its own lookup. Fewer than two
    // waiting, or a property inside a defaults group: left to the values' own lookups.
    template <class... Values>
    void LookUpStyleDefaults(const Values&... values);

    // Default lookup. Styles, defaults groups and objects are passed as the framework classes
    // they derive from; CktDefaultLookupServices tells the kinds of object apart.

    // The direct parent is a defaults group whose IsMandatory answers true.
    bool IsMandatoryDefaultsGroupContained();
    // The kind and level of the defaults group that directly contains this property; kind 0
    // and no level when there is none or its name is not one of a style's.
    void GetContainingDefaultsGroupProperty(EktStyleDefaults& kind, uint32_t& level);
    // The object's first child value property of this property's name.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromObject(CktDataModelObject* object);
    // The group's first child named as this property's default there: this property's own
    // name when it is itself a default, else "Default" followed by its local name.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(CktDataModelGroupProperty* group);
    // The same among the children whose array index is the one given.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromDefaultsGroupProperty(CktDataModelGroupProperty* group,
                                                                                         uint32_t arrayIndex);
    // The counterpart of this default in another style: the walk from this property's own
    // kind and level, matched by array index.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromStyleGroupProperty(CktDataModelGroupProperty* style);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromTopicStyle(CktDataModelObject* topic, bool onlyIfSet, uint32_t index);
    // These three answer the style's property whether its value is set or not.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromRelationshipStyle(CktDataModelObject* relationship, bool onlyIfSet,
                                                                                     uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromBoundaryStyle(CktDataModelObject* boundary, bool onlyIfSet,
                                                                                 uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromImageStyle(CktDataModelObject* image, bool onlyIfSet, uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromTopicParent(CktDataModelObject* topic, bool onlyIfSet, uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromBoundaryParent(CktDataModelObject* boundary, bool onlyIfSet,
                                                                                  uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromImageParent(CktDataModelObject* image, bool onlyIfSet, uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromTopicAncestors(CktDataModelObject* topic, bool onlyIfSet,
                                                                                  uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromBoundaryAncestors(CktDataModelObject* boundary, bool onlyIfSet,
                                                                                     uint32_t index);
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromImageAncestors(CktDataModelObject* image, bool onlyIfSet,
                                                                                  uint32_t index);
    // The walk over the style of the host's map from the given kind and level, their group
    // included.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyStartingFromStyleLevel(EktStyleDefaults kind, uint32_t level,
                                                                                      bool onlyIfSet, uint32_t index);
    // Copies the counterpart of this default in the host's built-in style, or its super level.
    void ResetDefaultsProperty() override;
    void ResetDefaultsPropertyToSuperLevel() override;

protected:
    virtual void OnBeforeValuePropertyModified();
    virtual void OnAfterValuePropertyModified();
    virtual void OnInvalidateDefaultsCache();
    virtual void OnValidateMandatoryDefaultsProperty();
    virtual void OnValidateDefaultsProperty();
    virtual void OnAfterResetDefaultsProperty();
    virtual void OnAfterResetDefaultsPropertyToSuperLevel();
    // Before a commit a default of a style is validated; after it nothing happens here.
    virtual void OnBeforeCommitReflector();
    virtual void OnAfterCommitReflector();

    // The undo and redo deltas of a change.
    void EmitBeforeChangeRollbackDelta();
    void EmitBeforeChangeRollforwardDelta();
    void EmitAfterChangeRollforwardDelta();

    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnBeforeDelete() override;

    CktReflectionState* m_pReflectionState = nullptr;

private:
    // A change-property delta holding a copy of the property as it is now; null without a
    // containing object.
    CktDelta* CreateChangePropertyDelta();

    // The parent's first child value property of the name (and of the array index, when given).
    static CktDataModelValueProperty* FindChildValueProperty(CktXmlElement* parent, const CktXmlName& name, const uint32_t* arrayIndex);
    // The name of this property's default in a defaults group.
    CktXmlName GetDefaultNameInDefaultsGroup();
    // The style of the host's map.
    CktDataModelGroupProperty* GetDefaultLookupStyle();
    // A default of a topic defaults group without a value of its own. Topic lookups take only
    // defaults with own values, so nothing reads such a default, and dropping it changes no
    // value.
    bool IsEmptyTopicDefault();
    // The walk over the style's defaults groups from (kind, level): the first default found, by
    // name or by name and this property's array index, and accepted by onlyIfSet.
    CktDataModelValueProperty* WalkDefaultsGroups(CktDataModelGroupProperty* style, EktStyleDefaults kind, uint32_t level, bool onlyIfSet,
                                                  uint32_t index, bool byArrayIndex);
    // Tells the host when this property is a default of a defaults group.
    void NoteStyleDefaultsChange();
    // WalkDefaultsGroups over the style of the host's map, by name, with the host's kept answers.
    CktDataModelValueProperty* WalkMapStyleDefaultsGroups(EktStyleDefaults kind, uint32_t level, bool onlyIfSet, uint32_t index);
    // The same for several indexes at once.
    void WalkMapStyleDefaultsGroups(EktStyleDefaults kind, uint32_t level, bool onlyIfSet, const uint32_t* indexes, size_t count,
                                    CktDataModelValueProperty** found);
    // The kind and level of the defaults group a topic reads, kept by a pass.
    static EktStyleDefaults GetTopicStyleDefaults(CktDataModelObject* topic, uint32_t& level);
    // The style lookup of the object's kind.
    CktDataModelValueProperty* FindDefaultDataModelValuePropertyFromStyleOf(CktDataModelObject* object, bool onlyIfSet, uint32_t index);
    // The walk up the parent topics from the first, then the relationship the last topic hangs on.
    CktDataModelValueProperty* WalkAncestorTopics(CktDataModelObject* first, CktDataModelObject* last, bool onlyIfSet, uint32_t index);

    CktDataModelDirectValueList m_directValues;
    CktDataModelProperty* m_pEnclosingGroupProperty = nullptr;
};

template <class... Values>
void CktDataModelValueProperty::LookUpStyleDefaults(const Values&... values)
{
    constexpr size_t kMost = sizeof...(Values);
    uint32_t indexes[kMost];
    size_t count = 0;
    ((values.WaitsForStyleDefault() ? void(indexes[count++] = values.GetIndex()) : void()), ...);
    if (count < 2 || IsDefaultsGroupContained())
        return;
    CktDataModelValueProperty* found[kMost] = {};
    FindDefaultDataModelValuePropertiesFromStyle(indexes, count, found);
    size_t at = 0;
    auto take = [&](const auto& value) {
        if (at == count || indexes[at] != value.GetIndex())
            return;
        value.TakeDefault(value.FindDefaultDataModelDirectValueFromProperty(found[at], indexes[at]), kDefaultSourceUsedStyle);
        ++at;
    };
    (take(values), ...);
}
