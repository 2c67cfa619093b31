// Hears the application's options change and has the inspector show its lengths in the unit
// now chosen.
#pragma once

class CktEvent;

class CktInspectorAppOptionsWatcher {
public:
    CktInspectorAppOptionsWatcher();
    ~CktInspectorAppOptionsWatcher();
    CktInspectorAppOptionsWatcher(const CktInspectorAppOptionsWatcher&) = delete;
    CktInspectorAppOptionsWatcher& operator=(const CktInspectorAppOptionsWatcher&) = delete;

private:
    static void OnOptionsModified(CktEvent* event, void* context);
};
