/*
 * Runs the notes pane: it builds the toolbar and scrolled text view, and links them to the shared
 * notes controller, which is handed this object. That controller exists only after SetVisible has
 * first shown the pane with a document, so several methods test m_controller before using it.
 * Edits stay in the text view until SaveNotes passes the request on, which happens when the view
 * loses the keyboard, before the context menu opens, when the pane hides and before another topic
 * is shown. Selection changes are gathered into one idle callback, which Uninitialize must cancel
 * before this object goes away.
 */
#include "OktNotesViewController.h"

#include "CString.h"
#include "CktCppNotesViewController.h"
#include "CktDocument.h"
#include "OktHyperlinkDialogController.h"
#include "OktMapDocument.h"
#include "CktURL.h"
#include "CktTopicURL.h"
#include "CktFileURL.h"
#include "CktCommandProcessor.h"
#include "CktHyperlink.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktSpellChecker.h"
#include "CktMessageBox.h"
#include "CktNotesLinkForms.h"
#include "OktNotesView.h"
#include "OktResources.h"

#include <AppKit/TlExceptionGuard.h>
#include <AppKit/TlMenu.h>
#include <Foundation/TlNotificationCenter.h>

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <memory>

namespace {

// 33,554,432 bytes. AskForPicture compares it with the number of bytes read, so a file of exactly
// this size is still accepted.
constexpr gsize kNotesLargestPictureFile = 32u << 20;

// The string is returned by value, so a pointer from c_str() on the result is good only within the
// same full expression, as in the tooltip and dialog title calls.
std::string NotesPaneString(const __CFString* key)
{
    CString text;
    text.LoadString(key);
    return text.GetUTF8();
}

// Null while the widget is not yet in a window: GTK then returns the topmost ancestor, or the
// widget itself, which is why the type is tested before the cast.
GtkWindow* NotesPaneWindow(GtkWidget* widget)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

}  // namespace

