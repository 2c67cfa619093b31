/*
 * Lays a text field over the edited topic and keeps it in step with the inline editor's working
 * copy, m_text, in both directions. Typing arrives in TextFieldChanged, which writes the
 * difference to m_text and then tells the editor; the editor's own changes arrive through
 * OnEditorChanged, InsertText or SetTextProperty and update the field. One flag silences each
 * direction while the other is at work. m_frame keeps the field's place in map units and is
 * converted to canvas units at each use. Spelling runs in an idle callback that holds a raw
 * pointer to this object, so it is cancelled before the field goes.
 */
#include "OktFieldEditor.h"

#include "CString.h"
#include "CktAppDataModelUtilities.h"
#include "CktBackgroundFillProperty.h"
#include "CktColorProperty.h"
#include "CktDocument.h"
#include "CktInlineEditor.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMapViewCache.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewStateIds.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "OktMapView.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlKeyMap.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>

#include <algorithm>

OktFieldEditor::OktFieldEditor(OktMapView* view) : m_view(view)
{
}

OktFieldEditor::~OktFieldEditor()
{
    // A waiting idle callback would otherwise run on the destroyed object.
    CancelSpellingCheck();
    // A shorter ending than StopEditing: it asks for no redraw, moves no focus and does not call
    // m_selectionShown.
    if (m_field != nullptr) {
        // A window closed while a topic is edited: the field gives up the keyboard as it goes.
        TlNotificationCenter::Default().Post(kResignFirstResponderNotification, m_field->GetWidget());
        m_view->GetCanvas()->RemoveOverlayWidget(m_field->GetWidget());
    }
}

// Fraction 0 keeps the colour and 1 gives white. The alpha is dropped and the result is opaque.
uint32_t OktFieldEditor::BlendWithWhite(uint32_t argb, double fraction)
{
    const auto blend = [fraction](uint32_t channel) {
        // The cast cuts off decimals, so 0.5 is added to round. Channel 64 at fraction 0.6 gives
        // 64 + 114.6 + 0.5 = 179.1, stored as 179.
        return static_cast<uint32_t>(channel + (255.0 - channel) * fraction + 0.5);
    };
    return 0xFF000000u | (blend((argb >> 16) & 0xFF) << 16) | (blend((argb >> 8) & 0xFF) << 8) | blend(argb & 0xFF);
}

// Formatting is read one character at a time and equal neighbours are joined, so the runs cover
// the text in order without gaps.
std::vector<TlTextRun> OktFieldEditor::RunsOf(CktTextProperty* text, float zoom)
{
    std::vector<TlTextRun> runs;
    if (text == nullptr)
        return runs;
    const CString plain = text->m_plainText.Get();
    // Both ends of the range are the same index, which asks for the format of that single
    // character. The size is scaled by the zoom so the field matches the map as shown.
    const auto runAt = [text, zoom](uint32_t i) {
        TlTextRun run;
        run.start = static_cast<int32_t>(i);
        run.length = 1;
        run.family = text->GetFontName(i, i).GetUTF8();
        run.size = text->GetFontSize(i, i) * zoom;
        run.bold = text->IsFontBold(i, i);
        run.italic = text->IsFontItalic(i, i);
        run.underline = text->IsFontUnderline(i, i);
        run.strikethrough = text->IsFontStrikethrough(i, i);
        run.argb = text->GetFontColor(i, i);
        return run;
    };
    // An empty text still gives one run of length 0, which carries the font and colour at its
    // start.
    if (plain.IsEmpty()) {
        TlTextRun run = runAt(0);
        run.length = 0;
        runs.push_back(run);
        return runs;
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(plain.GetLength()); ++i) {
        TlTextRun run = runAt(i);
        if (!runs.empty()) {
            TlTextRun& last = runs.back();
            // Every format value must match for the run to grow. For three characters with only
            // the last bold, the result is a run at 0 of length 2 and a run at 2 of length 1.
            if (last.family == run.family && last.size == run.size && last.bold == run.bold && last.italic == run.italic &&
                last.underline == run.underline && last.strikethrough == run.strikethrough && last.argb == run.argb) {
                ++last.length;
                continue;
            }
        }
        runs.push_back(run);
    }
    return runs;
}

