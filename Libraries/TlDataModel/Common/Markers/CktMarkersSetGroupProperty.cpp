/*
 * Holds the marker lists of a legend and their names as optional XML children, and offers typed
 * operations to add entries. A request for a list or its name makes the missing child, whereas
 * FindListNameProperty and ForEachList look only at what is there. Adding an entry runs from the
 * typed method through the list's collection to CktMarkerAdding, which creates, inserts and names
 * the marker; the method then sets the marker's own value. Operations on object ids are passed to
 * the lists that exist.
 */
#include "CktMarkersSetGroupProperty.h"

#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkersProperty.h"
#include "CktFillColorProperty.h"
#include "CktIconMarkersProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetsProperty.h"
#include "CktMarkerAdding.h"
#include "CktNameProperty.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkersProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkersProperty.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkersProperty.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkersProperty.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkersProperty.h"
#include "CktTextColorProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetsProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

// The class is registered twice, as a complex type and as a global element. The node table that
// follows ties each child member to its element name, and a member without an entry there would
// have no such tie.
IMPLEMENT_XML_COMPLEX_CLASS(CktMarkersSetGroupProperty, ThoughtLoomApplicationNamespaceUri, MarkersSetGroupTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMarkersSetGroupProperty, ThoughtLoomApplicationNamespaceUri, MarkersSetGroupElementName)

BEGIN_XML_DIRECT_NODES(CktMarkersSetGroupProperty)
    XML_DIRECT_NODE(m_iconMarkersSets, ThoughtLoomApplicationNamespaceUri, IconMarkersSetsElementName)
    XML_DIRECT_NODE(m_textLabelMarkersSets, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersSetsElementName)
    XML_DIRECT_NODE(m_iconMarkersName, ThoughtLoomApplicationNamespaceUri, IconMarkersNameElementName)
    XML_DIRECT_NODE(m_iconMarkers, ThoughtLoomApplicationNamespaceUri, IconMarkersElementName)
    XML_DIRECT_NODE(m_fillColorMarkersName, ThoughtLoomApplicationNamespaceUri, FillColorMarkersNameElementName)
    XML_DIRECT_NODE(m_fillColorMarkers, ThoughtLoomApplicationNamespaceUri, FillColorMarkersElementName)
    XML_DIRECT_NODE(m_textColorMarkersName, ThoughtLoomApplicationNamespaceUri, TextColorMarkersNameElementName)
    XML_DIRECT_NODE(m_textColorMarkers, ThoughtLoomApplicationNamespaceUri, TextColorMarkersElementName)
    XML_DIRECT_NODE(m_taskPercentageMarkersName, ThoughtLoomApplicationNamespaceUri, TaskPercentageMarkersNameElementName)
    XML_DIRECT_NODE(m_taskPercentageMarkers, ThoughtLoomApplicationNamespaceUri, TaskPercentageMarkersElementName)
    XML_DIRECT_NODE(m_taskPriorityMarkersName, ThoughtLoomApplicationNamespaceUri, TaskPriorityMarkersNameElementName)
    XML_DIRECT_NODE(m_taskPriorityMarkers, ThoughtLoomApplicationNamespaceUri, TaskPriorityMarkersElementName)
    XML_DIRECT_NODE(m_taskCategoryMarkersName, ThoughtLoomApplicationNamespaceUri, TaskCategoryMarkersNameElementName)
    XML_DIRECT_NODE(m_taskCategoryMarkers, ThoughtLoomApplicationNamespaceUri, TaskCategoryMarkersElementName)
    XML_DIRECT_NODE(m_taskResourceMarkersName, ThoughtLoomApplicationNamespaceUri, TaskResourceMarkersNameElementName)
    XML_DIRECT_NODE(m_taskResourceMarkers, ThoughtLoomApplicationNamespaceUri, TaskResourceMarkersElementName)
END_XML_DIRECT_NODES()

CktMarkersSetGroupProperty::CktMarkersSetGroupProperty() = default;

