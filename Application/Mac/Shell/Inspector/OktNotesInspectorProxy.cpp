/*
 * Feeds a set of keyed values to the inspector from one notes view and writes edits back to that
 * view. Changes in the view's text buffer schedule a single idle refresh, which announces the
 * keys; observers then read them through ValueForKey. Formats are read live from the view, while
 * the link fields are worked out in UpdateHyperlinkFields and kept in m_fields. SetValueForKey
 * sends format edits to the view and schedules the same refresh, so the controls read back what
 * the view made of them.
 */
#include "OktNotesInspectorProxy.h"

#include "CString.h"
#include "CktHyperlink.h"
#include "CktURL.h"
#include "OktNotesView.h"
#include "OktSelectionProxy.h"
#include "OktSelectionProxyMembers.h"

#include <CoreFoundation/CFString.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>

OktNotesInspectorProxy::OktNotesInspectorProxy()
{
    TlNotificationCenter& center = TlNotificationCenter::Default();
    m_sheetBeginObserver = center.AddObserver(OktSelectionProxy::kHyperlinkSheetDidBeginNotification, nullptr,
                                              [this](const std::string&, const void*) { SetHyperlinkSheetShowing(true); });
    m_sheetEndObserver = center.AddObserver(OktSelectionProxy::kHyperlinkSheetDidEndNotification, nullptr,
                                            [this](const std::string&, const void*) { SetHyperlinkSheetShowing(false); });
    // Every notes view can post these notifications, so the handler compares the view with the
    // followed one. The null check keeps a notification without a view from matching when nothing
    // is followed.
    auto editableChanged = [this](const std::string&, const void* view) {
        if (view != m_notesView || m_notesView == nullptr)
            return;
        for (const char* key : {"enabled", "tableButtonEnabled", "hyperlinkModifyButtonEnabled"})
            DidChangeValueForKey(key);
    };
    m_becomesEditableObserver = center.AddObserver(OktNotesView::kBecomesEditableNotification, nullptr, editableChanged);
    m_resignsEditableObserver = center.AddObserver(OktNotesView::kResignsEditableNotification, nullptr, editableChanged);
}

// Unsubscribe reaches into the followed view's buffer, so the view must still exist here or have
// been replaced through SetNotesView. The idle source and the observers all hold this object's
// pointer and must go with it.
OktNotesInspectorProxy::~OktNotesInspectorProxy()
{
    Unsubscribe();
    if (m_refreshSource != 0)
        g_source_remove(m_refreshSource);
    TlNotificationCenter::Default().RemoveObserver(m_sheetBeginObserver);
    TlNotificationCenter::Default().RemoveObserver(m_sheetEndObserver);
    TlNotificationCenter::Default().RemoveObserver(m_becomesEditableObserver);
    TlNotificationCenter::Default().RemoveObserver(m_resignsEditableObserver);
}

void OktNotesInspectorProxy::SetNotesView(OktNotesView* view, CktDocument* document)
{
    // A call with the view already followed changes nothing, including the document.
    if (view == m_notesView)
        return;
    // Must come before m_notesView changes, because the handlers are disconnected from the buffer
    // of the view stored there.
    Unsubscribe();
    m_notesView = view;
    m_document = view != nullptr ? document : nullptr;
    Subscribe();
    DelayedRefresh();
}

void OktNotesInspectorProxy::Subscribe()
{
    if (m_notesView == nullptr)
        return;
    auto refresh = +[](GtkTextBuffer*, gpointer self) { static_cast<OktNotesInspectorProxy*>(self)->DelayedRefresh(); };
    m_changedHandler = g_signal_connect(m_notesView->GetBuffer(), "changed", G_CALLBACK(refresh), this);
    // "changed" covers edits of the text; "mark-set" comes when the insertion point or the
    // selection moves, which changes no text but can change every format shown.
    m_markHandler = g_signal_connect(m_notesView->GetBuffer(), "mark-set",
                                     G_CALLBACK(+[](GtkTextBuffer*, GtkTextIter*, GtkTextMark*, gpointer self) {
                                         static_cast<OktNotesInspectorProxy*>(self)->DelayedRefresh();
                                     }),
                                     this);
}

void OktNotesInspectorProxy::Unsubscribe()
{
    if (m_notesView == nullptr)
        return;
    g_signal_handler_disconnect(m_notesView->GetBuffer(), m_changedHandler);
    g_signal_handler_disconnect(m_notesView->GetBuffer(), m_markHandler);
    // Zero marks the handlers as gone; the ids were valid only for the old buffer.
    m_changedHandler = m_markHandler = 0;
}