CktFloatRect OktFieldEditor::GetTextRect() const
{
    CktFloatRect rect = CktAppDataModelUtilities::GetTopicTextRect(m_view->GetController(), m_topic, false);
    // A narrow rectangle is widened evenly on both sides to stay centred: at width 1 it moves left
    // by 1 and becomes 3 wide.
    if (rect.width < kMinimumWidth) {
        rect.x -= (kMinimumWidth - rect.width) / 2;
        rect.width = kMinimumWidth;
    }
    return rect;
}

void OktFieldEditor::ApplyMaximumWidth()
{
    if (m_field == nullptr || m_topic == nullptr)
        return;
    const TlRect canvas = m_view->CanvasRectFromMap(m_frame);
    const bool empty = WorkingText().empty();
    // Decided once, on the first text that is not empty, and kept until StopEditing, so typing
    // does not switch the field between the two ways of wrapping.
    if (m_lines == 0 && !empty) {
        double width = 0.0;
        double height = 0.0;
        m_field->GetUnwrappedSize(width, height);
        // The half unit absorbs rounding: with an unwrapped height of 20, a frame of 20.3 counts
        // as one line and a frame of 40 as several.
        m_lines = canvas.height > height + 0.5 ? 2 : 1;
    }
    double maximum = 0.0;
    if (m_lines == 2 && !empty) {
        maximum = canvas.width;
    } else if (const CktTopicMapViewCache* record = m_view->GetController()->GetTopicViewCache(m_topic)) {
        // The width goes through a rectangle to pick up the canvas scale. A wrap width of 40
        // allows 60 map units.
        maximum = m_view->CanvasRectFromMap(CktFloatRect(0.0f, 0.0f, record->m_wrapWidth * 1.5f, 0.0f)).width;
    }
    // The limit is not allowed below the frame's width. This also covers a topic without a view
    // cache record, where maximum is still 0.
    m_field->SetMaximumWidth(std::max(maximum, canvas.width));
}

// Looks for a colour in order: the topic's fill, the map's background, then white. A fill with
// alpha 0 counts as none and passes the choice on.
uint32_t OktFieldEditor::GetBackground() const
{
    if (m_topic != nullptr) {
        const uint32_t fill = m_topic->GetColorProperty()->m_fillColor.Get();
        if ((fill >> 24) > 0)
            return BlendWithWhite(fill, 0.6);
    }
    CktDocument* document = m_view->GetInternalDocument();
    if (document != nullptr && document->GetMap() != nullptr && document->GetMap()->GetStyleGroupProperty() != nullptr) {
        CktBackgroundFillProperty* background = document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty();
        if (background != nullptr && !background->m_fillColor.IsNull() && (background->m_fillColor.GetValue() >> 24) > 0)
            return BlendWithWhite(background->m_fillColor.GetValue(), 0.6);
    }
    return 0xFFFFFFFFu;
}

std::u16string OktFieldEditor::WorkingText() const
{
    // Null until SetTextProperty supplies the working copy, and again after StopEditing.
    if (m_text == nullptr)
        return std::u16string();
    // The text as stored: the field edits it before any capitalisation.
    const CString& plain = m_text->m_plainText.Get();
    return std::u16string(plain.GetUTF16Ptr(), static_cast<size_t>(plain.GetLength()));
}