CktMarkersSetGroupProperty::~CktMarkersSetGroupProperty() = default;

// Lists and names.

CktIconMarkersSetsProperty* CktMarkersSetGroupProperty::GetIconMarkersSetsProperty()
{
    // This getter can change the document: if the group has no such child yet, one is made and
    // stored in the member. Later calls then return the same object. The other list getters work
    // alike, so code that only wants to look should not go through them.
    return CktDocumentChildren::GetOrMake(this, m_iconMarkersSets);
}

CktIconMarkersProperty* CktMarkersSetGroupProperty::GetIconMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_iconMarkers);
}

CktTextLabelMarkersSetsProperty* CktMarkersSetGroupProperty::GetTextLabelMarkersSetsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_textLabelMarkersSets);
}

CktFillColorMarkersProperty* CktMarkersSetGroupProperty::GetFillColorMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_fillColorMarkers);
}

CktTextColorMarkersProperty* CktMarkersSetGroupProperty::GetTextColorMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_textColorMarkers);
}

CktTaskPercentageMarkersProperty* CktMarkersSetGroupProperty::GetTaskPercentageMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskPercentageMarkers);
}

CktTaskPriorityMarkersProperty* CktMarkersSetGroupProperty::GetTaskPriorityMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskPriorityMarkers);
}

CktTaskCategoryMarkersProperty* CktMarkersSetGroupProperty::GetTaskCategoryMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskCategoryMarkers);
}

CktTaskResourceMarkersProperty* CktMarkersSetGroupProperty::GetTaskResourceMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskResourceMarkers);
}

CktIconMarkersSetCollection* CktMarkersSetGroupProperty::GetIconMarkersSets()
{
    // The collection is a member of the list property, so it lives just as long as that property
    // and must not be deleted by the caller. Asking for it makes the list if need be, which is why
    // the result is used without a null test.
    return GetIconMarkersSetsProperty()->GetCollection();
}

CktIconMarkerCollection* CktMarkersSetGroupProperty::GetIconMarkers()
{
    // Stock and custom icon markers share this one list, so their order relative to each other is
    // kept.
    return GetIconMarkersProperty()->GetCollection();
}

CktTextLabelMarkersSetCollection* CktMarkersSetGroupProperty::GetTextLabelMarkersSets()
{
    // Holds whole sets of text labels, not single markers; entries are added to a set through the
    // set itself.
    return GetTextLabelMarkersSetsProperty()->GetCollection();
}

CktFillColorMarkerCollection* CktMarkersSetGroupProperty::GetFillColorMarkers()
{
    return GetFillColorMarkersProperty()->GetCollection();
}

CktTextColorMarkerCollection* CktMarkersSetGroupProperty::GetTextColorMarkers()
{
    return GetTextColorMarkersProperty()->GetCollection();
}

CktTaskPercentageMarkerCollection* CktMarkersSetGroupProperty::GetTaskPercentageMarkers()
{
    return GetTaskPercentageMarkersProperty()->GetCollection();
}

CktTaskPriorityMarkerCollection* CktMarkersSetGroupProperty::GetTaskPriorityMarkers()
{
    return GetTaskPriorityMarkersProperty()->GetCollection();
}

CktTaskCategoryMarkerCollection* CktMarkersSetGroupProperty::GetTaskCategoryMarkers()
{
    return GetTaskCategoryMarkersProperty()->GetCollection();
}

CktTaskResourceMarkerCollection* CktMarkersSetGroupProperty::GetTaskResourceMarkers()
{
    return GetTaskResourceMarkersProperty()->GetCollection();
}

CktNameProperty* CktMarkersSetGroupProperty::GetIconMarkersNameProperty()
{
    // The name is a child of the group beside the list, not inside it. Asking for the name
    // therefore leaves a missing list unmade, and asking for the list leaves a missing name
    // unmade.
    return CktDocumentChildren::GetOrMake(this, m_iconMarkersName);
}

