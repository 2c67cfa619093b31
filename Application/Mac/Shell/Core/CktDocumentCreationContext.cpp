/*
 * Keeps one pointer, shared by the whole process, that the constructor sets, the destructor clears
 * and GetCurrent reads without taking ownership.
 */
#include "CktDocumentCreationContext.h"

namespace CktDocumentCreationContextDetail {

// Returns a reference, so the constructor and destructor can assign the slot through the call.
CktDocumentCreationContext*& Current()
{
    // Not per thread: a context made on one thread shows on the others.
    static CktDocumentCreationContext* current = nullptr;
    return current;
}

}  // namespace CktDocumentCreationContextDetail

CktDocumentCreationContext::CktDocumentCreationContext(CktApplication* application, bool first, const CString& text,
                                                       bool second, bool third, bool fourth, bool fifth)
    : m_application(application), m_flags{first, second, third, fourth, fifth}, m_text(text)
{
    // The members are already initialised here, so the registered context has its text and flags.
    CktDocumentCreationContextDetail::Current() = this;
}

CktDocumentCreationContext::~CktDocumentCreationContext()
{
    CktDocumentCreationContextDetail::Current() = nullptr;
}

CktDocumentCreationContext* CktDocumentCreationContext::GetCurrent()
{
    return CktDocumentCreationContextDetail::Current();
}