void OktFieldEditor::StartEditing(CktTopic* topic)
{
    // A field still open is closed in full first, which also resets m_text, m_lines and the frame
    // for the new topic.
    if (m_field != nullptr)
        StopEditing(m_topic);
    m_topic = topic;
    m_field = std::make_unique<TlTextField>(this);
    m_frame = GetTextRect();
    const TlRect canvas = m_view->CanvasRectFromMap(m_frame);
    // The field may grow with the text but does not get smaller than the topic's text area.
    m_field->SetMinimumSize(canvas.width, canvas.height);
    m_field->SetBackground(GetBackground());
    m_view->GetCanvas()->AddOverlayWidget(m_field->GetWidget(), canvas.x, canvas.y);
    m_field->GrabFocus();
    TlNotificationCenter::Default().Post(kBecomeFirstResponderNotification, m_field->GetWidget());
    // The whole text is due, not just the words near the caret. No text is put into the field
    // here; that happens in ShowWorkingText.
    QueueSpellingCheck(true);
}

void OktFieldEditor::FollowTopic()
{
    if (m_field == nullptr || m_topic == nullptr)
        return;
    m_frame = GetTextRect();
    const TlRect canvas = m_view->CanvasRectFromMap(m_frame);
    m_field->SetMinimumSize(canvas.width, canvas.height);
    m_view->GetCanvas()->MoveOverlayWidget(m_field->GetWidget(), canvas.x, canvas.y);
    // Run sizes depend on the zoom, so the text is set again and not just the place.
    ShowWorkingText();
}

// Only the position changes: size, text and selection are left alone, so this can run while the
// user types.
void OktFieldEditor::FollowTopicPlace()
{
    if (m_field == nullptr || m_topic == nullptr)
        return;
    const CktFloatRect place = GetTextRect();
    GtkWidget* widget = m_field->GetWidget();
    // Must be taken before m_frame is overwritten, as the old place needs redrawing too.
    const TlRect before = m_view->CanvasRectFromMap(m_frame);
    m_frame.x = place.x;
    m_frame.y = place.y;
    const TlRect after = m_view->CanvasRectFromMap(m_frame);
    m_view->GetCanvas()->MoveOverlayWidget(widget, after.x, after.y);
    // The field may have grown past its frame while typed into.
    const double width = std::max<double>(before.width, gtk_widget_get_allocated_width(widget));
    const double height = std::max<double>(before.height, gtk_widget_get_allocated_height(widget));
    // The smallest rectangle around the old and new places. Moving from x 10 to x 30 at width 50
    // gives x 10 and width 30 + 50 - 10 = 70.
    TlRect both;
    both.x = std::min(before.x, after.x);
    both.y = std::min(before.y, after.y);
    both.width = std::max(before.x, after.x) + width - both.x;
    both.height = std::max(before.y, after.y) + height - both.y;
    m_view->GetCanvas()->QueueDrawRect(both);
}

void OktFieldEditor::StopEditing(CktTopic*)
{
    // Comes first, so that no check runs for a field that is being taken down.
    CancelSpellingCheck();
    // What changes is the field's place, which it may have grown past while typed into, and the
    // topic, whose selection no longer shows the editing; a changed text redraws by itself.
    TlRect field = m_view->CanvasRectFromMap(m_frame);
    if (m_field != nullptr) {
        GtkWidget* widget = m_field->GetWidget();
        field.width = std::max<double>(field.width, gtk_widget_get_allocated_width(widget));
        field.height = std::max<double>(field.height, gtk_widget_get_allocated_height(widget));
        // Posted while the widget still exists and is on the canvas, as receivers are handed the
        // widget itself.
        TlNotificationCenter::Default().Post(kResignFirstResponderNotification, widget);
        m_view->GetCanvas()->RemoveOverlayWidget(widget);
        m_field.reset();
    }
    CktMacMapViewController* controller = m_view->GetController();
    CktMapViewLayoutManager* layout = controller != nullptr ? controller->GetLayoutManager() : nullptr;
    // With no layout or no topic there is no area to name, so the whole view is redrawn.
    if (layout != nullptr && m_topic != nullptr)
        m_view->SetNeedsDisplayInRect(layout->InvalidateObject(m_topic));
    else
        m_view->SetNeedsDisplay();
    m_view->GetCanvas()->QueueDrawRect(field);
    m_topic = nullptr;
    m_text = nullptr;
    m_lines = 0;
    m_frame = CktFloatRect();
    // The field had the keyboard, so it is handed back to the canvas.
    m_view->GetCanvas()->GrabFocus();
    // Called last, when IsEditing is already false and the topic is cleared, so the listener sees
    // the closed state.
    if (m_selectionShown)
        m_selectionShown();
}

