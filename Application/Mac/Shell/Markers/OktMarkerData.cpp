/*
 * Turns a document's markers into the tree that the panel shows, and answers what may be done with
 * each entry. MarkerSetFromDocument reads the legend for the markers it defines and, when dynamic
 * markers are on, collects the values that topics use, then adds both as leaves under one group
 * for each kind. Every node's data holds a plain pointer to the object it stands for, a name, an
 * optional picture and a leaf or group flag. The pointers to collected records are valid only
 * while the collection lives, so root and leaves share ownership of it as their keeper. The Can
 * functions test the class of the object pointed to.
 */
#include "OktMarkerData.h"

#include "CObject.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicIconMarkerGroup.h"
#include "CktDynamicMarker.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextColorMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktDynamicTextLabelMarkerGroup.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorProperty.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktMap.h"
#include "CktMarker.h"
#include "CktMarkerUtilities.h"
#include "CktMarkerValueMaps.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"
#include "CktStockImages.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkerCollection.h"
#include "CktTextColorProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "OktObject.h"

#include <CoreFoundation/CFString.h>
#include <cairo.h>

#include <cstdio>
#include <vector>

namespace OktMarkerDataDetail {

using ImagePointer = OktMarkerData::ImagePointer;
using NodePointer = OktTreeNode::Pointer;

// Wraps a picture that something else holds, such as a stock image or an icon marker's own
// picture. Null stays null, which the cell shows as a row of text only.
ImagePointer Stock(CktGraphicsImage* image)
{
    return image != nullptr ? std::make_shared<OktObject>(image, false) : nullptr;
}

// Wraps a picture newly made for a single leaf, such as a colour swatch. The flag is what sets it
// apart from a shared picture, so passing a stock image here would treat it as the leaf's own.
ImagePointer Owned(CktGraphicsImage* image)
{
    return image != nullptr ? std::make_shared<OktObject>(image, true) : nullptr;
}

CString Text(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString());
}

CString MarkerName(CktMarker* marker)
{
    return marker->GetNameProperty()->m_name.GetValue();
}

// The stored name of a fixed list, else the text of the key.
CString ListName(CktMarkersSetGroupProperty* legend, uint32_t listKind, const char* key)
{
    // The callers pass 0 for text colours, 1 for fill colours, 2 for completion, 3 for priorities,
    // 4 for resources and 6 for single icons. A stored but empty name counts as none, so the group
    // falls back to the resource text, as it does without a legend.
    CktNameProperty* name = legend != nullptr ? legend->FindListNameProperty(listKind) : nullptr;
    if (name != nullptr && !name->m_name.GetValue().IsEmpty())
        return name->m_name.GetValue();
    return Text(key);
}

// The picture is always wrapped as shared, so only stock images belong here.
NodePointer Group(CObject* object, const CString& name, CktGraphicsImage* image)
{
    return OktTreeNode::TreeNodeWithData(OktMarkerData::GroupData(object, name, Stock(image)));
}

// The keeper is needed when the object belongs to the collected values: the leaf has only a plain
// pointer to it, and its share in the keeper stops the record from going away first. Legend
// markers are passed without one, so they have to outlive the tree by other means.
void AddLeaf(const NodePointer& group, CObject* object, const CString& name, ImagePointer image, const std::shared_ptr<void>& keeper = {})
{
    auto data = OktMarkerData::LeafData(object, name, std::move(image));
    if (keeper != nullptr)
        data->SetKeeper(keeper);
    group->AppendChild(OktTreeNode::TreeNodeWithData(data));
}

// A null collection is simply empty, which lets callers pass null when there is no legend. GetNext
// returns the current element and moves the position on, so the loop needs no step of its own.
template <class TCollection, class TVisit>
void ForEach(TCollection* collection, TVisit visit)
{
    if (collection == nullptr)
        return;
    for (POSITION position = collection->GetHeadPosition(); position != nullptr;)
        visit(collection->GetNext(position));
}

