/*
 * Edits topic numbering through one pending CktNumberingCommand. Begin makes the command, the
 * getters and setters work on its settings, and End either runs it in the document or drops it.
 * Without a command the setters do nothing and the getters give index 0 or no text. The label
 * methods count levels from 1, while segments, depth indexes and the preview's levels count from
 * 0. RunSheet goes through the whole course with a modal GTK dialog.
 */
#include "OktNumberingDialogController.h"

#include "CktCommand.h"
#include "CktNumberingCommand.h"
#include "CktNumberingQuery.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

OktNumberingDialogController::OktNumberingDialogController(GtkWindow* mainWindow, CktDocument* document)
    : m_mainWindow(mainWindow), m_document(document)
{
}

OktNumberingDialogController::~OktNumberingDialogController() = default;

const std::vector<CString>& OktNumberingDialogController::GetSchemeCharacters()
{
    // A position in this list is the index that GetCustomizeSchemeIndex and
    // SetCustomizeSchemeIndex exchange, so reordering the entries changes what an index means.
    static const std::vector<CString> schemes = {CString(u"1"), CString(u"a"), CString(u"A"), CString(u"i"), CString(u"I")};
    return schemes;
}

const std::vector<CString>& OktNumberingDialogController::GetSeparators()
{
    // Entry 0 is the empty separator; it is also the answer of GetCustomizeSeparatorIndex for a
    // separator the list does not hold.
    static const std::vector<CString> separators = {CString(),     CString(u"_"), CString(u"."), CString(u")"), CString(u"]"), CString(u","),
                                                    CString(u"-"), CString(u":"), CString(u"/"), CString(u"("), CString(u"[")};
    return separators;
}

void OktNumberingDialogController::Begin()
{
    // Replaces a command left from an earlier Begin, whose settings are lost with it.
    m_command = std::make_unique<CktNumberingCommand>(m_document);
    UpdateCustomizeControls();
    m_segment = 0;
}

void OktNumberingDialogController::End(int code)
{
    // Only code 1 applies the settings, and only when the command says it can run; any other code
    // is a cancel.
    if (code == 1 && m_command != nullptr && m_command->CanExecute())
        CktCommand::ProcessInDocument(m_command.get());
    // Dropped on both ways out, so the setters have no effect until the next Begin.
    m_command.reset();
}

void OktNumberingDialogController::RemoveNumbering()
{
    // Removal is the same command in another mode, so it goes through End(1) and its CanExecute
    // check like an ordinary change.
    if (m_command != nullptr)
        m_command->SetRemoving(true);
    End(1);
}

int32_t OktNumberingDialogController::GetSchemeIndex() const
{
    if (m_command == nullptr)
        return 0;
    const int32_t index = m_command->GetSettings()->GetPredefinedSchemeIndex();
    // The query's own mark for a custom pattern is turned into the index the dialog uses for it;
    // predefined schemes keep their number.
    return index == CktNumberingQuery::kCustomPattern ? kCustomSchemeIndex : index;
}

void OktNumberingDialogController::SetSchemeIndex(int32_t index)
{
    // An index outside the predefined patterns, such as the custom row's, leaves the settings as
    // they are.
    if (m_command != nullptr && index >= 0 && index < CktNumberingQuery::kPatterns)
        m_command->GetSettings()->ApplyPredefinedScheme(index);
}

std::vector<CString> OktNumberingDialogController::GetSchemePopupItems() const
{
    std::vector<CString> items;
    for (int32_t index = 0; index < CktNumberingQuery::kPatterns; ++index)
        items.push_back(CktNumberingQuery::GetPatternText(index));
    if (GetSchemeIndex() >= CktNumberingQuery::kPatterns - 1) {
        // The empty item is a divider, which RunSheet shows as a dash. The patterns fill rows 0 to
        // kPatterns - 1, so the divider is row kPatterns and the custom item row kPatterns + 1,
        // the row RunSheet selects for a custom scheme.
        items.push_back(CString());
        items.push_back(CString::StringFromResource(CFSTR("IDS_NUMBERINGSTYLE_CUSTOM")));
    }
    return items;
}

int32_t OktNumberingDialogController::GetDepthIndex() const
{
    // The settings count the depth from 1 and the popup from 0: depth 3 is index 2.
    return m_command != nullptr ? m_command->GetSettings()->m_depth - 1 : 0;
}

