// The kind bits of a topic: what kind of topic it is, decided by the container that holds
// it. Exactly one bit is set for a topic of a map's tree, none outside a map.
#pragma once

#include <cstdint>

enum EktTopicKind : uint16_t {
    TopicKindRoot = 0x0001,
    TopicKindRootSubTopic = 0x0010,
    TopicKindLabelSubTopic = 0x0020,
    TopicKindCalloutSubTopic = 0x0040,
    TopicKindSummarySubTopic = 0x0080,
    TopicKindLabel = 0x0100,
    TopicKindSummary = 0x0200,
    TopicKindTopicCallout = 0x1000,
    TopicKindLabelCallout = 0x2000,
    TopicKindCalloutCallout = 0x4000,
    TopicKindRelationshipCallout = 0x8000
};

// Groups of bits: any sub-topic, any callout, a topic that has a parent topic.
constexpr uint16_t TopicKindsSubTopic = 0x00F0;
constexpr uint16_t TopicKindsCallout = 0xF000;
constexpr uint16_t TopicKindsWithParentTopic = 0x71F0;
