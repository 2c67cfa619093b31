// What the baselines list reaches of a baseline without knowing its class.
#pragma once

class CktId;

class CktDataModelBaselineInternal {
public:
    virtual ~CktDataModelBaselineInternal() = default;
    virtual void InitializeBaselineId(const CktId& id) = 0;
};
