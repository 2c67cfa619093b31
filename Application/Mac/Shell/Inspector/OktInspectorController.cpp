/*
 * Builds the inspector panel from a GtkBuilder file and ties its controls to the selection of the
 * document in front. The bindings find their object through resolvers, so SetMainDocument swaps
 * m_mainDocument and has them resolve again instead of rebuilding anything. The shape pop-up and
 * the attachment list are filled by observers, which ObserveShapes moves from one selection proxy
 * to the next. The link controls switch between the selection and the notes with the keyboard
 * focus of the map window. Stored position, tab and visibility are applied once there is a
 * document, and UpdatePreferences writes them back.
 */
#include "OktInspectorController.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktHostApplication.h"
#include "CktInspectorAppOptionsWatcher.h"
#include "OktApplicationDelegate.h"
#include "OktInspectorDebugPanel.h"
#include "OktInspectorTabButtons.h"
#include "OktInspectorImages.h"
#include "OktAttachmentController.h"
#include "OktBinding.h"
#include "OktBindingWaiter.h"
#include "OktColorWell.h"
#include "OktFieldEditorNotifications.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktMultipleValuesHint.h"
#include "OktNotesInspectorProxy.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"
#include "OktPopUpWidth.h"
#include "OktResources.h"
#include "OktSelectionProxy.h"
#include "OktTextFieldLengthFormatter.h"

#include <AppKit/TlThemeFades.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

OktInspectorController* s_inspectorController = nullptr;

// The index into this table is the shape kind used throughout: kInspectorShapeSources,
// m_shapeSources and the picture tables in InsertMenuImages must keep the same order.
constexpr const char* kInspectorShapeKeys[5] = {"topicShape", "calloutShape", "floatingTopicShape", "boundaryShape", "relationshipShape"};
// These fields share the formatter with both a lower and an upper limit; the length fields below
// get the one with a lower limit alone.
constexpr const char* kInspectorMarginFields[] = {"leftMarginField", "rightMarginField", "topMarginField", "bottomMarginField", "paddingField"};
constexpr const char* kInspectorLengthFields[] = {"preferredWidthField", "distanceFromParentField", "distanceBetweenSiblingsField"};

// The first three are names for InspectorShapeItems, the last two are ids of pop-ups whose own
// lists LoadPanel reads.
constexpr const char* kInspectorShapeSources[5] = {"topic", "callout", "floating", "boundaryShapePopup", "relationshipShapePopup"};

// The notebook a page holds, searched depth first; null when none.
GtkWidget* InspectorFindNotebook(GtkWidget* widget)
{
    if (GTK_IS_NOTEBOOK(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    // The search ends at the first hit, so of two notebooks side by side the earlier child wins.
    // The list belongs to this function and is freed below; the widgets in it do not.
    for (GList* item = children; item != nullptr && found == nullptr; item = item->next)
        found = InspectorFindNotebook(GTK_WIDGET(item->data));
    g_list_free(children);
    return found;
}

std::string InspectorPageName(GtkWidget* page)
{
    // For a widget made by GtkBuilder this is its id in the .ui file, not the label on the tab.
    // Tab states are built from these names, so renaming a page there makes stored states miss it.
    const char* name = gtk_buildable_get_name(GTK_BUILDABLE(page));
    return name != nullptr ? name : "";
}

// The shape lists of the topic, callout and floating-topic kinds (their pop-ups are made here).
std::vector<std::pair<int32_t, std::string>> InspectorShapeItems(const char* kind)
{
    // The same number means different shapes in different lists: 105 is a hexagon for a topic, an
    // oval for a callout and a highlight for a floating topic. A tag therefore has a meaning only
    // together with its key. Any name other than the first two gets the floating-topic list.
    const std::string which = kind;
    if (which == "topic")
        return {{0, "Default"}, {101, "None"}, {102, "Line"}, {103, "Rectangle"}, {104, "Rounded Rectangle"},
                {105, "Hexagon"}, {106, "Octagon"}, {107, "Circle"}, {108, "Oval"}, {114, "Highlight"}};
    if (which == "callout")
        return {{0, "Default"}, {101, "None"}, {102, "Line"}, {103, "Rectangle"}, {104, "Rounded Rectangle"}, {105, "Oval"},
                {106, "Thought Bubble"}, {107, "Highlight"}, {109, "Rectangle Box"}, {110, "Hexagon"}, {111, "Octagon"}};
    return {{0, "Default"}, {101, "None"}, {102, "Rectangle"}, {103, "Rounded Rectangle"}, {104, "Oval"}, {105, "Highlight"},
            {107, "Hexagon"}, {108, "Octagon"}, {109, "Circle"}, {110, "Line"}};
}

// A stored preference of the given type; null when missing or of another type.
CFPropertyListRef InspectorCopyPreference(const char* key, CFTypeID type)
{
    // The copy belongs to the caller, who must release a result that is not null. A value of the
    // wrong type is released here, so the callers can cast without a test of their own.
    CFPropertyListRef value = CFPreferencesCopyAppValue(CString(key).GetNativeString(), kCFPreferencesCurrentApplication);
    if (value != nullptr && CFGetTypeID(value) != type) {
        CFRelease(value);
        return nullptr;
    }
    return value;
}

std::string InspectorStringPreference(const char* key, const std::string& fallback)
{
    CFPropertyListRef value = InspectorCopyPreference(key, CFStringGetTypeID());
    if (value == nullptr)
        return fallback;
    std::string text = CString(static_cast<CFStringRef>(value)).GetUTF8();
    CFRelease(value);
    return text;
}

bool InspectorBoolPreference(const char* key, bool fallback)
{
    // A number does not pass as a boolean: a stored 1 is a CFNumber, so the fallback is returned
    // for it.
    CFPropertyListRef value = InspectorCopyPreference(key, CFBooleanGetTypeID());
    if (value == nullptr)
        return fallback;
    const bool result = CFBooleanGetValue(static_cast<CFBooleanRef>(value));
    CFRelease(value);
    return result;
}

void InspectorSetStringPreference(const char* key, const std::string& text)
{
    // This sets the value for the running application; UpdatePreferences synchronizes once after
    // its last value to have them stored.
    CFPreferencesSetAppValue(CString(key).GetNativeString(), CString(text.c_str()).GetNativeString(), kCFPreferencesCurrentApplication);
}

// A selection changes what most pop-ups show: each then measures only its new item.
void FitPopUps(GtkBuilder* builder)
{
    // The returned list is the caller's to free, while the objects in it stay with the builder.
    GSList* objects = gtk_builder_get_objects(builder);
    for (GSList* item = objects; item != nullptr; item = item->next) {
        if (GTK_IS_COMBO_BOX(item->data))
            OktPopUpWidth::Fit(GTK_WIDGET(item->data));
    }
    g_slist_free(objects);
}

}  // namespace

const char* const OktInspectorController::kShowInspectorKey = "ShowInspector";
const char* const OktInspectorController::kTabStateKey = "InspectorTabState";
const char* const OktInspectorController::kPositionKey = "InspectorPosition";
const char* const OktInspectorController::kHelpAnchor = "TopicInspector_Overview";

// Turns a number into the page path that SetTabViewState reads, the outer page before the colon
// and the inner one after it. Both 4 and 5 lead to the link page. An unknown number gives an empty
// string, which ShowInspector takes as leaving the tabs as they are.
std::string OktInspectorController::TabStateFor(int which)
{
    switch (which) {
    case 1:
        return "General:FormatTab";
    case 2:
        return "General:SpacingTab";
    case 3:
        return "Notes";
    case 4:
    case 5:
        return "Link";
    case 6:
        return "Icon";
    case 7:
        return "Task";
    default:
        return std::string();
    }
}

// Decides what the shared shape pop-up offers. With 103 for the topic shape and nothing for the
// other four, one kind counts, so the topic list is offered with tag 103 and the key topicShape.
// With a topic and a callout selected two kinds count, and the result is a single blank item.
OktInspectorController::ShapeMenu OktInspectorController::ComputeShapeMenu(
    const std::array<OktProxyValue, 5>& shapes, const std::array<std::vector<std::pair<int32_t, std::string>>, 5>& sources)
{
    ShapeMenu menu;
    int counting = 0;
    int kind = -1;
    bool multiple = false;
    int32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        const OktProxyValue& shape = shapes[i];
        // Nothing selected and not applicable reach the pop-up as nothing.
        if (OktProxyValues::IsNull(shape) || OktProxyValues::IsMarker(shape, EktProxyMarker::kNoSelection) ||
            OktProxyValues::IsMarker(shape, EktProxyMarker::kNotApplicable))
            continue;
        // A marker for multiple values counts as a kind too: topics of different shapes still get
        // the topic list, with tag -1 for no selected item. The variables set here keep what the
        // last counted kind gave, which is why they are used only when exactly one was counted.
        ++counting;
        kind = i;
        multiple = OktProxyValues::IsMarker(shape, EktProxyMarker::kMultipleValues);
        if (OktProxyValues::IsNumber(shape))
            value = OktProxyValues::IntValue(shape);
    }
    if (counting == 1 && !sources[kind].empty()) {
        menu.items = sources[kind];
        menu.selectedTag = multiple ? -1 : value;
        menu.multiple = multiple;
        menu.key = kInspectorShapeKeys[kind];
        menu.enabled = true;
        return menu;
    }
    // One blank item stands in for the list when no kind or several kinds are selected; the other
    // members keep the initial values of ShapeMenu.
    menu.items = {{-1, ""}};
    return menu;
}

