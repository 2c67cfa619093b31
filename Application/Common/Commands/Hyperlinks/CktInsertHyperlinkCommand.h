// Sets or removes the hyperlink of topics. Built on a collection, it holds the link of the last
// topic; applied without a new link or name it leaves every topic's link as it is.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"
#include "CString.h"

class CktHyperlink;

class CktInsertHyperlinkCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertHyperlinkCommand)
public:
    // The selection of the active view.
    explicit CktInsertHyperlinkCommand(CktDocument* document);
    CktInsertHyperlinkCommand(CktDocument* document, CktDataModelObject* object);
    ~CktInsertHyperlinkCommand() override;

    // Takes the hyperlink; none removes the links.
    void SetHyperlink(CktHyperlink* hyperlink);
    CktHyperlink* GetHyperlink() const { return m_pHyperlink; }
    bool HasNoHyperlink() const { return m_noHyperlink; }
    const CString& GetCachedName() const { return m_cachedName; }
    void SetCachedName(const CString& name)
    {
        m_cachedName = name;
        m_changed = true;
    }

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void ReadState();

    bool m_noHyperlink = false;
    CktHyperlink* m_pHyperlink = nullptr;
    CString m_cachedName;
    // A setter was called: only then is anything written, so that a command built on topics with
    // different links and applied unchanged leaves them alone.
    bool m_changed = false;
};
