/*
 * Copies the editable application options into members when the command is made and writes them
 * back when it runs. Between the two, edits touch only the members, so a command that never runs
 * leaves the options as they were. The constructor and Execute must cover the same values: one
 * that is read but not written loses its edit, and one that is written but not read replaces the
 * option with the member's initial value. The event goes out last, when the new values are all in
 * place.
 */
#include "CktOptionsCommand.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplicationOptionsModifiedEvent.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktOptionsCommand, CktCommand)

namespace CktOptionsCommandValues {
// The constructor and Execute both walk this table, so entry i belongs to m_reviewColors[i]. A
// fifth colour needs the bound 4 in both loops and the size of the member array raised too.
const EktOptionNumber kReviewColors[4] = {kOptionNumberReviewTopicFillColor, kOptionNumberReviewTopicFontColor,
                                          kOptionNumberReviewNotesFillColor, kOptionNumberReviewNotesFontColor};
}

CktOptionsCommand::CktOptionsCommand() : CktCommand(nullptr), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_PREFERENCES"));
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // Without an options object the members keep their initial values from the header. Execute
    // makes the same test for itself.
    if (options == nullptr)
        return;
    m_showTopicHighlight = options->GetShowTopicHighlight();
    m_showTopicHighlightFrame = options->GetShowTopicHighlightFrame();
    m_newDocTemplate = options->GetNewDocTemplate();
    m_startupDialogPolicy = options->GetStartupDialogPolicy();
    m_measurementUnit = options->GetMeasurementUnit();
    m_showLargeIcons = options->GetShowLargeIcons();
    m_typingReplacesCurrentText = options->GetTypingReplacesCurrentText();
    m_singleClickInsertsFloatingTopic = options->GetSingleClickInsertsFloatingTopic();
    m_autoInsertCalloutRelationships = options->GetAutoInsertCalloutRelationships();
    m_autoInsertCalloutSummary = options->GetAutoInsertCalloutSummary();
    m_showUndoHints = options->GetShowUndoHints();
    m_useAutoRecovery = options->GetUseAutoRecovery();
    m_autoRecoveryTimeout = options->GetAutoRecoveryTimeout();
    m_userName = options->GetUserName();
    m_userEMail = options->GetUserEMail();
    m_userCompanyName = options->GetUserCompanyName();
    m_userCompanyWebsite = options->GetUserCompanyWebsite();
    m_automaticallyAddReviewComment = options->GetAutomaticallyAddReviewComment();
    for (int i = 0; i < 4; ++i)
        m_reviewColors[i] = options->GetNumber(CktOptionsCommandValues::kReviewColors[i]);
    m_reviewNotesPrefix = options->GetReviewNotesPrefix();
    m_reviewTopicPrefix = options->GetReviewTopicPrefix();
    m_reviewTopicIconPath = options->GetReviewTopicIconPath();
    m_showAttachmentsWarning = options->GetShowAttachmentsWarning();
}

CktOptionsCommand::~CktOptionsCommand() = default;

void CktOptionsCommand::Execute()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options == nullptr)
        return;
    // Each value of the snapshot is written, edited or not, so a change made to one of these
    // options after the command was constructed is overwritten here.
    options->SetFlag(kOptionFlagShowTopicHighlight, m_showTopicHighlight);
    options->SetFlag(kOptionFlagShowTopicHighlightFrame, m_showTopicHighlightFrame);
    // The template name lies outside the table of flags, numbers and strings, hence its own
    // setter.
    options->SetNewDocTemplate(m_newDocTemplate);
    options->SetNumber(kOptionNumberStartupDialogPolicy, m_startupDialogPolicy);
    options->SetNumber(kOptionNumberMeasurementUnit, m_measurementUnit);
    options->SetFlag(kOptionFlagShowLargeIcons, m_showLargeIcons);
    options->SetFlag(kOptionFlagTypingReplacesCurrentText, m_typingReplacesCurrentText);
    options->SetFlag(kOptionFlagSingleClickInsertsFloatingTopic, m_singleClickInsertsFloatingTopic);
    options->SetFlag(kOptionFlagAutoInsertCalloutRelationships, m_autoInsertCalloutRelationships);
    options->SetFlag(kOptionFlagAutoInsertCalloutSummary, m_autoInsertCalloutSummary);
    options->SetFlag(kOptionFlagShowUndoHints, m_showUndoHints);
    options->SetFlag(kOptionFlagUseAutoRecovery, m_useAutoRecovery);
    options->SetNumber(kOptionNumberAutoRecoveryTimeout, m_autoRecoveryTimeout);
    options->SetString(kOptionStringUserName, m_userName);
    options->SetString(kOptionStringUserEMail, m_userEMail);
    options->SetString(kOptionStringUserCompanyName, m_userCompanyName);
    options->SetString(kOptionStringUserCompanyWebsite, m_userCompanyWebsite);
    options->SetFlag(kOptionFlagAutomaticallyAddReviewComment, m_automaticallyAddReviewComment);
    for (int i = 0; i < 4; ++i)
        options->SetNumber(CktOptionsCommandValues::kReviewColors[i], m_reviewColors[i]);
    options->SetString(kOptionStringReviewNotesPrefix, m_reviewNotesPrefix);
    options->SetString(kOptionStringReviewTopicPrefix, m_reviewTopicPrefix);
    options->SetString(kOptionStringReviewTopicIconPath, m_reviewTopicIconPath);
    options->SetFlag(kOptionFlagShowAttachmentsWarning, m_showAttachmentsWarning);

    // The event is a local, so its pointer is good only until this method returns.
    CktApplicationOptionsModifiedEvent modified(options);
    CktApplication::GetApplication()->Publish(&modified);
}
