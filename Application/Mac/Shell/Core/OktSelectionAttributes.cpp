/*
 * Gathers the fonts and text attributes of the selected topics, or of the characters being edited,
 * for the font manager, and turns font and colour choices into document commands. A document event
 * only schedules an idle source; that runs SelectionChanged, and ProcessSelectionChanged then
 * walks the selection, in several slices if need be, up to Publish. The map walk and
 * FieldEditorChanged fill the same members, so ClearSelectionChangedInfo has to run before each
 * new collection. While the inline editor has the keyboard its text is the source, and a map walk
 * ending then is not published.
 */
#include "OktSelectionAttributes.h"

#include "CktCocoaTextUtilities.h"
#include "CktColorCommand.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktRichTextCommand.h"
#include "CktSelectionCommand.h"
#include "CktTextCommand.h"
#include "CktTextModificationCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <glib.h>

#include <strings.h>

#include <algorithm>

namespace {

// Sets every value the changes hold.
void SetChosenValues(CktRichTextCommand* target, const TlFontManager::Changes& changes)
{
    // Nothing is compared with the old look, unlike in ApplyChanges: the selected characters may
    // be mixed, and a value one run already has can be new to another. Values not chosen stay
    // unset on the command.
    if (changes.family)
        target->SetFontName(CString(changes.family->c_str()));
    if (changes.size)
        target->SetFontSize(*changes.size);
    if (changes.bold)
        target->SetFontBold(*changes.bold);
    if (changes.italic)
        target->SetFontItalic(*changes.italic);
    if (changes.underline)
        target->SetFontUnderline(*changes.underline);
    if (changes.strikethrough)
        target->SetFontStrikethrough(*changes.strikethrough);
    if (changes.color)
        target->SetFontColor(CktCocoaTextUtilities::PackedFromColor(*changes.color));
}

}  // namespace

OktSelectionAttributes::OktSelectionAttributes(Host host, TlFontManager& fontManager)
    : m_host(std::move(host)), m_fontManager(fontManager)
{
}

OktSelectionAttributes::~OktSelectionAttributes()
{
    // The subscription and the GLib sources hold a bare pointer to this object, so both must be
    // gone before it is.
    Detach();
    ClearSelectionChangedInfo();
}

void OktSelectionAttributes::Attach(CktDocument* document)
{
    // Leaves one subscription at a time, even when the same document is attached again; a null
    // document just detaches.
    Detach();
    if (document == nullptr)
        return;
    m_attached = document;
    document->GetEventPublisher()->Subscribe(this, &OktSelectionAttributes::OnDocumentEvent, kEventSelectionChanged);
    document->GetEventPublisher()->Subscribe(this, &OktSelectionAttributes::OnDocumentEvent, kEventValuePropertyModified);
}

void OktSelectionAttributes::Detach()
{
    // The document is used here but not owned, so it has to be alive until it is detached or
    // replaced.
    if (m_attached != nullptr)
        m_attached->GetEventPublisher()->Unsubscribe(this, &OktSelectionAttributes::OnDocumentEvent);
    m_attached = nullptr;
}

void OktSelectionAttributes::OnDocumentEvent(CktEvent* event, void* context)
{
    auto* self = static_cast<OktSelectionAttributes*>(context);
    if (event->GetId() == kEventValuePropertyModified) {
        // Changes to properties other than text cannot alter a font. Text changes during editing
        // are skipped too, because FieldEditorChanged reports the edited characters.
        if (dynamic_cast<CktTextProperty*>(event->GetObject()) == nullptr)
            return;
        if (self->m_host.isFieldEditorFirstResponder && self->m_host.isFieldEditorFirstResponder())
            return;
    }
    self->ScheduleProcessSelectionChanged();
}

void OktSelectionAttributes::ScheduleProcessSelectionChanged()
{
    // A burst of events shares one walk: after the first of ten, the other nine return here until
    // the idle source has run or been removed.
    if (m_processSelectionScheduled)
        return;
    // Drops a half-done walk of the earlier selection along with its timer. It has to come before
    // the new source is stored, which it would otherwise remove.
    ClearSelectionChangedInfo();
    m_processSelectionScheduled = true;
    // This priority lets waiting events of default priority go first, yet runs ahead of ordinary
    // idle work.
    m_scheduledSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &OktSelectionAttributes::OnScheduled, this, nullptr);
}

int OktSelectionAttributes::OnScheduled(void* self)
{
    auto* attributes = static_cast<OktSelectionAttributes*>(self);
    // The return value ends this source, so its id is forgotten first; otherwise
    // ClearSelectionChangedInfo, called by SelectionChanged, would remove the source by id while
    // it runs.
    attributes->m_scheduledSource = 0;
    attributes->SelectionChanged();
    return G_SOURCE_REMOVE;
}