void OktFieldEditor::ShowWorkingText()
{
    if (m_field == nullptr)
        return;
    // Keeps a callback from SetText from being taken as typing, which would write the same text
    // back into the working copy.
    m_respondingToInlineEditor = true;
    m_field->SetText(WorkingText(), RunsOf(m_text, m_view->GetShownZoom()));
    m_respondingToInlineEditor = false;
    ShowMisspelledWords();
    // Measures the field, so it has to follow SetText; the selection comes last because its
    // positions refer to the new text.
    ApplyMaximumWidth();
    ShowEditorSelection();
}

void OktFieldEditor::ShowEditorSelection()
{
    CktMacMapViewController* controller = m_view->GetController();
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    if (m_field == nullptr || editor == nullptr)
        return;
    m_respondingToInlineEditor = true;
    m_field->SetSelection(editor->GetCaretPosition(), editor->GetSelectionAnchor());
    m_respondingToInlineEditor = false;
    if (m_selectionShown)
        m_selectionShown();
}

void OktFieldEditor::OnEditorChanged(CktTopic*, int32_t hint)
{
    // While a typed change is being stored the field already shows it, and filling it again would
    // disturb the caret.
    if (m_handlingFieldChange || m_field == nullptr)
        return;
    // Just a text change refills the field. A typed character or moved selection sets the caret
    // and anchor, and other hints do nothing.
    if (hint == kTextChanged)
        ShowWorkingText();
    else if (hint == kCharacterTyped || hint == kSelectionChanged)
        ShowEditorSelection();
}

void OktFieldEditor::InsertText(int32_t position, const CString& text)
{
    if (m_field == nullptr)
        return;
    // The insertion comes from the editor's side, so TextFieldChanged must not store it a second
    // time.
    m_respondingToInlineEditor = true;
    m_field->Insert(position, std::u16string(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength())));
    m_respondingToInlineEditor = false;
}

void OktFieldEditor::DeleteText(int32_t, int32_t)
{
    // The field deletes its own characters; the editor's next text change brings it in step.
}

void OktFieldEditor::InvalidateTextRange(int32_t, int32_t)
{
    // The working copy's change shows the range anew.
}

void OktFieldEditor::SetTextProperty(CktTextProperty* text)
{
    // The pointer is borrowed and must stay valid until StopEditing or the next call. Null shows
    // an empty field.
    m_text = text;
    ShowWorkingText();
}

CktFloatRect OktFieldEditor::GetCharacterRect(int32_t index)
{
    if (m_field == nullptr)
        return CktFloatRect();
    // This rectangle is relative to the field, so the field's canvas origin is added before
    // converting back to map units.
    const TlRect own = m_field->GetCharacterRect(index);
    const TlRect origin = m_view->CanvasRectFromMap(m_frame);
    return m_view->MapRectFromCanvas(TlRect{origin.x + own.x, origin.y + own.y, own.width, own.height});
}

CktFloatRect OktFieldEditor::GetEditorFrame()
{
    // The frame as placed on the map; growth of the field during typing is not included.
    return m_field != nullptr ? m_frame : CktFloatRect();
}

CktInlineEditorHost::Range OktFieldEditor::GetLineRange(int32_t index)
{
    // With no field the range starts at the largest int32_t with length 0, so GetLineEnd returns
    // that same value without overflow.
    if (m_field == nullptr)
        return Range{0x7FFFFFFF, 0};
    // The field does not wrap: its lines end at line feeds.
    const std::u16string text = WorkingText();
    const auto length = static_cast<int32_t>(text.size());
    // An index outside the text is pulled to its nearest end. In "ab\ncd", index 4 gives start 3
    // and length 2; index 2, on the line feed, gives start 0 and length 2, since the line feed is
    // not counted.
    int32_t start = std::clamp(index, 0, length);
    while (start > 0 && text[static_cast<size_t>(start - 1)] != u'\n')
        --start;
    int32_t end = std::clamp(index, 0, length);
    while (end < length && text[static_cast<size_t>(end)] != u'\n')
        ++end;
    return Range{start, end - start};
}

