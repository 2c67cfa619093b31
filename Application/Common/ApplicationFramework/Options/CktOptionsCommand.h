// Changes the application options: a snapshot of the editable values taken when it is made,
// changed through its setters and copied back when it runs, which publishes event 60 once.
// It has no document, so it runs in the application's processor.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

// Edit buffer for the preferences: setters may be called in any order and as often as needed,
// since the application sees nothing before Execute. Neither the setters nor Execute check a
// range, so a caller passes numbers that already fit the option.
class CktOptionsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktOptionsCommand)
public:
    CktOptionsCommand();
    ~CktOptionsCommand() override;

    void Execute() override;
    // No condition is needed here: Execute itself returns early when there is no options object.
    bool IsExecutable() override { return true; }

    bool GetShowTopicHighlightFrame() const { return m_showTopicHighlightFrame; }
    void SetShowTopicHighlightFrame(bool value) { m_showTopicHighlightFrame = value; }
    const CString& GetNewDocTemplate() const { return m_newDocTemplate; }
    void SetNewDocTemplate(const CString& value) { m_newDocTemplate = value; }
    // A plain number that passes through unchanged between the options and the caller; this class
    // gives it no meaning of its own.
    uint32_t GetStartupDialogPolicy() const { return m_startupDialogPolicy; }
    void SetStartupDialogPolicy(uint32_t value) { m_startupDialogPolicy = value; }
    uint32_t GetMeasurementUnit() const { return m_measurementUnit; }
    void SetMeasurementUnit(uint32_t value) { m_measurementUnit = value; }
    bool GetShowLargeIcons() const { return m_showLargeIcons; }
    void SetShowLargeIcons(bool value) { m_showLargeIcons = value; }
    bool GetTypingReplacesCurrentText() const { return m_typingReplacesCurrentText; }
    void SetTypingReplacesCurrentText(bool value) { m_typingReplacesCurrentText = value; }
    bool GetSingleClickInsertsFloatingTopic() const { return m_singleClickInsertsFloatingTopic; }
    void SetSingleClickInsertsFloatingTopic(bool value) { m_singleClickInsertsFloatingTopic = value; }
    bool GetAutoInsertCalloutRelationships() const { return m_autoInsertCalloutRelationships; }
    void SetAutoInsertCalloutRelationships(bool value) { m_autoInsertCalloutRelationships = value; }
    bool GetAutoInsertCalloutSummary() const { return m_autoInsertCalloutSummary; }
    void SetAutoInsertCalloutSummary(bool value) { m_autoInsertCalloutSummary = value; }
    bool GetShowUndoHints() const { return m_showUndoHints; }
    void SetShowUndoHints(bool value) { m_showUndoHints = value; }
    bool GetUseAutoRecovery() const { return m_useAutoRecovery; }
    void SetUseAutoRecovery(bool value) { m_useAutoRecovery = value; }
    uint32_t GetAutoRecoveryTimeout() const { return m_autoRecoveryTimeout; }
    void SetAutoRecoveryTimeout(uint32_t value) { m_autoRecoveryTimeout = value; }
    const CString& GetUserName() const { return m_userName; }
    void SetUserName(const CString& value) { m_userName = value; }
    const CString& GetUserEMail() const { return m_userEMail; }
    void SetUserEMail(const CString& value) { m_userEMail = value; }
    const CString& GetUserCompanyName() const { return m_userCompanyName; }
    void SetUserCompanyName(const CString& value) { m_userCompanyName = value; }

private:
    // The initial values count only when no options object existed at construction; otherwise the
    // constructor replaces each of them. This member has no accessor here, so Execute writes back
    // what the constructor read.
    bool m_showTopicHighlight = false;
    bool m_showTopicHighlightFrame = false;
    CString m_newDocTemplate;
    uint32_t m_startupDialogPolicy = 0;
    uint32_t m_measurementUnit = 0;
    bool m_showLargeIcons = false;
    bool m_typingReplacesCurrentText = false;
    bool m_singleClickInsertsFloatingTopic = false;
    bool m_autoInsertCalloutRelationships = false;
    bool m_autoInsertCalloutSummary = false;
    bool m_showUndoHints = false;
    bool m_useAutoRecovery = false;
    // Held apart from m_useAutoRecovery, so switching recovery off does not lose the timeout that
    // was set.
    uint32_t m_autoRecoveryTimeout = 0;
    CString m_userName;
    CString m_userEMail;
    CString m_userCompanyName;
    // Like the review values below, it has no accessor in this class and makes the round trip from
    // constructor to Execute unchanged.
    CString m_userCompanyWebsite;
    bool m_automaticallyAddReviewComment = false;
    // Follows the order of kReviewColors: 0 is the topic fill, 1 the topic font, 2 the notes fill
    // and 3 the notes font.
    uint32_t m_reviewColors[4] = {};
    CString m_reviewNotesPrefix;
    CString m_reviewTopicPrefix;
    CString m_reviewTopicIconPath;
    bool m_showAttachmentsWarning = false;
};
