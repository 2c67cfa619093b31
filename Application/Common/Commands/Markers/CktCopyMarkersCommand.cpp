#include "CktCopyMarkersCommand.h"

#include "CktApplication.h"
#include "CktDocument.h"
#include "CktHostApplication.h"
#include "CktMap.h"
#include "CktMarkersSet.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktXmlException.h"
#include "CktXmlNodeOwner.h"

#include <CoreFoundation/CFString.h>

#include <cstdio>

IMPLEMENT_RUNTIME_CLASS(CktCopyMarkersCommand, CktCommand)

CktCopyMarkersCommand::CktCopyMarkersCommand(CktDocument* target, CktDocument* source) : CktCommand(target), m_pSource(source)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STORE_DOCUMENT"));
}

CktCopyMarkersCommand::~CktCopyMarkersCommand() = default;

void CktCopyMarkersCommand::ReportError(const CString& description)
{
    CktApplication* application = CktApplication::GetApplication();
    CktHostApplication* host = application != nullptr ? application->GetHostApplication() : nullptr;
    if (host != nullptr)
        host->MessageBox(description, CktHostApplication::kMessageBoxWarning);
    else
        std::fprintf(stderr, "%s\n", description.GetUTF8().c_str());
}

void CktCopyMarkersCommand::Execute()
{
    m_copied = false;
    CktMap* source = m_pSource != nullptr ? m_pSource->GetMap() : nullptr;
    CktMap* target = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (source == nullptr || target == nullptr)
        return;
    try {
        CktXmlNodeOwner<CktXmlElement> sourceCopy(CktMarkersSet::New(m_pSource->GetContext(), source->GetMarkersSetGroupProperty()));
        CktXmlNodeOwner<CktXmlElement> copy(sourceCopy->CloneToContext(m_pDocument->GetContext()));
        sourceCopy.reset();
        auto* markersSet = dynamic_cast<CktMarkersSet*>(copy.get());
        if (markersSet == nullptr)
            return;
        target->SetMarkersSetGroupProperty(markersSet->DetachMarkersSetGroupProperty());
        m_copied = true;
    } catch (const CktXmlException& exception) {
        ReportError(exception.GetMessage());
    }
}
