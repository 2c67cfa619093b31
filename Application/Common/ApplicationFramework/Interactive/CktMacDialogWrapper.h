// Holds the controller of a modal dialog made by its class name; without a controller of that
// name nothing is shown and DoModal answers 0.
#pragma once

#include "CString.h"
#include "CktDialogData.h"

#include <cstdint>
#include <memory>

class CktDialogController;

class CktMacDialogWrapper {
public:
    explicit CktMacDialogWrapper(const CString& controllerClassName);
    ~CktMacDialogWrapper();
    CktMacDialogWrapper(const CktMacDialogWrapper&) = delete;
    CktMacDialogWrapper& operator=(const CktMacDialogWrapper&) = delete;

    bool HasController() const { return m_pController != nullptr; }
    CktDialogData& GetData() { return m_data; }
    void UpdateData(bool saving);
    int32_t DoModal();

private:
    std::unique_ptr<CktDialogController> m_pController;
    CktDialogData m_data;
};
