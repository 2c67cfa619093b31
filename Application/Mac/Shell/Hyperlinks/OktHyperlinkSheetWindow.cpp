// The window of the hyperlink sheet: a pop-up of the four kinds of target over one pane each,
// the topic browser as a tree (or the list of bookmarked topics), and the Remove hyperlink,
// Cancel and OK buttons.
#include "OktHyperlinkDialogController.h"

#include "FileNameAndIconPreview.h"
#include "OktTopic.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <string>

namespace OktHyperlinkSheetDetail {

// GTK's own response ids are negative, so a positive number cannot collide with OK, Cancel or the
// closing of the window.
enum : int { kRemoveResponse = 2 };

// The text comes back by value, so a c_str() taken from it is good only until the end of the
// calling statement. The GTK calls here copy the text before that.
std::string SheetText(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
}

// One instance lives on the stack of RunSheet, and the signal handlers and the callbacks of both
// wells keep its address. It must therefore not be copied or moved, and whatever can still call
// back has to be disconnected before RunSheet returns. The panes are indexed by the sheet's pane
// constants, 0 to 3.
struct SheetControls {
    OktHyperlinkDialogController* sheet = nullptr;
    GtkWidget* dialog = nullptr;
    GtkWidget* kind = nullptr;
    GtkWidget* panes[4] = {};
    GtkWidget* web = nullptr;
    GtkWidget* thisMap = nullptr;
    GtkWidget* otherMap = nullptr;
    FileNameAndIconPreview topicWell;
    GtkWidget* onlyLabeled = nullptr;
    GtkTreeStore* store = nullptr;
    GtkWidget* browser = nullptr;
    FileNameAndIconPreview fileWell;
    GtkWidget* absolute = nullptr;
    GtkWidget* mailAddress = nullptr;
    GtkWidget* mailSubject = nullptr;
    // Set while the controls are filled from the sheet: their signals change nothing then.
    bool filling = false;
};

// The sheet itself decides whether its present values make a link, so this has to run after a
// change to a value that counts for that decision.
void UpdateOk(SheetControls& c)
{
    gtk_dialog_set_response_sensitive(GTK_DIALOG(c.dialog), GTK_RESPONSE_OK, c.sheet->IsOkButtonEnabled());
}

void ShowPane(SheetControls& c)
{
    // The index is -1 when the pop-up has no active row; then all four panes are hidden and
    // nothing takes the focus.
    const int32_t index = c.sheet->GetLinkToPopupIndex();
    for (int32_t pane = 0; pane < 4; ++pane)
        gtk_widget_set_visible(c.panes[pane], pane == index);
    // A window does not shrink by itself when a tall pane is hidden. Asking for 1 by 1 makes GTK
    // settle on the smallest size that the pane now visible needs.
    gtk_window_resize(GTK_WINDOW(c.dialog), 1, 1);
    // The order follows the pane constants. The file pane has no entry to type in, so its place is
    // null and the focus stays where it was.
    GtkWidget* first[] = {c.web, c.browser, nullptr, c.mailAddress};
    if (index >= 0 && index < 4 && first[index] != nullptr)
        gtk_widget_grab_focus(first[index]);
}

// Adds the entry and then, depth first, its sub-topics in their own order, so that a row's path in
// the store equals the index path the sheet uses: the root is [0] and its third sub-topic [0, 2].
// Skipping or sorting rows here would make a selection name the wrong topic. A null parent adds a
// top-level row.
void AppendEntry(GtkTreeStore* store, GtkTreeIter* parent, OktTopic* entry, bool labeled)
{
    GtkTreeIter row;
    gtk_tree_store_append(store, &row, parent);
    const CString& text = labeled ? entry->GetLabel() : entry->GetTitle();
    gtk_tree_store_set(store, &row, 0, text.GetUTF8().c_str(), -1);
    if (const std::vector<std::unique_ptr<OktTopic>>* subTopics = entry->GetSubTopics()) {
        for (const std::unique_ptr<OktTopic>& sub : *subTopics)
            AppendEntry(store, &row, sub.get(), labeled);
    }
}

// The browser shows the sheet's content and selection; the central topic is expanded.
void FillBrowser(SheetControls& c)
{
    // Clearing the store can drop the selected row and so signal a changed selection. Without the
    // flag that handler would overwrite the sheet's index path with an empty one before it is read
    // below.
    c.filling = true;
    gtk_tree_store_clear(c.store);
    const bool labeled = c.sheet->GetShowOnlyLabeledCheckboxState() == 1;
    for (OktTopic* entry : c.sheet->GetTopicBrowserContent())
        AppendEntry(c.store, nullptr, entry, labeled);
    GtkTreePath* first = gtk_tree_path_new_first();
    gtk_tree_view_expand_row(GTK_TREE_VIEW(c.browser), first, FALSE);
    gtk_tree_path_free(first);
    const std::vector<int32_t>& selected = c.sheet->GetTopicSelectionIndexPath();
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(c.browser));
    if (!selected.empty()) {
        GtkTreePath* path = gtk_tree_path_new();
        for (int32_t index : selected)
            gtk_tree_path_append_index(path, index);
        // GTK cannot select a row whose parents are collapsed, so the path is opened first. For
        // [0, 2] this expands the root, then the third sub-topic is selected and scrolled into
        // view.
        gtk_tree_view_expand_to_path(GTK_TREE_VIEW(c.browser), path);
        gtk_tree_selection_select_path(selection, path);
        gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(c.browser), path, nullptr, FALSE, 0, 0);
        gtk_tree_path_free(path);
    }
    // The radio follows the path the sheet really holds, not the last click. Activating one button
    // of the group releases the other, so both cases need just this one call.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c.sheet->GetThisOrOtherMapRadioIndex() == 0 ? c.thisMap : c.otherMap), TRUE);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c.onlyLabeled), labeled);
    c.topicWell.SetFilePath(c.sheet->GetTopicFilePathString().GetUTF8());
    // The flag is simply cleared, not put back to an earlier value, so a caller that has set it
    // itself must not count on it after this function.
    c.filling = false;
    UpdateOk(c);
}

