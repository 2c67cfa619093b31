// Removes one custom attribute of an object, or all of a namespace; a custom property left
// empty goes with them.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"
#include "CString.h"

class CktDataModelObject;

class CktRemoveCustomAttributesCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveCustomAttributesCommand)
public:
    // Every attribute of the namespace.
    CktRemoveCustomAttributesCommand(CktDocument* document, CktDataModelObject* object, const CString& namespaceUri);
    CktRemoveCustomAttributesCommand(CktDocument* document, CktDataModelObject* object, const CString& namespaceUri,
                                     const CString& localName);
    ~CktRemoveCustomAttributesCommand() override;

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktDataModelObject* m_pObject;
    CString m_namespaceUri;
    CString m_localName;
};
