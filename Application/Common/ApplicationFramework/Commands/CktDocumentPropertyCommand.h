// Changes a property of the document as a whole, with undo. Kind 0 sets the modify password
// (kept hashed in the document group).
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <cstdint>

class CktDocumentPropertyCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktDocumentPropertyCommand)
public:
    enum : uint32_t { kKindModifyPassword = 0 };

    CktDocumentPropertyCommand(CktDocument* document, uint32_t kind);
    ~CktDocumentPropertyCommand() override;

    void SetModifyPassword(const CString& password) { m_modifyPassword = password; }
    const CString& GetModifyPassword() const { return m_modifyPassword; }
    // Whether the last run changed the document.
    bool GetResult() const { return m_result; }

    void Execute() override;

private:
    uint32_t m_kind;
    CString m_modifyPassword;
    bool m_result = false;
};