// The browser comes last because FillBrowser clears the filling flag on its way out; called
// earlier, it would leave the remaining controls unprotected. It also brings the OK button up to
// date for all the values set here.
void FillControls(SheetControls& c)
{
    c.filling = true;
    gtk_combo_box_set_active(GTK_COMBO_BOX(c.kind), c.sheet->GetLinkToPopupIndex());
    gtk_entry_set_text(GTK_ENTRY(c.web), c.sheet->GetWebpageURLString().GetUTF8().c_str());
    c.fileWell.SetFilePath(c.sheet->GetFileFolderPathString().GetUTF8());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c.absolute), c.sheet->GetFileAbsoluteCheckboxState() == 1);
    gtk_entry_set_text(GTK_ENTRY(c.mailAddress), c.sheet->GetEmailAddressString().GetUTF8().c_str());
    gtk_entry_set_text(GTK_ENTRY(c.mailSubject), c.sheet->GetEmailSubjectString().GetUTF8().c_str());
    c.filling = false;
    FillBrowser(c);
}

GtkWidget* Labelled(const char* key, GtkWidget* control)
{
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    GtkWidget* label = gtk_label_new(SheetText(key).c_str());
    // The fixed width, with the text aligned to its right edge, lines up the controls of
    // successive rows; the control takes the rest of the width.
    gtk_widget_set_size_request(label, 90, -1);
    gtk_label_set_xalign(GTK_LABEL(label), 1.0f);
    gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), control, TRUE, TRUE, 0);
    return row;
}

GtkWidget* NamedEntry(const char* name)
{
    GtkWidget* entry = gtk_entry_new();
    gtk_widget_set_name(entry, name);
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 36);
    // Enter in the entry triggers the default button, which RunSheet makes the OK button.
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    return entry;
}