CktNameProperty* CktMarkersSetGroupProperty::GetFillColorMarkersNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_fillColorMarkersName);
}

CktNameProperty* CktMarkersSetGroupProperty::GetTextColorMarkersNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_textColorMarkersName);
}

CktNameProperty* CktMarkersSetGroupProperty::GetTaskPercentageMarkersNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskPercentageMarkersName);
}

CktNameProperty* CktMarkersSetGroupProperty::GetTaskPriorityMarkersNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskPriorityMarkersName);
}

CktNameProperty* CktMarkersSetGroupProperty::GetTaskCategoryMarkersNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskCategoryMarkersName);
}

CktNameProperty* CktMarkersSetGroupProperty::GetTaskResourceMarkersNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_taskResourceMarkersName);
}

// Looks up a list's name without making it, so null means either that no name is stored or that
// the number is unknown.
CktNameProperty* CktMarkersSetGroupProperty::FindListNameProperty(uint32_t listKind)
{
    // The numbers follow neither the order of the getters nor that of the node table: 0 is text
    // color, 1 fill color and 6 the icon markers. Callers pass them as plain integers, so
    // renumbering a case would silently give them another list's name. The two lists of sets have
    // no number, because this group stores no name for them.
    switch (listKind) {
    case 0: return m_textColorMarkersName.GetTypedElement();
    case 1: return m_fillColorMarkersName.GetTypedElement();
    case 2: return m_taskPercentageMarkersName.GetTypedElement();
    case 3: return m_taskPriorityMarkersName.GetTypedElement();
    case 4: return m_taskResourceMarkersName.GetTypedElement();
    case 5: return m_taskCategoryMarkersName.GetTypedElement();
    case 6: return m_iconMarkersName.GetTypedElement();
    default: return nullptr;
    }
}

// Adding entries.

CktStockIconMarker* CktMarkersSetGroupProperty::AddStockIconMarker(const CString& name, EktIconType type)
{
    // A null entry to insert before means the end of the list; the other short forms rely on the
    // same rule.
    return AddStockIconMarkerBefore(name, type, nullptr);
}

CktStockIconMarker* CktMarkersSetGroupProperty::AddStockIconMarkerBefore(const CString& name, EktIconType type,
                                                                         CktIconMarker* before)
{
    // The template argument picks the class to create, while the list takes any icon marker, so a
    // stock icon can be placed before a custom one. In a list A, B, C, passing B gives A, new, B,
    // C; passing a marker from another list puts the new one after C.
    auto* marker = CktMarkerAdding::Add<CktStockIconMarker>(this, GetIconMarkers(), name, before);
    // The marker is already in the list and named when its type is set. Whoever hears of the
    // addition at once must not count on the type being there yet.
    marker->GetStockIconProperty()->m_iconType.SetValue(type);
    return marker;
}

CktCustomIconMarker* CktMarkersSetGroupProperty::AddCustomIconMarker(const CString& name, const CktIconSignature& signature,
                                                                     EktImageType imageType, CObject* image)
{
    return AddCustomIconMarkerBefore(name, signature, imageType, image, nullptr);
}

CktCustomIconMarker* CktMarkersSetGroupProperty::AddCustomIconMarkerBefore(const CString& name, const CktIconSignature& signature,
                                                                           EktImageType imageType, CObject* image,
                                                                           CktIconMarker* before)
{
    // Goes into the same list as the stock icon markers, so the entry to insert before may be of
    // either kind.
    auto* marker = CktMarkerAdding::Add<CktCustomIconMarker>(this, GetIconMarkers(), name, before);
    // The signature is written both to the icon and to its picture, so the two match. This marker
    // carries its picture itself; the icons group of a topic is not involved.
    CktMarkerAdding::SetCustomIcon(marker, signature, imageType, image);
    return marker;
}

CktIconMarkersSet* CktMarkersSetGroupProperty::AddIconMarkersSet(const CString& name)
{
    return AddIconMarkersSetBefore(name, nullptr);
}

