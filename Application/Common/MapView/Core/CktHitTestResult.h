// What a hit test found: the object, the element of it (a model property; may stay null) and a
// part code. Zero when made; each test writes only what it recognised. A test may hang a record
// of its own on the result, which the result owns.
#pragma once

#include "CObject.h"

#include <cstdint>
#include <memory>

class CktDataModelObject;
class CktDataModelProperty;

class CktHitTestResult {
public:
    // Takes the record (or none), freeing the one held before.
    void SetExtra(CObject* record) { m_pExtra.reset(record); }
    CObject* GetExtra() const { return m_pExtra.get(); }

    CktDataModelObject* m_pObject = nullptr;
    CktDataModelProperty* m_pElement = nullptr;
    uint32_t m_partCode = 0;  // the hit kind
    int32_t m_index = 0;

private:
    std::unique_ptr<CObject> m_pExtra;
};