// Null when the marker's image object is missing or of another class; the leaf then has no
// picture.
CktGraphicsImage* IconPicture(CktIconMarker* marker)
{
    return dynamic_cast<CktGraphicsImage*>(marker->GetImageObject());
}

// A 16 by 16 picture drawn by the function, as PNG.
template <class TDraw>
CktGraphicsImage* DrawPicture(TDraw draw)
{
    // The surface starts fully transparent, so whatever the function leaves unpainted stays
    // see-through in the PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    std::vector<unsigned char> bytes;
    // Cairo delivers the PNG in several pieces, so the callback appends each one to the vector.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    // Bytes are missing only if writing failed before the first piece; the result is then null.
    // Otherwise the caller receives a new image, which is why the callers wrap it with Owned.
    return bytes.empty() ? nullptr : CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size());
}

// The colour is read as alpha, red, green, blue from the highest byte down. Each component moves
// towards 0 or 1 by the level, while alpha stays. For a component of 200, or 0.78, level 0.5 gives
// 0.39 towards 0 and 0.89 towards 1; level 0 leaves it as it is.
void SetColor(cairo_t* cr, uint32_t color, double towards, double level)
{
    const auto component = [&](int shift) {
        const double value = ((color >> shift) & 0xFF) / 255.0;
        return value + (towards - value) * level;
    };
    cairo_set_source_rgba(cr, component(16), component(8), component(0), ((color >> 24) & 0xFF) / 255.0);
}

}  // namespace OktMarkerDataDetail

// The marker is stored as a plain pointer and may be null. It must stay valid as long as this data
// is used, if need be through SetKeeper.
OktMarkerData::OktMarkerData(CObject* marker, const CString& name, ImagePointer image, bool isLeaf)
    : m_marker(marker), m_image(std::move(image)), m_name(name), m_isLeaf(isLeaf)
{
}

OktMarkerData::~OktMarkerData() = default;

// Leaves and groups are the same class and differ only in the flag set here, which decides whether
// RemoveLeaflessGroups may take the node out.
OktMarkerData::Pointer OktMarkerData::LeafData(CObject* marker, const CString& name, ImagePointer image)
{
    return std::make_shared<OktMarkerData>(marker, name, std::move(image), true);
}

OktMarkerData::Pointer OktMarkerData::GroupData(CObject* marker, const CString& name, ImagePointer image)
{
    return std::make_shared<OktMarkerData>(marker, name, std::move(image), false);
}

// The picture stays with this data, so the pointer must not be kept longer than the data itself.
CktGraphicsImage* OktMarkerData::GetCktImage() const
{
    return m_image != nullptr ? dynamic_cast<CktGraphicsImage*>(m_image->GetObject()) : nullptr;
}

std::string OktMarkerData::Description() const
{
    char address[32];
    // The longest address takes 19 bytes with its prefix and final zero, so 32 are enough.
    std::snprintf(address, sizeof address, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
    return std::string("OktMarkerData ") + address + (m_isLeaf ? " leaf " : " group ") + m_name.GetUTF8();
}

// The read-only test comes first and overrides the class tests that follow. Icon and text-label
// sets, the six static groups, single markers and dynamic markers can be renamed. An object of no
// listed class, or none at all, cannot.
bool OktMarkerData::CanRename() const
{
    if (m_marker == nullptr || CktMarkerUtilities::IsIconMarkersSetReadOnly(m_marker))
        return false;
    return dynamic_cast<CktIconMarkersSet*>(m_marker) != nullptr || dynamic_cast<CktTextLabelMarkersSet*>(m_marker) != nullptr
           || m_marker->IsKindOf(CktStaticFillColorMarkerGroup::GetThisClass())
           || m_marker->IsKindOf(CktStaticTextColorMarkerGroup::GetThisClass())
           || m_marker->IsKindOf(CktStaticTaskPriorityMarkerGroup::GetThisClass())
           || m_marker->IsKindOf(CktStaticTaskPercentageMarkerGroup::GetThisClass())
           || m_marker->IsKindOf(CktStaticTaskResourceMarkerGroup::GetThisClass())
           || m_marker->IsKindOf(CktStaticIconMarkerGroup::GetThisClass()) || dynamic_cast<CktMarker*>(m_marker) != nullptr
           || dynamic_cast<CktDynamicMarker*>(m_marker) != nullptr;
}

// A null object fails the first cast, so the read-only test is reached only with a real marker.
// Text-label markers are excluded here although CanRename and CanDelete accept them.
bool OktMarkerData::CanModify() const
{
    return dynamic_cast<CktMarker*>(m_marker) != nullptr && dynamic_cast<CktTextLabelMarker*>(m_marker) == nullptr
           && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_marker);
}