CktIconMarkersSet* CktMarkersSetGroupProperty::AddIconMarkersSetBefore(const CString& name, CktIconMarkersSet* before)
{
    // The new set gets its name and nothing more here. Its markers and options are for the caller
    // to fill in.
    return CktMarkerAdding::Add<CktIconMarkersSet>(this, GetIconMarkersSets(), name, before);
}

CktTextLabelMarkersSet* CktMarkersSetGroupProperty::AddTextLabelMarkersSet(const CString& name)
{
    return AddTextLabelMarkersSetBefore(name, nullptr);
}

CktTextLabelMarkersSet* CktMarkersSetGroupProperty::AddTextLabelMarkersSetBefore(const CString& name,
                                                                                 CktTextLabelMarkersSet* before)
{
    // The new set is complete as far as this group goes once it is named, so no value is set
    // afterwards.
    return CktMarkerAdding::Add<CktTextLabelMarkersSet>(this, GetTextLabelMarkersSets(), name, before);
}

CktFillColorMarker* CktMarkersSetGroupProperty::AddFillColorMarker(const CString& name, uint32_t color)
{
    return AddFillColorMarkerBefore(name, color, nullptr);
}

CktFillColorMarker* CktMarkersSetGroupProperty::AddFillColorMarkerBefore(const CString& name, uint32_t color,
                                                                         CktFillColorMarker* before)
{
    auto* marker = CktMarkerAdding::Add<CktFillColorMarker>(this, GetFillColorMarkers(), name, before);
    // The color is handed on as the 32-bit number received, with no conversion. Two markers may
    // have the same color, since the list is not searched for it first.
    marker->GetFillColorProperty()->m_fillColor.SetValue(color);
    return marker;
}

CktTextColorMarker* CktMarkersSetGroupProperty::AddTextColorMarker(const CString& name, uint32_t color)
{
    return AddTextColorMarkerBefore(name, color, nullptr);
}

CktTextColorMarker* CktMarkersSetGroupProperty::AddTextColorMarkerBefore(const CString& name, uint32_t color,
                                                                         CktTextColorMarker* before)
{
    auto* marker = CktMarkerAdding::Add<CktTextColorMarker>(this, GetTextColorMarkers(), name, before);
    // Text colors have a list and a value property of their own, so a text color marker and a fill
    // color marker of the same number stay separate entries.
    marker->GetTextColorProperty()->m_textColor.SetValue(color);
    return marker;
}

CktTaskPercentageMarker* CktMarkersSetGroupProperty::AddTaskPercentageMarker(const CString& name, uint8_t percentage)
{
    return AddTaskPercentageMarkerBefore(name, percentage, nullptr);
}

CktTaskPercentageMarker* CktMarkersSetGroupProperty::AddTaskPercentageMarkerBefore(const CString& name, uint8_t percentage,
                                                                                   CktTaskPercentageMarker* before)
{
    auto* marker = CktMarkerAdding::Add<CktTaskPercentageMarker>(this, GetTaskPercentageMarkers(), name, before);
    // The percentage is handed on as a whole number, so a marker for one half is added with 50.
    marker->GetTaskPercentageProperty()->m_taskPercentage.SetValue(percentage);
    return marker;
}

CktTaskPriorityMarker* CktMarkersSetGroupProperty::AddTaskPriorityMarker(const CString& name, EktTaskPriority priority)
{
    return AddTaskPriorityMarkerBefore(name, priority, nullptr);
}

CktTaskPriorityMarker* CktMarkersSetGroupProperty::AddTaskPriorityMarkerBefore(const CString& name, EktTaskPriority priority,
                                                                               CktTaskPriorityMarker* before)
{
    auto* marker = CktMarkerAdding::Add<CktTaskPriorityMarker>(this, GetTaskPriorityMarkers(), name, before);
    // As with the other valued markers, the priority is set last, on a marker that is already in
    // its list.
    marker->GetTaskPriorityProperty()->m_taskPriority.SetValue(priority);
    return marker;
}