void OktNotesInspectorProxy::DelayedRefresh()
{
    // A typed character can raise several signals. While a refresh is waiting, further calls do
    // nothing, so they all end in one.
    if (m_refreshSource == 0)
        m_refreshSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &OktNotesInspectorProxy::OnRefresh, this, nullptr);
}

int OktNotesInspectorProxy::OnRefresh(void* self)
{
    auto* proxy = static_cast<OktNotesInspectorProxy*>(self);
    // Cleared before the refresh, so that a change made during it can schedule the next one. It
    // also keeps the destructor from removing a source that has already finished.
    proxy->m_refreshSource = 0;
    proxy->Refresh();
    return G_SOURCE_REMOVE;
}

void OktNotesInspectorProxy::Refresh()
{
    DidChangeValueForKey("enabled");
    DidChangeValueForKey("tableButtonEnabled");
    // The formats are announced only while the view can be edited. The link fields are updated in
    // either case.
    if (OktProxyValues::IntValue(ValueForKey("enabled")) != 0) {
        for (const char* key : {"alignment", "bullets", "indent", "textColor", "textColorType", "hilightColor", "hilightColorType"})
            DidChangeValueForKey(key);
    }
    UpdateHyperlinkFields();
}

void OktNotesInspectorProxy::SetHyperlinkSheetShowing(bool showing)
{
    m_hyperlinkSheetIsShowing = showing;
    DidChangeValueForKey("hyperlinkModifyButtonEnabled");
}

// Replaces the value of a known key or adds a new one. The value is stored before the
// notification, so an observer that reads the key at once gets the new value. It notifies even
// when the value is the same.
void OktNotesInspectorProxy::SetField(const char* key, const OktProxyValue& value)
{
    for (auto& field : m_fields) {
        if (field.first == key) {
            field.second = value;
            DidChangeValueForKey(key);
            return;
        }
    }
    m_fields.emplace_back(key, value);
    DidChangeValueForKey(key);
}

void OktNotesInspectorProxy::UpdateHyperlinkFields()
{
    GtkTextIter start;
    GtkTextIter end;
    // The bounds call answers false for a bare insertion point, so that case and a missing view
    // both show as no selection.
    if (m_notesView == nullptr || !gtk_text_buffer_get_selection_bounds(m_notesView->GetBuffer(), &start, &end)) {
        SetField("hyperlinkTypeString", EktProxyMarker::kNoSelection);
        SetField("hyperlinkTypeIndex", 0);
        return;
    }
    const std::vector<std::string> links = m_notesView->GetLinksInSelectedRanges();
    // Only a single link that is not empty goes on to be described. Two or more show the
    // multiple-values marker; none, or one empty string, shows an empty type.
    if (links.size() != 1 || links.front().empty()) {
        SetField("hyperlinkTypeString", links.size() > 1 ? OktProxyValue(EktProxyMarker::kMultipleValues) : OktProxyValue(std::string()));
        SetField("hyperlinkTypeIndex", 0);
        return;
    }
    std::string link = links.front();
    // A file link of the notes names a "file" URL; a topic link may carry the topic's name.
    if (link.rfind("tlfile", 0) == 0)
        link = link.substr(2);
    std::string topicName;
    // The name is looked for only in topic links, so another URL with "?name=" in it stays whole.
    const size_t name = link.rfind("tltopic", 0) == 0 ? link.find("?name=") : std::string::npos;
    if (name != std::string::npos) {
        // "?name=" has six characters. From "tltopic:12?name=Plan" the name is "Plan" and the link
        // left is "tltopic:12". The name is copied out before erase cuts the string there.
        topicName = CktURL::ReplacePercentEscapes(CString(link.substr(name + 6).c_str())).GetUTF8();
        link.erase(name);
    }
    std::unique_ptr<CktHyperlink> hyperlink(m_document != nullptr ? CktHyperlink::CreateFromURL(m_document, CString(link.c_str())) : nullptr);
    // Also reached when there is no document. The link is then shown as plain text under the
    // unknown type.
    if (hyperlink == nullptr) {
        SetField("hyperlinkTypeString", CString::StringFromResource(CFSTR("IDS_INSPECTOR_HYPERLINK_TYPE_UNKNOWN")).GetUTF8());
        SetField("hyperlinkTypeIndex", 5);
        SetField("hyperlinkUnknownString", link);
        return;
    }
    const OktSelectionProxyMembers::HyperlinkFields described = OktSelectionProxyMembers::DescribeHyperlink(hyperlink.get(), topicName);
    if (described.typeIndex == 0)
        return;
    SetField("hyperlinkTypeString", described.typeString);
    SetField("hyperlinkTypeIndex", described.typeIndex);
    // The URL field takes the link as adjusted above; every other field takes the text of the
    // description.
    for (const auto& [member, text] : described.fields)
        SetField(OktSelectionProxy::MemberKey(member), member == OktSelectionProxy::kHyperlinkURL ? link : text);
}

