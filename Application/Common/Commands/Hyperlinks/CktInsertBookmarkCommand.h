// Sets the bookmark name of topics; an empty name removes their bookmarks.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"
#include "CString.h"

class CktInsertBookmarkCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInsertBookmarkCommand)
public:
    // The selection of the active view.
    explicit CktInsertBookmarkCommand(CktDocument* document);
    CktInsertBookmarkCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    ~CktInsertBookmarkCommand() override;

    const CString& GetBookmarkName() const { return m_bookmarkName; }
    void SetBookmarkName(const CString& name) { m_bookmarkName = name; }
    // A topic was changed.
    bool IsApplied() const { return m_firstFlag; }

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void ReadState();

    CString m_bookmarkName;
};