int32_t OktFieldEditor::GetLineEnd(int32_t index)
{
    const Range range = GetLineRange(index);
    return range.location + range.length;
}

CktInlineEditorHost::Range OktFieldEditor::GetSelectedRange()
{
    if (m_field == nullptr)
        return Range();
    int32_t caret = 0;
    int32_t anchor = 0;
    m_field->GetSelection(caret, anchor);
    // The caret may lie before or after the anchor: caret 2 with anchor 5 gives start 2 and length
    // 3.
    return Range{std::min(caret, anchor), std::abs(caret - anchor)};
}

void OktFieldEditor::TextFieldChanged()
{
    // Changes made by code end here; only what the user did in the field goes on.
    if (m_respondingToInlineEditor || m_text == nullptr || m_field == nullptr)
        return;
    const std::u16string before = WorkingText();
    const std::u16string after = m_field->GetText();
    // The working copy takes only the changed middle, so the formatting around it stays.
    size_t prefix = 0;
    // Going from "hello" to "help", the common start is 3 characters and the common end is 0, so
    // "lo" is deleted at 3 and "p" is inserted there.
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    // The end may not reach into the start already matched. From "aa" to "aaa" the prefix takes
    // both letters, the suffix stays 0, and one "a" is inserted at 2.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Covers both edits, so OnEditorChanged does not refill the field between the deletion and the
    // insertion, when the working copy is only half changed.
    m_handlingFieldChange = true;
    CktInlineEditor* editor = m_view->GetController() != nullptr ? m_view->GetController()->GetInlineEditor() : nullptr;
    // Known spelling results are moved by the same start, removed length and inserted length that
    // the text edits below use.
    if (editor != nullptr)
        editor->ShiftSpellingResults(static_cast<int32_t>(prefix), static_cast<int32_t>(before.size() - prefix - suffix),
                                     static_cast<int32_t>(after.size() - prefix - suffix));
    // Deletion comes first because its length counts characters of the old text; the insertion
    // then goes in at the same position.
    if (before.size() - prefix - suffix > 0)
        m_text->DeletePlainText(static_cast<uint32_t>(prefix), static_cast<uint32_t>(before.size() - prefix - suffix));
    const std::u16string inserted = after.substr(prefix, after.size() - prefix - suffix);
    if (!inserted.empty())
        m_text->InsertPlainText(static_cast<uint32_t>(prefix), CString(inserted.c_str(), inserted.size()), nullptr);
    m_handlingFieldChange = false;
    // The editor is given the new caret before it is told what was inserted. For a plain deletion
    // the inserted text passed on is empty.
    TextFieldSelectionChanged();
    if (editor != nullptr)
        editor->FollowFieldInsertion(CString(inserted.c_str(), inserted.size()));
    QueueSpellingCheck(false);
    if (m_textEdited)
        m_textEdited();
}

void OktFieldEditor::TextFieldSelectionChanged()
{
    CktMacMapViewController* controller = m_view->GetController();
    if (m_respondingToInlineEditor || m_field == nullptr || controller == nullptr)
        return;
    int32_t caret = 0;
    int32_t anchor = 0;
    m_field->GetSelection(caret, anchor);
    controller->GetInlineEditor()->FollowFieldSelection(caret, anchor);
    // A caret move can leave the editor with a check still due, which is then queued without
    // asking for the whole text.
    if (controller->GetInlineEditor()->IsSpellingCheckPending())
        QueueSpellingCheck(false);
    if (m_selectionShown)
        m_selectionShown();
}

