// Chooses among several templates that fit a document; the storage implements it.
#pragma once

#include "CktApplicationTransformationPackage.h"

class CktApplicationTransformationLookupHost {
public:
    virtual ~CktApplicationTransformationLookupHost() = default;
    // The template to use, or null to leave the choice to the manager.
    virtual CktApplicationTransformationTemplate* ChooseTemplate(const CktTransformationTemplateList& candidates) = 0;
};
