/*
 * Runs the window of one map document: it builds the map view, notes pane, side panels, toolbar
 * and zoom bar, and routes actions among them. Menu and toolbar actions meet in
 * PerformNamedAction, which offers each to the notes pane or the focused text widget before the
 * map view's own actions. Changes of focus, selection or document call ScheduleValidation, which
 * gathers them into idle callbacks that refresh the toolbar and the window actions. The
 * constructor builds all parts, but the map view is initialized and the document's events are
 * subscribed to only at the first ShowWindow. The window's frame is written into the map before a
 * save and read back before the first showing. The destructor must cut callbacks and queued work
 * before the parts they use go away.
 */
#include "OktMapWindowController.h"

#include "CktAssignStyleCommand.h"
#include "CktCommand.h"
#include "CktCppNotesViewController.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktDocumentPropertyCommand.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktMacMapView.h"
#include "CktMacMapViewController.h"
#include "CktTopic.h"
#include "CktValidationMemo.h"
#include "CString.h"
#include "DimmingPopUpButton.h"
#include "OktApplicationDelegate.h"
#include "OktBottomToolbarController.h"
#include "OktCommandExceptionReporter.h"
#include "OktDocumentController.h"
#include "OktFieldEditor.h"
#include "OktMapDocument.h"
#include "OktMapMarkerView.h"
#include "OktMapView.h"
#include "OktNotesView.h"
#include "OktHyperlinkDialogController.h"
#include "OktNotesViewController.h"
#include "OktMapViewActions.h"
#include "OktScalePopup.h"
#include "OktWindow.h"
#include "OktSelectionAttributes.h"
#include "OktSpellingPanelController.h"
#include "TlDataModelVocabulary.h"

#include <Foundation/TlNotificationCenter.h>
#include <AppKit/TlAlert.h>
#include <AppKit/TlCanvas.h>
#include <AppKit/TlColorPanel.h>
#include <AppKit/TlFileDialog.h>
#include <AppKit/TlFontPanel.h>
#include <AppKit/TlToolbarItem.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// One entry of a toolbar pull-down: the action name carries a trailing colon, and the tag tells
// apart entries that share an action.
struct MapToolbarMenu {
    // The string-table key of the item's title.
    const __CFString* title;
    const char* action;
    int tag;
};

std::string MapToolbarString(const __CFString* key)
{
    CString text;
    text.LoadString(key);
    return text.GetUTF8();
}

std::unique_ptr<DimmingPopUpButton> MakeMapToolbarPopUp(const char* image, std::initializer_list<MapToolbarMenu> menu,
                                                        TlActionTarget* target)
{
    auto button = std::make_unique<DimmingPopUpButton>(TlSize{44.0, 32.0}, true);
    if (GdkPixbuf* picture = ToolbarWindowController::ImageNamed(image)) {
        button->SetImage(picture);
        // ImageNamed returned a reference for this function to release, which it does once the
        // button has been given the picture.
        g_object_unref(picture);
    }
    // A pull-down menu's first item is its title.
    button->GetMenu().emplace_back("", "", 0);
    for (const MapToolbarMenu& item : menu)
        button->GetMenu().emplace_back(MapToolbarString(item.title), item.action, item.tag);
    button->SetTarget(target);
    return button;
}

// These four actions belong to the focused text widget whenever there is one; TextWidgetFor uses
// this test to decide.
bool IsTextAction(const std::string& name)
{
    return name == "cut" || name == "copy" || name == "paste" || name == "selectAll";
}

// The text widget's own answer: cutting and copying need selected text, cutting and pasting an
// editable widget.
bool ValidateTextAction(GtkWidget* widget, const std::string& name)
{
    bool editable = false;
    bool selection = false;
    // Everything that is not an entry is treated as a text view. That holds because the widget
    // comes from TextWidgetFor, which returns just these two kinds.
    if (GTK_IS_ENTRY(widget)) {
        editable = gtk_editable_get_editable(GTK_EDITABLE(widget)) != 0;
        selection = gtk_editable_get_selection_bounds(GTK_EDITABLE(widget), nullptr, nullptr) != 0;
    } else {
        editable = gtk_text_view_get_editable(GTK_TEXT_VIEW(widget)) != 0;
        selection = gtk_text_buffer_get_has_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget))) != 0;
    }
    if (name == "cut")
        return editable && selection;
    if (name == "copy")
        return selection;
    if (name == "paste")
        return editable;
    return true;
}

void PerformTextAction(GtkWidget* widget, const std::string& name)
{
    // Cut, copy and paste have signals of the same names on both widget kinds, for example "cut"
    // gives "cut-clipboard". GtkEntry is given its whole range directly instead, where -1 means
    // the end of the text, and the text view takes "select-all".
    if (name != "selectAll")
        g_signal_emit_by_name(widget, (name + "-clipboard").c_str());
    else if (GTK_IS_ENTRY(widget))
        gtk_editable_select_region(GTK_EDITABLE(widget), 0, -1);
    else
        g_signal_emit_by_name(widget, "select-all", TRUE);
}

}  // namespace