OktNotesViewController::OktNotesViewController()
{
    OktNotesView::Handlers handlers;
    handlers.focusOut = [this] { SaveNotes(); };
    handlers.linkClicked = [this](const std::string& link) { FollowLink(link); };
    m_notesView = std::make_unique<OktNotesView>(std::move(handlers));

    m_pane = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    // A new widget has a floating reference. Sinking it makes this object an owner, so the pane
    // outlives removal from its container, and the destructor's unref gives that reference back.
    g_object_ref_sink(m_pane);
    gtk_widget_set_name(m_pane, "notes-pane");
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
    m_title = gtk_label_new("");
    gtk_widget_set_name(m_title, "notes-title");
    gtk_label_set_ellipsize(GTK_LABEL(m_title), PANGO_ELLIPSIZE_END);
    gtk_label_set_xalign(GTK_LABEL(m_title), 0.0f);
    gtk_box_pack_start(GTK_BOX(bar), m_title, TRUE, TRUE, 6);
    // The button lambdas capture nothing, so each converts to the plain function pointer AddButton
    // stores; the controller reaches them as the argument instead.
    AddButton(bar, nullptr, "<b>B</b>", CFSTR("IDS_NOTES_BOLD_TOOLTIP"), [](OktNotesViewController* self) { self->m_notesView->ToggleBold(); });
    AddButton(bar, nullptr, "<i>I</i>", CFSTR("IDS_NOTES_ITALIC_TOOLTIP"), [](OktNotesViewController* self) { self->m_notesView->ToggleItalic(); });
    AddButton(bar, nullptr, "<u>U</u>", CFSTR("IDS_NOTES_UNDERLINE_TOOLTIP"),
              [](OktNotesViewController* self) { self->m_notesView->ToggleUnderline(); });
    AddButton(bar, nullptr, "\xE2\x80\xA2", CFSTR("IDS_NOTES_BULLETS_TOOLTIP"),
              [](OktNotesViewController* self) { self->m_notesView->SetBullets(!self->m_notesView->HasBullets()); });
    AddButton(bar, "format-indent-less-symbolic", nullptr, CFSTR("IDS_NOTES_OUTDENT_TOOLTIP"),
              [](OktNotesViewController* self) { self->m_notesView->Indent(false); });
    AddButton(bar, "format-indent-more-symbolic", nullptr, CFSTR("IDS_NOTES_INDENT_TOOLTIP"),
              [](OktNotesViewController* self) { self->m_notesView->Indent(true); });
    m_linkButton = AddButton(bar, "insert-link-symbolic", nullptr, CFSTR("IDS_NOTES_LINK_TOOLTIP"),
                             [](OktNotesViewController* self) { self->AskForLink(); });
    gtk_widget_set_name(m_linkButton, "notes-link-button");
    // Insensitive until SetEditable(true), the one place that changes it afterwards.
    gtk_widget_set_sensitive(m_linkButton, FALSE);
    AddButton(bar, "insert-image-symbolic", nullptr, CFSTR("IDS_NOTES_PICTURE_TOOLTIP"),
              [](OktNotesViewController* self) { self->AskForPicture(); });
    gtk_box_pack_start(GTK_BOX(m_pane), bar, FALSE, FALSE, 0);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scrolled), m_notesView->GetWidget());
    gtk_box_pack_start(GTK_BOX(m_pane), scrolled, TRUE, TRUE, 0);
    gtk_widget_set_size_request(m_pane, -1, 140);
    // The children are shown one by one and the pane itself is left hidden. With no-show-all set
    // on it, a show_all on the surrounding window skips the pane, so only SetVisible reveals it,
    // and its contents are then already visible.
    gtk_widget_show_all(bar);
    gtk_widget_show_all(scrolled);
    gtk_widget_set_no_show_all(m_pane, TRUE);

    // The signals on the text view carry this object as their data, which lets the destructor
    // disconnect them together by that pointer.
    g_signal_connect(m_notesView->GetWidget(), "populate-popup", G_CALLBACK(+[](GtkTextView*, GtkWidget* popup, gpointer self) {
                         static_cast<OktNotesViewController*>(self)->AddContextMenuItems(popup);
                     }),
                     this);
    // A picture on the clipboard is pasted as a new picture of the notes.
    g_signal_connect(m_notesView->GetWidget(), "paste-clipboard", G_CALLBACK(+[](GtkTextView* view, gpointer self) {
                         GtkClipboard* clipboard = gtk_widget_get_clipboard(GTK_WIDGET(view), GDK_SELECTION_CLIPBOARD);
                         // Text takes precedence: when the clipboard offers both text and an
                         // image, the return leaves the emission running and the view's default
                         // paste handles it.
                         if (gtk_clipboard_wait_is_text_available(clipboard) || !gtk_clipboard_wait_is_image_available(clipboard))
                             return;
                         GdkPixbuf* image = gtk_clipboard_wait_for_image(clipboard);
                         gchar* data = nullptr;
                         gsize size = 0;
                         // The image is encoded again as PNG because InsertPicture takes encoded
                         // bytes, not a pixbuf. If encoding fails, the emission is not stopped and
                         // the default paste still runs.
                         if (image != nullptr && gdk_pixbuf_save_to_buffer(image, &data, &size, "png", nullptr, nullptr)) {
                             const auto* bytes = reinterpret_cast<const unsigned char*>(data);
                             static_cast<OktNotesViewController*>(self)->m_notesView->InsertPicture({bytes, bytes + size}, "png");
                             // This handler runs before the signal's default handler, so stopping
                             // the emission here keeps GTK from pasting a second time.
                             g_signal_stop_emission_by_name(view, "paste-clipboard");
                         }
                         g_free(data);
                         if (image != nullptr)
                             g_object_unref(image);
                     }),
                     this);
}

