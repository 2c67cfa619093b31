// What typed values, child elements and other objects reach of the value property that holds
// them: the modification bracket, the list of typed values and the defaults operations.
#pragma once

#include <cstdint>

class CktDataModelDirectValueBase;

class CktDataModelValuePropertyInternal {
public:
    virtual ~CktDataModelValuePropertyInternal() = default;

    virtual void BeforeValuePropertyModified() = 0;
    virtual void AfterValuePropertyModified() = 0;
    virtual uint32_t AddDataModelDirectValue(CktDataModelDirectValueBase* value) = 0;
    virtual void RemoveDataModelDirectValue(uint32_t index) = 0;
    virtual CktDataModelDirectValueBase* GetDataModelDirectValue(uint32_t index) = 0;
    virtual uint32_t GetDataModelDirectValueCount() = 0;
    virtual void ResetDefaultsProperty() = 0;
    virtual void ResetDefaultsPropertyToSuperLevel() = 0;
    virtual void ValidateMandatoryDefaultsProperty() = 0;
    virtual void ValidateDefaultsProperty() = 0;
    virtual void InvalidateDefaultsCache() = 0;
};