int OktSelectionAttributes::OnSlice(void* self)
{
    static_cast<OktSelectionAttributes*>(self)->ProcessSelectionChanged();
    // The timer repeats until the walk is done. ClearSelectionChangedInfo then removes it from
    // inside this callback, and the value returned no longer matters.
    return G_SOURCE_CONTINUE;
}

void OktSelectionAttributes::SelectionChanged()
{
    // On a direct call the next line also removes a waiting idle source, so the same selection is
    // not walked a second time.
    m_processSelectionScheduled = false;
    ClearSelectionChangedInfo();
    ProcessSelectionChanged();
}

void OktSelectionAttributes::ProcessSelectionChanged()
{
    // No command means a new walk; otherwise the walk resumes at m_selectionPosition. Without a
    // document nothing is published, and the font manager keeps what it had.
    if (m_selectionCommand == nullptr) {
        CktDocument* document = m_host.document ? m_host.document() : nullptr;
        if (document == nullptr)
            return;
        m_selectionCommand = new CktSelectionCommand(document);
        m_selectionPosition = 0;
        m_selectionMax = m_selectionCommand->GetSelectionCount();
    }
    const bool sliced = m_reducedUIFidelity && m_host.now;
    // 1/120 s gives 8333 microseconds for a slice. Without a clock from the host the walk runs in
    // one go, whatever the fidelity.
    const int64_t deadline = sliced ? m_host.now() + static_cast<int64_t>(kTimeSlice * 1e6) : 0;
    // Once the font and the attributes are both multiple the walk stops: the rest of the
    // selection cannot change what the font manager is told. Each attribute's own mixed state
    // covers the runs walked so far.
    while (m_selectionPosition < m_selectionMax && !IsBothMultiple()) {
        // The clock is read between topics, so a title is never split over two slices.
        if (sliced && m_host.now() > deadline) {
            // One timer, of 8 ms after rounding, serves all slices of a walk; later slices find it
            // running.
            if (m_selectionChangedTimer == 0)
                m_selectionChangedTimer = g_timeout_add(static_cast<unsigned>(kTimeSlice * 1000.0 + 0.5),
                                                        &OktSelectionAttributes::OnSlice, this);
            return;
        }
        // The position moves on before the checks, so an object that is no topic or has no text is
        // passed once and not met again after a pause.
        auto* topic = dynamic_cast<CktTopic*>(m_selectionCommand->GetSelectedObjectAt(m_selectionPosition++));
        if (topic == nullptr)
            continue;
        CktTextProperty* text = topic->GetTextProperty();
        if (text == nullptr)
            continue;
        const TlAttributedString title = CktCocoaTextUtilities::CreateAttributedString(text, false);
        // The runs of the title: an empty title adds nothing.
        AddRuns(title, 0, title.GetLength());
    }
    // If the editor took the keyboard during the walk, the result is dropped. An empty selection
    // is still published, which clears the font and attributes shown before.
    if (!(m_host.isFieldEditorFirstResponder && m_host.isFieldEditorFirstResponder()))
        Publish();
    ClearSelectionChangedInfo();
}

void OktSelectionAttributes::AddRuns(const TlAttributedString& string, size_t from, size_t to)
{
    for (size_t index = from; index < to && !IsBothMultiple();) {
        TlTextRange run;
        const TlTextAttributes& attributes = string.AttributesAtIndex(index, &run);
        AddRun(attributes);
        // Jumps from run to run: ten characters with a break at 4 are read at 0 and at 4, then the
        // loop ends at 10. Moving at least one character keeps an empty run from looping forever.
        index = std::max(run.End(), index + 1);
    }
}

void OktSelectionAttributes::AddRun(const TlTextAttributes& attributes)
{
    const std::optional<TlFont>& font = attributes.font;
    // The font is left out here and compared on its own, so runs that differ only in font still
    // count as having the same attributes.
    TlTextAttributes others;
    others.foregroundColor = attributes.foregroundColor;
    others.underlineStyle = attributes.underlineStyle;
    others.strikethroughStyle = attributes.strikethroughStyle;
    // The first run gives the value and later ones are only compared with it. Red, red, blue keeps
    // red and sets the mixed flag at the third run.
    if (!m_selectionFontAttributesMultiple) {
        if (!m_selectionFontAttributes)
            m_selectionFontAttributes = others;
        else if (!(*m_selectionFontAttributes == others))
            m_selectionFontAttributesMultiple = true;
    }
    // A run without a font neither sets the font nor makes it mixed, though the summary below
    // still hears of it.
    if (!m_selectionFontMultiple && font) {
        if (!m_selectionFont)
            m_selectionFont = font;
        else if (*m_selectionFont != *font)
            m_selectionFontMultiple = true;
    }
    m_summary.Add(font ? &*font : nullptr, others);
}

