/*
 * Changes the growth and alignment default of sub-topics in the style through a single combined
 * number. Construction reads the default growth for the styled topic type and level, then works
 * out the combined value that the copy now stands for. SetCombinedGrowth stores a new value,
 * CanExecute tests it against the kind and growth direction, and Execute translates it into the
 * copy's attributes before the base class writes the copy back.
 */
#include "CktSubTopicsCombinedGrowthStyleCommand.h"

#include "CktMapViewTopicManager.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopicShapeCommand.h"
#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

#include <initializer_list>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSubTopicsCombinedGrowthStyleCommand, CktCommand)

CktSubTopicsCombinedGrowthStyleCommand::CktSubTopicsCombinedGrowthStyleCommand(CktDocument* document, int32_t styleObjectType,
                                                                               int32_t styleObjectLevel, EktStyleDefaults kind,
                                                                               uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultSubTopicsShapeElementName, CktSubTopicsShapeProperty::GetThisSchemaTypeMap()),
      m_styleObjectType(styleObjectType), m_styleObjectLevel(styleObjectLevel)
{
    Initialize();
}

CktSubTopicsCombinedGrowthStyleCommand::CktSubTopicsCombinedGrowthStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultSubTopicsShapeElementName, CktSubTopicsShapeProperty::GetThisSchemaTypeMap())
{
    // The topic type and level must be derived before Initialize, which uses them to look up the
    // default growth.
    CktTopicShapeCommand::GetTopicKindFromStyleLevel(static_cast<uint32_t>(kind), level, m_styleObjectType, m_styleObjectLevel);
    Initialize();
}

CktSubTopicsCombinedGrowthStyleCommand::~CktSubTopicsCombinedGrowthStyleCommand() = default;

void CktSubTopicsCombinedGrowthStyleCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_SHAPE"));
    const auto type = static_cast<uint32_t>(m_styleObjectType);
    m_levelGrowth = CktMapViewTopicManager::GetDefaultSubTopicsGrowth(m_pDocument, type, m_styleObjectLevel);
    m_topLevelHorizontal = CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(m_pDocument, type, 0);
    m_levelHorizontal = CktMapViewTopicManager::IsDefaultSubTopicsGrowthHorizontal(m_pDocument, type, m_styleObjectLevel);
    // This comes last because the calculation reads the growth and the horizontal flags set above.
    m_combined = GetCurrentCombinedGrowth();
}

bool CktSubTopicsCombinedGrowthStyleCommand::IsAlignmentHorizontal() const
{
    // Type 5 goes by the direction at its own level, the other types by the direction at level 0.
    return m_styleObjectType == 5 ? m_levelHorizontal : m_topLevelHorizontal;
}

uint32_t CktSubTopicsCombinedGrowthStyleCommand::GetCurrentCombinedGrowth() const
{
    auto* shape = Edit<CktSubTopicsShapeProperty>();
    if (shape == nullptr)
        return 0;
    using Growth = CktSubTopicsCombinedGrowthCommand;
    Growth::EktGrowthRule rule = Growth::kRuleOther;
    switch (GetStyleDefaults()) {
    case kStyleDefaultsRootTopic:
        rule = Growth::kRuleCentral;
        break;
    case kStyleDefaultsLabelTopic:
        rule = Growth::kRuleFloating;
        break;
    case kStyleDefaultsOrgChartTopic:
        // This kind reads as 7 whatever the copy's attributes say, so no rule is needed.
        return 7;
    case kStyleDefaultsCalloutTopic:
        rule = Growth::kRuleCallout;
        break;
    case kStyleDefaultsRootSubTopic:
    case kStyleDefaultsCalloutSubTopic:
    case kStyleDefaultsLabelSubTopic:
    case kStyleDefaultsOrgChartSubTopic:
        break;
    default:
        return 0;
    }
    return Growth::ComputeCombinedGrowth(shape, rule, m_levelGrowth, IsAlignmentHorizontal(), false);
}

void CktSubTopicsCombinedGrowthStyleCommand::SetCombinedGrowth(uint32_t value)
{
    m_combined = value;
    // At level 0 the chosen value itself sets the direction: 7 to 9 are vertical, so 8 clears the
    // flag and 3 sets it.
    if (m_styleObjectLevel == 0)
        m_levelHorizontal = value < 7 || value > 9;
}

bool CktSubTopicsCombinedGrowthStyleCommand::IsVerticalWithoutLevel() const
{
    return !m_levelHorizontal && GetLevel() == NoStyleDefaultsLevel;
}

// Whether a value is allowed depends on the kind and often on the level's growth, where 1 counts
// as horizontal. For kind 2, values 3 and 5 need horizontal growth and 7 needs the opposite, while
// kind 1 takes 7, 8 and 9 in either case. Values outside 2 to 9 are refused.
bool CktSubTopicsCombinedGrowthStyleCommand::CanExecute()
{
    const int32_t kind = GetStyleDefaults();
    const bool horizontal = m_levelGrowth == 1;
    const auto anyOf = [kind](std::initializer_list<int32_t> kinds) {
        for (int32_t k : kinds)
            if (k == kind)
                return true;
        return false;
    };
    switch (m_combined) {
    case 2:
        return kind == 5 && horizontal;
    case 3:
    case 5:
        return anyOf({1, 3, 4}) || (anyOf({2, 5, 6, 11}) && horizontal);
    case 4:
    case 6:
        return anyOf({1, 5}) && horizontal;
    case 7:
        return anyOf({1, 10}) || (anyOf({2, 5, 6, 11}) && !horizontal);
    case 8:
    case 9:
        return kind == 1 || (kind == 5 && !horizontal);
    default:
        return false;
    }
}

void CktSubTopicsCombinedGrowthStyleCommand::Execute()
{
    if (auto* shape = Edit<CktSubTopicsShapeProperty>()) {
        // The growth is saved before the combined value is written, since that write may change it
        // and it has to be put back unless m_keepGrowth is set.
        const bool growthUnset = shape->m_subTopicsGrowth.IsNull();
        const EktSubTopicsGrowth growth = shape->m_subTopicsGrowth.Get();
        if (m_combined != GetCurrentCombinedGrowth()) {
            const EktStyleDefaults kind = GetStyleDefaults();
            CktSubTopicsCombinedGrowthCommand::WriteCombinedGrowth(
                shape, m_combined, kind == kStyleDefaultsRootTopic || kind == kStyleDefaultsLabelTopic, IsAlignmentHorizontal());
        }
        if (!m_keepGrowth) {
            // A growth that was unset goes back to its default state; writing the value read from
            // it would turn it into an explicit setting.
            if (growthUnset)
                shape->m_subTopicsGrowth.SetDefault();
            else
                shape->m_subTopicsGrowth.SetValue(growth);
        }
    }
    // The base class commits the copy, so all edits to it must be finished by now.
    CktStyleCommand::Execute();
}
