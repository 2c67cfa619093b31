/*
 * Maps an inspector item's tag to an image name and draws that image in front of the item in a
 * combo box. The tables are built on first use and only read afterwards. When GTK draws a row, the
 * cell function from InsertImages asks the caller which table applies, turns the row's id into a
 * tag, looks up the name through ImageNameFor and fetches the picture from a cache shared by all
 * combo boxes. A failed lookup at any step ends in an empty name or a null picture, and the row
 * then shows no image.
 */
#include "OktInspectorImages.h"

#include "OktResources.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using InspectorImageTable = std::map<int32_t, std::string>;

// Tags from first upwards, one a name.
InspectorImageTable InspectorImageRun(int32_t first, const std::vector<const char*>& names)
{
    InspectorImageTable table;
    for (const char* name : names)
        table[first++] = name;
    return table;
}

// Makes nine entries whose names end in a two-digit number counted from 01, whatever the first tag
// is. With first 101 and "priority", tag 101 gives priority01 and tag 109 gives priority09.
InspectorImageTable InspectorNumberedImages(int32_t first, const char* prefix)
{
    InspectorImageTable table;
    for (int i = 1; i <= 9; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d", prefix, i);
        table[first + i - 1] = name;
    }
    return table;
}

// The lambda runs once, on the first call, and every later call returns the same map. Callers hold
// references into it, so it must stay unchanged after it is built.
const std::map<std::string, InspectorImageTable>& InspectorImageTables()
{
    static const std::map<std::string, InspectorImageTable> tables = [] {
        std::map<std::string, InspectorImageTable> made;
        made["ImageAlignmentImageNames"] =
            InspectorImageRun(101, {"ImageAlignRtBot", "ImageAlignRtCtr", "ImageAlignRtTop", "ImageAlignLeftBot", "ImageAlignLeftCtr",
                                    "ImageAlignLeftTop", "ImageAlignBotLeft", "ImageAlignBotCtr", "ImageAlignBotRt", "ImageAlignTopLeft",
                                    "ImageAlignTopCtr", "ImageAlignTopRt"});
        made["TopicShapeImageNames"] = InspectorImageRun(101, {"TopicShapeNone", "TopicShapeLine", "TopicShapeRectangle", "TopicShapeRoundRectangle",
                                                               "TopicShapeHexagon", "TopicShapeOctagon", "TopicShapeCircle", "TopicShapeOval"});
        // The run above covers tags 101 to 108. This entry stands apart at 114, so tags 109 to 113
        // have no name and their items show no picture.
        made["TopicShapeImageNames"][114] = "TopicShapeHilite";
        made["FloatingTopicShapeImageNames"] =
            InspectorImageRun(101, {"TopicShapeNone", "TopicShapeRectangle", "TopicShapeRoundRectangle", "TopicShapeOval", "TopicShapeHilite"});
        // A second run continues after a gap: the first gives 101 to 105, this one 107 to 110, and
        // 106 stays without an entry. Adding a name to the first run would fill 106, and one more
        // would be overwritten here at 107.
        for (const auto& [tag, name] : InspectorImageRun(107, {"TopicShapeHexagon", "TopicShapeOctagon", "TopicShapeCircle", "TopicShapeLine"}))
            made["FloatingTopicShapeImageNames"][tag] = name;
        made["CalloutShapeImageNames"] = InspectorImageRun(101, {"TopicShapeNone", "TopicShapeCalloutLine", "TopicShapeCalloutRect",
                                                                 "TopicShapeCalloutRoundRect", "TopicShapeCalloutOval", "TopicShapeCalloutThought",
                                                                 "TopicShapeHilite"});
        // The same pattern as above: 101 to 107 come from the first run, 109 to 111 from this one,
        // and 108 has no entry.
        for (const auto& [tag, name] : InspectorImageRun(109, {"TopicShapeRectangle", "TopicShapeHexagon", "TopicShapeOctagon"}))
            made["CalloutShapeImageNames"][tag] = name;
        made["BoundaryShapeImageNames"] =
            InspectorImageRun(101, {"BoundaryLine", "BoundaryZigZag", "BoundaryScallop", "BoundaryWave", "BoundaryRound", "BoundaryRect",
                                    "BoundaryCurveRect", "BoundarySummaryElbow", "BoundarySummaryShearedElbow", "BoundarySummaryArc",
                                    "BoundarySummaryCurve"});
        made["PriorityImageNames"] = InspectorNumberedImages(101, "priority");
        made["RelationshipLineShapeImageNames"] =
            InspectorImageRun(101, {"RelationshipLineBezier", "RelationshipLineStraight", "RelationshipLineAngled", "RelationshipLineCurved"});
        // Starts at 102, so an item with tag 101 is drawn without a picture. The layout table
        // below does the same.
        made["ConnectionShapeImageNames"] = InspectorImageRun(102, {"RelationshipEndcapArrow", "RelationshipEndcapArrowOpen", "RelationshipEndcapArrowStealth",
                                                                    "RelationshipEndcapDiamond", "RelationshipEndcapOval"});
        made["LayoutShapeImageNames"] = InspectorImageRun(102, {"MapLayoutAdaptive", "MapLayoutMap", "MapLayoutMapRight", "MapLayoutTree", "MapLayoutTreeSplit",
                                                                "MapLayoutOrgChart", "MapLayoutOrgChartUp", "MapLayoutOrgChartSplit"});
        made["LineStyleImageNames"] =
            InspectorImageRun(101, {"TopicConnectionNone", "TopicConnectionStraight", "TopicConnectionArc", "TopicConnectionCurve", "TopicConnectionElbow",
                                    "TopicConnectionRoundElbow", "TopicConnectionShearedElbow", "TopicConnectionAngle"});
        made["LineAnchorImageNames"] = InspectorImageRun(101, {"LineAnchorCenter", "LineAnchorOutside", "LineAnchorSpread"});
        made["DashStyleImageNames"] = InspectorImageRun(101, {"DashStyleSolid", "DashStyleRoundDot", "DashStyleSquareDot", "DashStyleDash", "DashStyleDashDot",
                                                              "DashStyleLongDash", "DashStyleLongDashDot", "DashStyleLongDashDotDot"});
        // Starts at 100, unlike the priorities, so the number in the name is one ahead of the
        // tag's last digit: 100 gives percentageDone01 and 108 gives percentageDone09.
        made["PercentCompleteImageNames"] = InspectorNumberedImages(100, "percentageDone");
        made["ColorTypeImageNames"] = InspectorImageRun(1, {"ColorNone", "ColorAutomatic"});
        return made;
    }();
    return tables;
}

