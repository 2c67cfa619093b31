// Sets custom attributes of a document object, each in a namespace of its own; a value the
// object has already is not written again.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"
#include "CString.h"

#include <map>
#include <utility>

class CktDataModelObject;

class CktCustomAttributeCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCustomAttributeCommand)
public:
    CktCustomAttributeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktCustomAttributeCommand() override;

    // Replaces a value given earlier for the same name.
    void SetCustomAttribute(const CString& namespaceUri, const CString& localName, const CString& value);
    bool HasCustomProperty(const CString& namespaceUri) const;
    bool HasCustomAttribute(const CString& namespaceUri, const CString& localName) const;
    // Empty when absent.
    CString GetCustomAttributeValue(const CString& namespaceUri, const CString& localName) const;

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktDataModelObject* m_pObject;
    // By namespace URI, then local name.
    std::map<std::pair<CString, CString>, CString> m_pending;
};