// Without a view, the format keys other than "bullets" and "indent" pass the tests below and end
// in the stored fields, or in an empty value if nothing is stored.
OktProxyValue OktNotesInspectorProxy::ValueForKey(const std::string& key)
{
    const bool enabled = m_notesView != nullptr && m_notesView->IsEditable();
    if (key == "enabled" || key == "tableButtonEnabled")
        return enabled;
    if (key == "hyperlinkModifyButtonEnabled")
        return enabled && !m_hyperlinkSheetIsShowing;
    if (key == "bullets")
        return m_notesView != nullptr && m_notesView->HasBullets();
    if (m_notesView != nullptr && key == "alignment")
        return m_notesView->GetSelectionAlignment();
    if (m_notesView != nullptr && (key == "textColor" || key == "textColorType")) {
        const std::optional<uint32_t> color = m_notesView->GetSelectionTextColor();
        // Black and a missing colour both count as automatic. Black chosen by hand therefore reads
        // back as 2, not 3.
        if (key == "textColorType")
            return color.value_or(0) == 0 ? 2 : 3;
        // The view's colour has no alpha, so it is made opaque: 0x336699 becomes 0xFF336699.
        // Without a colour the value is empty.
        return color ? OktProxyValue(OktProxyColor{0xFF000000u | *color}) : OktProxyValue();
    }
    if (m_notesView != nullptr && (key == "hilightColor" || key == "hilightColorType")) {
        const std::optional<uint32_t> color = m_notesView->GetSelectionBackgroundColor();
        // White and a missing colour both count as no highlight, which gives type 1.
        if (key == "hilightColorType")
            return color.value_or(0xFFFFFF) == 0xFFFFFF ? 1 : 3;
        return color ? OktProxyValue(OktProxyColor{0xFF000000u | *color}) : OktProxyValue();
    }
    // Indenting is an action: the control never shows a state.
    if (key == "indent")
        return EktProxyMarker::kMultipleValues;
    for (const auto& field : m_fields) {
        if (field.first == key)
            return field.second;
    }
    return {};
}

void OktNotesInspectorProxy::SetValueForKey(const std::string& key, const OktProxyValue& value)
{
    // Ignored without a view, even for the link fields, which are stored here and not in the view.
    if (m_notesView == nullptr || OktProxyValues::IsNull(value))
        return;
    const int32_t number = OktProxyValues::IntValue(value);
    // Only 0 to 3 are passed on. Another number matches no branch further down and returns without
    // a refresh.
    if (key == "alignment" && number >= 0 && number <= 3) {
        m_notesView->SetAlignment(number);
    } else if (key == "bullets") {
        m_notesView->SetBullets(number != 0);
    } else if (key == "indent" && OktProxyValues::IsNumber(value)) {
        m_notesView->Indent(number != 0);
    } else if (key == "textColor") {
        // The top byte is dropped, since the view takes only red, green and blue: 0xFF336699
        // becomes 0x336699.
        if (const auto* color = std::get_if<OktProxyColor>(&value))
            m_notesView->SetTextColor(color->packed & 0xFFFFFF);
    } else if (key == "textColorType" && number == 2) {
        // Automatic is written as black, which ValueForKey reads back as type 2. Type 3 has no
        // branch, because the chosen colour itself arrives under "textColor".
        m_notesView->SetTextColor(0);
    } else if (key == "hilightColor") {
        // A clear colour is no highlight.
        if (const auto* color = std::get_if<OktProxyColor>(&value))
            m_notesView->SetSelectionBackgroundColor((color->packed >> 24) != 0 ? std::optional<uint32_t>(color->packed & 0xFFFFFF) : std::nullopt);
    } else if (key == "hilightColorType" && number == 1) {
        // No highlight: the text shows on the pane's white.
        m_notesView->SetSelectionBackgroundColor(std::nullopt);
    } else if (key.rfind("hyperlink", 0) == 0) {
        // Kept only as a field; the link in the text stays as it is. SetField has already
        // notified, and a refresh would work the fields out again from the selection and overwrite
        // the entry.
        SetField(key.c_str(), value);
        return;
    } else {
        return;
    }
    DelayedRefresh();
}

void OktNotesInspectorProxy::TableButtonAction()
{
    if (m_notesView != nullptr)
        m_notesView->OrderFrontTablePanel();
}