// Builds the map choice, the browser and the bookmark filter, then ties the well for the other map
// to the sheet. The callbacks hold a reference to c, which is why RunSheet takes them off again at
// its end.
void BuildTopicPane(SheetControls& c, GtkWidget* pane)
{
    c.thisMap = gtk_radio_button_new_with_label(nullptr, SheetText("IDS_HYPERLINK_THIS_MAP").c_str());
    c.otherMap = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(c.thisMap), SheetText("IDS_HYPERLINK_OTHER_MAP").c_str());
    GtkWidget* other = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(other), c.otherMap, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(other), c.topicWell.GetWidget(), TRUE, TRUE, 0);
    c.onlyLabeled = gtk_check_button_new_with_label(SheetText("IDS_HYPERLINK_ONLY_BOOKMARKS").c_str());
    // The single column holds the text shown. This reference belongs to c and is released at the
    // end of RunSheet; the tree view takes one of its own.
    c.store = gtk_tree_store_new(1, G_TYPE_STRING);
    c.browser = gtk_tree_view_new_with_model(GTK_TREE_MODEL(c.store));
    gtk_widget_set_name(c.browser, "topicBrowser");
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(c.browser), FALSE);
    gtk_tree_view_append_column(GTK_TREE_VIEW(c.browser),
                                gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", 0, nullptr));
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_widget_set_size_request(scrolled, 380, 220);
    gtk_container_add(GTK_CONTAINER(scrolled), c.browser);
    gtk_box_pack_start(GTK_BOX(pane), c.thisMap, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pane), other, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pane), scrolled, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(pane), c.onlyLabeled, FALSE, FALSE, 0);

    FileNameAndIconPreview::Delegate topicDelegate;
    topicDelegate.canChooseFiles = [] { return true; };
    topicDelegate.canChooseDirectories = [] { return false; };
    topicDelegate.allowedFileTypes = [] { return std::vector<std::string>{"tlap"}; };
    // For an acceptable file the operation is left as it came and the result is false; for a
    // refused one the operation becomes none and the result is true.
    topicDelegate.dragResult = [&c](const std::vector<std::string>& paths, FileNameAndIconPreview::DragOperation& operation) {
        if (c.sheet->IsAcceptableOtherMap(paths))
            return false;
        operation = FileNameAndIconPreview::kDragNone;
        return true;
    };
    // A cancelled open dialog leaves the radio on the map the browser shows.
    topicDelegate.openPanelDidEnd = [&c](int) { FillBrowser(c); };
    c.topicWell.SetDelegate(topicDelegate);
    // The result of setting the path needs no check: when the map does not open, the sheet's path
    // is empty again, and FillBrowser then puts the radio back on this map and empties the well.
    c.topicWell.Bind([&c](const std::string& path) {
        c.sheet->SetTopicFilePathString(CString(path.c_str()));
        FillBrowser(c);
    });
    // The sheet calls this when the radio index is set to 1, so clicking the other map's button
    // leads to the well's file dialog.
    c.sheet->SetChooseOtherMap([&c] { c.topicWell.ChooseFile(); });
}

void BuildFilePane(SheetControls& c, GtkWidget* pane)
{
    c.absolute = gtk_check_button_new_with_label(SheetText("IDS_HYPERLINK_ABSOLUTE_PATH").c_str());
    gtk_box_pack_start(GTK_BOX(pane), c.fileWell.GetWidget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pane), c.absolute, FALSE, FALSE, 0);
    FileNameAndIconPreview::Delegate fileDelegate;
    fileDelegate.canChooseFiles = [] { return true; };
    fileDelegate.canChooseDirectories = [] { return true; };
    // The same test as in the topic pane, so this map's own file is refused as a drop here too.
    fileDelegate.dragResult = [&c](const std::vector<std::string>& paths, FileNameAndIconPreview::DragOperation& operation) {
        if (c.sheet->IsAcceptableOtherMap(paths))
            return false;
        operation = FileNameAndIconPreview::kDragNone;
        return true;
    };
    c.fileWell.SetDelegate(fileDelegate);
    c.fileWell.Bind([&c](const std::string& path) {
        c.sheet->SetFileFolderPathString(CString(path.c_str()));
        UpdateOk(c);
    });
}