OktInspectorController& OktInspectorController::Shared()
{
    // The pointer is set after the constructor has returned, so nothing the constructor reaches
    // may call Shared: it would find null and start building another inspector.
    if (s_inspectorController == nullptr)
        s_inspectorController = new OktInspectorController();
    return *s_inspectorController;
}

OktInspectorController* OktInspectorController::Existing()
{
    // Null until Shared has been called once; asking here does not build the panel.
    return s_inspectorController;
}

OktInspectorController::OktInspectorController()
    : m_lastResort(std::make_unique<OktSelectionProxy>(OktSelectionProxy::Host{})), m_notesProxy(std::make_unique<OktNotesInspectorProxy>())
{
    // Both proxies exist by now, and they have to: loading the panel fills the shape pop-up and
    // the attachments from GetSelectionProxy, which returns m_lastResort as long as there is no
    // document.
    LoadPanel();
}

OktInspectorController::~OktInspectorController()
{
    // The waiter observes this very object and its destructor removes that observer, so it has to
    // go while this object is still whole. Once it has fired the pointer is null and there is
    // nothing to cancel.
    if (m_preferencesWaiter != nullptr)
        m_preferencesWaiter->Cancel();
    for (uint64_t token : m_wellObservers)
        TlNotificationCenter::Default().RemoveObserver(token);
    m_activeColorWell = nullptr;
    m_colorWells.clear();
    m_debugPanel.reset();
    m_tabButtons.reset();
    // Must come before the bindings are cleared and while the notes proxy exists: it ends in
    // MainWindowFocusChanged, which takes the notes view from the proxy and may rebind the link
    // controls.
    WatchFocusOf(m_mainDocument, false);
    m_bindings.clear();
    m_attachments.reset();
    m_optionsWatcher.reset();
    // Released after the wells, bindings and attachment controller, which work on widgets taken
    // from this builder.
    if (m_builder != nullptr)
        g_object_unref(m_builder);
}

// More than a lookup: asking for a control may bring its bindings up to date first. It returns
// null when the id is unknown or the builder does not exist.
GtkWidget* OktInspectorController::GetControl(const char* id) const
{
    GtkWidget* control = m_builder != nullptr ? GTK_WIDGET(gtk_builder_get_object(m_builder, id)) : nullptr;
    // A control asked for shows the current value, also on a page not shown.
    for (const auto& binding : m_bindings) {
        // The loop does not stop at a match because one widget can have several bindings; a colour
        // well has one for its colour and one for its colour type. A null control matches nothing,
        // as Bind makes no binding without a widget.
        if (binding->GetWidget() == control)
            binding->ShowIfBehind();
    }
    return control;
}

void OktInspectorController::ShowBindingsBehind()
{
    for (const auto& binding : m_bindings) {
        if (binding->IsBehind())
            binding->Refresh();
    }
}