// Narrower than CanRename: the static groups are not in the list, so the panel's fixed groups can
// get a new name but are not offered for deletion by this test.
bool OktMarkerData::CanDelete() const
{
    if (m_marker == nullptr || CktMarkerUtilities::IsIconMarkersSetReadOnly(m_marker))
        return false;
    return dynamic_cast<CktIconMarkersSet*>(m_marker) != nullptr || dynamic_cast<CktTextLabelMarkersSet*>(m_marker) != nullptr
           || dynamic_cast<CktMarker*>(m_marker) != nullptr;
}

// The null test here and in the two functions below answers false for a node without an object,
// before the shared utilities are asked.
bool OktMarkerData::CanChangeExclusivity() const
{
    return m_marker != nullptr && CktMarkerUtilities::CanChangeExclusivity(m_marker);
}

bool OktMarkerData::CanSort() const
{
    return m_marker != nullptr && CktMarkerUtilities::CanSortMarkerGroup(m_marker);
}

bool OktMarkerData::IsExclusive() const
{
    return m_marker != nullptr && CktMarkerUtilities::IsMarkerGroupExclusive(m_marker);
}

// Objects are compared by address. The node itself is tested first, then its children from last to
// first, each with its whole subtree. If two nodes stand for the same object, the one in the later
// branch is found, unless one is an ancestor of the other. The result belongs to the tree.
OktTreeNode* OktMarkerData::TreeNodeForMarker(const CObject* marker, OktTreeNode* tree)
{
    if (tree == nullptr)
        return nullptr;
    auto* data = dynamic_cast<OktMarkerData*>(tree->GetNodeData().get());
    if (data != nullptr && data->GetMarker() == marker)
        return tree;
    const std::vector<OktTreeNode::Pointer> children = tree->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (OktTreeNode* found = TreeNodeForMarker(marker, child->get()))
            return found;
    return nullptr;
}

// Looks only at the direct children and leaves the node itself in place. A child group whose sole
// content is another empty group has one child and therefore stays; to clear it, the inner group
// would have to be treated first.
void OktMarkerData::RemoveLeaflessGroups(OktTreeNode* node)
{
    auto* data = node != nullptr ? dynamic_cast<OktMarkerData*>(node->GetNodeData().get()) : nullptr;
    if (data == nullptr || !data->IsGroup())
        return;
    // The loop runs over its own list of shared pointers, so removing a child neither disturbs the
    // iteration nor destroys the child during the call.
    const std::vector<OktTreeNode::Pointer> children = node->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* childData = dynamic_cast<OktMarkerData*>((*child)->GetNodeData().get());
        if (childData != nullptr && childData->IsGroup() && (*child)->NumberOfChildren() == 0)
            (*child)->RemoveFromParent();
    }
}

// Three squares painted over each other give a raised edge. The darkened one fills all 16 by 16
// points, the lightened one leaves dark only the last row and column, and the plain one, from 1 to
// 15, leaves light only the first row and column. With a translucent colour the lower squares show
// through.
CktGraphicsImage* OktMarkerData::NewFillColorSwatch(uint32_t color)
{
    using namespace OktMarkerDataDetail;
    return DrawPicture([color](cairo_t* cr) {
        SetColor(cr, color, 0.0, 0.5);
        cairo_rectangle(cr, 0, 0, 16, 16);
        cairo_fill(cr);
        SetColor(cr, color, 1.0, 0.5);
        cairo_rectangle(cr, 0, 0, 15, 15);
        cairo_fill(cr);
        SetColor(cr, color, 0.0, 0.0);
        cairo_rectangle(cr, 1, 1, 14, 14);
        cairo_fill(cr);
    });
}