CktTaskCategoryMarker* CktMarkersSetGroupProperty::AddTaskCategoryMarker(const CString& name)
{
    return AddTaskCategoryMarkerBefore(name, nullptr);
}

CktTaskCategoryMarker* CktMarkersSetGroupProperty::AddTaskCategoryMarkerBefore(const CString& name, CktTaskCategoryMarker* before)
{
    // A category marker is given nothing but its name, so what Add returns is already finished and
    // goes straight to the caller.
    return CktMarkerAdding::Add<CktTaskCategoryMarker>(this, GetTaskCategoryMarkers(), name, before);
}

CktTaskResourceMarker* CktMarkersSetGroupProperty::AddTaskResourceMarker(const CString& name)
{
    return AddTaskResourceMarkerBefore(name, nullptr);
}

CktTaskResourceMarker* CktMarkersSetGroupProperty::AddTaskResourceMarkerBefore(const CString& name, CktTaskResourceMarker* before)
{
    // A resource, too, is told apart by its name alone. The name is not compared with those
    // already listed, so adding the same name twice gives two markers.
    return CktMarkerAdding::Add<CktTaskResourceMarker>(this, GetTaskResourceMarkers(), name, before);
}

// Identity and reading.

template <class Operation>
void CktMarkersSetGroupProperty::ForEachList(Operation operation)
{
    // The members are read directly, not through the getters, so walking the lists does not create
    // missing ones. Their differing classes meet in the common base, which lets one operation
    // serve them all. A list added to this group must be entered here as well, or the id
    // operations below will pass it by.
    CktDataModelObjectsProperty* lists[] = {
        m_iconMarkersSets.GetTypedElement(),       m_iconMarkers.GetTypedElement(),
        m_fillColorMarkers.GetTypedElement(),      m_textColorMarkers.GetTypedElement(),
        m_taskPercentageMarkers.GetTypedElement(), m_taskPriorityMarkers.GetTypedElement(),
        m_taskCategoryMarkers.GetTypedElement(),   m_taskResourceMarkers.GetTypedElement(),
        m_textLabelMarkersSets.GetTypedElement()};
    for (CktDataModelObjectsProperty* list : lists) {
        // A list that was not read or requested so far is null and has no ids to treat.
        if (list != nullptr)
            operation(list);
    }
}

void CktMarkersSetGroupProperty::RenewObjectId(bool keepFreeId)
{
    // The flag is captured by value and reaches each existing list unchanged.
    ForEachList([keepFreeId](CktDataModelObjectsProperty* list) { list->RenewObjectId(keepFreeId); });
}

void CktMarkersSetGroupProperty::RenewObjectId(CAtlMap<CktId, CktId>& oldToNew, bool keepBitsets)
{
    // The map is captured by reference, so all lists work on the caller's one map. Capturing a
    // copy would lose for the caller whatever the lists enter in it.
    ForEachList([&oldToNew, keepBitsets](CktDataModelObjectsProperty* list) { list->RenewObjectId(oldToNew, keepBitsets); });
}

void CktMarkersSetGroupProperty::RestoreObjectId(const CAtlMap<CktId, CktId>& restore, CAtlMap<CktId, CktId>& result)
{
    // The map to restore from is only read, while the result map is shared by the lists in the
    // same way as above.
    ForEachList([&restore, &result](CktDataModelObjectsProperty* list) { list->RestoreObjectId(restore, result); });
}

void CktMarkersSetGroupProperty::OnBeforeReadElement(const CktXmlName& name, bool& skip)
{
    CktDataModelGroupProperty::OnBeforeReadElement(name, skip);
    CktDataModelHost* host = GetHost();
    // The answer does not depend on the element's name: during a reduced read every child of the
    // group is marked to be skipped, otherwise none is. Without a host the read counts as a full
    // one.
    skip = host != nullptr && host->IsReadingReducedDataModel();
}
