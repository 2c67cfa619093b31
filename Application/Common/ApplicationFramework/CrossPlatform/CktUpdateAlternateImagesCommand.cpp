/*
 * Walks the topics of a document once and either adds or removes alternate renditions, depending
 * on one option read at the start. CollectTopics first gathers the topics from the object registry
 * with a caller's test, and Execute then changes them from that separate list. The chart preview
 * command uses the same collector with its own test.
 */
#include "CktUpdateAlternateImagesCommand.h"

#include "CAtlMap.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktNotesDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktUpdateAlternateImagesCommand, CktCommand)

CktUpdateAlternateImagesCommand::CktUpdateAlternateImagesCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_UPDATE_ALTERNATE_IMAGES"));
}

CktUpdateAlternateImagesCommand::~CktUpdateAlternateImagesCommand() = default;

// A null image, or an object of another class, fails the cast and counts as not portable, so
// Execute asks for a rendition of it.
bool CktUpdateAlternateImagesCommand::IsPortableImage(CObject* image)
{
    const auto* graphics = dynamic_cast<CktGraphicsImage*>(image);
    return graphics != nullptr && graphics->IsNativeFormat();
}

void CktUpdateAlternateImagesCommand::Execute()
{
    const bool saving = m_pDocument->IsSavingAlternateImages();
    // Only topics with a picture, or with notes when those lose their renditions, have work.
    const std::vector<CktTopic*> topics = CollectTopics(m_pDocument, [saving](CktTopic* topic) {
        return topic->HasImageProperty() || (!saving && topic->HasNotesGroupProperty());
    });
    for (CktTopic* topic : topics) {
        CktImage* image = topic->HasImageProperty() ? topic->GetImageProperty()->GetImage() : nullptr;
        if (image != nullptr) {
            const bool hasAlternates = image->HasAlternateImages();
            // A picture is touched only when its state differs from the option: renditions with
            // the option off, or none with it on. A second run after a successful one therefore
            // changes nothing.
            if (!saving && hasAlternates) {
                image->RemoveAllAlternateImages();
            } else if (saving && !hasAlternates) {
                CktImageDataProperty* data = image->GetImageDataProperty();
                // A picture with no recorded type gets a rendition without its image object being
                // looked at.
                if (data->m_imageType.IsNull() || !IsPortableImage(data->GetImageObject(false)))
                    image->SaveAlternateImages();
            }
        }
        CktNotesGroupProperty* notes = topic->HasNotesGroupProperty() ? topic->GetNotesGroupProperty() : nullptr;
        // Notes are only ever stripped here; with the option on they are passed over.
        if (saving || notes == nullptr || notes->IsNotesEmpty())
            continue;
        for (uint32_t i = 0; i < notes->GetNotesDataPropertyCount(); ++i) {
            CktNotesDataProperty* entry = notes->GetNotesDataProperty(i);
            if (entry != nullptr && !entry->IsDataNull() && entry->HasAlternateImage(0))
                entry->RemoveAllAlternateImages();
        }
    }
}

std::vector<CktTopic*> CktUpdateAlternateImagesCommand::CollectTopics(CktDocument* document,
                                                                      const std::function<bool(CktTopic*)>& test)
{
    const CktXmlSchemaTypeMap* topicType = CktTopic::GetThisSchemaTypeMap();
    const CktDataModelHost::CktObjectRegistry& registry = document->GetDataModelObjectRegistry();
    std::vector<CktTopic*> topics;
    registry.ForEach([&](const CktId&, CktDataModelObject* object) {
        // The type maps are compared by address, so only objects with exactly the topic's map
        // pass, and the static cast relies on that match.
        if (object->GetSchemaTypeMap() == topicType && test(static_cast<CktTopic*>(object)))
            topics.push_back(static_cast<CktTopic*>(object));
    });
    return topics;
}
