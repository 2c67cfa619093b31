// The style sheet of a map or of a style document ("StyleGroup"): the defaults groups, one per
// kind of object and, for sub-topics, one per tree level, and the map-wide appearance (structure,
// 3-D look, notes font, background, visibility and spacing). The style walk hands out the
// defaults groups of a kind and level from the most particular to the most general.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "EktStyleDefaults.h"

#include <cstdint>

class CktBackgroundFillProperty;
class CktBackgroundImageDataProperty;
class CktBoundaryDefaultsGroupProperty;
class CktDefaultsGroupProperty;
class CktImageDefaultsGroupProperty;
class CktNotesDefaultFontProperty;
class CktRelationshipDefaultsGroupProperty;
class CktSpacingStretchFactorsProperty;
class CktStructureProperty;
class CktThreeDLookProperty;
class CktTopicAtLevelDefaultsGroupProperty;
class CktTopicDefaultsGroupProperty;
class CktVisibilityStyleProperty;

class CktStyleGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktStyleGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktStyleGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStyleGroupProperty();
    ~CktStyleGroupProperty() override;

    // The groups held, or null; none is made.
    CktTopicDefaultsGroupProperty* GetRootTopicDefaultsGroupProperty() const;
    CktTopicDefaultsGroupProperty* GetCalloutTopicDefaultsGroupProperty() const;
    CktTopicDefaultsGroupProperty* GetLabelTopicDefaultsGroupProperty() const;
    CktTopicDefaultsGroupProperty* GetOrgChartTopicDefaultsGroupProperty() const;
    CktRelationshipDefaultsGroupProperty* GetRelationshipDefaultsGroupProperty() const;
    CktBoundaryDefaultsGroupProperty* GetBoundaryDefaultsGroupProperty() const;
    CktImageDefaultsGroupProperty* GetImageDefaultsGroupProperty() const;

    // The level group at exactly the level, or null; none is made.
    CktTopicAtLevelDefaultsGroupProperty* GetRootSubTopicDefaultsGroupProperty(uint32_t level) const;
    CktTopicAtLevelDefaultsGroupProperty* GetCalloutSubTopicDefaultsGroupProperty(uint32_t level) const;
    CktTopicAtLevelDefaultsGroupProperty* GetLabelSubTopicDefaultsGroupProperty(uint32_t level) const;
    CktTopicAtLevelDefaultsGroupProperty* GetOrgChartSubTopicDefaultsGroupProperty(uint32_t level) const;

    // The group at the level, else at the nearest lower level, which the level then names; null
    // and level 0 when no level from the given one down holds one.
    CktTopicAtLevelDefaultsGroupProperty* FindRootSubTopicDefaultsGroupProperty(uint32_t& level) const;
    CktTopicAtLevelDefaultsGroupProperty* FindCalloutSubTopicDefaultsGroupProperty(uint32_t& level) const;
    CktTopicAtLevelDefaultsGroupProperty* FindLabelSubTopicDefaultsGroupProperty(uint32_t& level) const;
    CktTopicAtLevelDefaultsGroupProperty* FindOrgChartSubTopicDefaultsGroupProperty(uint32_t& level) const;

    // The group held, else a new one installed and reset to its super level. The root topic
    // group is never made here.
    CktTopicDefaultsGroupProperty* CreateOrGetCalloutTopicDefaultsGroupProperty();
    CktTopicDefaultsGroupProperty* CreateOrGetLabelTopicDefaultsGroupProperty();
    CktTopicDefaultsGroupProperty* CreateOrGetOrgChartTopicDefaultsGroupProperty();
    CktTopicAtLevelDefaultsGroupProperty* CreateOrGetRootSubTopicDefaultsGroupProperty(uint32_t level);
    CktTopicAtLevelDefaultsGroupProperty* CreateOrGetCalloutSubTopicDefaultsGroupProperty(uint32_t level);
    CktTopicAtLevelDefaultsGroupProperty* CreateOrGetLabelSubTopicDefaultsGroupProperty(uint32_t level);
    CktTopicAtLevelDefaultsGroupProperty* CreateOrGetOrgChartSubTopicDefaultsGroupProperty(uint32_t level);

    // Install the given group (the sheet takes it); a group held in its place is deleted.
    void AttachRootTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group);
    void AttachCalloutTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group);
    void AttachLabelTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group);
    void AttachOrgChartTopicDefaultsGroupProperty(CktTopicDefaultsGroupProperty* group);
    void AttachRootSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level);
    void AttachCalloutSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level);
    void AttachLabelSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level);
    void AttachOrgChartSubTopicDefaultsGroupProperty(CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level);

    // By kind and level; null for a kind outside 1 to 11. The second makes level groups and the
    // callout, label and org-chart topic groups, never the root topic, relationship, boundary
    // or image group.
    CktDefaultsGroupProperty* GetDefaultsGroupProperty(EktStyleDefaults kind, uint32_t level) const;
    CktDefaultsGroupProperty* CreateOrGetDefaultsGroupProperty(EktStyleDefaults kind, uint32_t level);

    // One step of the style walk: the next group that exists from (kind, level), which move on
    // past it. A walk with nothing left, and a kind of 0 or above 11, answers null and kind 0.
    CktDefaultsGroupProperty* FindNextDefaultsGroupProperty(EktStyleDefaults& kind, uint32_t& level) const;

    // The appearance, each made on first request.
    CktStructureProperty* GetStructureProperty();
    CktThreeDLookProperty* GetThreeDLookProperty();
    CktNotesDefaultFontProperty* GetNotesDefaultFontProperty();
    CktBackgroundFillProperty* GetBackgroundFillProperty();
    CktBackgroundImageDataProperty* GetBackgroundImageDataProperty();
    CktBackgroundImageDataProperty* GetNotesInkBackgroundImageDataProperty();
    CktVisibilityStyleProperty* GetVisibilityStyleProperty();
    CktSpacingStretchFactorsProperty* GetSpacingStretchFactorsProperty();

