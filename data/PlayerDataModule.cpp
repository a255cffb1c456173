/*
 * Holds coins, cash, lives and spins in members that OnInit fills from the preferences, while
 * profile, level and hint values go straight to the store on each access. OnInit has to run before
 * the update methods, because they compute from the members and write the result back over the
 * stored value. An update changes the member first, then stores it, then raises events, so a
 * handler that reads the module sees the new value. The life methods also drive LifeNumGrower:
 * dropping below 10 asks for its countdown, and reaching 10 through AddLifeNum stops it.
 */
#include "data/PlayerDataModule.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "core/TimeUtil.h"
#include "core/Util.h"
#include "data/DBManager.h"
#include "data/DataManager.h"
#include "data/DataModule.h"
#include "engine/core/Random.h"
#include "engine/util/Log.h"

namespace {

void Raise(const char* name) { EventManager::Instance().TriggerEvent(name); }

// Callers add two ints in 64 bits, which cannot overflow, and narrow the sum here, so 2147483647 +
// 1 stays at 2147483647 instead of wrapping to a negative count.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Cash moves in small decimal steps; rounding away binary noise keeps 0.1 + 0.2 stored as "0.3".
double Normalise(double v) { return std::round(v * 1e6) / 1e6; }

std::string DecimalText(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

double ParseBalance(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be one number, so "12.5x" and an empty text both give 0. The finite
    // check is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        eng::Log::Error("PlayerDataModule: stored balance is not a decimal: " + text);
        return 0;
    }
    if (v < 0) {
        eng::Log::Error(PlayerDataModule::kMoneyErrorLine);
        return 0;
    }
    return Normalise(v);
}

// A stored count outside what the game can have written (a damaged or edited file) is brought back into range.
int StoredCount(const char* key, int def, int low, int high) {
    const int v = PlayerPrefsUtil::GetInt(key, def);
    if (v >= low && v <= high) return v;
    const int fixed = std::clamp(v, low, high);
    // Warned once per key, since the hint getters come through here on every read and would
    // otherwise repeat the line.
    eng::Log::WarnOnce(std::string("PlayerDataModule.range.") + key,
                       std::string("PlayerDataModule: stored ") + key + " = " + std::to_string(v) + " is out of range; " +
                           "read as " + std::to_string(fixed));
    return fixed;
}

} // namespace

void PlayerDataModule::OnInit() {
    m_Money = PlayerPrefsUtil::GetInt(StoredKeys::PlayerMoney, 200);
    if (m_Money < 0) {
        eng::Log::Error(kMoneyErrorLine);
        m_Money = 0;
    }
    m_Balance = ParseBalance(PlayerPrefsUtil::GetString(StoredKeys::Balance, "0"));
    // The upper bound is not kMaxGrowLifeNum, because a count above 10 is legitimate: a new player
    // starts with 30, and only regeneration ends at 10.
    m_LifeNum = StoredCount(StoredKeys::PlayerLifeNum, 30, 0, INT_MAX);
    m_LuckyPlateNum = StoredCount(StoredKeys::LuckyPlateNum, 0, 0, kMaxLuckyPlateNum);
    m_LoginTime = TimeUtil::GetCurrTime();
    InitTask();
    // An empty name marks a player without a profile. One coin flip picks both name and picture so
    // that they match, and storing the name keeps later starts from replacing it.
    if (Name().empty()) {
        bool isBoy = eng::Random::value() > 0.5f;
        SetName(Util::GetDifferentEnemyName(isBoy));
        SetHeadUrl(DataManager::Instance().GetRandomHead(isBoy));
    }
}

std::string PlayerDataModule::BalanceText() const { return DecimalText(m_Balance); }