// Runs once, from the constructor. If the .ui file is missing or cannot be read it returns before
// m_panel is set, and the methods that show, place or store the panel test for that.
void OktInspectorController::LoadPanel()
{
    m_builder = gtk_builder_new();
    GError* error = nullptr;
    const std::string path = OktResources::Path("Inspector", "ui", "UI");
    // An empty path skips the load, so error stays null and no warning is printed; a file that GTK
    // rejects is reported with its message.
    if (path.empty() || gtk_builder_add_from_file(m_builder, path.c_str(), &error) == 0) {
        if (error != nullptr) {
            g_warning("Inspector.ui: %s", error->message);
            g_error_free(error);
        }
        return;
    }
    m_panel = GetControl("InspectorPanel");
    // The controls change look at once when a selection makes them sensitive: the first selection
    // after opening would otherwise fade the whole panel in over a fifth of a second.
    TlTurnOffThemeFades(m_panel);
    // Closing only hides it.
    g_signal_connect(m_panel, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         // Goes through ToggleInspector instead of hiding the window directly, so
                         // that the listener added by ShowWindow is removed as well.
                         static_cast<OktInspectorController*>(self)->ToggleInspector();
                         // TRUE ends the handling of the event; otherwise GTK's default handler
                         // would destroy the window, and m_panel would point at a dead widget.
                         return TRUE;
                     }),
                     this);
    for (const char* width : {"0.5", "1", "1.5", "2.25", "3", "4.5", "6", "8", "12"})
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(GetControl("lineWidthField")), width);
    OktTextFieldLengthFormatter::Attach(GTK_ENTRY(GetControl("resourcesField")), 40);
    OktAttachmentController::Controls attachmentControls;
    attachmentControls.list = GetControl("attachmentsList");
    attachmentControls.add = GetControl("attachmentAddButton");
    attachmentControls.remove = GetControl("attachmentRemoveButton");
    attachmentControls.open = GetControl("attachmentOpenButton");
    attachmentControls.saveAs = GetControl("attachmentSaveAsButton");
    // The document is asked for at each call, so the attachment controller need not be told when
    // another document comes to the front.
    m_attachments = std::make_unique<OktAttachmentController>(attachmentControls, [this]() -> CktDocument* {
        return m_mainDocument != nullptr ? m_mainDocument->GetInternalDocument() : nullptr;
    });
    GtkWidget* depth = GetControl("orgChartDepthPopup");
    // Each value serves as both id and text of its item.
    for (const std::string& value : OktSelectionProxy::OrgChartDepthValues())
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(depth), value.c_str(), value.c_str());
    // Collects the list of each shape kind, so that shapePopup can offer any of the five. The
    // first three come from the tables above.
    for (int i = 0; i < 5; ++i) {
        if (i < 3) {
            m_shapeSources[i] = InspectorShapeItems(kInspectorShapeSources[i]);
            continue;
        }
        // The boundary and relationship lists are the pop-ups' own.
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(GetControl(kInspectorShapeSources[i])));
        GtkTreeIter iter;
        for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
            gchar* text = nullptr;
            gchar* id = nullptr;
            // Column 0 holds the text and column 1 the id, whose number becomes the tag. Both
            // strings are copies made for the caller, hence the two g_free calls; -1 ends the
            // argument list.
            gtk_tree_model_get(model, &iter, 0, &text, 1, &id, -1);
            m_shapeSources[i].emplace_back(std::atoi(id), text);
            g_free(text);
            g_free(id);
        }
    }
    // This pop-up has no row in the binding table because the key it writes changes with the
    // selected kind. The handler uses the key that UpdateShapeMenu stored last.
    g_signal_connect(GetControl("shapePopup"), "changed", G_CALLBACK(+[](GtkComboBox* combo, gpointer self) {
                         auto* controller = static_cast<OktInspectorController*>(self);
                         const char* id = gtk_combo_box_get_active_id(combo);
                         // Three cases must not write to the selection: the pop-up is being
                         // refilled by UpdateShapeMenu, no item is active, or no single kind is
                         // selected and there is no key to write.
                         if (controller->m_fillingShapes || id == nullptr || controller->m_shapeKey.empty())
                             return;
                         controller->GetSelectionProxy()->SetValueForKey(controller->m_shapeKey, static_cast<int32_t>(std::atoi(id)));
                     }),
                     this);
    using K = OktBinding::Kind;
    // The part of the key path before the dot picks the object, the rest is the key on it; Bind
    // splits them. An id that the .ui file lacks is passed over there.
    const struct {
        const char* id;
        K kind;
        const char* key;
    } table[] = {
        {"fillColorTypePopup", K::kComboTag, "selectionProxy.fillColorType"}, {"fillColorWell", K::kColor, "selectionProxy.fillColor"},
        {"lineColorTypePopup", K::kComboTag, "selectionProxy.lineColorType"}, {"lineColorWell", K::kColor, "selectionProxy.lineColor"},
        {"textColorTypePopup", K::kComboTag, "selectionProxy.textColorType"}, {"textColorWell", K::kColor, "selectionProxy.textColor"},
        {"lineWidthField", K::kComboNumber, "selectionProxy.lineWidth"}, {"dashStylePopup", K::kComboTag, "selectionProxy.lineDashStyle"},
        {"relationshipShapePopup", K::kComboTag, "selectionProxy.relationshipShape"}, {"startShapePopup", K::kComboTag, "selectionProxy.startShape"},
        {"endShapePopup", K::kComboTag, "selectionProxy.endShape"}, {"boundaryShapePopup", K::kComboTag, "selectionProxy.boundaryShape"},
        {"leftMarginField", K::kSpin, "selectionProxy.leftMargin"}, {"leftMarginForAllCheckbox", K::kCheck, "selectionProxy.useLeftMarginForAll"},
        {"rightMarginField", K::kSpin, "selectionProxy.rightMargin"}, {"topMarginField", K::kSpin, "selectionProxy.topMargin"},
        {"bottomMarginField", K::kSpin, "selectionProxy.bottomMargin"}, {"paddingField", K::kSpin, "selectionProxy.padding"},
        {"preferredWidthField", K::kSpin, "selectionProxy.preferredWidth"}, {"layoutPopup", K::kComboTag, "selectionProxy.subTopicsCombinedGrowth"},
        {"orgChartDepthPopup", K::kComboText, "selectionProxy.orgChartDepth"}, {"distanceFromParentField", K::kSpin, "selectionProxy.distanceFromParent"},
        {"distanceBetweenSiblingsField", K::kSpin, "selectionProxy.distanceBetweenSiblings"}, {"lineStylePopup", K::kComboTag, "selectionProxy.connectionStyle"},
        {"lineAnchorPopup", K::kComboTag, "selectionProxy.connectionPoint"}, {"hyperlinkTypeField", K::kLabel, "selectionProxy.hyperlinkTypeString"},
        {"hyperlinkModifyButton", K::kEnabled, "selectionProxy.hyperlinkModifyButtonEnabled"}, {"hyperlinkDetailTabs", K::kPage, "selectionProxy.hyperlinkTypeIndex"},
        {"hyperlinkURLField", K::kLabel, "selectionProxy.hyperlinkURL"}, {"hyperlinkTopicNameField", K::kLabel, "selectionProxy.hyperlinkTopicName"},
        {"hyperlinkTopicFileField", K::kLabel, "selectionProxy.hyperlinkTopicFile"}, {"hyperlinkFilePathField", K::kLabel, "selectionProxy.hyperlinkFileFolderPath"},
        {"hyperlinkMailAddressField", K::kLabel, "selectionProxy.hyperlinkMailtoAddress"}, {"hyperlinkMailSubjectField", K::kLabel, "selectionProxy.hyperlinkMailtoSubject"},
        {"hyperlinkUnknownField", K::kLabel, "selectionProxy.hyperlinkUnknownString"}, {"bookmarkLabelField", K::kEntry, "selectionProxy.label"},
        {"imageAlignmentPopup", K::kComboTag, "selectionProxy.topicTextImageAlignmentDetail"},
        {"priorityPopup", K::kComboTag, "selectionProxy.priority"}, {"percentCompletePopup", K::kComboTag, "selectionProxy.complete"},
        {"startDateCheckbox", K::kCheck, "selectionProxy.hasStartDate"}, {"startDateField", K::kDate, "selectionProxy.startDate"},
        {"dueDateCheckbox", K::kCheck, "selectionProxy.hasDueDate"}, {"dueDateField", K::kDate, "selectionProxy.dueDate"},
        {"durationField", K::kSpin, "selectionProxy.durationInCurrentUnits"}, {"durationUnitsPopup", K::kComboTag, "selectionProxy.durationUnits"},
        {"resourcesField", K::kEntry, "selectionProxy.resources"},
        {"notesAlignmentPopup", K::kComboTag, "notesProxy.alignment"}, {"notesBulletsCheckbox", K::kCheck, "notesProxy.bullets"},
        {"notesTextColorPopup", K::kComboTag, "notesProxy.textColorType"}, {"notesTextColorWell", K::kColor, "notesProxy.textColor"},
        {"notesHilightColorPopup", K::kComboTag, "notesProxy.hilightColorType"}, {"notesHilightColorWell", K::kColor, "notesProxy.hilightColor"},
    };
    // Has to run before AttachFormatters, which ends by refreshing the measured fields through
    // their bindings.
    for (const auto& row : table)
        Bind(row.id, static_cast<int>(row.kind), row.key);
    // The controls of a page that was not shown take the values that changed meanwhile.
    GSList* objects = gtk_builder_get_objects(m_builder);
    for (GSList* item = objects; item != nullptr; item = item->next) {
        // G_CONNECT_AFTER lets the notebook change its page first, so the controls of the new page
        // count as shown when the bindings are refreshed. G_CONNECT_SWAPPED puts the inspector
        // first among the arguments, the only one the handler takes. Nested notebooks are
        // connected as well.
        if (GTK_IS_NOTEBOOK(item->data))
            g_signal_connect_data(item->data, "switch-page", G_CALLBACK(+[](OktInspectorController* self) { self->ShowBindingsBehind(); }), this,
                                  nullptr, static_cast<GConnectFlags>(G_CONNECT_AFTER | G_CONNECT_SWAPPED));
    }
    g_slist_free(objects);
    // The hyperlink sheet edits the link of the map in front.
    g_signal_connect(GetControl("hyperlinkModifyButton"), "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         // Read at the click, so the action goes to the window of the document
                         // that is in front then.
                         OktMapDocument* document = static_cast<OktInspectorController*>(self)->m_mainDocument;
                         if (document != nullptr && document->GetWindowController() != nullptr)
                             document->GetWindowController()->GetWindow()->ActivateAction("modifyHyperlink");
                     }),
                     this);
    // The order of these steps counts. InsertMenuImages comes before ObserveShapes, which fills
    // the shape pop-up for the first time without measuring it. FitPopUps comes last and measures
    // it together with the others, when their items and pictures are in place.
    ConnectPanelButtons();
    InsertMenuImages();
    AttachFormatters();
    ObserveShapes();
    MakeColorWells();
    FitPopUps(m_builder);
}