void OktNotesViewController::AddContextMenuItems(GtkWidget* popup)
{
    // Saving comes first, so the enabled state of the print action read below is that of the
    // moment after the save.
    SaveNotes();
    GActionGroup* actions = gtk_widget_get_action_group(m_notesView->GetWidget(), "win");
    // GTK can also pass a touch popup that is not a menu. Without the window's actions, or with
    // printing disabled, GTK's own menu stays as it was.
    if (!GTK_IS_MENU(popup) || actions == nullptr || !g_action_group_get_action_enabled(actions, "printNotes"))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(popup));
    gint separator = -1;
    gint index = 0;
    // Finds the position of the first separator. With four items before it the result is 4; with
    // no separator it stays -1 and nothing is added.
    for (GList* child = children; child != nullptr && separator < 0; child = child->next, ++index) {
        if (GTK_IS_SEPARATOR_MENU_ITEM(child->data))
            separator = index;
    }
    // Frees only the list cells; the menu still owns the items.
    g_list_free(children);
    TlMenu menu;
    if (separator < 0 || !TlMenu::Load(OktResources::Path("ContextMenus", "ui", "UI"), "notes-view-menu", menu))
        return;
    // Each item goes in at the separator's place, so they end up in reverse order, and shows
    // the key its action has in the window.
    GtkWindow* window = NotesPaneWindow(m_notesView->GetWidget());
    GtkApplication* application = window != nullptr ? gtk_window_get_application(window) : nullptr;
    for (const TlMenuItem& item : menu.items) {
        if (item.kind != TlMenuItem::kItem)
            continue;
        GtkWidget* added = gtk_menu_item_new_with_mnemonic(item.label.c_str());
        gtk_actionable_set_detailed_action_name(GTK_ACTIONABLE(added), item.action.c_str());
        gchar** keys = application != nullptr ? gtk_application_get_accels_for_action(application, item.action.c_str()) : nullptr;
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(added));
        // The accelerator is only drawn in the label, not installed, and the first one is shown
        // when an action has several. An action without keys gives an empty array, hence the test
        // of keys[0].
        if (keys != nullptr && keys[0] != nullptr && GTK_IS_ACCEL_LABEL(label)) {
            guint key = 0;
            GdkModifierType modifiers = static_cast<GdkModifierType>(0);
            gtk_accelerator_parse(keys[0], &key, &modifiers);
            gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), key, modifiers);
        }
        g_strfreev(keys);
        gtk_widget_show(added);
        gtk_menu_shell_insert(GTK_MENU_SHELL(popup), added, separator);
    }
    // The new separator goes in last at the same index, so it ends up above the added items. With
    // the old separator at 4 and items A and B, the menu reads: new separator at 4, B at 5, A at
    // 6, old separator at 7.
    GtkWidget* line = gtk_separator_menu_item_new();
    gtk_widget_show(line);
    gtk_menu_shell_insert(GTK_MENU_SHELL(popup), line, separator);
}

// The order matters. The observer and the idle callback hold this object and go first. The
// controller is destroyed while the view it works on through this object still exists. The signals
// are disconnected while the widget is still there, and a late focusOut would find m_controller
// null, so SaveNotes would do nothing.
OktNotesViewController::~OktNotesViewController()
{
    if (m_spellingObserver != 0)
        TlNotificationCenter::Default().RemoveObserver(m_spellingObserver);
    Uninitialize();
    m_controller.reset();
    g_signal_handlers_disconnect_by_data(m_notesView->GetWidget(), this);
    m_notesView.reset();
    // Destroying takes the pane out of its container; the unref then drops the reference taken in
    // the constructor.
    gtk_widget_destroy(m_pane);
    g_object_unref(m_pane);
}