// Loaded once by name, 16 × 16; null when the image is missing.
GdkPixbuf* InspectorImageNamed(const std::string& name)
{
    // The map keeps the one reference to each picture for the life of the program. Callers get a
    // borrowed pointer and must not unref it.
    static std::map<std::string, GdkPixbuf*> loaded;
    const auto found = loaded.find(name);
    if (found != loaded.end())
        return found->second;
    const std::string path = OktResources::Path(name.c_str(), "png", "Images");
    // The aspect ratio is kept, so a picture that is not square fits inside 16 × 16 instead of
    // filling it.
    GdkPixbuf* image = path.empty() ? nullptr : gdk_pixbuf_new_from_file_at_scale(path.c_str(), 16, 16, TRUE, nullptr);
    // A null result is stored as well, so a missing image is looked for once and not at every
    // drawing of the row.
    loaded[name] = image;
    return image;
}

}  // namespace

namespace OktInspectorImages {

std::string ImageNameFor(const std::string& table, int32_t tag)
{
    const auto& tables = InspectorImageTables();
    const auto found = tables.find(table);
    if (found == tables.end())
        return std::string();
    // Uses find because the tables are const and an unknown tag must not add an entry.
    const auto entry = found->second.find(tag);
    return entry != found->second.end() ? entry->second : std::string();
}

// The combo box needs a model whose column 1 holds strings. The table name is asked for again at
// each drawing of a row, so one combo box can switch tables while it is in use.
void InsertImages(GtkWidget* combo, std::function<std::string()> tableName)
{
    GtkCellRenderer* renderer = gtk_cell_renderer_pixbuf_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo), renderer, FALSE);
    // Packing puts the new renderer behind those already in the combo box; moving it to position 0
    // places the picture before the text.
    gtk_cell_layout_reorder(GTK_CELL_LAYOUT(combo), renderer, 0);
    // The cell function outlives this call, so the callable is moved to the heap. The destroy
    // function passed below deletes it when the cell function is replaced or the renderer goes
    // away.
    auto* table = new std::function<std::string()>(std::move(tableName));
    gtk_cell_layout_set_cell_data_func(
        GTK_CELL_LAYOUT(combo), renderer,
        +[](GtkCellLayout*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter, gpointer data) {
            gchar* id = nullptr;
            // The id column of a text combo box is its second.
            gtk_tree_model_get(model, iter, 1, &id, -1);
            // An id that is not a number gives tag 0, which no table contains, so the item gets no
            // picture.
            const std::string name = id != nullptr ? ImageNameFor((*static_cast<std::function<std::string()>*>(data))(), std::atoi(id)) : std::string();
            // The model hands out a copy of the string, which must be freed here; g_free accepts
            // null.
            g_free(id);
            GdkPixbuf* image = name.empty() ? nullptr : InspectorImageNamed(name);
            // One renderer draws all the rows, so both properties are set each time. Otherwise a
            // row without an image would show the picture of the row drawn before it.
            g_object_set(cell, "pixbuf", image, "visible", image != nullptr, nullptr);
        },
        table, [](gpointer data) { delete static_cast<std::function<std::string()>*>(data); });
}

}  // namespace OktInspectorImages
