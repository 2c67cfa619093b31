/*
 * Reads the hyperlink of a collection's topics into one owned link and a cached name, lets the
 * setters replace either, and writes both to the topics it is executed on. The constructors run
 * ReadState at once, so the getters answer before anything is executed. The setters raise
 * m_changed, without which ExecuteOnObject returns before touching a topic. At execution a null
 * link means removal.
 */
#include "CktInsertHyperlinkCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertHyperlinkCommand, CktCommand)

CktInsertHyperlinkCommand::CktInsertHyperlinkCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    ReadState();
}

CktInsertHyperlinkCommand::CktInsertHyperlinkCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    ReadState();
}

CktInsertHyperlinkCommand::~CktInsertHyperlinkCommand()
{
    delete m_pHyperlink;
}

void CktInsertHyperlinkCommand::ReadState()
{
    m_name = CString::StringFromResource(CFSTR("IDS_COMMAND_NAME_INSERT_HYPERLINK"));
    // Each topic overwrites what the one before left, so with two topics linked to A and then B
    // the state ends as B. A null entry or a non-topic ends the walk and keeps the link read so
    // far.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic)) {
            m_noHyperlink = false;
            break;
        }
        CktHyperlinkProperty* property = static_cast<CktTopic*>(object)->FindHyperlinkProperty();
        CktHyperlink* hyperlink = CktHyperlink::CreateFromHyperlinkProperty(m_pDocument, property);
        delete m_pHyperlink;
        m_pHyperlink = hyperlink;
        m_noHyperlink = hyperlink == nullptr;
        // The link test comes first, so the property is read only after a link was made from it.
        m_cachedName = hyperlink != nullptr && !property->m_cachedName.IsNull() ? property->m_cachedName.GetValue() : CString();
    }
}

void CktInsertHyperlinkCommand::SetHyperlink(CktHyperlink* hyperlink)
{
    // Handing back the pointer from GetHyperlink must not free the link that is about to be kept.
    if (hyperlink != m_pHyperlink)
        delete m_pHyperlink;
    m_pHyperlink = hyperlink;
    m_noHyperlink = hyperlink == nullptr;
    m_changed = true;
}

bool CktInsertHyperlinkCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    // A topic sets both results to true; null or another kind of object sets both to false.
    continueTesting = object != nullptr && object->IsKindOf(&CktTopic::classCktTopic);
    return continueTesting;
}

void CktInsertHyperlinkCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (!m_changed || object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    if (m_pHyperlink == nullptr) {
        if (CktHyperlinkProperty* property = topic->FindHyperlinkProperty())
            property->RemoveHyperlink();
        return;
    }
    CktHyperlinkProperty* property = topic->GetHyperlinkProperty();
    // Link and name are written together, so a call to SetCachedName alone also rewrites the link
    // that ReadState found.
    m_pHyperlink->WriteToHyperlinkProperty(property);
    property->m_cachedName.SetValue(m_cachedName);
}