CktGraphicsImage* OktMarkerData::NewTextColorSample(uint32_t color)
{
    using namespace OktMarkerDataDetail;
    return DrawPicture([color](cairo_t* cr) {
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 16.0);
        cairo_set_line_width(cr, 1.0);
        // A soft shadow two points right and down, then the letter filled and stroked.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.33);
        // The height given is the letter's baseline, so 14.8 keeps the shadow inside the 16
        // points.
        cairo_move_to(cr, 3.0, 14.8);
        cairo_text_path(cr, "A");
        cairo_fill(cr);
        SetColor(cr, color, 0.0, 0.0);
        cairo_move_to(cr, 1.0, 12.8);
        cairo_text_path(cr, "A");
        // Preserve keeps the outline for the stroke that follows; a plain fill would clear the
        // path and the stroke would draw nothing.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    });
}

// The order in which groups are appended is the order of the panel's rows. Within a group the
// legend's markers come first and the values found on topics after them. The group objects come
// from the supplier and are held by plain pointers, so the supplier's groups must outlive the
// tree.
OktTreeNode::Pointer OktMarkerData::MarkerSetFromDocument(CktDocument* document, OktMarkerGroupsSupplier* supplier)
{
    using namespace OktMarkerDataDetail;
    // Null means that the document has no markers to show, whereas a missing supplier still gives
    // a root without children.
    if (document == nullptr || !(document->IsMapDocument() || document->IsMapTemplateDocument() || document->IsMarkersSetDocument()))
        return nullptr;
    NodePointer root = OktTreeNode::TreeNodeWithData(GroupData(document, CString(u"root")));
    if (supplier == nullptr)
        return root;

    CktApplicationOptions* options = CktApplication::GetOptions();
    // Without application options the dynamic markers are shown.
    const bool dynamic = options == nullptr || options->GetShowDynamicMapMarkers();
    std::shared_ptr<CktMarkerValueMaps> used;
    if (dynamic) {
        used = std::make_shared<CktMarkerValueMaps>(CktMarkerValueMaps::kTextColors | CktMarkerValueMaps::kFillColors
                                                    | CktMarkerValueMaps::kPriorities | CktMarkerValueMaps::kPercentages
                                                    | CktMarkerValueMaps::kResources | CktMarkerValueMaps::kIcons
                                                    | CktMarkerValueMaps::kTextLabels);
        // Has to run before the groups are built, as each of them reads its part of the collected
        // values.
        CktMarkerUtilities::CollectTopicMarkers(document, true, *used, true, true);
        // The cast needs no check, since the root's data was made by GroupData above. With this
        // share the records live at least as long as the root's data, even if leaves are removed.
        static_cast<OktMarkerData*>(root->GetNodeData().get())->SetKeeper(used);
    }
    // A null legend covers both a missing map and a map without the property. The fixed groups are
    // then still built, with their default names and only the values found on topics.
    CktMap* map = document->GetMap();
    CktMarkersSetGroupProperty* legend = map != nullptr && map->HasMarkersSetGroupProperty() ? map->GetMarkersSetGroupProperty() : nullptr;
    // Used for the dynamic leaves of priorities and completion, which have no name of their own.
    // The dynamic icons further down take another text.
    const CString iconName = Text("IDS_MAP_MARKER_DEFAULT_ICON_MARKER_NAME");

    // Priorities.
    NodePointer group = Group(supplier->TaskPriorityMarkerGroup(), ListName(legend, 3, "IDS_MAP_MARKER_TASK_PRIORITY_GROUP"),
                              CktStockImages::GetCommandTaskMarkerGroupImage());
    ForEach(legend != nullptr ? legend->GetTaskPriorityMarkers() : nullptr, [&](CktTaskPriorityMarker* marker) {
        AddLeaf(group, marker, MarkerName(marker),
                Stock(CktStockImages::GetTaskPriorityImage(marker->GetTaskPriorityProperty()->m_taskPriority.GetValue())));
    });
    // Here the loop's value only selects the picture; the leaf stands for the record.
    if (used != nullptr)
        for (const auto& [value, record] : used->m_priorities)
            AddLeaf(group, record, iconName, Stock(CktStockImages::GetTaskPriorityImage(value)), used);
    // The fixed groups are appended even when empty, unlike the two dynamic groups at the end.
    // RemoveLeaflessGroups can take empty ones out afterwards.
    root->AppendChild(group);

    // Completion.
    group = Group(supplier->TaskPercentageMarkerGroup(), ListName(legend, 2, "IDS_MAP_MARKER_TASK_COMPLETE_GROUP"),
                  CktStockImages::GetCommandTaskMarkerGroupImage());
    ForEach(legend != nullptr ? legend->GetTaskPercentageMarkers() : nullptr, [&](CktTaskPercentageMarker* marker) {
        AddLeaf(group, marker, MarkerName(marker),
                Stock(CktStockImages::GetTaskPercentageImage(marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue())));
    });
    if (used != nullptr)
        for (const auto& [step, record] : used->m_percentages) {
            // The collected key is a step and not a percentage: step 3 gives 35 and step 8 gives
            // 100. A step above 8 would read past the table, so it takes the picture for 0.
            static const int32_t percents[] = {0, 10, 25, 35, 50, 65, 75, 90, 100};
            AddLeaf(group, record, iconName, Stock(CktStockImages::GetTaskPercentageImage(step <= 8 ? percents[step] : 0)), used);
        }
    root->AppendChild(group);

    // Resources.
    group = Group(supplier->TaskResourceMarkerGroup(), ListName(legend, 4, "IDS_MAP_MARKER_TASK_RESOURCE_GROUP"),
                  CktStockImages::GetCommandTaskMarkerGroupImage());
    // All resources share one picture, so only the name tells them apart. For a resource found on
    // topics the name is the collected text itself.
    ForEach(legend != nullptr ? legend->GetTaskResourceMarkers() : nullptr, [&](CktTaskResourceMarker* marker) {
        AddLeaf(group, marker, MarkerName(marker), Stock(CktStockImages::GetResourcesImage()));
    });
    if (used != nullptr)
        for (const auto& [text, record] : used->m_resources)
            AddLeaf(group, record, text, Stock(CktStockImages::GetResourcesImage()), used);
    root->AppendChild(group);

    // The legend's text-label groups, then its icon groups.
    ForEach(legend != nullptr ? legend->GetTextLabelMarkersSets() : nullptr, [&](CktTextLabelMarkersSet* set) {
        // Each set becomes a group of its own with its stored name as it is; unlike in the fixed
        // groups, an empty name is not replaced.
        NodePointer labels = Group(set, set->GetNameProperty()->m_name.GetValue(), CktStockImages::GetCommandTextMarkerGroupImage());
        ForEach(set->GetTextLabelMarkers(), [&](CktTextLabelMarker* marker) {
            AddLeaf(labels, marker, MarkerName(marker), Stock(CktStockImages::GetCommandTextMarkerGroupImage()));
        });
        root->AppendChild(labels);
    });
    ForEach(legend != nullptr ? legend->GetIconMarkersSets() : nullptr, [&](CktIconMarkersSet* set) {
        NodePointer icons = Group(set, set->GetNameProperty()->m_name.GetValue(), CktStockImages::GetCommandIconMarkerGroupImage());
        // The picture belongs to the icon marker and is only borrowed, so the marker must live as
        // long as the leaf shows it.
        ForEach(set->GetIconMarkers(), [&](CktIconMarker* marker) { AddLeaf(icons, marker, MarkerName(marker), Stock(IconPicture(marker))); });
        root->AppendChild(icons);
    });

    // Single icons; never any dynamic leaf.
    group = Group(supplier->StaticIconMarkerGroup(), ListName(legend, 6, "IDS_MAP_MARKER_SINGLE_ICON_GROUP"),
                  CktStockImages::GetCommandIconMarkerGroupImage());
    ForEach(legend != nullptr ? legend->GetIconMarkers() : nullptr,
            [&](CktIconMarker* marker) { AddLeaf(group, marker, MarkerName(marker), Stock(IconPicture(marker))); });
    root->AppendChild(group);

    // Fill colours and text colours.
    group = Group(supplier->FillColorMarkerGroup(), ListName(legend, 1, "IDS_MAP_MARKER_FILL_COLOR_GROUP"),
                  CktStockImages::GetCommandColorMarkerGroupImage());
    // The swatch is drawn from the colour at this moment. A later change of the marker's colour
    // needs a new tree to be seen.
    ForEach(legend != nullptr ? legend->GetFillColorMarkers() : nullptr, [&](CktFillColorMarker* marker) {
        AddLeaf(group, marker, MarkerName(marker), Owned(NewFillColorSwatch(marker->GetFillColorProperty()->m_fillColor.GetValue())));
    });
    if (used != nullptr)
        for (const auto& [color, record] : used->m_fillColors)
            AddLeaf(group, record, Text("IDS_MAP_MARKER_DEFAULT_FILL_COLOR_MARKER_NAME"), Owned(NewFillColorSwatch(color)), used);
    root->AppendChild(group);

    group = Group(supplier->TextColorMarkerGroup(), ListName(legend, 0, "IDS_MAP_MARKER_TEXT_COLOR_GROUP"),
                  CktStockImages::GetCommandColorMarkerGroupImage());
    // Same pattern as for fill colours, with a coloured letter in place of the square.
    ForEach(legend != nullptr ? legend->GetTextColorMarkers() : nullptr, [&](CktTextColorMarker* marker) {
        AddLeaf(group, marker, MarkerName(marker), Owned(NewTextColorSample(marker->GetTextColorProperty()->m_textColor.GetValue())));
    });
    if (used != nullptr)
        for (const auto& [color, record] : used->m_textColors)
            AddLeaf(group, record, Text("IDS_MAP_MARKER_DEFAULT_TEXT_COLOR_MARKER_NAME"), Owned(NewTextColorSample(color)), used);
    root->AppendChild(group);

    // Icons and text labels that topics use and the legend lacks.
    if (used != nullptr && !used->m_icons.empty()) {
        // Reached only with at least one collected icon, so this group never appears empty when
        // the tree is built.
        group = Group(supplier->DynamicIconMarkerGroup(), Text("IDS_MAP_MARKER_DYNAMIC_ICON_GROUP"),
                      CktStockImages::GetCommandIconMarkerGroupImage());
        // One text is used for all these icons, so their leaves differ only by picture. It is
        // fetched once, before the loop.
        const CString name = Text("IDS_MAP_MARKER_DEFAULT_NAME");
        for (const auto& [signature, record] : used->m_icons)
            AddLeaf(group, record, name, Stock(record->GetValue()), used);
        root->AppendChild(group);
    }
    if (used != nullptr && !used->m_textLabels.empty()) {
        // The text-label counterpart: the picture is the same for each leaf and the label's own
        // text serves as its name.
        group = Group(supplier->TextLabelMarkerGroup(), Text("IDS_MAP_MARKER_DYNAMIC_TEXT_LABEL_GROUP"),
                      CktStockImages::GetCommandTextMarkerGroupImage());
        for (const auto& [text, record] : used->m_textLabels)
            AddLeaf(group, record, text, Stock(CktStockImages::GetCommandTextMarkerGroupImage()), used);
        root->AppendChild(group);
    }
    // The caller gets the only shared pointer to the root made here; letting it go releases the
    // tree and its shares in the collected values.
    return root;
}
