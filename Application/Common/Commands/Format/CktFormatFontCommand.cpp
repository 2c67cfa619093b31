/*
 * Sends font values to one of three commands: the text style of a level, the characters in the
 * inline editor, or the texts of the selected topics. The constructor fixes the target, and the
 * values gather in that command until Execute. For topics, Execute processes the text command,
 * carries the capitalisation into the style of each selected topic's level, and then resets the
 * topics' own capitalisation. The reset comes last, when the styles already hold the value.
 */
#include "CktFormatFontCommand.h"

#include "CktAddStyleCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktRichTextCommand.h"
#include "CktSelectionProperty.h"
#include "CktTextCommand.h"
#include "CktTextStyleCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFormatFontCommand, CktCommand)

CktFormatFontCommand::CktFormatFontCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
    auto* controller = document != nullptr ? dynamic_cast<CktMapViewController*>(document->GetActiveView()) : nullptr;
    // Editing mode needs both a topic as the primary selected object and an active inline editor.
    // In all other cases, a null document included, the command works on the topics.
    if (controller != nullptr && dynamic_cast<CktTopic*>(controller->GetPrimarySelectedObject()) != nullptr &&
        controller->GetInlineEditor() != nullptr && controller->GetInlineEditor()->IsActive()) {
        m_editing = true;
        m_pEditor = controller->GetInlineEditor();
        // Creates the command at once, so that it exists for Execute even if no value is ever set.
        GetRichTextCommand();
        return;
    }
    // The topics' capitalisation is applied like a chosen value.
    CktTextCommand current(document);
    GetTextCommand()->SetTextCapitalization(current.GetTextCapitalization());
}

CktFormatFontCommand::CktFormatFontCommand(CktDocument* document, int32_t styleLevel, int32_t levelIndex)
    : CktCommand(document), m_styleMode(true), m_styleLevel(styleLevel), m_levelIndex(levelIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
    CktTextStyleCommand* style = GetStyleCommand();
    // Setting the values just read makes the level's capitalisation and plain-text flag values set
    // on this command, even if the caller sets nothing.
    style->SetTextCapitalization(style->GetTextCapitalization());
    style->SetPlainText(style->GetPlainText());
}

CktFormatFontCommand::~CktFormatFontCommand() = default;

// Built on first use and then shared, so that values set one after another gather in the same
// command.
CktTextCommand* CktFormatFontCommand::GetTextCommand()
{
    if (m_pTextCommand == nullptr)
        m_pTextCommand = std::make_unique<CktTextCommand>(m_pDocument);
    return m_pTextCommand.get();
}

CktTextStyleCommand* CktFormatFontCommand::GetStyleCommand()
{
    if (m_pStyleCommand == nullptr)
        m_pStyleCommand = std::make_unique<CktTextStyleCommand>(m_pDocument, static_cast<EktStyleDefaults>(m_styleLevel),
                                                                static_cast<uint32_t>(m_levelIndex));
    return m_pStyleCommand.get();
}

// Needs m_pEditor, which the constructor sets before its first call.
CktRichTextCommand* CktFormatFontCommand::GetRichTextCommand()
{
    if (m_pRichTextCommand == nullptr)
        m_pRichTextCommand = std::make_unique<CktRichTextCommand>(m_pDocument, m_pEditor);
    return m_pRichTextCommand.get();
}

// Each value goes to the style, the editor's characters or the topics' texts.
#define TL_FORMAT_FONT_ROUTE(Call)            \
    if (m_styleMode)                          \
        return GetStyleCommand()->Call;       \
    if (m_editing)                            \
        return GetRichTextCommand()->Call;    \
    return GetTextCommand()->Call;

// The macro returns in each branch, and setters can use it because a void function may return a
// void expression. A routed call must exist under the same name in all three command classes.
void CktFormatFontCommand::SetFontName(const CString& name) { TL_FORMAT_FONT_ROUTE(SetFontName(name)) }
void CktFormatFontCommand::SetFontSize(float size) { TL_FORMAT_FONT_ROUTE(SetFontSize(size)) }
void CktFormatFontCommand::SetFontColor(uint32_t color) { TL_FORMAT_FONT_ROUTE(SetFontColor(color)) }
void CktFormatFontCommand::SetFontBold(bool bold) { TL_FORMAT_FONT_ROUTE(SetFontBold(bold)) }
void CktFormatFontCommand::SetFontItalic(bool italic) { TL_FORMAT_FONT_ROUTE(SetFontItalic(italic)) }
void CktFormatFontCommand::SetFontUnderline(bool underline) { TL_FORMAT_FONT_ROUTE(SetFontUnderline(underline)) }
void CktFormatFontCommand::SetFontStrikethrough(bool strikethrough) { TL_FORMAT_FONT_ROUTE(SetFontStrikethrough(strikethrough)) }
void CktFormatFontCommand::SetTextAlignment(EktTextAlignment alignment) { TL_FORMAT_FONT_ROUTE(SetTextAlignment(alignment)) }
void CktFormatFontCommand::SetTextCapitalization(EktTextCapitalization capitalization)
{
    TL_FORMAT_FONT_ROUTE(SetTextCapitalization(capitalization))
}
CString CktFormatFontCommand::GetFontName() { TL_FORMAT_FONT_ROUTE(GetFontName()) }
float CktFormatFontCommand::GetFontSize() { TL_FORMAT_FONT_ROUTE(GetFontSize()) }
uint32_t CktFormatFontCommand::GetFontColor() { TL_FORMAT_FONT_ROUTE(GetFontColor()) }
bool CktFormatFontCommand::IsFontBold() { TL_FORMAT_FONT_ROUTE(IsFontBold()) }
bool CktFormatFontCommand::IsFontItalic() { TL_FORMAT_FONT_ROUTE(IsFontItalic()) }
bool CktFormatFontCommand::IsFontUnderline() { TL_FORMAT_FONT_ROUTE(IsFontUnderline()) }
bool CktFormatFontCommand::IsFontStrikethrough() { TL_FORMAT_FONT_ROUTE(IsFontStrikethrough()) }
EktTextAlignment CktFormatFontCommand::GetTextAlignment() { TL_FORMAT_FONT_ROUTE(GetTextAlignment()) }
EktTextCapitalization CktFormatFontCommand::GetTextCapitalization() { TL_FORMAT_FONT_ROUTE(GetTextCapitalization()) }

