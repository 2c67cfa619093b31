// The one font interface of the font panel and menus: it sends each value to the characters of
// the open inline editor, to the texts of the selected topics, or to the text style of a style
// level, and moves a chosen capitalisation from the topics into the styles of their levels.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "EktTextAlignment.h"
#include "EktTextCapitalization.h"

#include <cstdint>
#include <memory>

class CktInlineEditor;
class CktRichTextCommand;
class CktTextCommand;
class CktTextStyleCommand;
class CktTopic;

class CktFormatFontCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktFormatFontCommand)
public:
    explicit CktFormatFontCommand(CktDocument* document);
    // Style mode: the text style of a level (the style-defaults kind) and level index.
    CktFormatFontCommand(CktDocument* document, int32_t styleLevel, int32_t levelIndex);
    ~CktFormatFontCommand() override;

    void SetFontName(const CString& name);
    void SetFontSize(float size);
    void SetFontColor(uint32_t color);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    void SetFontUnderline(bool underline);
    void SetFontStrikethrough(bool strikethrough);
    void SetTextAlignment(EktTextAlignment alignment);
    void SetTextCapitalization(EktTextCapitalization capitalization);
    CString GetFontName();
    float GetFontSize();
    uint32_t GetFontColor();
    bool IsFontBold();
    bool IsFontItalic();
    bool IsFontUnderline();
    bool IsFontStrikethrough();
    EktTextAlignment GetTextAlignment();
    EktTextCapitalization GetTextCapitalization();
    bool IsFontColorDefault();

    void Execute() override;

    bool IsEditing() const { return m_editing; }
    bool IsStyleMode() const { return m_styleMode; }
    // The style level of a topic by its kind, as the font's capitalisation is filed.
    static int32_t GetStyleLevel(CktTopic* topic);

private:
    CktTextCommand* GetTextCommand();
    CktTextStyleCommand* GetStyleCommand();
    CktRichTextCommand* GetRichTextCommand();
    // Resets the capitalisation of the selected topics' texts in a command of its own.
    void ResetTopicsCapitalization();

    std::unique_ptr<CktTextCommand> m_pTextCommand;
    std::unique_ptr<CktTextStyleCommand> m_pStyleCommand;
    std::unique_ptr<CktRichTextCommand> m_pRichTextCommand;
    bool m_styleMode = false;
    int32_t m_styleLevel = 0;
    int32_t m_levelIndex = 0;
    bool m_editing = false;
    CktInlineEditor* m_pEditor = nullptr;
};