void OktInspectorController::ConnectPanelButtons()
{
    Bind("notesTableButton", static_cast<int>(OktBinding::Kind::kEnabled), "notesProxy.tableButtonEnabled");
    g_signal_connect(GetControl("notesTableButton"), "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         static_cast<OktInspectorController*>(self)->TableButtonAction();
                     }),
                     this);
    g_signal_connect(GetControl("inspectorHelpButton"), "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         static_cast<OktInspectorController*>(self)->ShowInspectorHelp();
                     }),
                     this);
    std::vector<GtkWidget*> tabButtons;
    for (const char* id : {"GeneralTabButton", "NotesTabButton", "LinkTabButton", "IconTabButton", "TaskTabButton"}) {
        // A button the .ui file lacks is left out of the list, so no null gets into it.
        if (GtkWidget* button = GetControl(id))
            tabButtons.push_back(button);
    }
    m_tabButtons = std::make_unique<OktInspectorTabButtons>(tabButtons, GetControl("mainTabs"));
}

void OktInspectorController::MakeColorWells()
{
    OktColorWell::RegisterNoAlphaTag(OktNotesView::kNotesColorWellTag);
    // The tag splits the wells in two groups. ColorWellChanging follows those with
    // kFormatColorWellTag and ignores the notes wells, so starting to edit text does not
    // deactivate a notes well.
    const struct {
        const char* id;
        int32_t tag;
        const char* type;
    } wells[] = {{"fillColorWell", kFormatColorWellTag, "selectionProxy.fillColorType"},
                 {"lineColorWell", kFormatColorWellTag, "selectionProxy.lineColorType"},
                 {"textColorWell", kFormatColorWellTag, "selectionProxy.textColorType"},
                 {"notesTextColorWell", OktNotesView::kNotesColorWellTag, "notesProxy.textColorType"},
                 {"notesHilightColorWell", OktNotesView::kNotesColorWellTag, "notesProxy.hilightColorType"}};
    for (const auto& well : wells) {
        GtkWidget* button = GetControl(well.id);
        if (button == nullptr)
            continue;
        // The wells are held by pointer, so their addresses stay the same while the vector grows.
        // m_activeColorWell and the comparison in ColorWellChanging depend on that.
        m_colorWells.emplace_back(well.id, std::make_unique<OktColorWell>(well.tag, button));
        m_colorWells.back().second->FitMultipleValues();
        // The well marks an automatic colour or no colour as its colour type says.
        Bind(well.id, static_cast<int>(OktBinding::Kind::kSpecialColor), well.type);
    }
    TlNotificationCenter& center = TlNotificationCenter::Default();
    // The handlers capture this object, so their tokens are kept for the destructor to remove.
    m_wellObservers.push_back(center.AddObserver(OktColorWell::kActivationChangeNotification, nullptr,
                                                 [this](const std::string&, const void* well) { ColorWellChanging(well); }));
    m_wellObservers.push_back(center.AddObserver(OktFieldEditorNotifications::kBecomeFirstResponder, nullptr,
                                                 [this](const std::string&, const void*) { TextViewChanging(true); }));
    m_wellObservers.push_back(center.AddObserver(OktFieldEditorNotifications::kResignFirstResponder, nullptr,
                                                 [this](const std::string&, const void*) { TextViewChanging(false); }));
    // The panel's text fields edit text as the map's field editor does.
    g_signal_connect(m_panel, "set-focus", G_CALLBACK(+[](GtkWindow*, GtkWidget* focus, gpointer self) {
                         static_cast<OktInspectorController*>(self)->PanelFocusChanged(focus);
                     }),
                     this);
}

OktColorWell* OktInspectorController::GetColorWell(const char* id) const
{
    for (const auto& [name, well] : m_colorWells) {
        if (name == id)
            return well.get();
    }
    return nullptr;
}

// Turns the panel's focus changes into begin and end notices of text editing. Going from one entry
// to another posts a resign for the first and then a become for the second; going from an entry to
// a button posts the resign alone; going between two buttons posts nothing, since both count as no
// field.
void OktInspectorController::PanelFocusChanged(GtkWidget* focus)
{
    // A GTK spin button is an entry too, so the margin and length fields are included.
    GtkWidget* field = focus != nullptr && GTK_IS_ENTRY(focus) ? focus : nullptr;
    if (field == m_focusedField)
        return;
    TlNotificationCenter& center = TlNotificationCenter::Default();
    if (m_focusedField != nullptr) {
        GtkWidget* left = m_focusedField;
        // Cleared before the notice goes out, so that during it no field counts as focused.
        m_focusedField = nullptr;
        center.Post(OktFieldEditorNotifications::kResignFirstResponder, left);
    }
    m_focusedField = field;
    if (field != nullptr)
        center.Post(OktFieldEditorNotifications::kBecomeFirstResponder, field);
}

// Text editing and an active format colour well exclude each other. This is one half, where the
// text takes over from the well; ColorWellChanging is the other, where a well is turned off
// because text is being edited.
void OktInspectorController::TextViewChanging(bool active)
{
    m_fieldEditorActive = active;
    if (active && m_activeColorWell != nullptr)
        m_activeColorWell->Deactivate();
}

// Hears of activation and of deactivation alike. The sender is compared by address with the
// panel's own wells and is used only after a match, so a well from elsewhere is ignored.
void OktInspectorController::ColorWellChanging(const void* object)
{
    OktColorWell* well = nullptr;
    for (const auto& entry : m_colorWells) {
        if (entry.second.get() == object)
            well = entry.second.get();
    }
    if (well == nullptr || well->GetTag() != kFormatColorWellTag)
        return;
    // Set on a deactivation as well, so this is the format well that reported last and need not be
    // active.
    m_activeColorWell = well;
    // The call to Deactivate leads back into this method, where the well is no longer active and
    // this branch is skipped; that inner call has stored the well again.
    if (m_fieldEditorActive && well->IsActive()) {
        // Its deactivation is heard here too: forgotten after it.
        well->Deactivate();
        m_activeColorWell = nullptr;
    }
}

