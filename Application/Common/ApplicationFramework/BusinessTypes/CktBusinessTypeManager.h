// Owns the process's business-type registry; the application makes one at start-up.
#pragma once

#include <memory>

class CktBusinessTypeRegistry;

class CktBusinessTypeManager {
public:
    CktBusinessTypeManager();
    virtual ~CktBusinessTypeManager();
    CktBusinessTypeManager(const CktBusinessTypeManager&) = delete;
    CktBusinessTypeManager& operator=(const CktBusinessTypeManager&) = delete;

    CktBusinessTypeRegistry* GetRegistry() const { return m_pRegistry.get(); }
    void RegisterBuiltInBusinessTypes();

private:
    std::unique_ptr<CktBusinessTypeRegistry> m_pRegistry;
};
