// Every XML document that storage reads or writes passes through here. A document in the
// program's own namespaces is read directly; one for which a registered template fits is read
// through it; any other through the built-in inbound transformation. No package is loaded and
// no transformation engine exists on this platform, so the last two read nothing.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktApplicationTransformationPackage.h"
#include "CktXmlName.h"
#include "SECRegistry.h"

#include <map>
#include <utility>
#include <vector>

class CFile;
class CktApplicationTransformationLookupHost;
class CktXmlContext;
class CktXmlElement;
class CktXmlTransformationContext;
enum EktSchemaValidationOption : int32_t;

class CktApplicationTransformationManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktApplicationTransformationManager)
public:
    enum : int { kInbound = 0, kOutbound = 1 };

    CktApplicationTransformationManager();
    ~CktApplicationTransformationManager() override;
    CktApplicationTransformationManager(const CktApplicationTransformationManager&) = delete;
    CktApplicationTransformationManager& operator=(const CktApplicationTransformationManager&) = delete;

    // Loads nothing here: the registry stays empty.
    void LoadPackages();
    // Takes the package over, under a root element name and a namespace (either may be empty).
    void RegisterPackage(CktApplicationTransformationPackage* package, const CktXmlName& rootName, const CString& namespaceUri);
    // Deletes every package and forgets the current one.
    void Clear();
    void SetCurrentPackage(CktApplicationTransformationPackage* package) { m_pCurrentPackage = package; }

    // The document's root element, or null; CktXmlException goes on to the caller.
    CktXmlElement* ReadDocument(CktXmlContext* context, CFile* file, const CString& encoding,
                                EktSchemaValidationOption option, CObject* owner, bool* transformed,
                                CktApplicationTransformationLookupHost* lookupHost);
    void WriteDocument(CktXmlElement* element, CFile* file, const char16_t* encoding, bool flag, CObject* owner,
                       bool* transformed);

    CktApplicationTransformationTemplate* FindTemplateForRoot(int direction, const CktXmlName& rootName, bool& native);
    CktApplicationTransformationTemplate* FindTemplateByName(int direction, const CktXmlName& rootName);
    CktApplicationTransformationTemplate* FindTemplateByNamespace(int direction, const CString& namespaceUri);
    CktApplicationTransformationTemplate* FindTemplateInPackage(CktApplicationTransformationPackage* package,
                                                                int direction,
                                                                CktApplicationTransformationLookupHost* lookupHost);
    // One candidate wins alone; of several, the lookup host's choice, else the first of the
    // highest priority.
    static CktApplicationTransformationTemplate* ChooseTemplate(const CktTransformationTemplateList& candidates,
                                                                CktApplicationTransformationLookupHost* lookupHost);
    static CktXmlTransformationContext* MakeTransformationContext(const CktApplicationTransformationTemplate& transformation);

    // The built-in inbound transformation of foreign documents.
    static const char16_t BuiltInInboundTemplateName[];
    static const char16_t BuiltInInboundResourceName[];

private:
    std::vector<CktApplicationTransformationPackage*> m_packages;
    // By the two indexes of the root name.
    std::multimap<std::pair<uint32_t, uint32_t>, CktApplicationTransformationPackage*> m_byName;
    std::multimap<CString, CktApplicationTransformationPackage*> m_byNamespace;
    SECRegistry m_registry;
    CktApplicationTransformationPackage* m_pCurrentPackage = nullptr;
};