void OktInspectorController::AttachFormatters()
{
    // The field gets a bare pointer to a formatter that is a member of the inspector, both as
    // object data and for the two signals. Nothing is copied, so a later SetUnits on the formatter
    // reaches every field attached to it.
    const auto attach = [this](const char* id, OktMeasurementFormatter* formatter) {
        GtkWidget* field = GetControl(id);
        if (field == nullptr)
            return;
        // Millimetres kept finely enough for inches.
        gtk_spin_button_set_digits(GTK_SPIN_BUTTON(field), 3);
        // UpdateMeasurementUnits recognizes the measured fields by this entry.
        g_object_set_data(G_OBJECT(field), "measurement-formatter", formatter);
        // Replaces the spin button's own text: the value stays in millimetres and the formatter
        // writes it in the current units. TRUE tells GTK that the text has been set.
        g_signal_connect(field, "output", G_CALLBACK(+[](GtkSpinButton* spin, gpointer data) -> gboolean {
                             const auto* shown = static_cast<const OktMeasurementFormatter*>(data);
                             const float value = static_cast<float>(gtk_spin_button_get_value(spin));
                             gtk_entry_set_text(GTK_ENTRY(spin), shown->StringForValue(value).GetUTF8().c_str());
                             return TRUE;
                         }),
                         formatter);
        // The way back from typed text to millimetres. Text the formatter cannot read gives
        // GTK_INPUT_ERROR, so it is not taken as a value; a readable one is brought within the
        // formatter's limits first.
        g_signal_connect(field, "input", G_CALLBACK(+[](GtkSpinButton* spin, gdouble* value, gpointer data) -> gint {
                             const auto* reading = static_cast<const OktMeasurementFormatter*>(data);
                             float millimetres = 0;
                             if (!reading->GetValueForString(CString(gtk_entry_get_text(GTK_ENTRY(spin))), millimetres))
                                 return GTK_INPUT_ERROR;
                             *value = reading->Clamp(millimetres);
                             return TRUE;
                         }),
                         formatter);
    };
    // Margins run from 0 to 500 millimetres, the lengths have no upper limit here. The limits are
    // set before the fields are attached and first drawn.
    m_marginsFormatter.SetMinimum(0.0f);
    m_marginsFormatter.SetMaximum(500.0f);
    m_unboundedFormatter.SetMinimum(0.0f);
    for (const char* id : kInspectorMarginFields)
        attach(id, &m_marginsFormatter);
    for (const char* id : kInspectorLengthFields)
        attach(id, &m_unboundedFormatter);
    m_optionsWatcher = std::make_unique<CktInspectorAppOptionsWatcher>();
    // The fields were bound before they had a formatter; this sets the units and draws them again
    // through it.
    UpdateMeasurementUnits();
    WatchLeftMarginConfirmed();
}

// Keeps two pieces of state on the field itself: "edit-start", the value when the edit began, and
// "edited", which is set once the text has changed since then.
void OktInspectorController::WatchLeftMarginConfirmed()
{
    // A value typed over the same value (10 over 10.0) changes no binding; with "use for all"
    // on, confirming it still gives every margin the left one.
    GtkWidget* field = GetControl("leftMarginField");
    if (field == nullptr)
        return;
    g_signal_connect(field, "focus-in-event", G_CALLBACK(+[](GtkWidget* spin, GdkEvent*, gpointer) -> gboolean {
                         BeginLeftMarginEdit(spin);
                         return FALSE;
                     }),
                     nullptr);
    g_signal_connect(field, "changed", G_CALLBACK(+[](GtkEditable* spin, gpointer) {
                         g_object_set_data(G_OBJECT(spin), "edited", GINT_TO_POINTER(1));
                     }),
                     nullptr);
    // Connected after the default handler, in which the spin button turns the typed text into its
    // value; an earlier handler would still read the old one.
    g_signal_connect_after(field, "activate", G_CALLBACK(+[](GtkEntry* spin, gpointer data) {
                               auto* inspector = static_cast<OktInspectorController*>(data);
                               const double value = gtk_spin_button_get_value(GTK_SPIN_BUTTON(spin));
                               const auto* begun = static_cast<const double*>(g_object_get_data(G_OBJECT(spin), "edit-start"));
                               const bool edited = g_object_get_data(G_OBJECT(spin), "edited") != nullptr;
                               GtkWidget* forAll = inspector->GetControl("leftMarginForAllCheckbox");
                               OktSelectionProxy* proxy = inspector->GetSelectionProxy();
                               // Covers just the case where the value stayed the same. Started at
                               // 10.0 and confirmed as 10, the difference is 0 and all margins get
                               // 10; confirmed as 12, the difference is 2 and the change is left
                               // to the field's binding. The tolerance allows for rounding in the
                               // conversion.
                               if (edited && begun != nullptr && std::fabs(value - *begun) < 0.0001 && forAll != nullptr &&
                                   gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(forAll)) && proxy != nullptr)
                                   proxy->SetValueForKey("allMargins", static_cast<float>(value));
                               // Confirming starts a new edit, so pressing Enter again without
                               // typing does nothing.
                               BeginLeftMarginEdit(GTK_WIDGET(spin));
                           }),
                           this);
}

void OktInspectorController::BeginLeftMarginEdit(GtkWidget* field)
{
    // Setting the entry again runs the delete function on the previous number, and so does the end
    // of the field, so each start value is freed once.
    g_object_set_data_full(G_OBJECT(field), "edit-start", new double(gtk_spin_button_get_value(GTK_SPIN_BUTTON(field))),
                           [](gpointer start) { delete static_cast<double*>(start); });
    g_object_set_data(G_OBJECT(field), "edited", nullptr);
}

// Passes the application's unit to both formatters and redraws the measured fields. The stored
// millimetres do not change, only their text and the step of the arrows. Without options the unit
// is 0.
void OktInspectorController::UpdateMeasurementUnits()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    const int32_t units = options != nullptr ? static_cast<int32_t>(options->GetMeasurementUnit()) : 0;
    m_marginsFormatter.SetUnits(units);
    m_unboundedFormatter.SetUnits(units);
    for (const auto& binding : m_bindings) {
        GtkWidget* field = binding->GetWidget();
        // Bindings of other controls carry no formatter; skipping them also keeps the cast to a
        // spin button below valid.
        if (g_object_get_data(G_OBJECT(field), "measurement-formatter") == nullptr)
            continue;
        const auto* formatter = static_cast<const OktMeasurementFormatter*>(g_object_get_data(G_OBJECT(field), "measurement-formatter"));
        GtkAdjustment* adjustment = gtk_spin_button_get_adjustment(GTK_SPIN_BUTTON(field));
        gtk_adjustment_set_step_increment(adjustment, formatter->GetIncrement());
        binding->Refresh();
    }
}

