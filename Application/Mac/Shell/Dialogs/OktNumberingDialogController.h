// The numbering dialog of a map window: a predefined scheme or, per level, a scheme character, a
// separator and a label; the depth and the repeat mode; a preview of each level. It edits the
// settings of a numbering command in place; OK submits it, Remove numbering submits it with the
// remove flag, Cancel throws it away.
#pragma once

#include "CString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class CktDocument;
class CktNumberingCommand;

class OktNumberingDialogController {
public:
    enum : int32_t { kCustomSchemeIndex = 8 };

    OktNumberingDialogController(GtkWindow* mainWindow, CktDocument* document);
    ~OktNumberingDialogController();
    OktNumberingDialogController(const OktNumberingDialogController&) = delete;
    OktNumberingDialogController& operator=(const OktNumberingDialogController&) = delete;

    static const std::vector<CString>& GetSchemeCharacters();
    static const std::vector<CString>& GetSeparators();

    // A new command on the selection (else the central topic) for the values below.
    void Begin();
    // Code 1 submits the command, 0 throws it away; either way it is deleted.
    void End(int code);
    // Sets the remove flag and submits.
    void RemoveNumbering();
    CktNumberingCommand* GetCommand() const { return m_command.get(); }

    // The values the controls show and set; 0 or empty without a command.
    int32_t GetSchemeIndex() const;
    void SetSchemeIndex(int32_t index);
    std::vector<CString> GetSchemePopupItems() const;
    int32_t GetDepthIndex() const;
    void SetDepthIndex(int32_t index);
    int32_t GetRepeatTag() const;
    void SetRepeatTag(int32_t repeat);
    // Levels 1 to 5; none for a level below the depth.
    std::optional<CString> GetLevelLabelString(int32_t level) const;
    void SetLevelLabelString(int32_t level, const CString& text);
    bool IsLevelLabelFieldEnabled(int32_t level) const;
    int32_t GetCustomizeSegmentIndex() const { return m_segment; }
    void SetCustomizeSegmentIndex(int32_t segment) { m_segment = segment; }
    bool IsSegmentEnabled(int32_t segment) const;
    int32_t GetCustomizeSchemeIndex() const;
    void SetCustomizeSchemeIndex(int32_t index);
    int32_t GetCustomizeSeparatorIndex() const;
    void SetCustomizeSeparatorIndex(int32_t index);
    // The scheme character and separator of a level as stored ("_" stays "_"); none below the depth.
    std::optional<CString> GetNumberingStringForSegment(int32_t segment) const;
    // The level's label, a space, and the numbering strings of the levels up to it.
    std::optional<CString> GetPreviewStringForLevel(int32_t level) const;

    // Shows the dialog over the map window and runs it until it ends.
    void RunSheet();

private:
    void UpdateCustomizeControls();

    GtkWindow* m_mainWindow;
    CktDocument* m_document;
    std::unique_ptr<CktNumberingCommand> m_command;
    int32_t m_segment = 0;
};
