// The stand-ins that topics read in place of absent properties, shared: topics of one kind and
// level whose stand-ins of a class read alike in every typed value (own values, the defaults
// found, their steps and values, and the typed values they were taken from when the stand-in
// was resolved, which the pool keeps) hold one object between them. A shared stand-in is never
// looked up again; a topic whose defaults may have changed makes a new one and lets the old go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CktDataModelDirectValueBase;
class CktDataModelValueProperty;
class CktTopic;

class CktTopicStandInPool {
public:
    // Takes a stand-in just made for the topic, its defaults looked up, with the typed value
    // each default was taken from (by index), and gives the one the topic is to hold: an equal
    // one already held (the one made is then deleted), else the one made. The topic counts as
    // one holder more.
    static CktDataModelValueProperty* Share(CktDataModelValueProperty* made, CktTopic* topic,
                                            std::vector<const CktDataModelDirectValueBase*> sources);
    // One holder more of a stand-in held already, for a topic that reads it as its holders do;
    // false when the pool does not hold it.
    static bool Hold(CktDataModelValueProperty* standIn);
    // The same for a stand-in known by its serial: false when the pool holds it no more, also
    // when another stand-in came to the same address since.
    static bool Hold(CktDataModelValueProperty* standIn, uint64_t serial);
    // The serial the pool gave the stand-in when it first held it, never given again; 0 when it
    // does not hold it.
    static uint64_t GetSerial(const CktDataModelValueProperty* standIn);
    // The topic holds the stand-in no more; the last holder deletes it.
    static void Release(CktDataModelValueProperty* standIn, CktTopic* topic);
    // Stand-ins held, and holders of one of them (0 when it is not held).
    static size_t GetCount();
    static size_t GetHolderCount(const CktDataModelValueProperty* standIn);
    // Stand-ins made and offered to the pool since the process began, shared or not.
    static size_t GetMadeCount();
};