void OktInspectorController::InsertMenuImages()
{
    const struct {
        const char* id;
        const char* table;
    } pictured[] = {
        {"imageAlignmentPopup", "ImageAlignmentImageNames"}, {"boundaryShapePopup", "BoundaryShapeImageNames"},
        {"relationshipShapePopup", "RelationshipLineShapeImageNames"}, {"layoutPopup", "LayoutShapeImageNames"},
        {"lineStylePopup", "LineStyleImageNames"}, {"lineAnchorPopup", "LineAnchorImageNames"},
        {"dashStylePopup", "DashStyleImageNames"}, {"startShapePopup", "ConnectionShapeImageNames"},
        {"endShapePopup", "ConnectionShapeImageNames"}, {"priorityPopup", "PriorityImageNames"},
        {"percentCompletePopup", "PercentCompleteImageNames"}, {"fillColorTypePopup", "ColorTypeImageNames"},
        {"lineColorTypePopup", "ColorTypeImageNames"}, {"textColorTypePopup", "ColorTypeImageNames"},
        {"notesTextColorPopup", "ColorTypeImageNames"}, {"notesHilightColorPopup", "ColorTypeImageNames"},
    };
    for (const auto& entry : pictured) {
        // The name is captured as a string of its own, because the function is kept by the
        // pop-up's pictures while the table here ends with this method.
        if (GtkWidget* combo = GetControl(entry.id))
            OktInspectorImages::InsertImages(combo, [table = std::string(entry.table)] { return table; });
    }
    // The shape pop-up shows the pictures of the kind it offers now.
    OktInspectorImages::InsertImages(GetControl("shapePopup"), [this] {
        const char* const tables[5] = {"TopicShapeImageNames", "CalloutShapeImageNames", "FloatingTopicShapeImageNames", "BoundaryShapeImageNames",
                                       "RelationshipLineShapeImageNames"};
        // Looks up m_shapeKey each time it is asked, so the answer follows UpdateShapeMenu. With
        // no single kind selected no key matches and the name is empty.
        for (int i = 0; i < 5; ++i) {
            if (m_shapeKey == kInspectorShapeKeys[i])
                return std::string(tables[i]);
        }
        return std::string();
    });
}

// Connects one control to one key. The resolver stores no proxy but looks for it when asked, which
// is what lets Rebind move a control to another document.
void OktInspectorController::Bind(const char* id, int kind, const std::string& keyPath)
{
    GtkWidget* widget = GetControl(id);
    if (widget == nullptr)
        return;
    // For "notesProxy.alignment" the dot is at 10 and the key is "alignment".
    const size_t dot = keyPath.find('.');
    const std::string key = keyPath.substr(dot + 1);
    OktBinding::Resolver resolver;
    // The test for "hyperlink" at the start of the key must agree with the one in
    // MainWindowFocusChanged, which rebinds exactly those controls when m_linksOnNotes flips.
    if (keyPath.compare(0, dot, "notesProxy") == 0)
        resolver = [this] { return static_cast<OktObservable*>(m_notesProxy.get()); };
    else if (key.rfind("hyperlink", 0) == 0)
        // The link controls follow the notes while the notes view has the keyboard.
        resolver = [this] { return m_linksOnNotes ? static_cast<OktObservable*>(m_notesProxy.get()) : GetSelectionProxy(); };
    else
        resolver = [this] { return static_cast<OktObservable*>(GetSelectionProxy()); };
    m_bindings.push_back(std::make_unique<OktBinding>(widget, static_cast<OktBinding::Kind>(kind), resolver, key));
    // A control on a hidden page may fall behind its value; GetControl and ShowBindingsBehind
    // bring it up to date.
    m_bindings.back()->SetWaitsWhileHidden(true);
}

// Starts or stops following the focus in a document's map window. There is one handler id for the
// whole inspector, so the old window has to be let go before a new one is watched. A document
// without a window controller is passed over.
void OktInspectorController::WatchFocusOf(OktMapDocument* document, bool watch)
{
    OktMapWindowController* window = document != nullptr ? document->GetWindowController() : nullptr;
    if (window == nullptr)
        return;
    GtkWindow* gtkWindow = window->GetGtkWindow();
    if (!watch) {
        if (m_focusHandler != 0)
            g_signal_handler_disconnect(gtkWindow, m_focusHandler);
        m_focusHandler = 0;
        // Acts as if the focus had left, so the notes proxy lets go of the notes view before the
        // document changes.
        MainWindowFocusChanged(nullptr);
        return;
    }
    m_focusHandler = g_signal_connect(gtkWindow, "set-focus", G_CALLBACK(+[](GtkWindow*, GtkWidget* focus, gpointer self) {
                                          static_cast<OktInspectorController*>(self)->MainWindowFocusChanged(focus);
                                      }),
                                      this);
    // The signal reports later changes only, so the present focus is passed on by hand.
    // MainWindowFocusChanged looks at m_mainDocument, which must already be the document being
    // watched.
    MainWindowFocusChanged(gtk_window_get_focus(gtkWindow));
}

void OktInspectorController::MainWindowFocusChanged(GtkWidget* focus)
{
    OktMapWindowController* window = m_mainDocument != nullptr ? m_mainDocument->GetWindowController() : nullptr;
    OktNotesViewController* notes = window != nullptr ? window->GetNotesViewController() : nullptr;
    OktNotesView* view = notes != nullptr ? notes->GetNotesView() : nullptr;
    // Only the notes view's own widget counts; focus on a widget inside or beside it does not.
    const bool onNotes = view != nullptr && focus != nullptr && focus == view->GetWidget();
    m_notesProxy->SetNotesView(onNotes ? view : nullptr, onNotes ? m_mainDocument->GetInternalDocument() : nullptr);
    // Most focus changes leave this as it was, and the link controls are rebound only when it
    // flips. The flag is set before the rebinding because the resolvers read it.
    if (onNotes == m_linksOnNotes)
        return;
    m_linksOnNotes = onNotes;
    for (const auto& binding : m_bindings) {
        if (binding->GetKey().rfind("hyperlink", 0) == 0)
            binding->Rebind();
    }
}

// Falls back on m_lastResort both without a document and for a document that has no proxy, so
// callers use the result without a null test.
OktSelectionProxy* OktInspectorController::GetSelectionProxy() const
{
    OktSelectionProxy* proxy = m_mainDocument != nullptr ? m_mainDocument->GetInspectorProxy() : nullptr;
    return proxy != nullptr ? proxy : m_lastResort.get();
}

// Switches the whole panel to another document, or to none with null. Setting the same document
// again does nothing. The old document must still be usable, since its window is let go and its
// proxy is told here.
void OktInspectorController::SetMainDocument(OktMapDocument* document)
{
    OktMapDocument* old = m_mainDocument;
    if (old == document)
        return;
    // The old window is released before the member changes and the new one is watched after it,
    // because MainWindowFocusChanged finds the notes view through m_mainDocument.
    WatchFocusOf(old, false);
    m_mainDocument = document;
    WatchFocusOf(document, true);
    // Either may be null, at the first document and after the last; the loop skips it.
    for (OktMapDocument* changed : {old, document}) {
        if (OktSelectionProxy* proxy = changed != nullptr ? changed->GetInspectorProxy() : nullptr)
            proxy->EnabledStateChanged();
    }
    RebindAll();
    // Comes last: it can set off the waiter of ApplyPreferencesWhenDocument, which then works on a
    // panel already bound to the new document.
    DidChangeValueForKey("document");
}

