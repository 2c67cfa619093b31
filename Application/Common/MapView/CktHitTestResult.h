// What a hit test found: the object, the element of it (a model property; may stay null) and a
// part code. Zero when made; each test writes only what it recognised.
#pragma once

#include <cstdint>

class CktDataModelObject;
class CktDataModelProperty;

class CktHitTestResult {
public:
    CktDataModelObject* m_pObject = nullptr;
    CktDataModelProperty* m_pElement = nullptr;
    uint32_t m_partCode = 0;  // the hit kind
    int32_t m_index = 0;
};
