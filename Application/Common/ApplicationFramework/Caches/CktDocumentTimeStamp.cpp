#include "CktDocumentTimeStamp.h"

#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"

#include <chrono>

IMPLEMENT_RUNTIME_CLASS(CktDocumentTimeStamp, CObject)

CktDocumentTimeStamp::CktDocumentTimeStamp(CktDocument* document) : m_pDocument(document)
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktDocumentTimeStamp::OnEvent, kEventAny);
}

CktDocumentTimeStamp::~CktDocumentTimeStamp()
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktDocumentTimeStamp::OnEvent);
    m_pDocument = nullptr;
}

void CktDocumentTimeStamp::Touch(EktDocumentTimeStampType type)
{
    m_times[type] = GetCurrentMilliseconds();
}

bool CktDocumentTimeStamp::IsNewerThan(uint32_t time, EktDocumentTimeStampType type) const
{
    auto found = m_times.find(type);
    return found == m_times.end() || time <= found->second;
}

uint32_t CktDocumentTimeStamp::GetCurrentMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void CktDocumentTimeStamp::OnEvent(CktEvent* event, void* context)
{
    auto* self = static_cast<CktDocumentTimeStamp*>(context);
    switch (event->GetId()) {
    case kEventSelectionChanged:
        self->Touch(kDocumentTimeStampSelection);
        break;
    case kEventObjectAdded:
    case kEventObjectRemoved:
    case kEventValuePropertyModified:
        self->Touch(kDocumentTimeStampContent);
        break;
    default:
        break;
    }
}
