// Keeps the document storage's modify password in step with the document's stored hash of it
// when the change is undone or redone. It holds the stored hashes, never a password.
#pragma once

#include "CString.h"
#include "CktCommandCallback.h"

class CktDocument;

class CktModifyPasswordCallback : public CktCommandCallback {
public:
    // The stored forms before and after the change (empty: no password).
    CktModifyPasswordCallback(CktDocument* document, const CString& before, const CString& after);
    ~CktModifyPasswordCallback() override;

    void OnAfterUndo() override;
    void OnAfterRedo() override;

    const CString& GetBefore() const { return m_before; }
    const CString& GetAfter() const { return m_after; }

private:
    void Take(const CString& hash) const;

    CktDocument* m_pDocument;
    CString m_before;
    CString m_after;
};