protected:
    // While the host reads a reduced data model every child is skipped.
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;

    CktXmlDirectElementArray<CktTopicAtLevelDefaultsGroupProperty> m_rootSubTopicDefaultsGroups;
    CktXmlDirectElementArray<CktTopicAtLevelDefaultsGroupProperty> m_labelSubTopicDefaultsGroups;
    CktXmlDirectElementArray<CktTopicAtLevelDefaultsGroupProperty> m_calloutSubTopicDefaultsGroups;
    CktXmlDirectElementArray<CktTopicAtLevelDefaultsGroupProperty> m_orgChartSubTopicDefaultsGroups;
    CktXmlDirectElement<CktTopicDefaultsGroupProperty> m_rootTopicDefaultsGroup;
    CktXmlDirectElement<CktTopicDefaultsGroupProperty> m_calloutTopicDefaultsGroup;
    CktXmlDirectElement<CktTopicDefaultsGroupProperty> m_labelTopicDefaultsGroup;
    CktXmlDirectElement<CktTopicDefaultsGroupProperty> m_orgChartTopicDefaultsGroup;
    CktXmlDirectElement<CktRelationshipDefaultsGroupProperty> m_relationshipDefaultsGroup;
    CktXmlDirectElement<CktBoundaryDefaultsGroupProperty> m_boundaryDefaultsGroup;
    CktXmlDirectElement<CktImageDefaultsGroupProperty> m_imageDefaultsGroup;
    CktXmlDirectElement<CktStructureProperty> m_structure;
    CktXmlDirectElement<CktThreeDLookProperty> m_threeDLook;
    CktXmlDirectElement<CktNotesDefaultFontProperty> m_notesDefaultFont;
    CktXmlDirectElement<CktBackgroundFillProperty> m_backgroundFill;
    CktXmlDirectElement<CktBackgroundImageDataProperty> m_backgroundImageData;
    CktXmlDirectElement<CktVisibilityStyleProperty> m_visibilityStyle;
    CktXmlDirectElement<CktSpacingStretchFactorsProperty> m_spacingStretchFactors;
    CktXmlDirectElement<CktBackgroundImageDataProperty> m_notesInkBackgroundImageData;

private:
    using CktLevelGroups = CktXmlDirectElementArray<CktTopicAtLevelDefaultsGroupProperty>;
    // The level array of a level kind, or null.
    const CktLevelGroups* GetLevelGroups(EktStyleDefaults kind) const;
    CktLevelGroups* GetLevelGroups(EktStyleDefaults kind);
    // The topic group slot of kind 1, 3, 5 or 10, or null.
    const CktXmlDirectElement<CktTopicDefaultsGroupProperty>* GetTopicGroupSlot(EktStyleDefaults kind) const;
    CktXmlDirectElement<CktTopicDefaultsGroupProperty>* GetTopicGroupSlot(EktStyleDefaults kind);
    static CktTopicAtLevelDefaultsGroupProperty* FindLevelGroup(const CktLevelGroups& groups, uint32_t& level);
    CktTopicDefaultsGroupProperty* CreateOrGetTopicGroup(CktXmlDirectElement<CktTopicDefaultsGroupProperty>& slot);
    CktTopicAtLevelDefaultsGroupProperty* CreateOrGetLevelGroup(CktLevelGroups& groups, uint32_t level);
    static void AttachLevelGroup(CktLevelGroups& groups, CktTopicAtLevelDefaultsGroupProperty* group, uint32_t level);
    template <class TProperty>
    TProperty* GetOrMake(CktXmlDirectElement<TProperty>& member);
};
