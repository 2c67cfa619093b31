/*
 * Keeps a one-column list of attachment titles and its four buttons in step with a topic, and
 * turns clicks into commands on the document that the resolver gives at that moment. The
 * constructor builds the list and connects the signals; from then on the selection in the tree
 * view is the only record of what is chosen, and each action reads it afresh as sorted row
 * indexes. A row index doubles as the attachment's index in the topic. Adding and removing read
 * the titles again through SetContent, which refills the list only when they differ, and
 * UpdateButtons then sets which buttons can be used.
 */
#include "OktAttachmentController.h"

#include "CString.h"
#include "CktAttachmentGroupProperty.h"
#include "CktDocument.h"
#include "CktInteractiveAttachmentCommands.h"
#include "CktMessageBox.h"
#include "CktOpenAttachmentCommand.h"
#include "CktRemoveAttachmentCommand.h"
#include "CktSaveAttachmentAsCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

namespace {

std::string AttachmentControllerText(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// Runs the dialog in its own main loop and returns only once it is answered. Every answer but Save
// gives an empty path.
std::string AttachmentControllerChooseDestination(GtkWidget* parent, const std::string& suggested)
{
    // The topmost ancestor need not be a window while the widget is not yet placed in one, so its
    // type is tested before it becomes the dialog's parent.
    GtkWidget* toplevel = parent != nullptr ? gtk_widget_get_toplevel(parent) : nullptr;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(AttachmentControllerText(CFSTR("IDS_INSPECTOR_SAVE_ATTACHMENT_TITLE")).c_str(),
                                                    GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested.c_str());
    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // The chooser hands over a newly allocated string, or null when the choice has no local
        // path. It is copied before it is freed, and g_free accepts null.
        gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        path = chosen != nullptr ? chosen : "";
        g_free(chosen);
    }
    gtk_widget_destroy(dialog);
    return path;
}

}  // namespace

std::string (*OktAttachmentController::s_chooseDestination)(GtkWidget*, const std::string&) = &AttachmentControllerChooseDestination;

OktAttachmentController::OktAttachmentController(const Controls& controls, DocumentResolver document)
    : m_controls(controls), m_document(std::move(document))
{
    GtkTreeView* view = GTK_TREE_VIEW(m_controls.list);
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    gtk_tree_view_set_model(view, GTK_TREE_MODEL(store));
    // The view holds its own reference to the store, so dropping this one leaves the view as the
    // owner, and the store goes away with it.
    g_object_unref(store);
    gtk_tree_view_insert_column_with_attributes(view, -1, nullptr, gtk_cell_renderer_text_new(), "text", 0, nullptr);
    gtk_tree_view_set_headers_visible(view, FALSE);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
    // The changed signal also fires while SetContent refills the store; m_filling makes
    // UpdateButtons ignore those calls.
    g_signal_connect(selection, "changed", G_CALLBACK(+[](GtkTreeSelection*, gpointer self) {
                         static_cast<OktAttachmentController*>(self)->UpdateButtons();
                     }),
                     this);
    // A double click opens the attachment.
    g_signal_connect(view, "row-activated", G_CALLBACK(+[](GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer self) {
                         auto* controller = static_cast<OktAttachmentController*>(self);
                         // In a list that allows several selected rows, a row can be activated
                         // while others are selected too; then nothing is opened.
                         if (controller->CanOpenAttachment())
                             controller->OpenAttachment();
                     }),
                     this);
    const struct {
        GtkWidget* button;
        void (OktAttachmentController::*action)();
    } buttons[] = {{m_controls.add, &OktAttachmentController::InsertAttachment},
                   {m_controls.remove, &OktAttachmentController::RemoveAttachment},
                   {m_controls.open, &OktAttachmentController::OpenAttachment},
                   {m_controls.saveAs, &OktAttachmentController::AttachmentSaveAs}};
    // A member function pointer does not fit into the single data pointer of a signal, so each
    // button gets a small heap object with the controller and its action. The closure's destroy
    // function deletes it when the handler is disconnected or the button goes away.
    for (const auto& entry : buttons) {
        using Target = std::pair<OktAttachmentController*, void (OktAttachmentController::*)()>;
        const auto clicked = +[](GtkButton*, gpointer data) {
            auto* target = static_cast<Target*>(data);
            (target->first->*target->second)();
        };
        g_signal_connect_data(entry.button, "clicked", G_CALLBACK(clicked), new Target(this, entry.action),
                              [](gpointer data, GClosure*) { delete static_cast<Target*>(data); }, GConnectFlags(0));
    }
    // m_enabled is still false here, so all four buttons start greyed until SetContent enables
    // them.
    UpdateButtons();
}