std::string PlayerDataModule::PID() const { return PlayerPrefsUtil::GetString(StoredKeys::PlayerID, ""); }
void PlayerDataModule::SetPID(const std::string& value) { PlayerPrefsUtil::SetString(StoredKeys::PlayerID, value); }
int PlayerDataModule::UID() const { return PlayerPrefsUtil::GetInt(StoredKeys::PlayerUID, -1); }
void PlayerDataModule::SetUID(int value) { PlayerPrefsUtil::SetInt(StoredKeys::PlayerUID, value); }
std::string PlayerDataModule::Name() const { return PlayerPrefsUtil::GetString(StoredKeys::PlayerName, ""); }
void PlayerDataModule::SetName(const std::string& value) { PlayerPrefsUtil::SetString(StoredKeys::PlayerName, value); }
std::string PlayerDataModule::HeadUrl() const { return PlayerPrefsUtil::GetString(StoredKeys::PlayerHeadUrl, ""); }
void PlayerDataModule::SetHeadUrl(const std::string& value) {
    PlayerPrefsUtil::SetString(StoredKeys::PlayerHeadUrl, value);
}
std::string PlayerDataModule::CurrentLevel() const { return PlayerPrefsUtil::GetString(StoredKeys::CurrentLevel, "1"); }
void PlayerDataModule::SetCurrentLevel(const std::string& value) {
    PlayerPrefsUtil::SetString(StoredKeys::CurrentLevel, value);
}
std::string PlayerDataModule::UnlockedLevel() const {
    return PlayerPrefsUtil::GetString(StoredKeys::UnlockedLevel, "1");
}
void PlayerDataModule::SetUnlockedLevel(const std::string& value) {
    PlayerPrefsUtil::SetString(StoredKeys::UnlockedLevel, value);
}
int PlayerDataModule::IntelligenceNum() const { return PlayerPrefsUtil::GetInt(StoredKeys::IntelligenceNum, 0); }
void PlayerDataModule::SetIntelligenceNum(int value) { PlayerPrefsUtil::SetInt(StoredKeys::IntelligenceNum, value); }
// The date is looked up on every call, so once the day changes, reads and writes move to the new
// day's score without any reset.
int PlayerDataModule::DateAddIntelligenceNum() const { return DBManager::Instance().QueryDateScore(TimeUtil::GetDate()); }
void PlayerDataModule::SetDateAddIntelligenceNum(int value) {
    DBManager::Instance().SetDateScore(TimeUtil::GetDate(), value, 1);
}
int PlayerDataModule::BalanceLevel() const { return PlayerPrefsUtil::GetInt(StoredKeys::PlayerBalanceLevel, 1); }
void PlayerDataModule::SetBalanceLevel(int value) { PlayerPrefsUtil::SetInt(StoredKeys::PlayerBalanceLevel, value); }
int PlayerDataModule::BalanceConfig() const { return PlayerPrefsUtil::GetInt(StoredKeys::PlayerBalanceConfig, 0); }
void PlayerDataModule::SetBalanceConfig(int value) { PlayerPrefsUtil::SetInt(StoredKeys::PlayerBalanceConfig, value); }
// The range is checked on reading, not in the setter, so a negative count that was written comes
// back as 0.
int PlayerDataModule::RandomHintPropNum() const { return StoredCount(StoredKeys::RandomHintPropNum, 0, 0, INT_MAX); }
void PlayerDataModule::SetRandomHintPropNum(int value) {
    PlayerPrefsUtil::SetInt(StoredKeys::RandomHintPropNum, value);
}
int PlayerDataModule::CustomHintPropNum() const { return StoredCount(StoredKeys::CustomHintPropNum, 0, 0, INT_MAX); }
void PlayerDataModule::SetCustomHintPropNum(int value) {
    PlayerPrefsUtil::SetInt(StoredKeys::CustomHintPropNum, value);
}
int PlayerDataModule::RocketHintPropNum() const { return StoredCount(StoredKeys::RocketHintPropNum, 0, 0, INT_MAX); }
void PlayerDataModule::SetRocketHintPropNum(int value) {
    PlayerPrefsUtil::SetInt(StoredKeys::RocketHintPropNum, value);
}

// Spending more than is held is not refused: 30 coins with a change of -50 log the error line and
// leave 0. A caller that must not overspend asks IsMoneyEnough first.
void PlayerDataModule::UpdateMoney(int ProcessMoney, bool IsDirectRefreshMoney) {
    int64_t total = int64_t{m_Money} + ProcessMoney;
    if (total < 0) {
        eng::Log::Error(kMoneyErrorLine);
        total = 0;
    }
    m_Money = ClampToInt(total);
    // A zero change ends here, with nothing stored and no refresh raised even when one was
    // requested.
    if (ProcessMoney == 0) return;
    PlayerPrefsUtil::SetInt(StoredKeys::PlayerMoney, m_Money);
    if (IsDirectRefreshMoney) Raise(EventName::UI_EVENT_REFRESH_MONEY_NUM);
}

void PlayerDataModule::UpdateBalance(double ProcessMoney) {
    // A NaN or infinity has to be stopped before the sum, since it would stick in the balance and
    // spoil every later change.
    if (!std::isfinite(ProcessMoney)) {
        eng::Log::Error("PlayerDataModule: balance change is not a number");
        return;
    }
    // Rounding comes before the sign test, so binary noise just below zero does not count as an
    // overdraw.
    double total = Normalise(m_Balance + ProcessMoney);
    if (total < 0) {
        eng::Log::Error(kMoneyErrorLine);
        total = 0;
    }
    m_Balance = total;
    if (ProcessMoney != 0) PlayerPrefsUtil::SetString(StoredKeys::Balance, BalanceText());
}

