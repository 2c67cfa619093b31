/*
 * Applies or removes numbering below one topic or, with m_stripLegacy set, strips legacy numbers
 * across the whole map. The constructors settle the topic before ReadSettings loads m_pSettings
 * from it. Execute first writes those settings to the topic as custom attributes, or removes the
 * stored ones, and then has each numbering manager of the document number or clear the topics
 * below it.
 */
#include "CktNumberingCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktCustomAttributeCommand.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktNumberingManager.h"
#include "CktNumberingQuery.h"
#include "CktRemoveCustomAttributesCommand.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

#include <CoreFoundation/CFString.h>

#include <string>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktNumberingCommand, CktCommand)

CktNumberingCommand::CktNumberingCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), m_pTopic(topic), m_pSettings(std::make_unique<CktNumberingQuery>())
{
    m_name.LoadString(CFSTR("IDS_NUMBERING_COMMAND_CAPTION"));
    ReadSettings();
}

CktNumberingCommand::CktNumberingCommand(CktDocument* document)
    : CktCommand(document), m_pSettings(std::make_unique<CktNumberingQuery>())
{
    m_name.LoadString(CFSTR("IDS_NUMBERING_COMMAND_CAPTION"));
    if (document != nullptr) {
        CktSelectionCommand selection(document);
        m_pTopic = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
        // Without a selected topic, numbering applies to the central topic.
        if (m_pTopic == nullptr)
            m_pTopic = document->GetCentralTopic();
    }
    ReadSettings();
}

CktNumberingCommand::~CktNumberingCommand() = default;

void CktNumberingCommand::ReadSettings()
{
    m_hasSettings = m_pSettings->ReadFrom(m_pTopic);
}

std::vector<CktTopic*> CktNumberingCommand::TopicsWithLegacyNumbers() const
{
    // Gathers the topics into a list first, so that Execute strips no number while the iterator is
    // still walking the map.
    std::vector<CktTopic*> found;
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (map == nullptr)
        return found;
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator iterator(map, &options);
    iterator.MoveFirst();
    for (; iterator.GetCurrentTopic() != nullptr; iterator.MoveNext()) {
        if (CktNumberingManager::HasLegacyNumber(iterator.GetCurrentTopic()))
            found.push_back(iterator.GetCurrentTopic());
        if (iterator.IsLast())
            break;
    }
    return found;
}

bool CktNumberingCommand::CanExecute()
{
    // Stripping concerns the whole map, so m_pTopic plays no part in this answer.
    if (m_stripLegacy)
        return !TopicsWithLegacyNumbers().empty();
    return m_pDocument != nullptr && m_pTopic != nullptr
           && CktAppDataModelUtilities::AnySubTopicAccepted(m_pDocument->GetActiveView(), m_pTopic);
}

void CktNumberingCommand::Execute()
{
    if (m_stripLegacy) {
        for (CktTopic* topic : TopicsWithLegacyNumbers())
            CktNumberingManager::StripLegacyNumber(m_pDocument, topic);
        return;
    }
    if (m_pDocument == nullptr || m_pTopic == nullptr)
        return;
    const CString& uri = CktNumberingQuery::GetNamespaceUri();
    if (m_remove) {
        // Only the removal of attributes depends on this test; the managers below clear the
        // numbers even when the topic had none stored.
        if (m_pTopic->HasCustomProperty(uri)) {
            CktRemoveCustomAttributesCommand remove(m_pDocument, m_pTopic, uri);
            CktCommand::Process(&remove);
        }
    } else {
        CktCustomAttributeCommand attributes(m_pDocument, m_pTopic);
        attributes.SetCustomAttribute(uri, CString(u"Depth"), CString(std::to_string(m_pSettings->m_depth).c_str()));
        const char16_t* textNames[] = {u"Level1Text", u"Level2Text", u"Level3Text", u"Level4Text", u"Level5Text"};
        CString schemes;
        CString separators;
        // kLevels must not exceed the five names above. GetLevelText counts levels from 1 but
        // GetScheme and GetSeparator from 0, hence level + 1 in the first call only.
        for (int32_t level = 0; level < CktNumberingQuery::kLevels; ++level) {
            attributes.SetCustomAttribute(uri, CString(textNames[level]), m_pSettings->GetLevelText(level + 1));
            // The star goes in front of each part but the first, so schemes a, b, c join as a*b*c;
            // an empty scheme still keeps its place, as in a**c.
            schemes += (level > 0 ? CString(u"*") : CString()) + m_pSettings->GetScheme(level);
            separators += (level > 0 ? CString(u"*") : CString()) + m_pSettings->GetSeparator(level);
        }
        attributes.SetCustomAttribute(uri, CString(u"Numbering"), schemes);
        attributes.SetCustomAttribute(uri, CString(u"Separators"), separators);
        attributes.SetCustomAttribute(uri, CString(u"Repeat"), CString(std::to_string(m_pSettings->m_repeat).c_str()));
        // The attributes are collected on one command and processed together, before the managers
        // number the children from the same settings.
        CktCommand::Process(&attributes);
    }
    for (CktNumberingManager* manager : CktNumberingManager::GetManagers(m_pDocument)) {
        if (m_remove)
            manager->ClearBelow(m_pTopic, false);
        else
            manager->NumberChildren(m_pTopic, *m_pSettings, false);
    }
}