void OktSelectionAttributes::Publish()
{
    m_fontManager.SetSelectedFont(m_selectionFont, m_selectionFontMultiple);
    m_fontManager.SetSelectedAttributes(m_selectionFontAttributes, m_selectionFontAttributesMultiple);
    m_fontManager.SetSelectionSummary(m_summary);
}

CktInlineEditor* OktSelectionAttributes::ActiveEditor() const
{
    // Null sends the callers to the map's selection instead, so an editor counts only while it has
    // the keyboard, is active and has a text.
    if (!(m_host.isFieldEditorFirstResponder && m_host.isFieldEditorFirstResponder()))
        return nullptr;
    CktDocument* document = m_host.document ? m_host.document() : nullptr;
    auto* view = document != nullptr ? dynamic_cast<CktMapViewController*>(document->GetActiveView()) : nullptr;
    CktInlineEditor* editor = view != nullptr ? view->GetInlineEditor() : nullptr;
    return editor != nullptr && editor->IsActive() && editor->GetTextProperty() != nullptr ? editor : nullptr;
}

void OktSelectionAttributes::FieldEditorChanged()
{
    CktInlineEditor* editor = ActiveEditor();
    if (editor == nullptr) {
        // Editing ended: the panel shows the map's selection again.
        ScheduleProcessSelectionChanged();
        return;
    }
    // Also cancels a waiting or half-done map walk, whose runs would mix with the editor's.
    ClearSelectionChangedInfo();
    CktTextProperty* text = editor->GetTextProperty();
    const TlAttributedString string = CktCocoaTextUtilities::CreateAttributedString(text, false);
    int32_t start = 0;
    int32_t length = 0;
    editor->GetSelectionRange(start, length);
    const auto from = static_cast<size_t>(std::max(start, 0));
    if (length > 0) {
        // The end is held to the text: start 3 and length 5 in six characters read [3, 6).
        AddRuns(string, from, std::min(string.GetLength(), from + static_cast<size_t>(length)));
    } else if (string.GetLength() != 0) {
        // A caret types with the character before it (the first one at the start).
        const size_t at = std::min(from > 0 ? from - 1 : 0, string.GetLength() - 1);
        // Caret 4 reads [3, 4), caret 0 reads [0, 1), and a caret past the end reads the last
        // character.
        AddRuns(string, at, at + 1);
    } else {
        // An empty text has no character to read, so the text property's own font and attributes
        // stand in as a single run.
        TlTextAttributes attributes = CktCocoaTextUtilities::GetAttributes(nullptr, text);
        attributes.font = CktCocoaTextUtilities::GetFont(nullptr, text);
        AddRun(attributes);
    }
    Publish();
    ClearSelectionChangedInfo();
}

void OktSelectionAttributes::ClearSelectionChangedInfo()
{
    if (m_scheduledSource != 0) {
        g_source_remove(m_scheduledSource);
        m_scheduledSource = 0;
        // The flag goes with its source; left set, it would make ScheduleProcessSelectionChanged
        // return early from then on.
        m_processSelectionScheduled = false;
    }
    if (m_selectionChangedTimer != 0) {
        g_source_remove(m_selectionChangedTimer);
        m_selectionChangedTimer = 0;
    }
    delete m_selectionCommand;
    // The null command is what makes the next ProcessSelectionChanged start afresh instead of
    // resuming.
    m_selectionCommand = nullptr;
    m_selectionPosition = 0;
    m_selectionMax = 0;
    m_selectionFontAttributes.reset();
    m_selectionFont.reset();
    m_selectionFontAttributesMultiple = false;
    m_selectionFontMultiple = false;
    m_summary = {};
}

void OktSelectionAttributes::BeginReducedUIFidelity()
{
    m_reducedUIFidelity = true;
}

void OktSelectionAttributes::EndReducedUIFidelity()
{
    // Cleared before the call below, so that a walk in progress finishes without a deadline. One
    // that is only scheduled is left to its idle source.
    m_reducedUIFidelity = false;
    if (m_selectionCommand != nullptr) {
        if (m_selectionChangedTimer != 0) {
            g_source_remove(m_selectionChangedTimer);
            m_selectionChangedTimer = 0;
        }
        ProcessSelectionChanged();
    }
}