void OktNumberingDialogController::SetDepthIndex(int32_t index)
{
    if (m_command == nullptr)
        return;
    // Clamped before the step back to a depth: index -1, a combo box without a choice, gives depth
    // 1, and an index past the end gives kLevels.
    m_command->GetSettings()->m_depth = std::clamp<int32_t>(index, 0, CktNumberingQuery::kLevels - 1) + 1;
    // A smaller depth can leave m_segment beyond the last level in use.
    UpdateCustomizeControls();
}

int32_t OktNumberingDialogController::GetRepeatTag() const
{
    return m_command != nullptr ? m_command->GetSettings()->m_repeat : 0;
}

void OktNumberingDialogController::SetRepeatTag(int32_t repeat)
{
    if (m_command != nullptr)
        m_command->GetSettings()->m_repeat = repeat;
}

bool OktNumberingDialogController::IsLevelLabelFieldEnabled(int32_t level) const
{
    // Level 1 is open whenever there is a command; a deeper one needs a depth that reaches it.
    // Level 3 asks for a depth index above 1, which is depth 3 or more.
    return m_command != nullptr && (level == 1 || GetDepthIndex() > level - 2);
}

std::optional<CString> OktNumberingDialogController::GetLevelLabelString(int32_t level) const
{
    if (!IsLevelLabelFieldEnabled(level))
        return std::nullopt;
    return m_command->GetSettings()->GetLevelText(level);
}

void OktNumberingDialogController::SetLevelLabelString(int32_t level, const CString& text)
{
    if (m_command != nullptr)
        m_command->GetSettings()->SetLevelText(level, text);
}

bool OktNumberingDialogController::IsSegmentEnabled(int32_t segment) const
{
    return segment >= 0 && segment <= GetDepthIndex();
}

void OktNumberingDialogController::UpdateCustomizeControls()
{
    // With segment 3 chosen and the depth lowered to 2 (index 1), 1 < 3 sends the choice back to
    // the first segment.
    if (GetDepthIndex() < m_segment)
        m_segment = 0;
}

int32_t OktNumberingDialogController::GetCustomizeSchemeIndex() const
{
    if (m_command == nullptr)
        return 0;
    const auto& schemes = GetSchemeCharacters();
    const auto found = std::find(schemes.begin(), schemes.end(), m_command->GetSettings()->GetScheme(m_segment));
    // A scheme outside the list also reads as index 0, so the answer alone does not tell it from
    // the first entry.
    return found == schemes.end() ? 0 : static_cast<int32_t>(found - schemes.begin());
}

void OktNumberingDialogController::SetCustomizeSchemeIndex(int32_t index)
{
    if (m_command != nullptr && index >= 0 && index < static_cast<int32_t>(GetSchemeCharacters().size()))
        m_command->GetSettings()->SetScheme(m_segment, GetSchemeCharacters()[static_cast<size_t>(index)]);
}

int32_t OktNumberingDialogController::GetCustomizeSeparatorIndex() const
{
    if (m_command == nullptr)
        return 0;
    const auto& separators = GetSeparators();
    const auto found = std::find(separators.begin(), separators.end(), m_command->GetSettings()->GetSeparator(m_segment));
    return found == separators.end() ? 0 : static_cast<int32_t>(found - separators.begin());
}

void OktNumberingDialogController::SetCustomizeSeparatorIndex(int32_t index)
{
    if (m_command != nullptr && index >= 0 && index < static_cast<int32_t>(GetSeparators().size()))
        m_command->GetSettings()->SetSeparator(m_segment, GetSeparators()[static_cast<size_t>(index)]);
}

std::optional<CString> OktNumberingDialogController::GetNumberingStringForSegment(int32_t segment) const
{
    if (m_command == nullptr || segment < 0 || segment > GetDepthIndex())
        return std::nullopt;
    return m_command->GetSettings()->GetScheme(segment) + m_command->GetSettings()->GetSeparator(segment);
}

std::optional<CString> OktNumberingDialogController::GetPreviewStringForLevel(int32_t level) const
{
    if (m_command == nullptr || level < 0 || level > GetDepthIndex())
        return std::nullopt;
    // The parameter counts from 0 but the level texts from 1, hence the step.
    CString preview = m_command->GetSettings()->GetLevelText(level + 1);
    if (!preview.IsEmpty())
        preview += CString(u" ");
    // Joins the numbers of all levels down to this one. With "1" and "." for segment 0, "a" and
    // ")" for segment 1 and the label "Part", level 1 gives "Part 1.a)". The check at the top
    // keeps each segment within the depth, so the optional holds a value.
    for (int32_t segment = 0; segment <= level; ++segment)
        preview += *GetNumberingStringForSegment(segment);
    return preview;
}