// The widgets have to be still alive here, because the handlers are taken off them one by one; a
// handler left behind would call into a destroyed controller.
OktAttachmentController::~OktAttachmentController()
{
    // The data of these handlers is the heap pair and not this, so they are found by signal alone.
    // That removes every clicked handler on the four buttons, whoever connected it.
    for (GtkWidget* widget : {m_controls.add, m_controls.remove, m_controls.open, m_controls.saveAs})
        g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_ID, g_signal_lookup("clicked", GTK_TYPE_BUTTON), 0, nullptr, nullptr, nullptr);
    g_signal_handlers_disconnect_by_data(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_controls.list)), this);
    g_signal_handlers_disconnect_by_data(m_controls.list, this);
}

// Equal titles leave the rows, and with them the selection, untouched. Different titles clear the
// store, which drops the selection, so a caller that wants one must set it afterwards.
void OktAttachmentController::SetContent(const std::vector<std::string>& titles, bool enabled)
{
    m_enabled = enabled;
    gtk_widget_set_sensitive(m_controls.list, enabled);
    if (titles != m_titles) {
        m_titles = titles;
        m_filling = true;
        GtkListStore* store = GTK_LIST_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(m_controls.list)));
        gtk_list_store_clear(store);
        for (const std::string& title : m_titles)
            gtk_list_store_insert_with_values(store, nullptr, -1, 0, title.c_str(), -1);
        // Has to be reset before UpdateButtons below, which would otherwise return without doing
        // anything.
        m_filling = false;
    }
    UpdateButtons();
}

// The list is flat, so the first number of each path is the row. The result is sorted, which lets
// callers take front() as the topmost row and walk backwards from the last.
std::vector<uint32_t> OktAttachmentController::GetSelectionIndexes() const
{
    std::vector<uint32_t> indexes;
    GList* rows = gtk_tree_selection_get_selected_rows(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_controls.list)), nullptr);
    for (GList* row = rows; row != nullptr; row = row->next)
        indexes.push_back(static_cast<uint32_t>(gtk_tree_path_get_indices(static_cast<GtkTreePath*>(row->data))[0]));
    g_list_free_full(rows, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// Replaces the selection rather than adding to it. Indexes past the end are skipped: with three
// titles, 0 to 2 are selected and 3 is ignored.
void OktAttachmentController::SetSelectionIndexes(const std::vector<uint32_t>& indexes)
{
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_controls.list));
    gtk_tree_selection_unselect_all(selection);
    for (uint32_t index : indexes) {
        if (index >= m_titles.size())
            continue;
        GtkTreePath* path = gtk_tree_path_new_from_indices(static_cast<gint>(index), -1);
        gtk_tree_selection_select_path(selection, path);
        gtk_tree_path_free(path);
    }
    UpdateButtons();
}

void OktAttachmentController::UpdateButtons()
{
    if (m_filling)
        return;
    gtk_widget_set_sensitive(m_controls.add, m_enabled);
    gtk_widget_set_sensitive(m_controls.remove, m_enabled && HasSelection());
    gtk_widget_set_sensitive(m_controls.open, m_enabled && CanOpenAttachment());
    gtk_widget_set_sensitive(m_controls.saveAs, m_enabled && CanOpenAttachment());
}