// Makes a flat button from an icon name or a label, where the unused one is null. The label is
// parsed as Pango markup, so plain text with special characters would need escaping. The action is
// kept as data on the button, so one shared click handler serves all buttons.
GtkWidget* OktNotesViewController::AddButton(GtkWidget* box, const char* icon, const char* label, const __CFString* tooltipKey,
                                             void (*clicked)(OktNotesViewController*))
{
    GtkWidget* button = icon != nullptr ? gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_SMALL_TOOLBAR) : gtk_button_new();
    if (label != nullptr) {
        GtkWidget* text = gtk_label_new(nullptr);
        gtk_label_set_markup(GTK_LABEL(text), label);
        gtk_container_add(GTK_CONTAINER(button), text);
    }
    gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
    // A click must not move the keyboard out of the text view: that would raise focusOut, and with
    // it a save, before the format is applied.
    gtk_widget_set_can_focus(button, FALSE);
    gtk_widget_set_tooltip_text(button, NotesPaneString(tooltipKey).c_str());
    g_object_set_data(G_OBJECT(button), "notes-action", reinterpret_cast<gpointer>(clicked));
    g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* button, gpointer self) {
                         auto action = reinterpret_cast<void (*)(OktNotesViewController*)>(g_object_get_data(G_OBJECT(button), "notes-action"));
                         action(static_cast<OktNotesViewController*>(self));
                     }),
                     this);
    gtk_box_pack_start(GTK_BOX(box), button, FALSE, FALSE, 0);
    return button;
}

bool OktNotesViewController::IsVisible() const
{
    return m_controller != nullptr && m_controller->IsVisible();
}

// The document counts only on the first showing, when the controller is made for it; later calls
// keep that controller. Hiding a pane that was never shown, or showing it for the first time
// without a document, does nothing.
void OktNotesViewController::SetVisible(bool visible, CktDocument* document)
{
    if (visible && m_controller == nullptr) {
        if (document == nullptr)
            return;
        m_controller = std::make_unique<CktCppNotesViewController>(document, this);
        // The spelling settings are read once here. Later changes arrive through
        // DocumentLanguageChanged and the observer set by ObserveSpellingOf.
        m_notesView->SetSpellingLanguage(CktSpellChecker::GetDocumentLanguage(document));
        m_notesView->SetContinuousSpellChecking(CktCppNotesViewController::ChecksSpellingWhileTyping(document));
    }
    if (m_controller == nullptr)
        return;
    // Notes are saved before the pane and the controller are told that they are hidden.
    if (!visible)
        SaveNotes();
    gtk_widget_set_visible(m_pane, visible);
    m_controller->SetVisible(visible);
}

void OktNotesViewController::Edit(CktDocument* document)
{
    SetVisible(true, document);
    if (m_notesView->IsEditable())
        gtk_widget_grab_focus(m_notesView->GetWidget());
}

// True also when there is no controller, since there is then nothing to save; false means the
// controller's save did not succeed.
bool OktNotesViewController::SaveNotes()
{
    return m_controller == nullptr || m_controller->SaveNotes();
}

// May run more than once, and the destructor runs it again: the source id is zeroed after removal,
// so the same source is never removed twice.
void OktNotesViewController::Uninitialize()
{
    if (m_selectionSource != 0) {
        g_source_remove(m_selectionSource);
        m_selectionSource = 0;
    }
    if (m_controller != nullptr)
        m_controller->Uninitialize();
}

// Watches one map document at a time: an earlier observer is removed before the new one is added,
// and an id of 0 means there is none.
void OktNotesViewController::ObserveSpellingOf(const void* mapDocument)
{
    if (m_spellingObserver != 0)
        TlNotificationCenter::Default().RemoveObserver(m_spellingObserver);
    m_spellingObserver = TlNotificationCenter::Default().AddObserver(OktMapDocument::kShowSpellingChangedNotification, mapDocument,
                                                                     [this](const std::string&, const void*) { HandleShowSpellingChanged(); });
}

void OktNotesViewController::HandleShowSpellingChanged()
{
    m_notesView->SetContinuousSpellChecking(TlNotificationCenter::Default().GetUserInfoBool("newValue"));
}

void OktNotesViewController::DocumentLanguageChanged(CktDocument* document)
{
    m_notesView->SetSpellingLanguage(CktSpellChecker::GetDocumentLanguage(document));
}

void OktNotesViewController::ShowTopic(CktDocument* document, CktTopic* topic)
{
    // Showing comes first because it may create the controller. The save must then succeed before
    // the topic changes; if it fails, the current topic and its unsaved text stay in place.
    SetVisible(true, document);
    if (m_controller == nullptr || !m_controller->SaveNotes())
        return;
    m_controller->SetCurrentTopic(topic);
    m_controller->UpdateTopicTitle();
}

