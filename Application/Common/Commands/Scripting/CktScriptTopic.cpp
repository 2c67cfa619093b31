#include "CktScriptTopic.h"

#include "CktCollapseCommand.h"
#include "CktColorCommand.h"
#include "CktColorUtilities.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"

#include <array>

static const std::array<const char*, 4> kScriptTopicMarginKeys = {"leftMargin", "rightMargin", "topMargin", "bottomMargin"};

static int ScriptTopicMarginSide(const std::string& key)
{
    for (size_t side = 0; side < kScriptTopicMarginKeys.size(); ++side) {
        if (key == kScriptTopicMarginKeys[side]) {
            return static_cast<int>(side);
        }
    }
    return -1;
}

CktScriptTopic::CktScriptTopic(CktTopic* topic, CktScriptReply* reply)
{
    CktScriptReply ignored;
    SetTopic(topic, reply != nullptr ? reply : &ignored);
}

CktDataModelObject* CktScriptTopic::GetModelObject() const
{
    return m_pTopic;
}

void CktScriptTopic::SetTopic(CktTopic* topic, CktScriptReply* reply)
{
    m_pTopic = topic;
    if (m_pTopic != nullptr) {
        ApplyCache(reply);
    }
}

bool CktScriptTopic::IsCentralTopic() const
{
    CktDocument* document = GetDocument();
    return m_pTopic != nullptr && document != nullptr && document->GetCentralTopic() == m_pTopic;
}

CktScriptValue CktScriptTopic::ColorValue(bool isDefault, uint32_t packed)
{
    if (isDefault) {
        return SktScriptCode{CktScripting::kAuto};
    }
    if (CktColorUtilities::GetAlphaComponent(packed) == 0.0f) {
        return SktScriptCode{CktScripting::kNone};
    }
    return SktScriptColor{CktColorUtilities::GetRedComponent(packed), CktColorUtilities::GetGreenComponent(packed),
                          CktColorUtilities::GetBlueComponent(packed), CktColorUtilities::GetAlphaComponent(packed)};
}

bool CktScriptTopic::GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply)
{
    CktDocument* document = GetDocument();
    if (m_pTopic == nullptr || document == nullptr) {
        if (key == "name") {
            *value = std::monostate();
            return true;
        }
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "name") {
        CktTextCommand command(document, m_pTopic);
        *value = command.GetPlainText().GetUTF8();
    } else if (key == "isCentralTopic") {
        *value = IsCentralTopic();
    } else if (key == "collapsed") {
        CktCollapseCommand command(document, m_pTopic);
        *value = command.IsCollapsed();
    } else if (key == "fillColor" || key == "lineColor") {
        CktColorCommand command(document, m_pTopic);
        *value = key == "fillColor" ? ColorValue(command.IsFillColorDefault(), command.GetFillColor())
                                    : ColorValue(command.IsLineColorDefault(), command.GetLineColor());
    } else if (key == "textColor") {
        CktTextCommand command(document, m_pTopic);
        *value = ColorValue(command.IsFontColorDefault(), command.GetFontColor());
    } else if (key == "textAlignment") {
        CktTextCommand command(document, m_pTopic);
        const EktTextAlignment alignment = command.GetTextAlignment();
        *value = alignment == kTextAlignmentRight ? 1 : alignment == kTextAlignmentCenter ? 2 : 0;
    } else if (const int side = ScriptTopicMarginSide(key); side >= 0) {
        CktTopicShapeCommand command(document, m_pTopic);
        *value = command.GetMargin(CktTopicShapeCommand::kSubTopic, side);
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

// Integers are accepted where floats are asked and the reverse, as a script sends either.
static bool ScriptTopicNumber(const CktScriptValue& value, double* number)
{
    if (const auto* whole = std::get_if<int32_t>(&value)) {
        *number = *whole;
        return true;
    }
    if (const auto* real = std::get_if<float>(&value)) {
        *number = *real;
        return true;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        *number = *flag ? 1 : 0;
        return true;
    }
    return false;
}

bool CktScriptTopic::SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    const int side = ScriptTopicMarginSide(key);
    if (key != "collapsed" && key != "textAlignment" && side < 0) {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    double number = 0;
    if (!ScriptTopicNumber(value, &number) || number != number || number > 1.0e9 || number < -1.0e9) {
        reply->SetError(EktScriptError::WrongValueType, key);
        return false;
    }
    if (m_pTopic == nullptr && WasDeleted()) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (m_pTopic == nullptr) {
        CacheSetting(key, value);
        return true;
    }
    if (GetDocument() == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "collapsed") {
        return SetCollapsed(number != 0, reply);
    }
    if (key == "textAlignment") {
        return SetTextAlignment(static_cast<int32_t>(number));
    }
    return SetMargin(side, static_cast<float>(number));
}

bool CktScriptTopic::SetCollapsed(bool collapsed, CktScriptReply* reply)
{
    if (IsCentralTopic()) {
        reply->SetError(EktScriptError::CentralTopicNotCollapsible);
        return false;
    }
    CktCollapseCommand command(GetDocument(), m_pTopic);
    command.SetCollapsed(collapsed);
    CktCommand::ProcessInDocument(&command);
    return true;
}

bool CktScriptTopic::SetTextAlignment(int32_t alignment)
{
    CktTextCommand command(GetDocument(), m_pTopic);
    command.SetTextAlignment(alignment == 1   ? kTextAlignmentRight
                             : alignment == 2 ? kTextAlignmentCenter
                                              : kTextAlignmentLeft);
    CktCommand::ProcessInDocument(&command);
    return true;
}

bool CktScriptTopic::SetMargin(int side, float margin)
{
    CktTopicShapeCommand command(GetDocument(), m_pTopic);
    command.SetMargin(CktTopicShapeCommand::kSubTopic, side, margin);
    CktCommand::ProcessInDocument(&command);
    return true;
}
