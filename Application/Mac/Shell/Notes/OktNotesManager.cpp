#include "OktNotesManager.h"

#include "CktCppNotesViewController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"

#include <AppKit/TlTextField.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <string>

namespace {

// The buffer's text with a U+FFFC for each picture, so that positions are the buffer's.
std::u16string NotesManagerBufferText(GtkTextBuffer* buffer)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* slice = gtk_text_buffer_get_slice(buffer, &start, &end, TRUE);
    const std::u16string text = TlTextField::FromUtf8(slice);
    g_free(slice);
    return text;
}

}  // namespace

OktNotesManager::OktNotesManager(std::function<OktMapWindowController*()> mainWindow) : m_mainWindow(std::move(mainWindow)) {}

OktNotesManager::~OktNotesManager() = default;

OktNotesViewController* OktNotesManager::Pane() const
{
    OktMapWindowController* window = m_mainWindow();
    return window != nullptr ? window->GetNotesViewController() : nullptr;
}

CktTopic* OktNotesManager::GetCurrentTopic()
{
    OktNotesViewController* pane = Pane();
    return pane != nullptr && pane->GetController() != nullptr ? pane->GetController()->GetCurrentTopic() : nullptr;
}

void OktNotesManager::SetCurrentTopic(CktTopic* topic)
{
    if (OktMapWindowController* window = m_mainWindow())
        window->GetNotesViewController()->ShowTopic(window->GetDocument()->GetInternalDocument(), topic);
}

void OktNotesManager::SaveNotes()
{
    if (OktNotesViewController* pane = Pane())
        pane->SaveNotes();
}

bool OktNotesManager::GetSelectedRange(uint32_t& start, uint32_t& end)
{
    start = 0;
    end = 0;
    OktNotesViewController* pane = Pane();
    if (pane == nullptr || pane->GetController() == nullptr)
        return false;
    GtkTextBuffer* buffer = pane->GetNotesView()->GetBuffer();
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_selection_bounds(buffer, &from, &to);
    const std::u16string text = NotesManagerBufferText(buffer);
    start = static_cast<uint32_t>(TlTextField::Utf16FromCharacterOffset(text, gtk_text_iter_get_offset(&from)));
    end = static_cast<uint32_t>(TlTextField::Utf16FromCharacterOffset(text, gtk_text_iter_get_offset(&to)));
    return true;
}

void OktNotesManager::SetSelectedRange(uint32_t start, uint32_t end)
{
    OktNotesViewController* pane = Pane();
    if (pane == nullptr || end < start)
        return;
    GtkTextBuffer* buffer = pane->GetNotesView()->GetBuffer();
    const std::u16string text = NotesManagerBufferText(buffer);
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, TlTextField::CharacterOffsetFromUtf16(text, static_cast<int32_t>(start)));
    gtk_text_buffer_get_iter_at_offset(buffer, &to, TlTextField::CharacterOffsetFromUtf16(text, static_cast<int32_t>(end)));
    gtk_text_buffer_select_range(buffer, &from, &to);
    // A mark is scrolled to once the lines are measured, so this also holds for notes just loaded.
    gtk_text_view_scroll_to_mark(GTK_TEXT_VIEW(pane->GetNotesView()->GetWidget()), gtk_text_buffer_get_insert(buffer), 0.05, FALSE, 0.0, 0.0);
}

bool OktNotesManager::GetContent(CString& text)
{
    OktNotesViewController* pane = Pane();
    if (pane == nullptr || pane->GetController() == nullptr)
        return false;
    const std::u16string content = NotesManagerBufferText(pane->GetNotesView()->GetBuffer());
    CFStringRef copy = CFStringCreateWithCharacters(content.data(), static_cast<CFIndex>(content.size()));
    text = CString(copy);
    CFRelease(copy);
    return true;
}

void OktNotesManager::ShowNotes()
{
    OktMapWindowController* window = m_mainWindow();
    if (window != nullptr && !window->GetNotesViewController()->IsVisible())
        window->GetNotesViewController()->SetVisible(true, window->GetDocument()->GetInternalDocument());
}

bool OktNotesManager::ReplaceRange(uint32_t start, uint32_t end, const CString& replacement)
{
    OktNotesViewController* pane = Pane();
    if (pane == nullptr || pane->GetController() == nullptr || !pane->GetNotesView()->IsEditable() || end < start)
        return false;
    GtkTextBuffer* buffer = pane->GetNotesView()->GetBuffer();
    const std::u16string text = NotesManagerBufferText(buffer);
    if (end > text.size())
        return false;
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, TlTextField::CharacterOffsetFromUtf16(text, static_cast<int32_t>(start)));
    gtk_text_buffer_get_iter_at_offset(buffer, &to, TlTextField::CharacterOffsetFromUtf16(text, static_cast<int32_t>(end)));
    const std::string utf8 = replacement.GetUTF8();
    gtk_text_buffer_begin_user_action(buffer);
    gtk_text_buffer_select_range(buffer, &from, &to);
    gtk_text_buffer_delete_selection(buffer, TRUE, TRUE);
    gtk_text_buffer_insert_interactive_at_cursor(buffer, utf8.c_str(), static_cast<gint>(utf8.size()), TRUE);
    gtk_text_buffer_end_user_action(buffer);
    return true;
}

void OktNotesManager::CopyAllNotes()
{
    if (OktNotesViewController* pane = Pane())
        pane->CopyAll();
}

void OktNotesManager::PasteAtEnd()
{
    if (OktNotesViewController* pane = Pane())
        pane->PasteAtEnd();
}

bool OktNotesManager::CanPaste()
{
    OktNotesViewController* pane = Pane();
    return pane != nullptr && pane->CanPaste();
}
