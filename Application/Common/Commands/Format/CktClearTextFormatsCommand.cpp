/*
 * Takes the text of topics back to the formatting of the style. ExecuteOnObject has two routes:
 * with an active inline editor it clears the editor's text and resets the fonts through a rich
 * text command, then stops. Otherwise it clears the topic's font ranges and resets own alignment
 * and font values through one text command.
 */
#include "CktClearTextFormatsCommand.h"

#include "CktDocument.h"
#include "CktFontRange.h"
#include "CktInlineEditor.h"
#include "CktMapViewController.h"
#include "CktRichTextCommand.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktClearTextFormatsCommand::CktClearTextFormatsCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEARTEXTFORMAT"));
}

CktClearTextFormatsCommand::CktClearTextFormatsCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEARTEXTFORMAT"));
}

CktClearTextFormatsCommand::~CktClearTextFormatsCommand() = default;

void CktClearTextFormatsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // The collection may hold other objects; they are passed over, and the cast below relies on
    // this check.
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    // While a text is edited inline, the editor's text is cleared and reaches the topic with its commit.
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    // An editor that is inactive or has no text property does not count, and the topic itself is
    // then changed.
    if (editor != nullptr && editor->IsActive() && editor->GetTextProperty() != nullptr) {
        editor->GetTextProperty()->ClearRichFormatting();
        CktRichTextCommand fonts(m_pDocument);
        fonts.ResetFontName();
        fonts.ResetFontSize();
        fonts.ResetFontColor();
        fonts.ResetFontBold();
        fonts.ResetFontItalic();
        fonts.ResetFontUnderline();
        fonts.ResetFontStrikethrough();
        CktCommand::Process(&fonts);
        return;
    }
    bool changed = false;
    CktTextProperty* text = topic->GetTextProperty();
    if (text != nullptr) {
        // Only ranges that are not empty count as rich formatting. With three empty ranges runs
        // stays false and the text is not touched.
        bool runs = false;
        for (CktFontRange* range : text->GetKeptFontRanges())
            runs = runs || !range->IsEmpty();
        if (runs) {
            text->ClearRichFormatting();
            changed = true;
        }
    }
    // Built after the rich formatting is cleared, so the default tests below see the topic in that
    // state.
    CktTextCommand command(m_pDocument, topic);
    if (!command.HasTextProperty())
        return;
    // Calls a setter only for a value that is not at its default and notes the change. For a topic
    // with just its own font size, one setter runs and the other seven are skipped.
    auto reset = [&](bool isDefault, auto&& setDefault) {
        if (!isDefault) {
            setDefault();
            changed = true;
        }
    };
    reset(command.IsTextAlignmentDefault(), [&] { command.SetTextAlignmentDefault(); });
    reset(command.IsFontNameDefault(), [&] { command.SetFontNameDefault(); });
    reset(command.IsFontSizeDefault(), [&] { command.SetFontSizeDefault(); });
    reset(command.IsFontColorDefault(), [&] { command.SetFontColorDefault(); });
    reset(command.IsFontBoldDefault(), [&] { command.SetFontBoldDefault(); });
    reset(command.IsFontItalicDefault(), [&] { command.SetFontItalicDefault(); });
    reset(command.IsFontUnderlineDefault(), [&] { command.SetFontUnderlineDefault(); });
    reset(command.IsFontStrikethroughDefault(), [&] { command.SetFontStrikethroughDefault(); });
    // The flag is also true when only font ranges were cleared, so the command is then processed
    // without any value having been reset. A topic already at its defaults causes no command.
    if (changed)
        CktCommand::Process(&command);
}
