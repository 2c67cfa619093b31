/*
 * Puts data on the system clipboard and reads it back through GTK. Offer keeps the bytes in
 * m_items and registers callbacks: GTK calls Get when a target is asked for and Clear when the
 * offer ends. While m_owner is set, GetTargets and Read answer from m_items; otherwise they wait
 * for the owning program, with the main loop running under a TlMainLoopHold.
 */
#include "AppKit/TlClipboard.h"

#include "AppKit/TlMainLoopHold.h"

#include <gtk/gtk.h>

#include <utility>

struct TlClipboard::Callbacks {
    static void Get(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data)
    {
        auto* clipboard = static_cast<TlClipboard*>(data);
        // info is the item's index, as Offer wrote it into the target entry. An index out of range
        // leaves the selection unset.
        if (info >= clipboard->m_items.size())
            return;
        const TlClipboardItem& item = clipboard->m_items[info];
        // Format 8 makes the length a count of bytes. The cast loses nothing, as Offer refuses
        // items larger than G_MAXINT.
        gtk_selection_data_set(selection, gdk_atom_intern(item.target.c_str(), FALSE), 8, item.data.data(),
                               static_cast<gint>(item.data.size()));
    }

    static void OwnerChanged(GtkClipboard*, GdkEvent*, gpointer data)
    {
        auto* clipboard = static_cast<TlClipboard*>(data);
        if (clipboard->m_changeHandler)
            clipboard->m_changeHandler();
    }

    // From here on GetTargets and Read ask GTK again instead of answering from m_items.
    static void Clear(GtkClipboard*, gpointer data)
    {
        auto* clipboard = static_cast<TlClipboard*>(data);
        clipboard->m_owner = false;
        clipboard->m_items.clear();
    }
};

TlClipboard* TlClipboard::GetDefault()
{
    static TlClipboard* clipboard = nullptr;
    // Without a display the result is null and the next call tries again, so an early call does
    // not spoil later ones.
    if (clipboard == nullptr && gdk_display_get_default() != nullptr)
        clipboard = new TlClipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    return clipboard;
}

TlClipboard::TlClipboard(GtkClipboard* clipboard) : m_clipboard(clipboard)
{
}

TlClipboard::~TlClipboard()
{
    // The signal carries this as its data, so it must not outlive the object.
    if (m_changeSignal != 0)
        g_signal_handler_disconnect(m_clipboard, m_changeSignal);
    // Clearing makes GTK call Clear while the members still exist, and leaves it no pointer to
    // this object.
    if (m_owner)
        gtk_clipboard_clear(m_clipboard);
}

void TlClipboard::SetChangeHandler(std::function<void()> handler)
{
    m_changeHandler = std::move(handler);
    // Connected once, by the first handler that is not empty. A later handler only replaces
    // m_changeHandler; an empty one leaves the signal connected and OwnerChanged does nothing.
    if (m_changeSignal == 0 && m_clipboard != nullptr && m_changeHandler)
        m_changeSignal = g_signal_connect(m_clipboard, "owner-change", G_CALLBACK(&Callbacks::OwnerChanged), this);
}

bool TlClipboard::TellsOwnerChanges() const
{
    return m_clipboard != nullptr && gdk_display_supports_selection_notification(gtk_clipboard_get_display(m_clipboard));
}

void TlClipboard::Store()
{
    if (m_clipboard == nullptr || !m_owner)
        return;
    TlMainLoopHold hold;
    // GTK waits here while a clipboard manager fetches the data through Get, so m_items must stay
    // filled until it returns.
    gtk_clipboard_store(m_clipboard);
}

bool TlClipboard::Offer(std::vector<TlClipboardItem> items)
{
    if (m_clipboard == nullptr || items.empty())
        return false;
    std::vector<GtkTargetEntry> entries;
    for (size_t index = 0; index < items.size(); ++index) {
        // One oversized item refuses the whole offer before the clipboard is touched, so the
        // earlier offer stands.
        if (items[index].data.size() > static_cast<size_t>(G_MAXINT))
            return false;
        // The entry borrows the string of the item. Moving the vector below hands over its storage
        // without moving the elements, so the pointer stays valid for the GTK call.
        entries.push_back({const_cast<gchar*>(items[index].target.c_str()), 0, static_cast<guint>(index)});
    }
    // Taking the clipboard again clears the previous offer first, through Clear.
    std::vector<TlClipboardItem> offered = std::move(items);
    if (!gtk_clipboard_set_with_data(m_clipboard, entries.data(), static_cast<guint>(entries.size()), &Callbacks::Get,
                                     &Callbacks::Clear, this))
        return false;
    // Set only after GTK has taken the offer: set earlier, the new items would be emptied by the
    // Clear call for the previous offer.
    m_items = std::move(offered);
    m_owner = true;
    // Every target may go to a clipboard manager when the program quits.
    gtk_clipboard_set_can_store(m_clipboard, nullptr, 0);
    return true;
}

std::vector<std::string> TlClipboard::GetTargets()
{
    std::vector<std::string> targets;
    if (m_owner) {
        for (const TlClipboardItem& item : m_items)
            targets.push_back(item.target);
        return targets;
    }
    GdkAtom* atoms = nullptr;
    gint count = 0;
    gboolean answered = FALSE;
    {
        TlMainLoopHold hold;
        answered = gtk_clipboard_wait_for_targets(m_clipboard, &atoms, &count);
    }
    if (!answered)
        return targets;
    for (gint index = 0; index < count; ++index) {
        // GDK allocates each name anew, so it is freed once copied.
        gchar* name = gdk_atom_name(atoms[index]);
        targets.emplace_back(name);
        g_free(name);
    }
    g_free(atoms);
    return targets;
}

// On failure data is empty. True with empty data means that the target was there but held no
// bytes.
bool TlClipboard::Read(const std::string& target, std::vector<unsigned char>& data)
{
    data.clear();
    if (m_owner) {
        for (const TlClipboardItem& item : m_items) {
            if (item.target == target) {
                data = item.data;
                return true;
            }
        }
        return false;
    }
    GtkSelectionData* selection = nullptr;
    {
        TlMainLoopHold hold;
        selection = gtk_clipboard_wait_for_contents(m_clipboard, gdk_atom_intern(target.c_str(), FALSE));
    }
    if (selection == nullptr)
        return false;
    const gint length = gtk_selection_data_get_length(selection);
    // GTK gives a negative length when the owner could not deliver the target; zero is a valid,
    // empty answer.
    const bool read = length >= 0;
    if (length > 0) {
        const guchar* bytes = gtk_selection_data_get_data(selection);
        data.assign(bytes, bytes + length);
    }
    gtk_selection_data_free(selection);
    return read;
}
