// Edits the document's visibility style: the hide flags that decide which kinds of objects and
// topic decorations every view shows. Built with the present flags; writes back those that
// differ, then takes objects that became hidden out of every selection.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktVisibilityStyleProperty;

// Works on a private copy of the flags: construct it, adjust the copy through the static setters,
// then execute. A caller that only wants to know what is hidden can construct one, ask the getters
// and drop it without executing, as the clipboard binder does for its callout paste.
class CktVisibilityCommand : public CktCommand, public CktObjectModelCommand {
public:
    // The flags are read here once. A later change to the style is not seen by this object, and
    // executing it would put the older values back.
    explicit CktVisibilityCommand(CktDocument* document);
    ~CktVisibilityCommand() override;

    // Looks only at the document: false for none, for a map part and for a style document. It does
    // not compare flags, so a command that would change nothing can still run.
    bool CanExecute() override;
    void Execute() override;
    // Gives the same answer as CanExecute, so the two can't drift apart.
    bool IsExecutable() override { return CanExecute(); }

    // The accessors are static and take the command as an argument, which must not be null.
    // Setters touch the copy alone; the style changes when Execute runs. The index in each pair
    // must match the field's place in the Fields table.
    static bool IsCalloutFloatingTopicsHidden(CktVisibilityCommand* command) { return command->m_flags[0]; }
    static void SetCalloutFloatingTopicsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[0] = hidden; }
    static bool IsRelationshipsHidden(CktVisibilityCommand* command) { return command->m_flags[1]; }
    static void SetRelationshipsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[1] = hidden; }
    static bool IsLabelFloatingTopicsHidden(CktVisibilityCommand* command) { return command->m_flags[2]; }
    static void SetLabelFloatingTopicsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[2] = hidden; }
    // Slots 3 and 4, m_hideCodeIcons and m_hideControlStrip, have no accessors here; they are read
    // and compared like the rest but keep the value they were read with.
    static bool IsIconsHidden(CktVisibilityCommand* command) { return command->m_flags[5]; }
    static void SetIconsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[5] = hidden; }
    static bool IsBookmarkIconsHidden(CktVisibilityCommand* command) { return command->m_flags[6]; }
    static void SetBookmarkIconsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[6] = hidden; }
    static bool IsTopicTagsHidden(CktVisibilityCommand* command) { return command->m_flags[7]; }
    static void SetTopicTagsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[7] = hidden; }
    static bool IsNotesIconsHidden(CktVisibilityCommand* command) { return command->m_flags[8]; }
    static void SetNotesIconsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[8] = hidden; }
    static bool IsHyperlinkIconsHidden(CktVisibilityCommand* command) { return command->m_flags[9]; }
    static void SetHyperlinkIconsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[9] = hidden; }
    static bool IsTaskInformationHidden(CktVisibilityCommand* command) { return command->m_flags[10]; }
    static void SetTaskInformationHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[10] = hidden; }
    static bool IsTaskInformationYearHidden(CktVisibilityCommand* command) { return command->m_flags[11]; }
    static void SetTaskInformationYearHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[11] = hidden; }
    static bool IsTextLabelGroupNameHidden(CktVisibilityCommand* command) { return command->m_flags[12]; }
    static void SetTextLabelGroupNameHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[12] = hidden; }
    static bool IsMapVersionNumberHidden(CktVisibilityCommand* command) { return command->m_flags[13]; }
    static void SetMapVersionNumberHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[13] = hidden; }
    static bool IsImagesHidden(CktVisibilityCommand* command) { return command->m_flags[14]; }
    static void SetImagesHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[14] = hidden; }
    static bool IsTopicPinsHidden(CktVisibilityCommand* command) { return command->m_flags[15]; }
    static void SetTopicPinsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[15] = hidden; }
    // Slot 16, m_hideTicklerIcons, is passed over in the same way, so the index goes from 15 to
    // 17.
    static bool IsAttachmentIconsHidden(CktVisibilityCommand* command) { return command->m_flags[17]; }
    static void SetAttachmentIconsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[17] = hidden; }
    static bool IsTextLabelMarkersHidden(CktVisibilityCommand* command) { return command->m_flags[18]; }
    static void SetTextLabelMarkersHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[18] = hidden; }
    static bool IsTopicCommentsHidden(CktVisibilityCommand* command) { return command->m_flags[19]; }
    static void SetTopicCommentsHidden(CktVisibilityCommand* command, bool hidden) { command->m_flags[19] = hidden; }

private:
    // Not cached, so the constructor and Execute each find the style that is current at that
    // moment.
    CktVisibilityStyleProperty* GetStyle() const;

    // In the order of the style's attributes as the command lists them (callout floating
    // topics first, topic comments last).
    bool m_flags[20] = {};
};