// The order of the steps matters: the map view must exist before InstallActions, which validates
// at once, while the notes, the side panels and the zoom popup come later. Callbacks and methods
// that can run in between therefore test those members for null.
OktMapWindowController::OktMapWindowController(OktMapDocument* document) : m_document(document)
{
    TlWindow::Handlers handlers;
    handlers.closeRequested = [this] {
        // Edited notes reach the document before it may close.
        m_notes->SaveNotes();
        // Closing may delete this controller: nothing of it is used afterwards.
        if (OktDocumentController* controller = m_document->GetDocumentController())
            controller->CloseDocument(m_document);
    };
    handlers.activated = [this] {
        WindowDidBecomeMain();
        OktApplicationDelegate::WindowDidBecomeMain(m_document);
        ScheduleValidation();
    };
    // Destroyed from outside: this controller goes at once, with all it has queued.
    handlers.destroyed = [this] { m_document->WindowDestroyed(); };
    m_window = std::make_unique<TlWindow>(OktApplicationDelegate::GetApplication(), handlers);
    m_documentWindow = std::make_unique<OktWindow>(m_window.get());
    // Both observers are tied to this document, so notifications posted for another map do not
    // reach this window. The returned handles are needed to remove them in the destructor.
    m_willSaveObserver = TlNotificationCenter::Default().AddObserver(OktMapDocument::kDocumentWillSaveNotification, m_document,
                                                                   [this](const std::string&, const void*) { DocumentWillSave(); });
    m_spellingObserver = TlNotificationCenter::Default().AddObserver(OktMapDocument::kShowSpellingChangedNotification, m_document,
                                                                     [this](const std::string&, const void*) { ShowSpellingChanged(); });

    OktMapView::Owner owner;
    // The document is fetched at each call instead of being stored, and a null result is possible,
    // so users of it have to check.
    owner.document = [this] { return m_document->GetInternalDocument(); };
    owner.zoomChanged = [this] { ZoomChanged(); };
    owner.textEdited = [this] { m_document->UpdateChangeCount(true); };
    owner.window = [this] { return m_window.get(); };
    // The null test is needed since the view and its actions are made before m_notes.
    owner.notesShowing = [this] { return m_notes != nullptr && m_notes->IsVisible(); };
    owner.showNotes = [this] { ShowNotes(); };
    owner.validateActions = [this] { ValidateActions(); };
    owner.scheduleValidation = [this] { ScheduleValidation(); };
    owner.reducedUIFidelity = [this](bool reduced) {
        if (reduced)
            m_selectionAttributes->BeginReducedUIFidelity();
        else
            m_selectionAttributes->EndReducedUIFidelity();
    };
    m_mapView = std::make_unique<OktMapView>(owner);
    InstallActions();

    OktSelectionAttributes::Host host;
    host.document = [this] { return m_document->GetInternalDocument(); };
    // True only while a controller exists, inline editing is on and the field editor itself is
    // editing; any one of them alone is not enough.
    host.isFieldEditorFirstResponder = [this] {
        CktMacMapViewController* controller = m_mapView->GetController();
        return controller != nullptr && controller->IsInlineEditing() && m_mapView->GetFieldEditor()->IsEditing();
    };
    // Microseconds of the monotonic clock, so differences between two readings do not jump when
    // the system time is set.
    host.now = [] { return static_cast<int64_t>(g_get_monotonic_time()); };
    m_selectionAttributes = std::make_unique<OktSelectionAttributes>(host, TlFontManager::Shared());
    // The field editor can outlast m_selectionAttributes' readiness to be called, so the
    // destructor takes this function away before detaching them.
    m_mapView->GetFieldEditor()->SetSelectionShown([this] {
        m_selectionAttributes->FieldEditorChanged();
        ScheduleValidation();
    });
    m_bottomToolbarController =
        std::make_unique<OktBottomToolbarController>([this] { return m_document->GetInternalDocument(); });

    // The toolbar over the map with the side panels' place, over the bottom bar.
    m_content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // The nesting from outside in: m_content stacks the toolbar, m_notesPaned and the bottom bar;
    // m_notesPaned has this pane above the notes; this pane has the map on the left and the side
    // panels on the right. Extra room goes to the map.
    GtkWidget* paned = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_paned_pack1(GTK_PANED(paned), m_mapView->GetCanvas()->GetWidget(), TRUE, FALSE);
    m_sidePanels = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // Keeps the empty side box hidden when a parent is shown with show-all; ShowMarkersPanel makes
    // it visible once a panel in it is.
    gtk_widget_set_no_show_all(m_sidePanels, TRUE);
    gtk_paned_pack2(GTK_PANED(paned), m_sidePanels, FALSE, TRUE);
    m_notes = std::make_unique<OktNotesViewController>();
    m_notes->ObserveSpellingOf(m_document);
    m_notesPaned = gtk_paned_new(GTK_ORIENTATION_VERTICAL);
    gtk_paned_pack1(GTK_PANED(m_notesPaned), paned, TRUE, FALSE);
    gtk_paned_pack2(GTK_PANED(m_notesPaned), m_notes->GetWidget(), FALSE, FALSE);
    gtk_box_pack_start(GTK_BOX(m_content), m_notesPaned, TRUE, TRUE, 0);
    // Seen before the divider's own drag handling, which takes every press in it.
    m_dividerClicks = gtk_gesture_multi_press_new(m_notesPaned);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(m_dividerClicks), GTK_PHASE_CAPTURE);
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(m_dividerClicks), GDK_BUTTON_PRIMARY);
    g_signal_connect(m_dividerClicks, "pressed",
                     G_CALLBACK(+[](GtkGestureMultiPress* gesture, int clicks, double, double, gpointer self) {
                         auto* controller = static_cast<OktMapWindowController*>(self);
                         GdkEventSequence* sequence = gtk_gesture_single_get_current_sequence(GTK_GESTURE_SINGLE(gesture));
                         const GdkEvent* event = gtk_gesture_get_last_event(GTK_GESTURE(gesture), sequence);
                         // The gesture sees presses anywhere in the pane, the map and the notes
                         // included. Only those whose event window is the divider's handle are
                         // meant here.
                         if (event == nullptr ||
                             event->any.window != gtk_paned_get_handle_window(GTK_PANED(controller->m_notesPaned)))
                             return;
                         // The press is claimed only when DividerMouseDown used it, so a single
                         // press still reaches the pane and starts dragging the divider.
                         if (controller->DividerMouseDown(clicks))
                             gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
                     }),
                     this);
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(bar), m_bottomToolbarController->GetWidget(), FALSE, FALSE, 0);
    OktScalePopup::Handlers zoom;
    zoom.zoomTo = [this](float factor) { m_mapView->ZoomToPercentage(factor); };
    // Goes through the window's named action, so the popup takes the same way as other uses of
    // that action, including the validation afterwards.
    zoom.wholeMap = [this] { m_window->ActivateAction("scaleToFitAll"); };
    zoom.fitSelection = [this] { m_window->ActivateAction("scaleToFitSelection"); };
    m_scalePopup = std::make_unique<OktScalePopup>(std::move(zoom));
    gtk_box_pack_end(GTK_BOX(bar), m_scalePopup->GetWidget(), FALSE, FALSE, 6);
    gtk_box_pack_start(GTK_BOX(m_content), bar, FALSE, FALSE, 2);
    m_window->SetContent(m_content);
    // The notes text takes its formatting and undo keys before the window's accelerators.
    g_signal_connect(m_window->GetGtkWindow(), "key-press-event",
                     G_CALLBACK(+[](GtkWidget* window, GdkEventKey* event, gpointer self) -> gboolean {
                         auto* controller = static_cast<OktMapWindowController*>(self);
                         OktNotesViewController* notes = controller->m_notes.get();
                         if (notes == nullptr || gtk_window_get_focus(GTK_WINDOW(window)) != notes->GetNotesView()->GetWidget())
                             return FALSE;
                         return notes->HandleKey(event->keyval, event->state) ? TRUE : FALSE;
                     }),
                     this);
    m_window->AddAction("toggleNotes", false, [this] { PerformNamedAction("editNotes", 0); });
    // The focus decides whether text, notes or map actions apply, so every move of it has to be
    // followed.
    g_signal_connect(m_window->GetGtkWindow(), "set-focus",
                     G_CALLBACK(+[](GtkWindow*, GtkWidget* focus, gpointer self) {
                         static_cast<OktMapWindowController*>(self)->FocusChanged(focus);
                     }),
                     this);

    // By now the pop-ups can be handed out by ValueForKey, and m_content exists for ToolbarDidLoad
    // to put the toolbar in; both must come before WindowDidLoad.
    MakeToolbarOutlets();
    WindowDidLoad();
    SynchronizeWindowTitle();
}

// Takes the window apart in a fixed order: first queued work and callbacks, then the observers and
// shared panels that point to this controller, then the views, and the window last.
OktMapWindowController::~OktMapWindowController()
{
    // Nothing queued now or by the teardown below runs on what goes.
    m_closing = true;
    RemoveQueuedWork();
    m_markersPanel.reset();
    m_hyperlinkDialog.reset();
    // The signal handlers received this controller as their data. Closing the window below can
    // still move the focus, which would otherwise call FocusChanged on a half-dismantled object.
    g_signal_handlers_disconnect_by_data(m_window->GetGtkWindow(), this);
    g_signal_handlers_disconnect_by_data(m_dividerClicks, this);
    g_object_unref(m_dividerClicks);
    StopWatchingEntry();
    m_mapView->GetFieldEditor()->SetSelectionShown(nullptr);
    TlNotificationCenter::Default().RemoveObserver(m_willSaveObserver);
    TlNotificationCenter::Default().RemoveObserver(m_spellingObserver);
    m_notes->Uninitialize();
    // Set only by the first ShowWindow, so a window that was never shown has nothing to
    // unsubscribe. The remembered pointer is used so that the call goes to the same document that
    // was subscribed to.
    if (m_subscribedDocument != nullptr)
        static_cast<CktDocument*>(m_subscribedDocument)->GetEventPublisher()->Unsubscribe(this, &OktMapWindowController::OnDocumentEvent);
    // The font and colour panels are shared by the whole process; clearing by this pointer removes
    // the functions that captured this controller.
    TlFontManager::Shared().ClearTarget(this);
    TlColorPanel::Shared().ClearTarget(this);
    m_bottomToolbarController->Uninitialize();
    m_selectionAttributes->Detach();
    m_selectionAttributes->ClearSelectionChangedInfo();
    m_mapView->UninitializeView();
    RemoveQueuedWork();
    m_window->Close();
    // The map view can ask for the window through its owner functions, so it goes first. Resetting
    // both here fixes the order regardless of how the members are declared.
    m_mapView.reset();
    m_window.reset();
}