// The handlers are lambdas without captures, turned by the unary plus into the plain function
// pointers GTK wants; they reach their state through the data pointer, which is c. They write the
// user's change into the sheet first and refresh the controls from it afterwards.
void ConnectSignals(SheetControls& c)
{
    g_signal_connect(c.kind, "changed", G_CALLBACK(+[](GtkComboBox* combo, gpointer data) {
                         auto& controls = *static_cast<SheetControls*>(data);
                         if (controls.filling)
                             return;
                         controls.sheet->SetLinkToPopupIndex(gtk_combo_box_get_active(combo));
                         ShowPane(controls);
                         UpdateOk(controls);
                     }),
                     &c);
    // One handler serves the three entries and tells them apart by the widget that sent the
    // signal.
    const auto onText = +[](GtkEditable* editable, gpointer data) {
        auto& controls = *static_cast<SheetControls*>(data);
        if (controls.filling)
            return;
        const CString text(gtk_entry_get_text(GTK_ENTRY(editable)));
        GtkWidget* widget = GTK_WIDGET(editable);
        if (widget == controls.web)
            controls.sheet->SetWebpageURLString(text);
        else if (widget == controls.mailAddress)
            controls.sheet->SetEmailAddressString(text);
        else if (widget == controls.mailSubject)
            controls.sheet->SetEmailSubjectString(text);
        UpdateOk(controls);
    };
    for (GtkWidget* entry : {c.web, c.mailAddress, c.mailSubject})
        g_signal_connect(entry, "changed", G_CALLBACK(onText), &c);
    // The two radio buttons form one group, so each switch between them toggles this button too,
    // and listening to it alone covers both directions.
    g_signal_connect(c.otherMap, "toggled", G_CALLBACK(+[](GtkToggleButton* button, gpointer data) {
                         auto& controls = *static_cast<SheetControls*>(data);
                         if (controls.filling)
                             return;
                         controls.sheet->SetThisOrOtherMapRadioIndex(gtk_toggle_button_get_active(button) ? 1 : 0);
                         // Choosing the other map leaves the sheet's path empty until a file is
                         // set, so this refresh shows the map actually held: with an empty path
                         // the radio goes back to this map.
                         FillBrowser(controls);
                     }),
                     &c);
    g_signal_connect(c.onlyLabeled, "toggled", G_CALLBACK(+[](GtkToggleButton* button, gpointer data) {
                         auto& controls = *static_cast<SheetControls*>(data);
                         if (controls.filling)
                             return;
                         // The mode decides what an index path means: [2] is the third row of the
                         // bookmark list, while in the tree the third sub-topic of the root is [0,
                         // 2]. The rows are therefore rebuilt straight after.
                         controls.sheet->SetShowOnlyLabeledCheckboxState(gtk_toggle_button_get_active(button) ? 1 : 0);
                         FillBrowser(controls);
                     }),
                     &c);
    // The filling flag is not looked at here: FillControls sets the box from the sheet's state, so
    // the handler only writes the same 0 or 1 back.
    g_signal_connect(c.absolute, "toggled", G_CALLBACK(+[](GtkToggleButton* button, gpointer data) {
                         static_cast<SheetControls*>(data)->sheet->SetFileAbsoluteCheckboxState(gtk_toggle_button_get_active(button) ? 1 : 0);
                     }),
                     &c);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(c.browser)), "changed",
                     G_CALLBACK(+[](GtkTreeSelection* selection, gpointer data) {
                         auto& controls = *static_cast<SheetControls*>(data);
                         if (controls.filling)
                             return;
                         GtkTreeModel* model = nullptr;
                         GtkTreeIter iter;
                         std::vector<int32_t> indexes;
                         // With no row selected the list stays empty, which the sheet takes as no
                         // selection.
                         if (gtk_tree_selection_get_selected(selection, &model, &iter)) {
                             GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
                             int depth = 0;
                             const gint* raw = gtk_tree_path_get_indices_with_depth(path, &depth);
                             // The index array belongs to the path, so it is copied before the
                             // path is freed.
                             indexes.assign(raw, raw + depth);
                             gtk_tree_path_free(path);
                         }
                         controls.sheet->SetTopicSelectionIndexPath(indexes);
                         UpdateOk(controls);
                     }),
                     &c);
}

}  // namespace OktHyperlinkSheetDetail