#undef TL_FORMAT_FONT_ROUTE

bool CktFormatFontCommand::IsFontColorDefault()
{
    if (m_styleMode)
        return GetStyleCommand()->IsFontColorDefault();
    // While editing, the colour is reported as not default without asking the editor's command.
    if (m_editing)
        return false;
    return GetTextCommand()->IsFontColorDefault();
}

// The first match wins, so the order of the tests is part of the result. A kind of 0x41 gives 1,
// because the lowest bit is tested before 0x40. A kind of 0x220 gives 3 and not 6, because 0x200
// is tested before 0x20, unless the topic is an integral org-chart topic, which gives 10.
int32_t CktFormatFontCommand::GetStyleLevel(CktTopic* topic)
{
    const uint32_t kind = topic->GetTopicKind();
    if ((kind & 0x1) != 0)
        return 1;
    if (topic->IsOrgChartIntegralTopic())
        return 10;
    // Compares the whole number, so a bit from 0x1000 upwards outranks the flags below: 0x1100
    // gives 3 here and never reaches the test that would give 5.
    if (kind >= 0x1000)
        return 3;
    if ((kind & 0x100) != 0)
        return 5;
    if ((kind & 0x200) != 0)
        return 3;
    if (topic->IsOrgChartIntegralSubTopic())
        return 11;
    if ((kind & 0x40) != 0)
        return 4;
    if ((kind & 0x20) != 0)
        return 6;
    if ((kind & 0x80) != 0)
        return 4;
    // Kinds with 0x20, 0x40 or 0x80 have returned by now, so only 0x10 can still match: 0x10 gives
    // 2, while 0x08 falls through to 0.
    if ((kind & 0xF0) != 0)
        return 2;
    return 0;
}

void CktFormatFontCommand::ResetTopicsCapitalization()
{
    // A fresh command is used, so values gathered in m_pTextCommand are not applied a second time.
    CktTextCommand reset(m_pDocument);
    reset.SetTextCapitalizationDefault();
    CktCommand::ProcessInDocument(&reset);
}

void CktFormatFontCommand::Execute()
{
    if (m_styleMode) {
        CktCommand::ProcessInDocument(GetStyleCommand());
        ResetTopicsCapitalization();
        return;
    }
    if (m_editing) {
        // Only the editor's command is processed; the styles and the topics' capitalisation are
        // left alone.
        CktCommand::ProcessInDocument(GetRichTextCommand());
        return;
    }
    // Read before the command is processed and kept for the loop, which compares each level's
    // style with it.
    const EktTextCapitalization chosen = GetTextCommand()->GetTextCapitalization();
    CktCommand::ProcessInDocument(GetTextCommand());
    // Collecting the topics first means that no command is processed while the selection is being
    // walked.
    std::vector<CktTopic*> topics;
    if (CktSelectionProperty* selection = m_pDocument->GetActiveViewSelectionProperty()) {
        std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
        for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
            if (auto* topic = dynamic_cast<CktTopic*>(objects->GetNext(position)))
                topics.push_back(topic);
    }
    for (CktTopic* topic : topics) {
        const int32_t level = GetStyleLevel(topic);
        const auto index = static_cast<int32_t>(topic->GetLevel());
        CktAddStyleCommand add(m_pDocument, static_cast<EktStyleDefaults>(level), static_cast<uint32_t>(index));
        // Has to come before the style-mode command below, whose constructor already reads the
        // current values of this level.
        CktCommand::ProcessInDocument(&add);
        CktFormatFontCommand style(m_pDocument, level, index);
        // Topics of one level share a style. With three of them, the first changes it, and the
        // other two find the chosen value there and skip the write.
        if (style.GetTextCapitalization() != chosen) {
            style.SetTextCapitalization(chosen);
            CktCommand::ProcessInDocument(style.GetStyleCommand());
        }
    }
    // Drops the gathered values, so the next getter or setter starts with a new text command.
    m_pTextCommand.reset();
    ResetTopicsCapitalization();
}
