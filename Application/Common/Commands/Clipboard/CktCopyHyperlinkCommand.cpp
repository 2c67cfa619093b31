/*
 * Copies the link of the primary topic by way of two static helpers that the cut command can call
 * too. GetLinkedPrimaryTopic finds the topic or gives null, and CopyLinkOf accepts that null and
 * answers false, so the two chain without a check between them.
 */
#include "CktCopyHyperlinkCommand.h"

#include "CktClipboard.h"
#include "CktDocument.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktCopyHyperlinkCommand, CktCommand)

CktCopyHyperlinkCommand::CktCopyHyperlinkCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COPY"));
}

CktCopyHyperlinkCommand::~CktCopyHyperlinkCommand() = default;

CktTopic* CktCopyHyperlinkCommand::GetLinkedPrimaryTopic(CktDocument* document)
{
    if (document == nullptr)
        return nullptr;
    CktSelectionCommand selection(document);
    auto* topic = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
    CktHyperlinkProperty* property = topic != nullptr ? topic->FindHyperlinkProperty() : nullptr;
    // A topic whose hyperlink property exists but is empty counts as having no link, which also
    // keeps the command disabled.
    return property != nullptr && !property->IsEmpty() ? topic : nullptr;
}

bool CktCopyHyperlinkCommand::CopyLinkOf(CktDocument* document, CktTopic* topic)
{
    CktClipboard* clipboard = document != nullptr ? document->GetClipboard() : nullptr;
    if (topic == nullptr || clipboard == nullptr)
        return false;
    // The insert command serves only as a reader of the topic's present link and cached name; it
    // is not processed, so nothing changes.
    CktInsertHyperlinkCommand reader(document, topic);
    if (reader.GetHyperlink() == nullptr)
        return false;
    return clipboard->CopyUrl(reader.GetHyperlink()->GetURLString(), reader.GetCachedName());
}

bool CktCopyHyperlinkCommand::CanExecute()
{
    return GetLinkedPrimaryTopic(m_pDocument) != nullptr;
}

void CktCopyHyperlinkCommand::Execute()
{
    CopyLinkOf(m_pDocument, GetLinkedPrimaryTopic(m_pDocument));
}
