// The base of the commands that act on each object of a collection (insert, delete, cut, copy
// and others), leaving out objects covered by others, the root topic or restricted objects.
#pragma once

#include "CktCommand.h"

#include <cstdint>
#include <unordered_set>

class CktBoundary;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktRelationship;
class CktTopic;

class CktObjectCollectionCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktObjectCollectionCommand)
public:
    // The selection of the document's active view, copied into a collection of its own.
    CktObjectCollectionCommand(CktDocument* document, bool skipCovered, bool excludeRoot, bool restrictKinds);
    // The given collection, not owned.
    CktObjectCollectionCommand(CktDocument* document, CktDataModelObjectCollection* collection, bool skipCovered,
                               bool excludeRoot, bool restrictKinds);
    // A new collection holding the one object.
    CktObjectCollectionCommand(CktDocument* document, CktDataModelObject* object, bool skipCovered, bool excludeRoot,
                               bool restrictKinds);
    ~CktObjectCollectionCommand() override;

    bool CanExecute() override;
    void Execute() override;

    // The last object of that class in the collection, or null.
    virtual CktTopic* GetLastTopic();
    virtual CktRelationship* GetLastRelationship();
    virtual CktBoundary* GetLastBoundary();
    virtual void ExecuteOnObject(CktDataModelObject* object) = 0;
    // True by default, without touching the flag.
    virtual bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting);

    CktDataModelObjectCollection* GetCollection() const { return m_pCollection; }
    // The first central topic of the collection (a main topic in a map part), or null.
    CktTopic* GetRootTopic() const;
    // Whether the object or an ancestor (an end, for a relationship) is in the set; the root
    // topic covers nothing when it is left out.
    bool IsCovered(CktDataModelObject* object, CktDataModelObjectCollection* set) const;
    // Whether an ancestor (or an end, for a relationship) is covered by the set.
    bool IsCoveredByOthers(CktDataModelObject* object, CktDataModelObjectCollection* set) const;

protected:
    // The objects of a set, found in constant time, and the root topic that covers nothing.
    struct CoverSet {
        std::unordered_set<const CktDataModelObject*> objects;
        const CktTopic* root = nullptr;
    };
    CoverSet MakeCoverSet(CktDataModelObjectCollection* set) const;
    bool IsCovered(CktDataModelObject* object, const CoverSet& set) const;
    bool IsCoveredByOthers(CktDataModelObject* object, const CoverSet& set) const;
    // The object's edit restrictions share a bit with the mask.
    bool IsEditRestricted(CktDataModelObject* object) const;

    CktDataModelObjectCollection* m_pCollection = nullptr;
    bool m_ownsCollection = false;
    bool m_skipCovered;
    bool m_excludeRoot;
    bool m_restrictKinds;
    uint32_t m_editRestrictionMask = 0;

private:
    bool TestObject(CktDataModelObject* object, const CoverSet& collection, bool& continueTesting);
    bool IsLeftOut(CktDataModelObject* object, CktTopic* root) const;
};
