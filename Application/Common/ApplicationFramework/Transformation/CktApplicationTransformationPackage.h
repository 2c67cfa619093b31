// A package of transformations: inbound templates turn foreign documents into the program's own
// vocabulary when they are read, outbound ones the other way when they are written.
#pragma once

#include "CObject.h"

#include <vector>

class CktApplicationTransformationTemplate;

typedef std::vector<CktApplicationTransformationTemplate*> CktTransformationTemplateList;

class CktApplicationTransformationPackage : public CObject {
    DECLARE_RUNTIME_CLASS(CktApplicationTransformationPackage)
public:
    CktApplicationTransformationPackage();
    // Deletes its templates.
    ~CktApplicationTransformationPackage() override;
    CktApplicationTransformationPackage(const CktApplicationTransformationPackage&) = delete;
    CktApplicationTransformationPackage& operator=(const CktApplicationTransformationPackage&) = delete;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The templates of a direction (0 inbound, 1 outbound); the package owns what is added.
    const CktTransformationTemplateList& GetTemplates(int direction) const { return direction == 0 ? m_inbound : m_outbound; }
    void AddTemplate(int direction, CktApplicationTransformationTemplate* transformation);

private:
    bool m_enabled = true;
    CktTransformationTemplateList m_inbound;
    CktTransformationTemplateList m_outbound;
};