// BeginSheet has to come first, since the controls take their values from what it works out of the
// hyperlink string. The widgets are then built, connected and filled, and the call blocks in the
// dialog loop until the sheet has ended.
void OktHyperlinkDialogController::RunSheet()
{
    namespace Detail = OktHyperlinkSheetDetail;
    BeginSheet();
    Detail::SheetControls c;
    c.sheet = this;
    c.dialog = gtk_dialog_new_with_buttons(Detail::SheetText("IDS_HYPERLINK_SHEET_TITLE").c_str(), m_mainWindow,
                                           GTK_DIALOG_MODAL, Detail::SheetText("IDS_HYPERLINK_REMOVE").c_str(), Detail::kRemoveResponse,
                                           Detail::SheetText("IDS_HYPERLINK_CANCEL").c_str(), GTK_RESPONSE_CANCEL,
                                           Detail::SheetText("IDS_HYPERLINK_OK").c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(c.dialog), GTK_RESPONSE_OK);
    gtk_dialog_set_response_sensitive(GTK_DIALOG(c.dialog), Detail::kRemoveResponse, IsRemoveEnabled());
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(content), 10);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(c.dialog))), content);
    c.kind = gtk_combo_box_text_new();
    gtk_widget_set_name(c.kind, "linkTo");
    // The row number of the pop-up is used directly as the pane index, so these keys must stay in
    // the order of the pane constants.
    for (const char* key : {"IDS_HYPERLINK_KIND_WEB", "IDS_HYPERLINK_KIND_TOPIC", "IDS_HYPERLINK_KIND_FILE", "IDS_HYPERLINK_KIND_EMAIL"})
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(c.kind), Detail::SheetText(key).c_str());
    gtk_box_pack_start(GTK_BOX(content), Detail::Labelled("IDS_HYPERLINK_LINK_TO", c.kind), FALSE, FALSE, 0);
    for (GtkWidget*& pane : c.panes) {
        pane = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
        // Keeps the later show_all on the whole content from reaching into the panes.
        gtk_widget_set_no_show_all(pane, TRUE);
        gtk_box_pack_start(GTK_BOX(content), pane, TRUE, TRUE, 0);
    }
    c.web = Detail::NamedEntry("webAddress");
    gtk_box_pack_start(GTK_BOX(c.panes[kWebPagePane]), Detail::Labelled("IDS_HYPERLINK_WEB_ADDRESS", c.web), FALSE, FALSE, 0);
    Detail::BuildTopicPane(c, c.panes[kTopicPane]);
    Detail::BuildFilePane(c, c.panes[kFileOrFolderPane]);
    c.mailAddress = Detail::NamedEntry("mailAddress");
    c.mailSubject = Detail::NamedEntry("mailSubject");
    gtk_box_pack_start(GTK_BOX(c.panes[kEmailPane]), Detail::Labelled("IDS_HYPERLINK_EMAIL_ADDRESS", c.mailAddress), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(c.panes[kEmailPane]), Detail::Labelled("IDS_HYPERLINK_EMAIL_SUBJECT", c.mailSubject), FALSE, FALSE, 0);
    // Each pane's controls are shown; the panes themselves only as chosen.
    for (GtkWidget* pane : c.panes) {
        // While the flag is set, show_all on the pane itself does nothing, so it is lifted for
        // this one call and then set again.
        gtk_widget_set_no_show_all(pane, FALSE);
        gtk_widget_show_all(pane);
        gtk_widget_set_no_show_all(pane, TRUE);
    }
    Detail::ConnectSignals(c);
    Detail::FillControls(c);
    gtk_widget_show_all(content);
    Detail::ShowPane(c);

    int response = GTK_RESPONSE_CANCEL;
    // OkButtonAction returns false for a web address that makes no URL, and the dialog then runs
    // again with the user's input still in place. When it returns true it has already ended the
    // sheet with 1.
    do {
        response = gtk_dialog_run(GTK_DIALOG(c.dialog));
    } while (response == GTK_RESPONSE_OK && !(IsOkButtonEnabled() && OkButtonAction()));
    // This hook and the callbacks of the wells refer to c, which is gone once this function
    // returns, while the controller lives on.
    SetChooseOtherMap(nullptr);
    c.topicWell.Unbind();
    c.fileWell.Unbind();
    gtk_widget_destroy(c.dialog);
    g_object_unref(c.store);
    // OK has told the delegate already, so only the other ends are reported here, after the window
    // is gone. Closing the window or pressing Escape gives neither response and counts as Cancel.
    if (response == Detail::kRemoveResponse)
        RemoveHyperlinkButtonAction();
    else if (response != GTK_RESPONSE_OK)
        CancelButtonAction();
}