// Drops the pending idle callbacks. It relies on each callback setting its id to zero when it
// runs, since g_source_remove must not be given the id of a source that has already finished.
void OktMapWindowController::RemoveQueuedWork()
{
    for (unsigned* source : {&m_validationSource, &m_toolbarValidationSource, &m_centerSource}) {
        if (*source != 0)
            g_source_remove(*source);
        *source = 0;
    }
}

// Builds the six pull-downs the toolbar asks for by key. Their actions arrive in PerformAction,
// with this controller as the target.
void OktMapWindowController::MakeToolbarOutlets()
{
    m_addTopicPopupButton = MakeMapToolbarPopUp("list-add-symbolic",
                                                {{CFSTR("IDS_TOOLBAR_MENU_SUBTOPIC"), "insertSubtopic:", 0},
                                                 {CFSTR("IDS_TOOLBAR_MENU_TOPIC_AFTER"), "insertSiblingTopicAfter:", 0},
                                                 {CFSTR("IDS_TOOLBAR_MENU_TOPIC_BEFORE"), "insertSiblingTopicBefore:", 0},
                                                 {CFSTR("IDS_TOOLBAR_MENU_PARENT_TOPIC"), "insertParentTopic:", 0},
                                                 {CFSTR("IDS_TOOLBAR_MENU_CALLOUT"), "insertCalloutTopic:", 0}},
                                                this);
    // The tags start again at 0 for the summary shapes, so a tag says nothing without its action:
    // tag 1 is the zigzag under addBoundaryShape and the elbow under addBoundarySummaryShape.
    m_addBoundaryPopupButton = MakeMapToolbarPopUp("edit-select-all-symbolic",
                                                   {{CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_LINES"), "addBoundaryShape:", 0},
                                                    {CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_ZIGZAG"), "addBoundaryShape:", 1},
                                                    {CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_SCALLOPS"), "addBoundaryShape:", 2},
                                                    {CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_WAVES"), "addBoundaryShape:", 3},
                                                    {CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_CURVED_LINE"), "addBoundaryShape:", 4},
                                                    {CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_CURVED_RECTANGLE"), "addBoundaryShape:", 5},
                                                    {CFSTR("IDS_TOOLBAR_MENU_BOUNDARY_RECTANGLE"), "addBoundaryShape:", 6},
                                                    {CFSTR("IDS_TOOLBAR_MENU_SUMMARY_SHEARED_ELBOW"), "addBoundarySummaryShape:", 0},
                                                    {CFSTR("IDS_TOOLBAR_MENU_SUMMARY_ELBOW"), "addBoundarySummaryShape:", 1},
                                                    {CFSTR("IDS_TOOLBAR_MENU_SUMMARY_ARC"), "addBoundarySummaryShape:", 2},
                                                    {CFSTR("IDS_TOOLBAR_MENU_SUMMARY_CURVE"), "addBoundarySummaryShape:", 3}},
                                                   this);
    // Tags 0-3 and 8 give the combined growths 3, 4, 5, 6 and 1.
    m_layoutPopupButton = MakeMapToolbarPopUp("view-grid-symbolic",
                                              {{CFSTR("IDS_TOOLBAR_MENU_LAYOUT_LEFT_AND_RIGHT"), "layoutTopicAction:", 0},
                                               {CFSTR("IDS_TOOLBAR_MENU_LAYOUT_RIGHT"), "layoutTopicAction:", 1},
                                               {CFSTR("IDS_TOOLBAR_MENU_LAYOUT_RIGHT_TREE"), "layoutTopicAction:", 2},
                                               {CFSTR("IDS_TOOLBAR_MENU_LAYOUT_LEFT_AND_RIGHT_TREE"), "layoutTopicAction:", 3},
                                               {CFSTR("IDS_TOOLBAR_MENU_LAYOUT_DEFAULT"), "layoutTopicAction:", 8}},
                                              this);
    m_zoomPopupButton = MakeMapToolbarPopUp("zoom-in-symbolic",
                                            {{CFSTR("IDS_TOOLBAR_MENU_ZOOM_IN"), "zoomIn:", 0},
                                             {CFSTR("IDS_TOOLBAR_MENU_ZOOM_OUT"), "zoomOut:", 0},
                                             {CFSTR("IDS_TOOLBAR_MENU_ACTUAL_SIZE"), "zoomActualSize:", 0},
                                             {CFSTR("IDS_TOOLBAR_MENU_FIT_MAP"), "scaleToFitAll:", 0},
                                             {CFSTR("IDS_TOOLBAR_MENU_FIT_SELECTION"), "scaleToFitSelection:", 0}},
                                            this);
    m_filterPopupButton = MakeMapToolbarPopUp("system-search-symbolic",
                                              {{CFSTR("IDS_TOOLBAR_MENU_HIDE_SELECTED"), "filterHideSelected:", 0},
                                               {CFSTR("IDS_TOOLBAR_MENU_HIDE_OTHERS"), "filterHideOthers:", 0},
                                               {CFSTR("IDS_TOOLBAR_MENU_SHOW_ALL"), "filterShowAll:", 0}},
                                              this);
    // The tag is one more than the number of levels in the title, so one level has tag 2; 0 stands
    // for all levels.
    m_detailPopupButton = MakeMapToolbarPopUp("view-list-symbolic",
                                              {{CFSTR("IDS_TOOLBAR_MENU_ONE_LEVEL"), "levelOfDetail:", 2},
                                               {CFSTR("IDS_TOOLBAR_MENU_TWO_LEVELS"), "levelOfDetail:", 3},
                                               {CFSTR("IDS_TOOLBAR_MENU_THREE_LEVELS"), "levelOfDetail:", 4},
                                               {CFSTR("IDS_TOOLBAR_MENU_ALL_LEVELS"), "levelOfDetail:", 0}},
                                              this);
}

// Answers the toolbar's lookups by name, such as "zoomViewOutlet" for the widget or
// "zoomPopupButtonOutlet" for the button object. Unknown keys go to the base class.
std::any OktMapWindowController::ValueForKey(const std::string& key)
{
    const std::pair<const char*, DimmingPopUpButton*> outlets[] = {
        {"addTopic", m_addTopicPopupButton.get()},   {"addBoundary", m_addBoundaryPopupButton.get()},
        {"layout", m_layoutPopupButton.get()},       {"zoom", m_zoomPopupButton.get()},
        {"filter", m_filterPopupButton.get()},       {"detail", m_detailPopupButton.get()},
    };
    for (const auto& outlet : outlets) {
        const std::string name = outlet.first;
        if (key == name + "ViewOutlet")
            return outlet.second != nullptr ? outlet.second->GetWidget() : nullptr;
        if (key == name + "PopupButtonOutlet")
            return outlet.second;
    }
    // A std::any is read back only by its exact type, so the pointer is converted to
    // TlActionTarget first; stored as the controller's own type, a cast to the target type would
    // fail.
    if (key == "mapView")
        return static_cast<TlActionTarget*>(this);
    return ToolbarWindowController::ValueForKey(key);
}

void OktMapWindowController::ToolbarDidLoad(TlToolbar* toolbar)
{
    gtk_box_pack_start(GTK_BOX(m_content), toolbar->GetWidget(), FALSE, FALSE, 0);
    // Packing appends the toolbar after the panes and the bottom bar, so it is moved to the top of
    // the box.
    gtk_box_reorder_child(GTK_BOX(m_content), toolbar->GetWidget(), 0);
    gtk_widget_show_all(toolbar->GetWidget());
}

// After the base class has dealt with the item, it gets the toolbar's size mode. The font and
// colour items are then redirected to this controller, and custom items take the properties
// configured for their class.
void OktMapWindowController::ToolbarWillAddItem(TlToolbar* toolbar, TlToolbarItem* item)
{
    ToolbarWindowController::ToolbarWillAddItem(toolbar, item);
    if (item->RespondsToSetSizeMode())
        item->SetSizeMode(toolbar->GetSizeMode());
    if (item->GetIdentifier() == TlToolbar::kShowFontsItemIdentifier) {
        item->SetTarget(this);
        // The colon belongs to the name here: IsPanelAction compares the full text before
        // ActionName would strip it.
        item->SetAction("toggleFontsPanel:");
        item->SetToolTip(MapToolbarString(CFSTR("IDS_TOOLBAR_FONT_PANEL_TOOLTIP")));
    } else if (item->GetIdentifier() == TlToolbar::kShowColorsItemIdentifier) {
        item->SetTarget(this);
        item->SetAction("toggleColorsPanel:");
        item->SetToolTip(MapToolbarString(CFSTR("IDS_TOOLBAR_COLOR_PANEL_TOOLTIP")));
    } else if (const TlPropertyList* attributes = CustomClassAttributesForItem(item)) {
        if (item->RespondsToApplyCustomProperties())
            item->ApplyCustomProperties(*attributes);
    }
}

bool OktMapWindowController::PrintDocument() { return m_document->Print(); }

bool OktMapWindowController::ValidateToolbarItem(TlToolbarItem* item)
{
    // Before the first ShowWindow there is no controller, so the items are disabled instead of
    // asking the map actions.
    if (m_document->GetInternalDocument() == nullptr || m_mapView->GetController() == nullptr)
        return false;
    return m_mapView->GetActions().ValidateToolbarItem(item->GetIdentifier());
}

// Asks in the same order in which PerformAction and PerformNamedAction act: panels, focused text
// widget, notes links, map actions. If the two orders differed, an item could be enabled for one
// receiver and run on another.
bool OktMapWindowController::ValidateAction(const std::string& action, int tag)
{
    if (IsPanelAction(action))
        return true;
    if (GtkWidget* text = TextWidgetFor(ActionName(action)))
        return ValidateTextAction(text, ActionName(action));
    if (IsNotesLinkAction(ActionName(action)))
        return m_notes->GetNotesView()->IsEditable();
    return m_mapView->GetController() != nullptr && m_mapView->GetActions().Validate(ActionName(action), tag).enabled;
}

bool OktMapWindowController::PerformAction(const std::string& action, int tag)
{
    if (IsPanelAction(action)) {
        // The shared panels are pointed at this window before they open, so what is chosen there
        // changes this map even if another window was the last to be active.
        WindowDidBecomeMain();
        if (action == "toggleColorsPanel:" || action == "orderFrontColorPanel:")
            TlColorPanel::Shared().Toggle();
        else
            TlFontPanel::Shared().Toggle();
        return true;
    }
    const std::string name = ActionName(action);
    // A text action needs only the focused widget, so it runs without a document or controller;
    // everything else is refused until both exist.
    if (TextWidgetFor(name) == nullptr && (m_document->GetInternalDocument() == nullptr || m_mapView->GetController() == nullptr))
        return false;
    if (!PerformNamedAction(name, tag))
        return false;
    // Performed actions can change which others apply, so validation follows, but only after
    // success. The window's own actions do this in their lambdas.
    ScheduleValidation();
    return true;
}

void OktMapWindowController::SetNotesShown(bool shown)
{
    m_notes->SetVisible(shown, m_document->GetInternalDocument());
    if (!shown) {
        HideSplitViewDivider();
        // The keyboard goes back to the map, since the notes text that may have had it is no
        // longer in use.
        m_mapView->GetCanvas()->GrabFocus();
    } else if (m_notes->IsVisible()) {
        // Asks the notes again instead of relying on the argument: the divider opens only if the
        // pane did become visible.
        ShowSplitViewDivider();
    }
    ScheduleValidation();
}

void OktMapWindowController::ShowNotes()
{
    m_notes->Edit(m_document->GetInternalDocument());
    if (m_notes->IsVisible())
        ShowSplitViewDivider();
    ScheduleValidation();
}

void OktMapWindowController::ShowSplitViewDivider()
{
    GtkWidget* pane = m_notes->GetWidget();
    // A pane kept closed under the divider opens to its own height again.
    gtk_container_child_set(GTK_CONTAINER(m_notesPaned), pane, "shrink", FALSE, nullptr);
    // Makes the pane forget a position set earlier, such as the one HideSplitViewDivider set at
    // the very bottom, and lay itself out by what its children ask for.
    g_object_set(m_notesPaned, "position-set", FALSE, nullptr);
    gtk_widget_set_visible(pane, TRUE);
}

// Closes the notes in one of two ways. With m_shouldHideSplitDivider set the whole pane is hidden,
// and its divider with it; otherwise the pane is squeezed to nothing and the divider stays to be
// clicked again.
void OktMapWindowController::HideSplitViewDivider()
{
    GtkWidget* pane = m_notes->GetWidget();
    if (m_shouldHideSplitDivider) {
        gtk_widget_set_visible(pane, FALSE);
        return;
    }
    // Keeping the divider holds for one closing only; the next one hides it again unless
    // DividerMouseDown says otherwise.
    m_shouldHideSplitDivider = true;
    // The divider stays at the bottom with the pane closed to nothing under it.
    gtk_container_child_set(GTK_CONTAINER(m_notesPaned), pane, "shrink", TRUE, nullptr);
    gtk_widget_set_visible(pane, TRUE);
    int maximum = 0;
    g_object_get(m_notesPaned, "max-position", &maximum, nullptr);
    // The larger of the two values is used because max-position may still come from an earlier
    // layout. A position that is too large does no harm, as the pane limits it when it is laid
    // out.
    gtk_paned_set_position(GTK_PANED(m_notesPaned), std::max(maximum, gtk_widget_get_allocated_height(m_notesPaned)));
}

// A double click on the divider toggles the notes; false for a single press leaves it to the
// pane's dragging.
bool OktMapWindowController::DividerMouseDown(int clickCount)
{
    if (clickCount < 2)
        return false;
    const bool showing = m_notes->IsVisible();
    // Set before the action runs, since HideSplitViewDivider reads it. With the notes open it
    // becomes false, so they close but the divider stays, and the next double click can open them
    // again.
    m_shouldHideSplitDivider = !showing;
    PerformNamedAction("editNotes", 0);
    return true;
}

// Applies a style file to the map after the user has confirmed. False covers every way of not
// doing it: no document, an empty path, a refusal, or a command that cannot run or did not
// succeed.
bool OktMapWindowController::UseStyleFromPath(const CString& path)
{
    CktDocument* document = m_document->GetInternalDocument();
    if (document == nullptr || path.IsEmpty())
        return false;
    const int answer = TlAlert::Run(m_window->GetGtkWindow(), TlAlert::kWarning,
                                    MapToolbarString(CFSTR("IDS_APPLY_STYLE_UNDO_WARNING")), "",
                                    {MapToolbarString(CFSTR("IDS_APPLY_STYLE_UNDO_WARNING_BUTTON_TITLE")),
                                     MapToolbarString(CFSTR("IDS_CANCEL_BUTTON"))});
    // The answer is the index of the chosen button, and the button that applies the style comes
    // first, so anything but 0 counts as a refusal.
    if (answer != 0)
        return false;
    CktAssignStyleCommand assign(document, path);
    if (!assign.CanExecute())
        return false;
    OktCommandExceptionReporter::Guard([&] { CktCommand::ProcessInDocument(&assign); });
    ScheduleValidation();
    // Guard deals with an exception of the command and returns normally, so success has to be
    // asked of the command itself.
    return assign.IsSucceeded();
}

void OktMapWindowController::UseStylesFromFileAction()
{
    const std::vector<std::string> chosen =
        TlFileDialog::RunOpen(m_window->GetGtkWindow(), MapToolbarString(CFSTR("IDS_USE_STYLES_FROM_FILE_TITLE")),
                              {{MapToolbarString(CFSTR("IDS_STYLE_FILES")), {"tlas", "xtlas"}}}, false);
    // An empty list means that the dialog was cancelled and is passed on as code 0; code 1 goes
    // with the one chosen path.
    UseStyleFromOpenPanelDidEnd(chosen.empty() ? 0 : 1, chosen.empty() ? std::string() : chosen.front());
}

void OktMapWindowController::UseStyleFromOpenPanelDidEnd(int code, const std::string& path)
{
    if (code == 1)
        UseStyleFromPath(CString(path.c_str()));
}

// The common end of window actions, toolbar actions and the divider's double click. The name comes
// without a colon, and the first receiver that applies takes it, so the notes and focused text
// must be asked before the map.
bool OktMapWindowController::PerformNamedAction(const std::string& name, int tag)
{
    if (name == "editNotes") {
        // "Show Notes" or "Hide Notes", as the context menu says.
        if (m_notes->IsVisible())
            SetNotesShown(false);
        else
            ShowNotes();
        return true;
    }
    if (GtkWidget* text = TextWidgetFor(name)) {
        PerformTextAction(text, name);
        return true;
    }
    if (IsNotesLinkAction(name)) {
        m_notes->OrderFrontLinkPanel();
        return true;
    }
    // A command's exception is the user's error message, never through GTK's signal.
    bool performed = true;
    // If the action throws, the assignment does not happen and the result stays true: the action
    // counts as handled, its failure having been reported by Guard.
    OktCommandExceptionReporter::Guard([&] { performed = m_mapView->GetActions().Perform(name, tag); });
    return performed;
}

bool OktMapWindowController::IsPanelAction(const std::string& action)
{
    return action == "toggleFontsPanel:" || action == "orderFrontFontPanel:" || action == "toggleColorsPanel:" ||
           action == "orderFrontColorPanel:";
}

// Turns a toolbar action into the name the action table uses, "zoomIn:" into "zoomIn". One
// trailing colon is removed; a name without one, or an empty one, comes back unchanged.
std::string OktMapWindowController::ActionName(const std::string& action)
{
    return !action.empty() && action.back() == ':' ? action.substr(0, action.size() - 1) : action;
}

// Gives the focused entry or text view if the action is one of the text actions, else null. Null
// therefore means that the action belongs to the map or the notes.
GtkWidget* OktMapWindowController::TextWidgetFor(const std::string& name) const
{
    if (!IsTextAction(name))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(m_window->GetGtkWindow());
    return focus != nullptr && (GTK_IS_ENTRY(focus) || GTK_IS_TEXT_VIEW(focus)) ? focus : nullptr;
}

// While the notes text has the keyboard, the two link actions work on the notes; otherwise the
// same names go to the map's selected topic through the map actions.
bool OktMapWindowController::IsNotesLinkAction(const std::string& name) const
{
    return (name == "insertHyperlink" || name == "modifyHyperlink") && NotesHaveKeyboard();
}

void OktMapWindowController::FocusChanged(GtkWidget* focus)
{
    // At most one entry is watched at a time, so the old one is released before the new focus is
    // looked at.
    StopWatchingEntry();
    if (focus != nullptr && GTK_IS_ENTRY(focus)) {
        m_watchedEntry = focus;
        // GLib sets m_watchedEntry to null when the entry is destroyed, so StopWatchingEntry never
        // touches a widget that is gone.
        g_object_add_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&m_watchedEntry));
        // Cut and copy depend on selected text, so each change of the entry's selection asks for
        // validation. Text views are not watched here.
        m_watchedEntryHandler = g_signal_connect(focus, "notify::selection-bound",
                                                 G_CALLBACK(+[](GObject*, GParamSpec*, gpointer self) {
                                                     static_cast<OktMapWindowController*>(self)->ScheduleValidation();
                                                 }),
                                                 this);
    }
    ScheduleValidation();
}

void OktMapWindowController::StopWatchingEntry()
{
    if (m_watchedEntry == nullptr)
        return;
    // The handler and the weak pointer are both taken off while the pointer is still set. Clearing
    // it first would lose the widget they are attached to.
    g_signal_handler_disconnect(m_watchedEntry, m_watchedEntryHandler);
    g_object_remove_weak_pointer(G_OBJECT(m_watchedEntry), reinterpret_cast<gpointer*>(&m_watchedEntry));
    m_watchedEntry = nullptr;
    m_watchedEntryHandler = 0;
}

GtkWindow* OktMapWindowController::GetGtkWindow() const
{
    return m_window->GetGtkWindow();
}

// Made at the first request, with the document of that moment, and kept until the destructor. The
// returned pointer stays owned by this controller.
OktHyperlinkDialogController* OktMapWindowController::GetHyperlinkDialogController()
{
    if (m_hyperlinkDialog == nullptr)
        m_hyperlinkDialog = std::make_unique<OktHyperlinkDialogController>(GetGtkWindow(), m_document->GetInternalDocument());
    return m_hyperlinkDialog.get();
}

// Part of what is stored in saved maps: with another name, RestoreWindowFrame would no longer find
// the frames written before.
const char* const OktMapWindowController::kWindowFrameName = "WindowSizePosition";

std::string OktMapWindowController::GetWindowFrameNamespace()
{
    // The host of the document vocabulary's namespaces.
    const std::string core = CString(ThoughtLoomCoreNamespaceUri).GetUTF8();
    // Keeps what stands before that path and appends the frame's own. If the path were not found,
    // find would give npos and substr the whole address, so the result would still be a usable
    // string.
    const size_t path = core.find("/ThoughtLoom/");
    return core.substr(0, path) + "/ThoughtLoom/Mac/WindowSizePosition";
}

// Writes the frame in the form FrameFromString reads: 10, 20.5, 800 and 600 become "{{10, 20.5},
// {800, 600}}".
std::string OktMapWindowController::FrameToString(double x, double y, double width, double height)
{
    std::string text;
    const double values[] = {x, y, width, height};
    const char* const separators[] = {"{{", ", ", "}, {", ", "};
    for (int i = 0; i < 4; ++i) {
        // The shortest form of any double, sign and exponent included, takes fewer than 32
        // characters, so the conversion cannot run out of room. Unlike printf, to_chars ignores
        // the locale and writes a decimal point.
        char number[32];
        const auto written = std::to_chars(number, number + sizeof number, values[i]);
        text += separators[i];
        text.append(number, written.ptr);
    }
    return text + "}}";
}

// Reads the frame strictly but allows spaces between the parts. The four results are assigned only
// at the end, so on false the caller's values are unchanged.
bool OktMapWindowController::FrameFromString(const std::string& text, double& x, double& y, double& width, double& height)
{
    // Four numbers inside the braces, in order; spaces anywhere between the parts.
    std::vector<double> values;
    const char* at = text.c_str();
    const char* const end = at + text.size();
    const auto skipSpaces = [&] {
        while (at < end && *at == ' ')
            ++at;
    };
    // The punctuation before each number and after the last one. It is matched one character at a
    // time with spaces skipped before each, so "}, {" and "},{" both pass.
    const char* const punctuation[] = {"{{", ",", "},{", ",", "}}"};
    for (size_t part = 0; part < 5; ++part) {
        for (const char* c = punctuation[part]; *c != '\0'; ++c) {
            skipSpaces();
            if (at == end || *at != *c)
                return false;
            ++at;
        }
        // The fifth part is the closing braces, and no number follows them.
        if (part == 4)
            break;
        skipSpaces();
        double value = 0.0;
        // from_chars skips no spaces itself and accepts words such as "inf" and "nan", hence the
        // skipping before it and the test for finite values after it.
        const auto read = std::from_chars(at, end, value);
        if (read.ec != std::errc() || !std::isfinite(value))
            return false;
        values.push_back(value);
        at = read.ptr;
    }
    skipSpaces();
    if (at != end)
        return false;
    // A frame of four zeros counts as no frame at all, so the window is placed like a new one.
    if (values.size() != 4 || (values[0] == 0.0 && values[1] == 0.0 && values[2] == 0.0 && values[3] == 0.0))
        return false;
    x = values[0];
    y = values[1];
    width = values[2];
    height = values[3];
    return true;
}

// Rounds the frame, shrinks it to the area and then moves it inside. In an area of 1920 by 1040 at
// the origin, a frame of 800 by 600 at (1800, 900) moves to (1120, 440). False means that no
// usable frame results.
bool OktMapWindowController::FitFrameToArea(TlRect& frame, const TlRect& area)
{
    const double values[] = {frame.x, frame.y, frame.width, frame.height};
    if (!std::all_of(std::begin(values), std::end(values), [](double value) { return std::isfinite(value); }))
        return false;
    // Rounding comes before the size test, so a width of 0.4 becomes 0 and is refused. The frame
    // may already be rounded when false is returned.
    frame = {std::round(frame.x), std::round(frame.y), std::round(frame.width), std::round(frame.height)};
    if (frame.width <= 0.0 || frame.height <= 0.0 || area.width <= 0.0 || area.height <= 0.0)
        return false;
    // The size is limited before the position: only then is the upper bound of each clamp no
    // smaller than its lower bound, which std::clamp requires.
    frame.width = std::min(frame.width, area.width);
    frame.height = std::min(frame.height, area.height);
    frame.x = std::clamp(frame.x, area.x, area.x + area.width - frame.width);
    frame.y = std::clamp(frame.y, area.y, area.y + area.height - frame.height);
    return true;
}

namespace OktMapWindowControllerDetail {

// Where the next window without a stored frame goes; none before the first.
bool g_cascadeStarted = false;
// Shared by all map windows of the process, so that new windows are staggered against each other
// and not each placed at the same corner.
int g_cascadePoint[2] = {0, 0};

// Not every display names a primary monitor, so the first one stands in. Null means that there is
// no display or no monitor.
GdkMonitor* MainMonitor(GdkDisplay* display)
{
    GdkMonitor* monitor = display != nullptr ? gdk_display_get_primary_monitor(display) : nullptr;
    if (monitor == nullptr && display != nullptr && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

TlRect WorkArea(GdkMonitor* monitor)
{
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return {double(area.x), double(area.y), double(area.width), double(area.height)};
}

// The work area of the screen that holds the frame's centre, else that of the main screen;
// false without a screen.
bool WorkAreaForFrame(const TlRect& frame, TlRect& area)
{
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr)
        return false;
    // The centre decides, so a frame reaching over two screens belongs to one of them. The right
    // and lower edges are excluded, so a centre on the border between neighbouring screens matches
    // just one.
    const double centerX = frame.x + frame.width / 2, centerY = frame.y + frame.height / 2;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        const TlRect candidate = WorkArea(gdk_display_get_monitor(display, i));
        if (centerX >= candidate.x && centerX < candidate.x + candidate.width && centerY >= candidate.y &&
            centerY < candidate.y + candidate.height) {
            area = candidate;
            return true;
        }
    }
    GdkMonitor* monitor = MainMonitor(display);
    if (monitor == nullptr)
        return false;
    area = WorkArea(monitor);
    return true;
}

// Whether a shown window other than the one given has its top-left corner at the point.
bool AnotherWindowAt(int x, int y, GtkWindow* self)
{
    // Lists the top-level windows of this application only. The list itself must be freed, but the
    // windows in it are borrowed.
    GList* windows = gtk_window_list_toplevels();
    bool found = false;
    for (GList* item = windows; item != nullptr && !found; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (window == self || !gtk_widget_get_visible(GTK_WIDGET(window)))
            continue;
        int left = 0, top = 0;
        gtk_window_get_position(window, &left, &top);
        // Only an exactly equal corner counts, since the aim is to keep one window from covering
        // another precisely; overlapping is fine.
        found = left == x && top == y;
    }
    g_list_free(windows);
    return found;
}

}  // namespace OktMapWindowControllerDetail

// Places the window where the map was last saved. Every failure returns false before the window is
// touched, and ShowWindow then calls PlaceNewWindow.
bool OktMapWindowController::RestoreWindowFrame()
{
    CktDocument* document = m_document->GetInternalDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return false;
    // Only read: the command is not run.
    const CktCustomAttributeCommand lookup(document, central);
    const CString uri(GetWindowFrameNamespace().c_str());
    const CString name(kWindowFrameName);
    if (!lookup.HasCustomAttribute(uri, name))
        return false;
    TlRect frame;
    if (!FrameFromString(lookup.GetCustomAttributeValue(uri, name).GetUTF8(), frame.x, frame.y, frame.width, frame.height))
        return false;
    // A map from another screen, or with a frame no screen can show, still opens in view.
    TlRect area;
    if (!OktMapWindowControllerDetail::WorkAreaForFrame(frame, area) || !FitFrameToArea(frame, area))
        return false;
    // A map whose stored place another window already takes (one opened from the other) steps
    // down and right from it, as far as the work area lets it.
    for (int step = 0; step < 64; ++step) {
        if (!OktMapWindowControllerDetail::AnotherWindowAt(static_cast<int>(frame.x), static_cast<int>(frame.y),
                                                           m_window->GetGtkWindow()))
            break;
        TlRect next{frame.x + OktWindow::kCascadeStep, frame.y + OktWindow::kCascadeStep, frame.width, frame.height};
        // At the edge of the work area the fitted frame no longer moves, so the search ends there
        // and the window stays at the last place, even if that is taken. The loop's limit ends it
        // in any case.
        if (!FitFrameToArea(next, area) || (next.x == frame.x && next.y == frame.y))
            break;
        frame = next;
    }
    m_window->SetFrame(static_cast<int>(frame.x), static_cast<int>(frame.y), static_cast<int>(frame.width),
                       static_cast<int>(frame.height));
    // A window placed where it was stays there.
    m_documentWindow->SetPreventCascade(true);
    return true;
}

// Places a window whose map has no usable stored frame, continuing the shared cascade on the main
// screen.
void OktMapWindowController::PlaceNewWindow()
{
    using namespace OktMapWindowControllerDetail;
    GdkMonitor* monitor = MainMonitor(gdk_display_get_default());
    // Without a screen the window stays where the window system puts it.
    if (monitor == nullptr)
        return;
    const TlRect area = WorkArea(monitor);
    int x = 0, y = 0, width = 0, height = 0;
    m_window->GetFrame(x, y, width, height);
    // A window that would reach past the work area starts the cascade again at the corner.
    if (!g_cascadeStarted || g_cascadePoint[0] + width > area.x + area.width || g_cascadePoint[1] + height > area.y + area.height) {
        // The cascade begins slightly inside the work area, whose origin need not be (0, 0) when
        // there are several screens or a panel at the top or left.
        g_cascadePoint[0] = static_cast<int>(area.x) + kWindowInset;
        g_cascadePoint[1] = static_cast<int>(area.y) + kWindowInset;
        g_cascadeStarted = true;
    }
    m_documentWindow->CascadeTopLeftFromPoint(g_cascadePoint[0], g_cascadePoint[1]);
}

// Brings the window up. A missing view controller marks the first showing, when the frame is set
// before the window appears and the view is initialized after; later calls only show the window
// and give the map the keyboard.
void OktMapWindowController::ShowWindow()
{
    if (m_mapView->GetController() == nullptr && !RestoreWindowFrame())
        PlaceNewWindow();
    m_window->Show();
    // InitializeView comes after Show, and the controller it brings makes this test fail next
    // time, so the centring, attaching and subscribing below happen once.
    if (m_mapView->GetController() == nullptr) {
        m_mapView->InitializeView();
        // Centred once the viewport has its size, after the toolbar and the bars took their room.
        for (int i = 0; i < 100 && gtk_events_pending() && m_mapView->GetCanvas()->GetViewportWidth() <= 1.0; ++i)
            gtk_main_iteration_do(FALSE);
        const CktFloatRect& bounds = m_mapView->GetShownBounds();
        m_mapView->CenterOn({bounds.GetMidX(), bounds.GetMidY()});
        // Once more when the toolbar and the bars have taken their room.
        m_centerSource = g_idle_add_full(G_PRIORITY_LOW, &OktMapWindowController::OnCenterMap, this, nullptr);
        CktDocument* document = m_document->GetInternalDocument();
        m_selectionAttributes->Attach(document);
        m_bottomToolbarController->AwakeFromNib();
        // The document is remembered so that the destructor can unsubscribe from it, and the test
        // keeps the same events from being subscribed to twice.
        if (document != nullptr && m_subscribedDocument == nullptr) {
            m_subscribedDocument = document;
            CktEventPublisher* publisher = document->GetEventPublisher();
            publisher->Subscribe(this, &OktMapWindowController::OnDocumentEvent, kEventCommandProcessed);
            publisher->Subscribe(this, &OktMapWindowController::OnDocumentEvent, kEventSelectionChanged);
            publisher->Subscribe(this, &OktMapWindowController::OnDocumentEvent, kEventActiveViewChanged);
        }
        if (TlToolbar* toolbar = GetToolbar())
            toolbar->ValidateVisibleItems();
    }
    m_window->Present();
    m_mapView->GetCanvas()->GrabFocus();
}

// Makes this window the one that the shared font and colour panels act on. Each new main window
// replaces the target, and this pointer is the key with which the destructor withdraws it.
void OktMapWindowController::WindowDidBecomeMain()
{
    TlFontManager::Shared().SetTarget(
        [this](const TlFontManager::Changes& changes) { m_selectionAttributes->ChangeFontAndAttributes(changes); }, this);
    TlColorPanel::Shared().SetTarget(
        [this](const TlTextColor& color) {
            // While the notes text has the keyboard the colour is the notes text's.
            OktNotesView* notes = m_notes != nullptr ? m_notes->GetNotesView() : nullptr;
            if (notes != nullptr && gtk_widget_has_focus(notes->GetWidget())) {
                // Turns a channel from 0 to 1 into 0 to 255: out-of-range values are clamped
                // first, and adding 0.5 before the cast rounds to the nearest step, so 0.5 becomes
                // 128.
                const auto channel = [](double value) { return static_cast<uint32_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5); };
                // Packed as red, green, blue from the high byte down: red 1, green 0.5 and blue 0
                // give 0xFF8000.
                notes->ChangeColor((channel(color.red) << 16) | (channel(color.green) << 8) | channel(color.blue));
                return;
            }
            m_selectionAttributes->ChangeColor(color);
        },
        this);
    m_selectionAttributes->ScheduleProcessSelectionChanged();
}

// The context is the controller given at Subscribe. All three events lead here, and a burst of
// them costs one validation because ScheduleValidation joins them.
void OktMapWindowController::OnDocumentEvent(CktEvent*, void* context)
{
    static_cast<OktMapWindowController*>(context)->ScheduleValidation();
}

int OktMapWindowController::OnCenterMap(void* self)
{
    auto* controller = static_cast<OktMapWindowController*>(self);
    // Cleared as the source is about to end, so RemoveQueuedWork does not try to remove it again.
    controller->m_centerSource = 0;
    const CktFloatRect& bounds = controller->m_mapView->GetShownBounds();
    controller->m_mapView->CenterOn({bounds.GetMidX(), bounds.GetMidY()});
    return G_SOURCE_REMOVE;
}

void OktMapWindowController::SynchronizeWindowTitle()
{
    // Every object a command adds or removes marks the map edited again: the name is made anew
    // only when what it is made from moved.
    const bool readOnly = m_document->IsReadOnly();
    const std::string& path = m_document->GetFilePath();
    const int number = m_document->GetUntitledNumber();
    // The first call always sets the title, because made is still false whatever the other values
    // are.
    if (!m_titleSource.made || m_titleSource.readOnly != readOnly || m_titleSource.number != number || m_titleSource.path != path) {
        m_window->SetTitle(m_document->GetDisplayName());
        m_titleSource = TitleSource{true, path, number, readOnly};
    }
    // Set on every call, unlike the title, because the edited state changes without any of the
    // title's sources changing.
    m_window->SetEdited(m_document->IsEdited());
    // Reverting follows the edited state and the file.
    ScheduleValidation();
}

std::string OktMapWindowController::GetZoomText() const
{
    // Rounded to a whole percentage and not cut off: a factor of 1.25 gives "125%", and 0.667
    // gives "67%".
    return std::to_string(static_cast<int>(std::lround(m_mapView->GetBridge()->GetZoomFactor() * 100.0f))) + "%";
}

void OktMapWindowController::ZoomChanged()
{
    // The map view exists before the popup does and can report a zoom in between.
    if (m_scalePopup != nullptr)
        m_scalePopup->ShowFactor(m_mapView->GetBridge()->GetZoomFactor());
}

// Brings into the document what so far exists only in the window, while the save has yet to write
// it: the text being edited in the map, the notes and the window's frame.
void OktMapWindowController::DocumentWillSave()
{
    m_mapView->CommitInlineEditing();
    m_notes->SaveNotes();
    m_mapView->RefreshNow();
    CktDocument* document = m_document->GetInternalDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    m_window->GetFrame(x, y, width, height);
    CktCustomAttributeCommand command(document, central);
    // The frame becomes a custom attribute of the central topic, under the same namespace and name
    // that RestoreWindowFrame looks up. A map without a central topic is saved without it.
    command.SetCustomAttribute(CString(GetWindowFrameNamespace().c_str()), CString(kWindowFrameName),
                               CString(FrameToString(x, y, width, height).c_str()));
    CktCommand::ProcessInDocument(&command);
}

// Registers the window actions from the table of map actions, plus three of the window's own. An
// entry with several tags becomes one action per tag; one without becomes a single action with tag
// 0.
void OktMapWindowController::InstallActions()
{
    for (const OktMapViewActions::Entry& entry : OktMapViewActions::GetTable()) {
        const int32_t tags = entry.tagCount > 0 ? entry.tagCount : 1;
        for (int32_t tag = 0; tag < tags; ++tag) {
            // The name and tag are captured by value, since the lambda runs long after this loop
            // has ended.
            const std::string name = entry.name;
            m_window->AddAction(OktMapViewActions::WindowActionName(entry, tag), entry.checkable, [this, name, tag] {
                PerformNamedAction(name, tag);
                ScheduleValidation();
            });
        }
    }
    m_window->AddAction("toggleMarkersPanel", true, [this] {
        ShowMarkersPanel(!IsMarkersPanelShown());
        ScheduleValidation();
    });
    m_window->AddAction("toggleContinuousSpellChecking", true, [this] {
        ToggleContinuousSpellChecking();
        ScheduleValidation();
    });
    m_window->AddAction("setDocLanguage", false, [this] {
        SetDocLanguage();
        ScheduleValidation();
    });
    ValidateActions();
}

bool OktMapWindowController::NotesHaveKeyboard() const
{
    // Compares with the notes text itself, so focus on another widget of the notes pane does not
    // count. The null test serves the validation that InstallActions runs before the notes exist.
    return m_notes != nullptr && gtk_window_get_focus(m_window->GetGtkWindow()) == m_notes->GetNotesView()->GetWidget();
}

// The check mark follows the keyboard: the notes text answers for itself while it has the focus,
// otherwise the document's setting does.
bool OktMapWindowController::IsContinuousSpellCheckingOn() const
{
    if (NotesHaveKeyboard())
        return m_notes->GetNotesView()->IsContinuousSpellCheckingEnabled();
    return CktCppNotesViewController::IsAutoSpellingEnabled(m_document->GetInternalDocument());
}

void OktMapWindowController::ToggleContinuousSpellChecking()
{
    if (NotesHaveKeyboard()) {
        m_notes->GetNotesView()->ToggleContinuousSpellChecking();
        return;
    }
    CktDocument* document = m_document->GetInternalDocument();
    if (document == nullptr)
        return;
    const bool on = !CktCppNotesViewController::IsAutoSpellingEnabled(document);
    // Only announces the new value. ShowSpellingChanged receives the notification and stores the
    // setting through a command, while the notes controller, set up to observe the same document's
    // spelling, can follow it too.
    TlNotificationCenter::Default().Post(OktMapDocument::kShowSpellingChangedNotification, m_document, {{"newValue", on ? "1" : "0"}});
}

void OktMapWindowController::ShowSpellingChanged()
{
    CktDocument* document = m_document->GetInternalDocument();
    if (document == nullptr)
        return;
    CktDocumentPropertyCommand command(document, true);
    if (!command.CanExecute())
        return;
    // Reads the "1" or "0" that ToggleContinuousSpellChecking put into the notification, so this
    // method is meant to run only while that one is being delivered.
    command.m_autoSpelling = TlNotificationCenter::Default().GetUserInfoBool("newValue");
    CktCommand::ProcessInDocument(&command);
}

void OktMapWindowController::SetDocLanguage()
{
    CktDocument* document = m_document->GetInternalDocument();
    // The notes are told only when the language was really set.
    if (OktSpellingPanelController::SetDocumentLanguage(document) && m_notes != nullptr)
        m_notes->DocumentLanguageChanged(document);
}

bool OktMapWindowController::IsMarkersPanelShown() const
{
    return m_markersPanel != nullptr && gtk_widget_get_visible(m_markersPanel->GetWidget());
}

void OktMapWindowController::ShowMarkersPanel(bool shown)
{
    // Made when first shown and then kept, so hiding and showing again reuses the same panel.
    // Hiding a panel that was never made does nothing.
    if (shown && m_markersPanel == nullptr) {
        m_markersPanel = std::make_unique<OktMapMarkerView>();
        gtk_box_pack_start(GTK_BOX(m_sidePanels), m_markersPanel->GetWidget(), TRUE, TRUE, 0);
        m_markersPanel->SetDocument(m_document->GetInternalDocument());
    }
    if (m_markersPanel == nullptr)
        return;
    // Done before the loop below, which reads the visibility of every panel, this one included.
    gtk_widget_set_visible(m_markersPanel->GetWidget(), shown);
    // The side panels' place shows while any of its panels does.
    bool anyShown = false;
    GList* children = gtk_container_get_children(GTK_CONTAINER(m_sidePanels));
    for (GList* child = children; child != nullptr; child = child->next)
        anyShown = anyShown || gtk_widget_get_visible(GTK_WIDGET(child->data));
    // The container hands out a new list that must be freed; the children in it stay the
    // container's.
    g_list_free(children);
    gtk_widget_set_visible(m_sidePanels, anyShown);
}

// Validates at once, where ScheduleValidation would wait for an idle moment.
void OktMapWindowController::ValidateActions()
{
    // The map does not change while the actions are validated: each walk of it is made once.
    CktValidationMemo memo;
    ValidateWindowActions();
    ValidateToolbar();
}

void OktMapWindowController::ValidateToolbar()
{
    // There may be no toolbar yet, as when InstallActions validates during construction.
    if (TlToolbar* toolbar = GetToolbar()) {
        CktValidationMemo memo;
        toolbar->ValidateVisibleItems();
    }
}

// Goes through every entry and tag of the action table and sets its enabled state, check mark and
// title on the window. The receiver is chosen in the same order as in PerformNamedAction, so an
// action is judged by the part that would run it.
void OktMapWindowController::ValidateWindowActions()
{
    CktValidationMemo memo;
    // Rebuilt from nothing, so a title that an action no longer supplies does not linger from the
    // previous round.
    m_titles.clear();
    OktMapViewActions& actions = m_mapView->GetActions();
    for (const OktMapViewActions::Entry& entry : OktMapViewActions::GetTable()) {
        const int32_t tags = entry.tagCount > 0 ? entry.tagCount : 1;
        for (int32_t tag = 0; tag < tags; ++tag) {
            const std::string name = OktMapViewActions::WindowActionName(entry, tag);
            // The text actions are not checkable and have no title of their own.
            OktMapViewActions::State state;
            if (GtkWidget* text = TextWidgetFor(entry.name))
                state.enabled = ValidateTextAction(text, entry.name);
            else if (IsNotesLinkAction(entry.name))
                state.enabled = m_notes->GetNotesView()->IsEditable();
            else
                state = actions.Validate(entry.name, tag);
            // Overrides the map actions' answer, because PerformNamedAction handles showing the
            // notes in this controller and needs only a document.
            if (name == "editNotes")
                state.enabled = m_document->GetInternalDocument() != nullptr;
            m_window->SetActionEnabled(name, state.enabled);
            if (entry.checkable)
                m_window->SetActionChecked(name, state.checked);
            if (state.hasText)
                m_titles[name] = state.text.GetUTF8();
        }
    }
    m_window->SetActionEnabled("toggleMarkersPanel", true);
    m_window->SetActionChecked("toggleMarkersPanel", IsMarkersPanelShown());
    m_window->SetActionEnabled("toggleContinuousSpellChecking", m_document->GetInternalDocument() != nullptr);
    m_window->SetActionChecked("toggleContinuousSpellChecking", IsContinuousSpellCheckingOn());
    // Needs a document to store the language in and a language chosen in the spelling panel.
    m_window->SetActionEnabled("setDocLanguage", m_document->GetInternalDocument() != nullptr &&
                                                     !OktSpellingPanelController::GetSingleton().GetLanguage().IsEmpty());
    // Comes after the loop, when m_titles is complete, so the menus take their new titles from
    // finished data.
    OktApplicationDelegate::ActionTitlesChanged(this);
    OktApplicationDelegate::ValidateApplicationActions();
}

// Queues one refresh of the toolbar and one of the window actions. Each has its own source id, so
// further calls before they run add nothing, and a burst of changes ends in a single pass. During
// destruction nothing is queued any more.
void OktMapWindowController::ScheduleValidation()
{
    if (m_closing)
        return;
    // The toolbar is seen with the map: its items change before GTK sizes and draws the frame
    // that shows the change, not in a frame of their own half a refresh later.
    if (m_toolbarValidationSource == 0)
        m_toolbarValidationSource = g_idle_add_full(
            G_PRIORITY_HIGH_IDLE,
            +[](gpointer data) -> gboolean {
                auto* controller = static_cast<OktMapWindowController*>(data);
                // Cleared before the validation runs, so a change made during it queues another
                // pass instead of being lost.
                controller->m_toolbarValidationSource = 0;
                controller->ValidateToolbar();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
    // Tested apart from the toolbar's source, since the toolbar's higher priority lets it finish
    // while this one still waits; a new change must then be able to queue the toolbar alone.
    if (m_validationSource != 0)
        return;
    // After the panels' own refreshes of the same change: the menus are seen only once opened.
    m_validationSource = g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE + 10,
        +[](gpointer data) -> gboolean {
            auto* controller = static_cast<OktMapWindowController*>(data);
            // As with the toolbar, the id is cleared first, so that changes arriving while the
            // actions are validated are not dropped.
            controller->m_validationSource = 0;
            controller->ValidateWindowActions();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}
