/*
 * Holds the installed manager in a file-local pointer, null until SetInstance is called.
 */
#include "CktNotesManager.h"

namespace {

CktNotesManager* g_instance = nullptr;

}  // namespace

CktNotesManager::~CktNotesManager() = default;

CktNotesManager* CktNotesManager::GetInstance()
{
    return g_instance;
}

void CktNotesManager::SetInstance(CktNotesManager* manager)
{
    g_instance = manager;
}