// A null topic, or one without an attachment group, gives an empty list. With 20 attachments the
// loop stops after index 14, so the list has 15 rows.
std::vector<std::string> OktAttachmentController::AttachmentTitles(CktDocument* document, CktTopic* topic)
{
    std::vector<std::string> titles;
    CktAttachmentGroupProperty* group = topic != nullptr ? topic->FindAttachmentGroupProperty() : nullptr;
    const uint32_t count = group != nullptr ? group->GetAttachmentCount() : 0;
    for (uint32_t i = 0; i < count && i < 15; ++i)
        titles.push_back(CktOpenAttachmentCommand(document, topic, i).GetOpenTitle(false).GetUTF8());
    return titles;
}

CktTopic* OktAttachmentController::SelectedTopic(CktDocument* document) const
{
    // The topic whose attachments the list shows.
    CktOpenAttachmentCommand selection(document, 0);
    // The command is built only to ask it for the topic and is never run; index 0 plays no part in
    // the answer used here.
    return selection.GetLastTopic();
}

void OktAttachmentController::InsertAttachment()
{
    CktDocument* document = m_document ? m_document() : nullptr;
    if (document == nullptr)
        return;
    // Taken before the command runs, so the titles read afterwards belong to the topic that was
    // selected when the button was clicked.
    CktTopic* topic = SelectedTopic(document);
    CktInteractiveInsertAttachmentCommand command(document);
    if (!command.CanExecute())
        return;
    CktCommand::ProcessInDocument(&command);
    if (topic == nullptr)
        return;
    SetContent(AttachmentTitles(document, topic), true);
    // Selects the bottom row of the refreshed list; five titles give index 4.
    if (!m_titles.empty())
        SetSelectionIndexes({static_cast<uint32_t>(m_titles.size() - 1)});
}

void OktAttachmentController::RemoveAttachment()
{
    CktDocument* document = m_document ? m_document() : nullptr;
    CktTopic* topic = document != nullptr ? SelectedTopic(document) : nullptr;
    if (topic == nullptr)
        return;
    std::vector<uint32_t> indexes = GetSelectionIndexes();
    // From the last up, so that the indexes still to go stay valid.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
        // With rows 1 and 3 selected, 3 is removed first and 1 still names the same attachment;
        // the other way round, 3 would have moved to 2.
        CktRemoveAttachmentCommand command(document, topic, *index);
        if (command.CanExecute())
            CktCommand::ProcessInDocument(&command);
    }
    SetContent(AttachmentTitles(document, topic), true);
}

void OktAttachmentController::OpenAttachment()
{
    CktDocument* document = m_document ? m_document() : nullptr;
    const std::vector<uint32_t> indexes = GetSelectionIndexes();
    if (document == nullptr || indexes.empty())
        return;
    // Called directly with several rows selected, this opens the topmost one, since the indexes
    // are sorted.
    CktInteractiveOpenAttachmentCommand command(document, indexes.front());
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
}

void OktAttachmentController::AttachmentSaveAs()
{
    CktDocument* document = m_document ? m_document() : nullptr;
    CktTopic* topic = document != nullptr ? SelectedTopic(document) : nullptr;
    const std::vector<uint32_t> indexes = GetSelectionIndexes();
    // The index is checked against m_titles because the title at that place is used next as the
    // suggested file name.
    if (topic == nullptr || indexes.empty() || indexes.front() >= m_titles.size())
        return;
    const std::string destination = s_chooseDestination(m_controls.list, m_titles[indexes.front()]);
    if (destination.empty())
        return;
    CktSaveAttachmentAsCommand command(document, topic, indexes.front());
    command.SetDestinationPath(CString(destination.c_str()));
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
    // Tested outside the condition above, so a command that could not execute is judged by the
    // same flag as one that ran.
    if (!command.GetSucceeded())
        CktMessageBox::Show(CString::StringFromResource(CFSTR("IDS_SAVE_DOCUMENT_FAILED")),
                            static_cast<uint32_t>(CktMessageBox::kOk) | CktMessageBox::kIconStop);
}
