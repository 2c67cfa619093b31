// A map document of the application's domain, made as the storage makes one, for test programs
// and fuzzers that run the application.
#pragma once

#include "CktApplication.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktMap.h"
#include "CktTopicProperty.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"

#include <memory>

class CktHostDocument;
class CktStyleGroupProperty;

namespace TestSupport {

// The document, with a map whose central topic exists; the caller deletes it.
inline CktDocument* MakeApplicationMapDocument(CktHostDocument* host)
{
    auto* document = new CktDocument(host, false);
    CktDataModelContextBuilder builder(document);
    CktXmlContext* context = CktApplication::GetApplication()->GetXmlDomain()->CreateContext(document, &builder);
    document->SetContext(std::unique_ptr<CktXmlContext>(context));
    document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
    CktMap* map = CktMap::New(context, static_cast<CktStyleGroupProperty*>(nullptr));
    map->GetTopicProperty()->GetTopic();
    document->AttachMap(map);
    return document;
}

}  // namespace TestSupport