bool OktFieldEditor::IsSpellingShown() const
{
    CktMacMapViewController* controller = m_view->GetController();
    return controller != nullptr && controller->GetMapViewCache() != nullptr && controller->GetMapViewCache()->IsSpellAsYouType();
}

void OktFieldEditor::QueueSpellingCheck(bool wholeText)
{
    // The wish for a whole check is noted before the early return, so a request made while a
    // smaller check is queued widens that one.
    m_checkWholeText = m_checkWholeText || wholeText;
    if (m_spellingSource != 0 || m_field == nullptr || !IsSpellingShown())
        return;
    // Low idle priority lets key presses and redraws go first, and several quick changes share one
    // check.
    m_spellingSource = g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) -> gboolean {
            auto* self = static_cast<OktFieldEditor*>(data);
            // Cleared before the check runs, because the return value already removes this source
            // and RunPendingSpellingCheck would otherwise remove it as well.
            self->m_spellingSource = 0;
            self->RunPendingSpellingCheck();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void OktFieldEditor::CancelSpellingCheck()
{
    if (m_spellingSource != 0)
        g_source_remove(m_spellingSource);
    m_spellingSource = 0;
    m_checkWholeText = false;
}

void OktFieldEditor::RunPendingSpellingCheck()
{
    // When called directly, the waiting callback is dropped so the same check does not run twice.
    if (m_spellingSource != 0)
        g_source_remove(m_spellingSource);
    m_spellingSource = 0;
    CktMacMapViewController* controller = m_view->GetController();
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    // Leaving here keeps m_checkWholeText set, so a whole check still due is carried over to the
    // next run.
    if (editor == nullptr || !editor->IsActive() || m_field == nullptr)
        return;
    if (m_checkWholeText)
        editor->CheckSpellingRange(0, editor->GetLength());
    else
        editor->CheckSpellingAroundCaret();
    m_checkWholeText = false;
    ShowMisspelledWords();
}

void OktFieldEditor::ShowMisspelledWords()
{
    CktMacMapViewController* controller = m_view->GetController();
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    if (m_field == nullptr || editor == nullptr)
        return;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    // With spelling switched off the list stays empty, which clears marks shown earlier.
    if (IsSpellingShown()) {
        for (const SktSpellingResult& result : editor->GetSpellingResults())
            ranges.emplace_back(result.m_start, result.m_length);
    }
    // Unchanged marks are not set again, which matters as this runs after each text refresh and
    // each check.
    if (ranges != m_field->GetMisspelledRanges())
        m_field->SetMisspelledRanges(ranges);
}

// True means the key is used up here; false leaves it to the field's own handling.
bool OktFieldEditor::TextFieldKey(uint16_t key, uint32_t modifiers)
{
    CktMacMapViewController* controller = m_view->GetController();
    if (controller == nullptr)
        return false;
    const uint32_t flags = modifiers;
    switch (key) {
    case TlKeyMap::kEscape:
        // Escape commits like Return: the editor has no way back but undo.
        m_view->DeliverKey(CktMapViewKeys::kEscape, flags);
        return true;
    // Both are swallowed, so they neither enter a tab into the text nor move the keyboard focus
    // away.
    case TlKeyMap::kTab:
    case TlKeyMap::kBackTab:
        return true;
    case TlKeyMap::kReturn:
    case TlKeyMap::kEnter:
        // Shift or Ctrl break the line through the editor; Return alone ends editing.
        m_view->DeliverKey(CktMapViewKeys::kReturn, flags);
        return true;
    case TlKeyMap::kInsert:
        // Insert ends editing and adds a topic, as outside the editor; with Shift or Ctrl it is
        // the field's paste or copy.
        if (flags != 0)
            return false;
        m_view->DeliverKey(CktMapViewKeys::kInsert, flags);
        return true;
    // The key code after kF1 ends editing through the controller directly, without passing a key
    // to the view.
    case TlKeyMap::kF1 + 1:
        controller->StopEditMode();
        return true;
    default:
        return false;
    }
}
