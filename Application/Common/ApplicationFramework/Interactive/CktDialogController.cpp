/*
 * Maps class names to factory functions so that commands can create dialogs without knowing their
 * classes; a factory must be registered before its name is asked for.
 */
#include "CktDialogController.h"

#include <map>
#include <string>

namespace CktDialogControllerFactories {
// Main thread only.
std::map<std::string, CktDialogController::Factory>& Registry()
{
    // Built at the first call, so registration from another file's static initialiser works
    // whatever order those run in.
    static std::map<std::string, CktDialogController::Factory> registry;
    return registry;
}
}  // namespace CktDialogControllerFactories

CktDialogController::~CktDialogController() = default;

void CktDialogController::RegisterFactory(const CString& className, Factory factory)
{
    auto& registry = CktDialogControllerFactories::Registry();
    if (factory == nullptr)
        registry.erase(className.GetUTF8());
    else
        registry[className.GetUTF8()] = factory;
}

CktDialogController* CktDialogController::CreateByName(const CString& className)
{
    auto& registry = CktDialogControllerFactories::Registry();
    // Looked up with find because operator[] would insert a null factory for an unknown name.
    const auto found = registry.find(className.GetUTF8());
    return found != registry.end() ? found->second() : nullptr;
}
