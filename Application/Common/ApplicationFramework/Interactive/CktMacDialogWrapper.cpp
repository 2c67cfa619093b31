/*
 * Looks the controller up once, at construction, and passes calls on to it with the data held
 * here; a factory registered later does not reach an existing wrapper.
 */
#include "CktMacDialogWrapper.h"

#include "CktDialogController.h"

CktMacDialogWrapper::CktMacDialogWrapper(const CString& controllerClassName)
    : m_pController(CktDialogController::CreateByName(controllerClassName))
{
}

CktMacDialogWrapper::~CktMacDialogWrapper() = default;

void CktMacDialogWrapper::UpdateData(bool saving)
{
    if (m_pController != nullptr)
        m_pController->UpdateData(m_data, saving);
}

int32_t CktMacDialogWrapper::DoModal()
{
    // 0 differs from kResultOk, so a command sees a missing controller as a dialog not accepted.
    return m_pController != nullptr ? m_pController->DoModal() : 0;
}