// GTK copies only the selection, so the whole text is selected for the copy and the former
// selection put back. The cursor and the other end are kept apart to preserve direction: a
// selection with its cursor at 3 and its bound at 10 returns that way round, and extending it
// still moves the same end.
void OktNotesViewController::CopyAll()
{
    GtkTextBuffer* buffer = m_notesView->GetBuffer();
    GtkTextIter cursor;
    GtkTextIter bound;
    gtk_text_buffer_get_iter_at_mark(buffer, &cursor, gtk_text_buffer_get_insert(buffer));
    gtk_text_buffer_get_iter_at_mark(buffer, &bound, gtk_text_buffer_get_selection_bound(buffer));
    const int cursorOffset = gtk_text_iter_get_offset(&cursor);
    const int boundOffset = gtk_text_iter_get_offset(&bound);
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
    gtk_text_buffer_copy_clipboard(buffer, gtk_widget_get_clipboard(m_notesView->GetWidget(), GDK_SELECTION_CLIPBOARD));
    gtk_text_buffer_get_iter_at_offset(buffer, &cursor, cursorOffset);
    gtk_text_buffer_get_iter_at_offset(buffer, &bound, boundOffset);
    gtk_text_buffer_select_range(buffer, &cursor, &bound);
}

void OktNotesViewController::PasteAtEnd()
{
    if (!m_notesView->IsEditable())
        return;
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(m_notesView->GetBuffer(), &end);
    // Placing the cursor also drops any selection, so the paste adds at the end and replaces
    // nothing.
    gtk_text_buffer_place_cursor(m_notesView->GetBuffer(), &end);
    // Emitting the view's signal, rather than pasting into the buffer, also runs the picture
    // handler connected in the constructor.
    g_signal_emit_by_name(m_notesView->GetWidget(), "paste-clipboard");
}

bool OktNotesViewController::CanPaste()
{
    // Asking the clipboard would run a nested main loop at every validation of the menus: the
    // pane takes a paste whenever it is there, and an empty clipboard pastes nothing.
    return m_pane != nullptr;
}

// True means the key was used. False lets the caller go on with it, which includes an undo or redo
// for which the view has no step.
bool OktNotesViewController::HandleKey(unsigned keyval, unsigned modifiers)
{
    // Other modifier bits, such as Caps Lock, are dropped so they cannot defeat the exact
    // comparisons. Alt is kept, so Ctrl+Alt+B does not count as Ctrl+B.
    const unsigned mods = modifiers & (GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK);
    // With Shift held the key value is a capital: Ctrl+Shift+L arrives as L and is matched here as
    // l.
    const unsigned key = gdk_keyval_to_lower(keyval);
    if (mods == GDK_CONTROL_MASK && key == GDK_KEY_b)
        m_notesView->ToggleBold();
    else if (mods == GDK_CONTROL_MASK && key == GDK_KEY_i)
        m_notesView->ToggleItalic();
    else if (mods == GDK_CONTROL_MASK && key == GDK_KEY_u)
        m_notesView->ToggleUnderline();
    else if (mods == (GDK_CONTROL_MASK | GDK_SHIFT_MASK) && key == GDK_KEY_l)
        m_notesView->SetBullets(!m_notesView->HasBullets());
    else if (mods == GDK_CONTROL_MASK && key == GDK_KEY_z)
        // With nothing of its own to undo, the document's undo takes the key (it undoes saved notes too).
        return m_notesView->Undo();
    else if ((mods == (GDK_CONTROL_MASK | GDK_SHIFT_MASK) && key == GDK_KEY_z) || (mods == GDK_CONTROL_MASK && key == GDK_KEY_y))
        return m_notesView->Redo();
    else
        return false;
    return true;
}

void OktNotesViewController::GetRichText(CktNotesRichText& text)
{
    text = m_notesView->GetRichText();
}

void OktNotesViewController::SetRichText(const CktNotesRichText& text)
{
    m_notesView->SetRichText(text);
}