void OktNumberingDialogController::RunSheet()
{
    Begin();
    // Without a topic to number there is nothing to show, and the command is dropped without
    // running.
    if (m_command == nullptr || m_command->GetTopic() == nullptr) {
        m_command.reset();
        return;
    }
    const auto text = [](const char* key) { return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8(); };
    // Response 2 is this dialog's own code for removing; GTK's predefined responses are negative,
    // so they cannot collide with it.
    GtkWidget* dialog = gtk_dialog_new_with_buttons(text("IDS_NUMBERING_DIALOG_TITLE").c_str(), m_mainWindow, GTK_DIALOG_MODAL,
                                                    text("IDS_NUMBERING_DIALOG_REMOVE").c_str(), 2,
                                                    text("IDS_NUMBERING_DIALOG_CANCEL").c_str(), GTK_RESPONSE_CANCEL,
                                                    text("IDS_NUMBERING_DIALOG_OK").c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_response_sensitive(GTK_DIALOG(dialog), 2, m_command->HasSettings());
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 8);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    GtkWidget* scheme = gtk_combo_box_text_new();
    for (const CString& item : GetSchemePopupItems())
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(scheme), item.IsEmpty() ? "—" : item.GetUTF8().c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(scheme), GetSchemeIndex() == kCustomSchemeIndex ? CktNumberingQuery::kPatterns + 1 : GetSchemeIndex());
    GtkWidget* depth = gtk_combo_box_text_new();
    for (int32_t level = 1; level <= CktNumberingQuery::kLevels; ++level)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(depth), std::to_string(level).c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(depth), GetDepthIndex());
    GtkWidget* repeat = gtk_combo_box_text_new();
    for (const char* key : {"IDS_NUMBERING_REPEAT_FIRST", "IDS_NUMBERING_REPEAT_LAST", "IDS_NUMBERING_REPEAT_BACK", "IDS_NUMBERING_REPEAT_NONE"})
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(repeat), text(key).c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(repeat), GetRepeatTag());
    gtk_grid_attach(GTK_GRID(grid), gtk_label_new(text("IDS_NUMBERING_DIALOG_SCHEME").c_str()), 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), scheme, 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), gtk_label_new(text("IDS_NUMBERING_DIALOG_DEPTH").c_str()), 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), depth, 1, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), gtk_label_new(text("IDS_NUMBERING_DIALOG_REPEAT").c_str()), 0, 2, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), repeat, 1, 2, 1, 1);
    GtkWidget* labels[CktNumberingQuery::kLevels];
    for (int32_t level = 1; level <= CktNumberingQuery::kLevels; ++level) {
        labels[level - 1] = gtk_entry_new();
        gtk_entry_set_text(GTK_ENTRY(labels[level - 1]), m_command->GetSettings()->GetLevelText(level).GetUTF8().c_str());
        gtk_widget_set_sensitive(labels[level - 1], IsLevelLabelFieldEnabled(level));
        // The three popups take rows 0 to 2, so the label of level 1 lands in row 3.
        gtk_grid_attach(GTK_GRID(grid), labels[level - 1], 1, 2 + level, 1, 1);
    }
    gtk_widget_show_all(dialog);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    if (response == GTK_RESPONSE_OK) {
        const int chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(scheme));
        // The divider and the custom row lie at kPatterns and above; choosing them keeps the
        // present scheme.
        if (chosen >= 0 && chosen < CktNumberingQuery::kPatterns)
            SetSchemeIndex(chosen);
        // Depth, repeat and labels are set after the scheme, so the values shown in the dialog win
        // over whatever applying a scheme sets.
        SetDepthIndex(gtk_combo_box_get_active(GTK_COMBO_BOX(depth)));
        SetRepeatTag(gtk_combo_box_get_active(GTK_COMBO_BOX(repeat)));
        for (int32_t level = 1; level <= CktNumberingQuery::kLevels; ++level)
            SetLevelLabelString(level, CString(gtk_entry_get_text(GTK_ENTRY(labels[level - 1]))));
    }
    // The entries and combo boxes go with the dialog, so their values have to be read before this.
    gtk_widget_destroy(dialog);
    if (response == 2)
        RemoveNumbering();
    else
        End(response == GTK_RESPONSE_OK ? 1 : 0);
}