int PlayerDataModule::GetPropNum(PropType Name) const {
    switch (Name) {
    case PropType::RandomHint: return RandomHintPropNum();
    case PropType::CustomHint: return CustomHintPropNum();
    case PropType::RocketHint: return RocketHintPropNum();
    }
    return 0;
}

void PlayerDataModule::SetPropNum(PropType Name, int Value) {
    switch (Name) {
    case PropType::RandomHint: SetRandomHintPropNum(Value); break;
    case PropType::CustomHint: SetCustomHintPropNum(Value); break;
    case PropType::RocketHint: SetRocketHintPropNum(Value); break;
    }
}

bool PlayerDataModule::UseLifeNum() {
    if (m_LifeNum <= 0) return false;
    --m_LifeNum;
    PlayerPrefsUtil::SetInt(StoredKeys::PlayerLifeNum, m_LifeNum);
    Raise(EventName::UI_EVENT_REFRESH_LIFE_NUM);
    // Raised on each use at 9 or fewer, not only on the step from 10 to 9; StartLifeGrow ignores
    // it while a countdown runs, so the remaining seconds are kept.
    if (m_LifeNum <= kMaxGrowLifeNum - 1) Raise(EventName::LIFE_NUM_BEGIN_GROW);
    return true;
}

void PlayerDataModule::AddLifeNum(int num, bool isDirectRefresh) {
    if (num <= 0) return;
    m_LifeNum = ClampToInt(int64_t{m_LifeNum} + num);
    PlayerPrefsUtil::SetInt(StoredKeys::PlayerLifeNum, m_LifeNum);
    // LifeNumGrower's routine calls this method and then compares its generation to learn whether
    // the countdown was stopped. With 9 lives, adding 1 gives 10 and raises the stop; with 8 it
    // gives 9 and the countdown goes on.
    if (m_LifeNum > kMaxGrowLifeNum - 1) Raise(EventName::LIFE_NUM_STOP_GROW);
    if (isDirectRefresh) Raise(EventName::UI_EVENT_REFRESH_LIFE_NUM);
}

// Sets the count rather than adding, so a larger one would drop to 10. No stop event is raised
// here; RecoverLifeGrow calls StopLifeGrow itself after this.
void PlayerDataModule::MakeLifeNumFull() {
    m_LifeNum = kMaxGrowLifeNum;
    PlayerPrefsUtil::SetInt(StoredKeys::PlayerLifeNum, m_LifeNum);
    Raise(EventName::UI_EVENT_REFRESH_LIFE_NUM);
}

void PlayerDataModule::AddLuckyPlateNum(int num) {
    // At the cap nothing is stored or raised. Below it the sum is cut to the range, so 2 held plus
    // 2 gives 3.
    if (m_LuckyPlateNum >= kMaxLuckyPlateNum) return;
    m_LuckyPlateNum = std::clamp(m_LuckyPlateNum + num, 0, kMaxLuckyPlateNum);
    PlayerPrefsUtil::SetInt(StoredKeys::LuckyPlateNum, m_LuckyPlateNum);
    Raise(EventName::LUCKYPLATE_UPDATE_NUM);
}

void PlayerDataModule::UseLuckyPlate() {
    if (m_LuckyPlateNum <= 0) return;
    --m_LuckyPlateNum;
    PlayerPrefsUtil::SetInt(StoredKeys::LuckyPlateNum, m_LuckyPlateNum);
    Raise(EventName::LUCKYPLATE_UPDATE_NUM);
}

// Up to level 51 the hits are 2, 7, 12 and so on to 47; from 52 they come every third level: 52,
// 55, 58. The step across the boundary, 47 to 52, is still five.
bool PlayerDataModule::CheckNeedLuckyPlate(int level) { return level > 51 ? level % 3 == 1 : level % 5 == 2; }

bool PlayerDataModule::IsCashAvailable() {
    // The first key counts by its mere presence, whatever its value; the second has to hold
    // exactly 1, and its absence reads as 0.
    return PlayerPrefsUtil::Exists(StoredKeys::AllUserCashAvailable) ||
           PlayerPrefsUtil::GetInt(StoredKeys::ShowBalance, 0) == 1;
}

void PlayerDataModule::SetPlayerData(const DBPlayerData* PlayerData) {
    if (!PlayerData) return;
    SetPID(PlayerData->role_id);
    SetUID(PlayerData->uid);
    const std::string& text = PlayerData->login_time;
    int64_t time = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), time);
    // Taken only when the whole text is a number. Otherwise the earlier login time stays, while
    // the role id and user id stored above are kept.
    if (ec == std::errc() && end == text.data() + text.size()) m_LoginTime = time;
    else eng::Log::Error("PlayerDataModule: login time is not a number: " + text);
}
