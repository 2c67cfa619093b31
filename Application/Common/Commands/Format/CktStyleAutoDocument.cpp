/*
 * Opens a built-in sample map in a document whose host has no window, then runs one add-style
 * command for each of seven pairs of kind and level. The object owns both document and host, from
 * construction until its destructor.
 */
#include "CktStyleAutoDocument.h"

#include "CktAddStyleCommand.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktOpenDocumentFromResourcesCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktStyleAutoDocument, CObject)

CObject* CktStyleAutoDocumentHost::CreateImageObject(const unsigned char* bytes, uint32_t length)
{
    return CktGraphicsImage::CreateFromBytes(bytes, length, nullptr);
}

CktStyleAutoDocument::CktStyleAutoDocument()
{
    m_host = new CktStyleAutoDocumentHost();
    m_document = new CktDocument(m_host, false);
    CktOpenDocumentFromResourcesCommand open(m_document, CString(u"StyleStoringPreview"), false);
    CktCommand::ProcessInDocument(&open);
    // Both pointers go back to null on failure, so the destructor's deletes do nothing and
    // GetDocument returns null.
    if (!open.GetSucceeded()) {
        delete m_document;
        m_document = nullptr;
        delete m_host;
        m_host = nullptr;
        return;
    }
    // Sub-topics, org-chart topics and their sub-topics, callouts and floating topics.
    const struct {
        EktStyleDefaults kind;
        // Sub-topic kinds get their group at level 0; the topic kinds have no levels and pass
        // NoStyleDefaultsLevel.
        uint32_t level;
    } groups[] = {{kStyleDefaultsRootSubTopic, 0},      {kStyleDefaultsOrgChartTopic, NoStyleDefaultsLevel},
                  {kStyleDefaultsOrgChartSubTopic, 0},  {kStyleDefaultsCalloutTopic, NoStyleDefaultsLevel},
                  {kStyleDefaultsCalloutSubTopic, 0},   {kStyleDefaultsLabelTopic, NoStyleDefaultsLevel},
                  {kStyleDefaultsLabelSubTopic, 0}};
    for (const auto& group : groups) {
        CktAddStyleCommand add(m_document, group.kind, group.level);
        CktCommand::ProcessInDocument(&add);
    }
}

CktStyleAutoDocument::~CktStyleAutoDocument()
{
    // The document goes first because it was built with a pointer to the host.
    delete m_document;
    m_document = nullptr;
    delete m_host;
    m_host = nullptr;
}