bool OktNotesViewController::IsEdited()
{
    return m_notesView->IsEdited();
}

void OktNotesViewController::SaveDone()
{
    // This also empties the view's undo history, so the next Ctrl+Z makes HandleKey return false
    // and falls to the document.
    m_notesView->SaveDone();
}

void OktNotesViewController::PicturesStored(const std::vector<CktNotesPicture>& pictures)
{
    // Names are matched by position, so the list must be in the order of the pictures in the
    // buffer.
    m_notesView->SetPictureNames(pictures);
}

void OktNotesViewController::SetEditable(bool editable)
{
    m_notesView->SetEditable(editable);
    gtk_widget_set_sensitive(m_linkButton, editable);
}

void OktNotesViewController::SetTitle(const std::string& title)
{
    // The title is escaped as it is put in, since a title such as R&D would otherwise make the
    // markup invalid.
    gchar* markup = g_markup_printf_escaped("<b>%s</b>", title.c_str());
    gtk_label_set_markup(GTK_LABEL(m_title), markup);
    g_free(markup);
}

void OktNotesViewController::ReportSaveFailure(const std::string& message)
{
    CktMessageBox::Show(CString(message.c_str(), static_cast<unsigned long>(message.size())), static_cast<uint32_t>(CktMessageBox::kOk) | static_cast<uint32_t>(CktMessageBox::kIconWarning));
}

// Several calls before the main loop is idle lead to a single update; a nonzero m_selectionSource
// means one is already waiting.
void OktNotesViewController::ScheduleSelectionChanged()
{
    if (m_selectionSource != 0)
        return;
    m_selectionSource = g_idle_add(
        +[](gpointer self) -> gboolean {
            auto* controller = static_cast<OktNotesViewController*>(self);
            // Cleared before the update runs, so that the update itself can schedule another. It
            // also keeps Uninitialize from removing a source that ends with this call.
            controller->m_selectionSource = 0;
            // The guard is there because GLib's C main loop calls this function, and a C++
            // exception must not pass through it.
            if (controller->m_controller != nullptr)
                TlExceptionGuard::Run("showing the notes", [controller] { controller->m_controller->SelectionChanged(); });
            return G_SOURCE_REMOVE;
        },
        this);
}

void OktNotesViewController::FollowLink(const std::string& link)
{
    if (m_controller == nullptr)
        return;
    // Every link opens through the open-hyperlink command: files that could run ask first
    // whatever the spelling of their link, and web and mail links go to the desktop's handler.
    CktDocument* document = m_controller->GetDocument();
    // The hyperlink is owned here and the command gets only a plain pointer, so it is declared
    // first and outlives the command.
    std::unique_ptr<CktHyperlink> hyperlink(CktNotesLinkForms::CreateHyperlink(document, link));
    CktOpenHyperlinkCommand command(document, hyperlink.get());
    if (document != nullptr && command.CanExecute())
        document->GetCommandProcessor()->ProcessCommand(&command);
}

void OktNotesViewController::AskForLink()
{
    if (!m_notesView->IsEditable())
        return;
    CktDocument* document = m_controller->GetDocument();
    // The sheet sees a linked selection's link, a file link as a "file" URL.
    std::string current;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_notesView->GetWidget()));
    if (gtk_text_buffer_get_selection_bounds(buffer, nullptr, nullptr))
        current = m_notesView->GetLinkAtCursor();
    if (current.rfind("tlfile", 0) == 0)
        current = current.substr(2);
    // Used only when the document has no sheet of its own; a sheet made here lives until this
    // method returns.
    std::unique_ptr<OktHyperlinkDialogController> own;
    OktHyperlinkDialogController* sheet = OktHyperlinkDialogController::ForDocument(document);
    if (sheet == nullptr) {
        own = std::make_unique<OktHyperlinkDialogController>(NotesPaneWindow(m_pane), document);
        sheet = own.get();
    }
    sheet->SetHyperlinkString(CString(current.c_str()));
    // The delegate is set before the sheet runs, as it is the way the outcome gets back to this
    // object.
    sheet->SetDelegate([this](OktHyperlinkDialogController& ended, int32_t code) { HyperlinkSheetDidEnd(ended, code); });
    sheet->RunSheet();
}

