// The processing-instruction operations the layer uses.
#pragma once

class CString;

class CktXmlProcessingInstructionInternal {
public:
    virtual ~CktXmlProcessingInstructionInternal() = default;
    virtual void SetTarget(const CString& target) = 0;
};
