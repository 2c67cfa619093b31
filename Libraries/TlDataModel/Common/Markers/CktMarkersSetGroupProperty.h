// The marker legend of a map or of a marker-set document ("MarkersSetGroup"): the icon sets,
// the single icons, the fill and text colours, the task percentages, priorities, categories
// and resources, and the text-label sets, each list with its name. Lists and names are made on
// first request. Entries are added through the legend: the host hears of the addition, then
// of the name, then of each value. A read while the host reads a reduced data model skips the
// whole legend.
#pragma once

#include "CAtlMap.h"
#include "CktDataModelGroupProperty.h"
#include "CktIconSignature.h"
#include "CktId.h"
#include "CktXmlDirectElement.h"
#include "EktIconType.h"
#include "EktImageType.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CObject;
class CString;
class CktCustomIconMarker;
class CktFillColorMarker;
class CktFillColorMarkerCollection;
class CktFillColorMarkersProperty;
class CktIconMarker;
class CktIconMarkerCollection;
class CktIconMarkersProperty;
class CktIconMarkersSet;
class CktIconMarkersSetCollection;
class CktIconMarkersSetsProperty;
class CktNameProperty;
class CktStockIconMarker;
class CktTaskCategoryMarker;
class CktTaskCategoryMarkerCollection;
class CktTaskCategoryMarkersProperty;
class CktTaskPercentageMarker;
class CktTaskPercentageMarkerCollection;
class CktTaskPercentageMarkersProperty;
class CktTaskPriorityMarker;
class CktTaskPriorityMarkerCollection;
class CktTaskPriorityMarkersProperty;
class CktTaskResourceMarker;
class CktTaskResourceMarkerCollection;
class CktTaskResourceMarkersProperty;
class CktTextColorMarker;
class CktTextColorMarkerCollection;
class CktTextColorMarkersProperty;
class CktTextLabelMarkersSet;
class CktTextLabelMarkersSetCollection;
class CktTextLabelMarkersSetsProperty;

class CktMarkersSetGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktMarkersSetGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktMarkersSetGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMarkersSetGroupProperty();
    ~CktMarkersSetGroupProperty() override;

    // The lists, made on first request.
    CktIconMarkersSetsProperty* GetIconMarkersSetsProperty();
    CktIconMarkersProperty* GetIconMarkersProperty();
    CktTextLabelMarkersSetsProperty* GetTextLabelMarkersSetsProperty();
    CktFillColorMarkersProperty* GetFillColorMarkersProperty();
    CktTextColorMarkersProperty* GetTextColorMarkersProperty();
    CktTaskPercentageMarkersProperty* GetTaskPercentageMarkersProperty();
    CktTaskPriorityMarkersProperty* GetTaskPriorityMarkersProperty();
    CktTaskCategoryMarkersProperty* GetTaskCategoryMarkersProperty();
    CktTaskResourceMarkersProperty* GetTaskResourceMarkersProperty();
    // Their collections (views of the lists).
    CktIconMarkersSetCollection* GetIconMarkersSets();
    CktIconMarkerCollection* GetIconMarkers();
    CktTextLabelMarkersSetCollection* GetTextLabelMarkersSets();
    CktFillColorMarkerCollection* GetFillColorMarkers();
    CktTextColorMarkerCollection* GetTextColorMarkers();
    CktTaskPercentageMarkerCollection* GetTaskPercentageMarkers();
    CktTaskPriorityMarkerCollection* GetTaskPriorityMarkers();
    CktTaskCategoryMarkerCollection* GetTaskCategoryMarkers();
    CktTaskResourceMarkerCollection* GetTaskResourceMarkers();
    // The names of the lists, made on first request.
    CktNameProperty* GetIconMarkersNameProperty();
    CktNameProperty* GetFillColorMarkersNameProperty();
    CktNameProperty* GetTextColorMarkersNameProperty();
    CktNameProperty* GetTaskPercentageMarkersNameProperty();
    CktNameProperty* GetTaskPriorityMarkersNameProperty();
    CktNameProperty* GetTaskCategoryMarkersNameProperty();
    CktNameProperty* GetTaskResourceMarkersNameProperty();
    // The stored name of a list, by the list kinds 0 text colours, 1 fill colours, 2 percentages,
    // 3 priorities, 4 resources, 5 categories, 6 single icons; null when none is stored.
    CktNameProperty* FindListNameProperty(uint32_t listKind);

    // Each appends a new entry with the name and values; the Before form inserts it before an
    // entry of the same list (a null entry, or one of another list, appends).
    CktStockIconMarker* AddStockIconMarker(const CString& name, EktIconType type);
    CktStockIconMarker* AddStockIconMarkerBefore(const CString& name, EktIconType type, CktIconMarker* before);
    CktCustomIconMarker* AddCustomIconMarker(const CString& name, const CktIconSignature& signature, EktImageType imageType,
                                             CObject* image);
    CktCustomIconMarker* AddCustomIconMarkerBefore(const CString& name, const CktIconSignature& signature, EktImageType imageType,
                                                   CObject* image, CktIconMarker* before);
    CktIconMarkersSet* AddIconMarkersSet(const CString& name);
    CktIconMarkersSet* AddIconMarkersSetBefore(const CString& name, CktIconMarkersSet* before);
    CktTextLabelMarkersSet* AddTextLabelMarkersSet(const CString& name);
    CktTextLabelMarkersSet* AddTextLabelMarkersSetBefore(const CString& name, CktTextLabelMarkersSet* before);
    CktFillColorMarker* AddFillColorMarker(const CString& name, uint32_t color);
    CktFillColorMarker* AddFillColorMarkerBefore(const CString& name, uint32_t color, CktFillColorMarker* before);
    CktTextColorMarker* AddTextColorMarker(const CString& name, uint32_t color);
    CktTextColorMarker* AddTextColorMarkerBefore(const CString& name, uint32_t color, CktTextColorMarker* before);
    CktTaskPercentageMarker* AddTaskPercentageMarker(const CString& name, uint8_t percentage);
    CktTaskPercentageMarker* AddTaskPercentageMarkerBefore(const CString& name, uint8_t percentage,
                                                           CktTaskPercentageMarker* before);
    CktTaskPriorityMarker* AddTaskPriorityMarker(const CString& name, EktTaskPriority priority);
    CktTaskPriorityMarker* AddTaskPriorityMarkerBefore(const CString& name, EktTaskPriority priority,
                                                       CktTaskPriorityMarker* before);
    CktTaskCategoryMarker* AddTaskCategoryMarker(const CString& name);
    CktTaskCategoryMarker* AddTaskCategoryMarkerBefore(const CString& name, CktTaskCategoryMarker* before);
    CktTaskResourceMarker* AddTaskResourceMarker(const CString& name);
    CktTaskResourceMarker* AddTaskResourceMarkerBefore(const CString& name, CktTaskResourceMarker* before);

    // The identity operations of the markers, handed to each list present.
    void RenewObjectId(bool keepFreeId);
    void RenewObjectId(CAtlMap<CktId, CktId>& oldToNew, bool keepBitsets);
    void RestoreObjectId(const CAtlMap<CktId, CktId>& restore, CAtlMap<CktId, CktId>& result);

protected:
    // A reduced read skips every child.
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;

    CktXmlDirectElement<CktIconMarkersSetsProperty> m_iconMarkersSets;
    CktXmlDirectElement<CktTextLabelMarkersSetsProperty> m_textLabelMarkersSets;
    CktXmlDirectElement<CktNameProperty> m_iconMarkersName;
    CktXmlDirectElement<CktIconMarkersProperty> m_iconMarkers;
    CktXmlDirectElement<CktNameProperty> m_fillColorMarkersName;
    CktXmlDirectElement<CktFillColorMarkersProperty> m_fillColorMarkers;
    CktXmlDirectElement<CktNameProperty> m_textColorMarkersName;
    CktXmlDirectElement<CktTextColorMarkersProperty> m_textColorMarkers;
    CktXmlDirectElement<CktNameProperty> m_taskPercentageMarkersName;
    CktXmlDirectElement<CktTaskPercentageMarkersProperty> m_taskPercentageMarkers;
    CktXmlDirectElement<CktNameProperty> m_taskPriorityMarkersName;
    CktXmlDirectElement<CktTaskPriorityMarkersProperty> m_taskPriorityMarkers;
    CktXmlDirectElement<CktNameProperty> m_taskCategoryMarkersName;
    CktXmlDirectElement<CktTaskCategoryMarkersProperty> m_taskCategoryMarkers;
    CktXmlDirectElement<CktNameProperty> m_taskResourceMarkersName;
    CktXmlDirectElement<CktTaskResourceMarkersProperty> m_taskResourceMarkers;

private:
    // Each list present, for the identity operations.
    template <class Operation>
    void ForEachList(Operation operation);
};