bool OktSelectionAttributes::ApplyChanges(CktTextFormatTarget* target, const std::optional<TlFont>& oldFont,
                                          const TlTextAttributes& oldAttributes, const TlFontManager::Changes& changes)
{
    bool changed = false;
    // Family names are compared without regard to case, and a missing old font counts as
    // different.
    if (changes.family &&
        (!oldFont || strcasecmp(oldFont->GetFamilyName().c_str(), changes.family->c_str()) != 0)) {
        target->SetFontName(CString(changes.family->c_str()));
        changed = true;
    }
    if (changes.size && (!oldFont || oldFont->GetPointSize() != *changes.size)) {
        target->SetFontSize(*changes.size);
        changed = true;
    }
    // Without a font the text counts as neither bold nor italic: choosing bold sets it, choosing
    // not bold changes nothing.
    const unsigned traits = oldFont ? oldFont->GetTraits() : 0;
    if (changes.bold && ((traits & TlFont::kBoldTrait) != 0) != *changes.bold) {
        target->SetFontBold(*changes.bold);
        changed = true;
    }
    if (changes.italic && ((traits & TlFont::kItalicTrait) != 0) != *changes.italic) {
        target->SetFontItalic(*changes.italic);
        changed = true;
    }
    // Any style other than 0 counts as underlined, so choosing underline on text with style 2
    // leaves that style alone.
    if (changes.underline && (oldAttributes.underlineStyle.value_or(0) != 0) != *changes.underline) {
        target->SetFontUnderline(*changes.underline);
        changed = true;
    }
    if (changes.strikethrough && (oldAttributes.strikethroughStyle.value_or(0) != 0) != *changes.strikethrough) {
        target->SetFontStrikethrough(*changes.strikethrough);
        changed = true;
    }
    if (changes.color) {
        const uint32_t packed = CktCocoaTextUtilities::PackedFromColor(*changes.color);
        // Colours are compared as packed, the form in which they are set; text with no colour of
        // its own takes the chosen one.
        if (!oldAttributes.foregroundColor || CktCocoaTextUtilities::PackedFromColor(*oldAttributes.foregroundColor) != packed) {
            target->SetFontColor(packed);
            changed = true;
        }
    }
    return changed;
}

bool OktSelectionAttributes::ChangeColor(const TlTextColor& color)
{
    if (ActiveEditor() != nullptr) {
        TlFontManager::Changes changes;
        changes.color = color;
        return ChangeFontAndAttributes(changes);
    }
    CktDocument* document = m_host.document ? m_host.document() : nullptr;
    if (document == nullptr)
        return false;
    CktColorCommand command(document);
    if (!command.CanSetFillColor())
        return false;
    command.SetFillColor(CktCocoaTextUtilities::PackedFromColor(color));
    CktCommand::ProcessInDocument(&command);
    return true;
}

bool OktSelectionAttributes::ChangeFontAndAttributes(const TlFontManager::Changes& changes)
{
    CktDocument* document = m_host.document ? m_host.document() : nullptr;
    if (document == nullptr || changes.IsEmpty())
        return false;
    if (CktInlineEditor* editor = ActiveEditor()) {
        // The field editor's selected characters take every value chosen; with only a caret the
        // values wait for the characters typed next.
        CktRichTextCommand command(document, editor);
        SetChosenValues(&command, changes);
        CktCommand::ProcessInDocument(&command);
        // Collects again at once, since OnDocumentEvent ignores text changes while the editor has
        // the keyboard.
        FieldEditorChanged();
        return true;
    }
    // The commands below copy the topics' texts: typing not yet committed goes in first.
    auto* view = dynamic_cast<CktMapViewController*>(document->GetActiveView());
    if (CktInlineEditor* editor = view != nullptr ? view->GetInlineEditor() : nullptr)
        editor->CommitTyping();
    CktSelectionCommand selection(document);
    CktTextModificationCommand* container = nullptr;
    const uint32_t count = selection.GetSelectionCount();
    for (uint32_t i = 0; i < count; ++i) {
        auto* topic = dynamic_cast<CktTopic*>(selection.GetSelectedObjectAt(i));
        if (topic == nullptr || topic->GetTextProperty() == nullptr)
            continue;
        CktTextProperty* text = topic->GetTextProperty();
        // The old look is read for each topic: if one of three is already bold, choosing bold
        // makes two commands.
        const std::optional<TlFont> oldFont = CktCocoaTextUtilities::GetFont(nullptr, text);
        const TlTextAttributes oldAttributes = CktCocoaTextUtilities::GetAttributes(nullptr, text);
        auto* command = new CktTextCommand(document, topic);
        if (!ApplyChanges(command, oldFont, oldAttributes, changes)) {
            delete command;
            continue;
        }
        // Made at the first real change, so that a choice that alters nothing leaves no empty step
        // to undo.
        if (container == nullptr)
            container = new CktTextModificationCommand(document);
        container->AddCommand(command);
    }
    if (container == nullptr)
        return false;
    CktCommand::ProcessInDocument(container);
    delete container;
    return true;
}