// Tells whether there is a document, not which: 1 with one, nothing without. A waiter that starts
// from nothing therefore fires at the first document, while going from one document to another
// gives equal values.
OktProxyValue OktInspectorController::ValueForKey(const std::string& key)
{
    if (key == "document" && m_mainDocument != nullptr)
        return int32_t(1);
    return OktProxyValue();
}

void OktInspectorController::ApplyPreferencesWhenDocument()
{
    // A call is already waiting, so a second one would only apply the preferences twice.
    if (m_preferencesWaiter != nullptr)
        return;
    if (m_mainDocument != nullptr) {
        ApplyPreferences();
        return;
    }
    m_preferencesWaiter = OktBindingWaiter::Wait(this, "document", OktProxyValue(), [this] {
        // The waiter has deleted itself by now; a pointer left here would make the destructor
        // cancel an object that is gone.
        m_preferencesWaiter = nullptr;
        ApplyPreferences();
    });
}

void OktInspectorController::ApplyPreferences()
{
    if (m_panel == nullptr)
        return;
    double x = 0, y = 0, width = 0, height = 0;
    if (OktMapWindowController::FrameFromString(InspectorStringPreference(kPositionKey, ""), x, y, width, height)) {
        TlRect frame{x, y, width, height};
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
        // A display need not name a primary monitor; the first one is taken then. With no monitor
        // at all the stored frame is not used.
        if (monitor == nullptr && display != nullptr && gdk_display_get_n_monitors(display) > 0)
            monitor = gdk_display_get_monitor(display, 0);
        GdkRectangle area{0, 0, 0, 0};
        if (monitor != nullptr)
            gdk_monitor_get_workarea(monitor, &area);
        // A frame from another screen is brought onto this one.
        if (monitor != nullptr && OktMapWindowController::FitFrameToArea(frame, {double(area.x), double(area.y), double(area.width), double(area.height)})) {
            gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(m_panel)));
            // Keeps ShowWindow from moving the panel to its initial corner. If the stored frame
            // cannot be used this stays unset, and the panel is placed there when first shown.
            m_placed = true;
            gtk_window_move(GTK_WINDOW(m_panel), static_cast<int>(frame.x), static_cast<int>(frame.y));
            gtk_window_resize(GTK_WINDOW(m_panel), static_cast<int>(frame.width), static_cast<int>(frame.height));
        }
    }
    // With lastOnly the General page is searched but not brought to the front; just its inner
    // notebook goes to FormatTab. If the stored state is then "Icon", the icon page shows, and
    // General opens on FormatTab later.
    SetTabViewState("General:FormatTab", true);
    SetTabViewState(InspectorStringPreference(kTabStateKey, "Icon"));
    // Toggles only when the panel is not yet as wanted. A missing preference counts as shown.
    if (InspectorBoolPreference(kShowInspectorKey, true) != IsVisible())
        ToggleInspector();
}

void OktInspectorController::UpdatePreferences()
{
    if (m_panel == nullptr)
        return;
    // A panel that was not placed has no position of its own to keep, and storing one would
    // replace the frame saved earlier.
    if (m_placed) {
        int x = 0, y = 0, width = 0, height = 0;
        gtk_window_get_position(GTK_WINDOW(m_panel), &x, &y);
        gtk_window_get_size(GTK_WINDOW(m_panel), &width, &height);
        InspectorSetStringPreference(kPositionKey, OktMapWindowController::FrameToString(x, y, width, height));
    }
    InspectorSetStringPreference(kTabStateKey, GetTabViewState());
    CFPreferencesSetAppValue(CString(kShowInspectorKey).GetNativeString(), IsVisible() ? kCFBooleanTrue : kCFBooleanFalse,
                             kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

void OktInspectorController::DocumentWillClose(OktMapDocument* document)
{
    // Has to be called while the document and its window still exist, as SetMainDocument
    // disconnects from them. A document in the background needs nothing.
    if (document == m_mainDocument)
        SetMainDocument(nullptr);
}

void OktInspectorController::RebindAll()
{
    for (const auto& binding : m_bindings)
        binding->Rebind();
    ObserveShapes();
}

// Moves the observers to the current proxy. The tokens belong to the proxy that gave them out, so
// they are removed from m_observedProxy, which must still be alive, and not from the new one.
void OktInspectorController::ObserveShapes()
{
    if (m_observedProxy != nullptr) {
        for (uint64_t token : m_shapeObservers)
            m_observedProxy->RemoveObserver(token);
    }
    m_shapeObservers.clear();
    m_observedProxy = GetSelectionProxy();
    for (const char* key : kInspectorShapeKeys)
        m_shapeObservers.push_back(m_observedProxy->AddObserver(key, [this](const std::string&) { UpdateShapeMenu(); }));
    m_shapeObservers.push_back(m_observedProxy->AddObserver("attachmentContents", [this](const std::string&) { UpdateAttachments(); }));
    // Observers report later changes only; what the new proxy holds now is fetched here.
    UpdateShapeMenu();
    UpdateAttachments();
}

void OktInspectorController::UpdateAttachments()
{
    // The controller is missing if the panel could not be loaded, yet a change of document still
    // leads here.
    if (m_attachments == nullptr)
        return;
    const OktProxyValue value = GetSelectionProxy()->ValueForKey("attachmentContents");
    // Anything but a list of titles, such as nothing or a marker, gives null and is passed on as
    // an empty list with false. A topic without attachments gives an empty list with true, so the
    // two cases stay apart.
    const auto* titles = std::get_if<std::vector<std::string>>(&value);
    // Only one topic's attachments are listed.
    m_attachments->SetContent(titles != nullptr ? *titles : std::vector<std::string>(), titles != nullptr);
}

// Refills the shape pop-up from the five shape keys, or returns early when list, key, sensitivity
// and chosen item are already right.
void OktInspectorController::UpdateShapeMenu()
{
    GtkWidget* popup = GetControl("shapePopup");
    if (popup == nullptr)
        return;
    std::array<OktProxyValue, 5> shapes;
    for (int i = 0; i < 5; ++i)
        shapes[i] = GetSelectionProxy()->ValueForKey(kInspectorShapeKeys[i]);
    const ShapeMenu menu = ComputeShapeMenu(shapes, m_shapeSources);
    // Each of the five keys reports after a selection change or an edit: refilling the pop-up
    // with what it holds already only makes GTK measure it again.
    if (m_shapesFilled && menu.items == m_filledShapeItems && menu.key == m_shapeKey &&
        gtk_widget_get_sensitive(popup) == static_cast<gboolean>(menu.enabled)) {
        const bool listed = std::any_of(menu.items.begin(), menu.items.end(), [&menu](const auto& item) { return item.first == menu.selectedTag; });
        const char* active = gtk_combo_box_get_active_id(GTK_COMBO_BOX(popup));
        // For tag 103 in the list, the active id must be "103". For mixed or unlisted values
        // nothing may be active, which GTK gives as -1. A disabled pop-up must stand on its blank
        // item at index 0.
        const bool shown = menu.selectedTag >= 0 && listed
                               ? active != nullptr && std::to_string(menu.selectedTag) == active
                               : gtk_combo_box_get_active(GTK_COMBO_BOX(popup)) == (menu.enabled ? -1 : 0);
        if (shown) {
            OktMultipleValuesHint::Mark(popup, menu.multiple);
            return;
        }
    }
    // Emptying and filling emit "changed"; the flag keeps the pop-up's handler from writing those
    // passing states into the selection.
    m_fillingShapes = true;
    gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(popup));
    for (const auto& [tag, title] : menu.items)
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(popup), std::to_string(tag).c_str(), title.c_str());
    // Setting the id fails for a tag that is not in the list, and the pop-up then shows no item,
    // as it does for mixed values.
    if (menu.selectedTag < 0 || !gtk_combo_box_set_active_id(GTK_COMBO_BOX(popup), std::to_string(menu.selectedTag).c_str()))
        gtk_combo_box_set_active(GTK_COMBO_BOX(popup), menu.enabled ? -1 : 0);
    m_fillingShapes = false;
    // A new list is measured again; the first is, with every pop-up, once the panel is built.
    if (m_shapesFilled)
        OktPopUpWidth::Fit(popup);
    OktMultipleValuesHint::Mark(popup, menu.multiple);
    // Kept for the comparison at the next call. The key stored below also tells the pop-up's
    // handler where to write a choice and the picture function which table to use.
    m_filledShapeItems = menu.items;
    m_shapesFilled = true;
    m_shapeKey = menu.key;
    gtk_widget_set_sensitive(popup, menu.enabled);
}