// Applies the outcome of the sheet: remove clears the links of the selection, OK sets or inserts
// one, and any other code leaves the text alone.
void OktNotesViewController::HyperlinkSheetDidEnd(const OktHyperlinkDialogController& sheet, int32_t code)
{
    if (code == OktHyperlinkDialogController::kEndRemove) {
        m_notesView->SetLink(std::string());
        return;
    }
    if (code != OktHyperlinkDialogController::kEndOk)
        return;
    const CString name = sheet.GetSelectedTopicName();
    std::string link = sheet.GetHyperlinkString().GetUTF8();
    // Turns the sheet's address into the notes' form: a file URL gets the "tl" prefix, and a topic
    // URL carries the topic's name as an escaped query. This must come before the scheme is read
    // below, where files are recognised as "tlfile".
    if (CktFileURL::IsFileURL(CString(link.c_str())))
        link = "tl" + link;
    else if (CktTopicURL::IsTopicURL(CString(link.c_str())))
        link += "?name=" + CktURL::AddPercentEscapes(name).GetUTF8();
    // An empty address or one without a scheme is dropped, and the text stays unchanged.
    if (link.empty() || !CktURL::HasScheme(CString(link.c_str())))
        return;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_notesView->GetWidget()));
    // Selected text keeps its wording and only gains the link.
    if (gtk_text_buffer_get_selection_bounds(buffer, nullptr, nullptr)) {
        m_notesView->SetLink(link);
        return;
    }
    // At an insertion point the link brings its text: the file's name, the topic's name, the
    // mail address, or the address itself.
    const auto unescaped = [](const std::string& text) {
        const CString replaced = CktURL::ReplacePercentEscapes(CString(text.c_str()));
        // Falls back to the text as it stands when replacing the escapes yields nothing, so the
        // inserted link does not lose its visible text.
        return replaced.IsEmpty() ? text : replaced.GetUTF8();
    };
    const CString scheme = CktURL::GetSchemeOf(CString(link.c_str()));
    std::string shown = link;
    if (scheme == u"tlfile") {
        std::string path = link;
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        shown = unescaped(path.substr(path.rfind('/') + 1));
    } else if (scheme == u"tltopic") {
        shown = name.GetUTF8();
    } else if (scheme == u"mailto") {
        shown = unescaped(link);
    }
    m_notesView->InsertLink(shown, link);
}

void OktNotesViewController::AskForPicture()
{
    if (!m_notesView->IsEditable())
        return;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(NotesPaneString(CFSTR("IDS_NOTES_PICTURE_TITLE")).c_str(), NotesPaneWindow(m_pane),
                                                    GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL, "_Open",
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_add_pixbuf_formats(filter);
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        gchar* data = nullptr;
        gsize size = 0;
        // The format is detected from the file's content, not its suffix. The path is null when
        // the chosen file has no local name, and the format then stays null too, which skips the
        // read below.
        GdkPixbufFormat* format = path != nullptr ? gdk_pixbuf_get_file_info(path, nullptr, nullptr) : nullptr;
        if (format != nullptr && g_file_get_contents(path, &data, &size, nullptr) && size <= kNotesLargestPictureFile) {
            gchar* name = gdk_pixbuf_format_get_name(format);
            const auto* bytes = reinterpret_cast<const unsigned char*>(data);
            // The name of the detected format serves as the extension, so a picture with a
            // misleading suffix is still stored under its real kind.
            m_notesView->InsertPicture({bytes, bytes + size}, name);
            g_free(name);
        }
        // Runs on every way through the block; g_free accepts null, which is what data and path
        // hold when nothing was read or chosen.
        g_free(data);
        g_free(path);
    }
    // gtk_dialog_run leaves the dialog alive after a response, so it is destroyed here whether or
    // not a file was chosen.
    gtk_widget_destroy(dialog);
}