bool OktInspectorController::IsVisible() const
{
    return m_panel != nullptr && gtk_widget_get_visible(m_panel);
}

// Shows the panel and may be called when it is visible already: m_listening lets just one listener
// be added until ToggleInspector removes it.
void OktInspectorController::ShowWindow()
{
    if (m_panel == nullptr)
        return;
    if (!m_listening) {
        m_listening = true;
        OktSelectionProxy::AddListener();
    }
    if (!m_placed) {
        // Measured with its controls shown.
        gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(m_panel)));
        m_placed = true;
        EstablishInitialPosition();
    }
    gtk_widget_show_all(m_panel);
}

// Used when no stored frame has placed the panel. It stays where the window system puts it if
// there is no monitor.
void OktInspectorController::EstablishInitialPosition()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(GTK_WINDOW(m_panel), &width, &height);
    GtkRequisition natural;
    gtk_widget_get_preferred_size(m_panel, nullptr, &natural);
    // The default width can be -1 when none is set, or too small for the controls, so the natural
    // width is the least. In a work area at 0, 25 that is 1440 wide, a panel of 300 goes to x 1136
    // and y 29.
    width = std::max(width, natural.width);
    // The top right corner of the screen's work area, 4 points in.
    gtk_window_move(GTK_WINDOW(m_panel), area.x + area.width - width - 4, area.y + 4);
}

// Also serves the window's close button and ApplyPreferences. Hiding gives back the listener that
// ShowWindow added, so the two stay paired.
void OktInspectorController::ToggleInspector()
{
    if (!IsVisible()) {
        ShowWindow();
        return;
    }
    if (m_listening) {
        m_listening = false;
        OktSelectionProxy::RemoveListener();
    }
    gtk_widget_hide(m_panel);
}

void OktInspectorController::ShowInspector(int which)
{
    const std::string state = TabStateFor(which);
    // The tab is chosen before the window is shown, so the panel does not open on another page
    // first. A panel already visible just changes its tab.
    if (!state.empty())
        SetTabViewState(state);
    if (!IsVisible())
        ShowWindow();
}

// Follows the current pages inward from the main notebook and joins their names with colons:
// General with its spacing page in front gives "General:SpacingTab". SetTabViewState takes the
// same form.
std::string OktInspectorController::GetTabViewState() const
{
    std::string state;
    GtkWidget* notebook = GetControl("mainTabs");
    while (notebook != nullptr) {
        GtkWidget* page = gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook)));
        // Happens for a notebook without pages; the names collected so far are returned.
        if (page == nullptr)
            break;
        if (!state.empty())
            state += ':';
        state += InspectorPageName(page);
        notebook = InspectorFindNotebook(page);
        // The link tab's pages follow the link; they are no tab state.
        if (notebook == GetControl("hyperlinkDetailTabs"))
            break;
    }
    return state;
}

// Walks down the notebooks by page name, one level for each part of the state. With lastOnly, the
// outer levels are searched but not switched.
void OktInspectorController::SetTabViewState(const std::string& state, bool lastOnly)
{
    std::vector<std::string> parts;
    // "General:FormatTab" is cut at 7 into two parts, and a state without a colon is one part. An
    // empty state has no parts and changes nothing.
    for (size_t start = 0; !state.empty() && start <= state.size();) {
        const size_t colon = state.find(':', start);
        parts.push_back(state.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    GtkWidget* notebook = GetControl("mainTabs");
    for (size_t i = 0; i < parts.size() && notebook != nullptr; ++i) {
        GtkWidget* found = nullptr;
        int index = -1;
        for (int page = 0; page < gtk_notebook_get_n_pages(GTK_NOTEBOOK(notebook)) && found == nullptr; ++page) {
            GtkWidget* widget = gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), page);
            if (InspectorPageName(widget) == parts[i]) {
                found = widget;
                index = page;
            }
        }
        // An unknown name ends the walk; outer pages that were already switched stay so.
        if (found == nullptr)
            return;
        if (!lastOnly || i + 1 == parts.size())
            gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), index);
        // Goes on inside the page found, which with lastOnly need not be the one in front.
        notebook = InspectorFindNotebook(found);
    }
}

void OktInspectorController::ShowInspectorHelp()
{
    const std::string uri = OktApplicationDelegate::HelpAnchorUri(kHelpAnchor);
    CktApplication* application = CktApplication::Instance();
    // Without a help address, an application or its host the click does nothing.
    if (!uri.empty() && application != nullptr && application->GetHostApplication() != nullptr)
        application->GetHostApplication()->OpenUrl(CString(uri.c_str()));
}

void OktInspectorController::TableButtonAction()
{
    // Acts on the notes view that MainWindowFocusChanged handed to the proxy. A click in the panel
    // leaves the map window's focus widget unchanged, so that view is still set.
    m_notesProxy->TableButtonAction();
}

void OktInspectorController::ToggleDebugInfoPanel()
{
    // Creates the inspector if there is none yet, and the next line creates the debug panel, even
    // when it is then just shown.
    OktInspectorController& inspector = Shared();
    if (inspector.GetDebugInfoPanel().IsVisible())
        inspector.HideDebugInfoPanel();
    else
        inspector.ShowDebugInfoPanel();
}

OktInspectorDebugPanel& OktInspectorController::GetDebugInfoPanel()
{
    // Made at the first request. Both functions look things up when called, so the debug panel
    // follows the document in front without being told.
    if (m_debugPanel == nullptr)
        m_debugPanel = std::make_unique<OktInspectorDebugPanel>([this] { return GetSelectionProxy(); },
                                                                [this] { return m_mainDocument != nullptr ? m_mainDocument->GetDisplayName() : std::string(); });
    return *m_debugPanel;
}

void OktInspectorController::ShowDebugInfoPanel()
{
    GetDebugInfoPanel().Show();
}

void OktInspectorController::HideDebugInfoPanel()
{
    GetDebugInfoPanel().Hide();
}
