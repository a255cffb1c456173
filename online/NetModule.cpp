/*
 * Logs the player in to the game server, uploads scores, balance and profile, and fetches rank
 * lists. An operation called without a login hands itself to EnsureLogin as the callback, and
 * LoginAnswered runs it again once the token is stored. Post adds that token to the later requests
 * and ends the login when the server refuses it. Answers pass through the static decoders before
 * they reach the player data, the date-score table or the event bus. Callbacks that use the module
 * are wrapped in Guarded, so they do nothing once it is destroyed.
 */
#include "online/NetModule.h"

#include <charconv>
#include <limits>

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/GameDefine.h"
#include "core/TimeUtil.h"
#include "core/Util.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Services.h"
#include "data/DBManager.h"
#include "data/PlayerDataModule.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/util/Log.h"
#include "online/OnlineServices.h"
#include "online/WebRequest.h"

using eng::Json;

namespace {

// Changes `out` only when the key exists and holds the matching type, so callers set the default
// beforehand. Nothing is converted: a rank sent as the text "5" leaves the number at 0.
template <class T>
void Read(const Json& j, const char* key, T& out) {
    const Json* v = eng::FindMember(j, key);
    if (!v) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (v->is_string()) out = v->get<std::string>();
    } else {
        // An unsigned number beyond T would wrap (a huge uid or score read as a negative one).
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return;
        if (v->is_number_integer()) out = v->get<T>();
    }
}

// A row with missing fields is still accepted; those fields keep the defaults of RankData.
RankData DecodeRank(const Json& j) {
    RankData r;
    Read(j, "uid", r.uid);
    Read(j, "rank", r.rank);
    Read(j, "score", r.score);
    Read(j, "name", r.name);
    Read(j, "head_url", r.head_url);
    return r;
}

} // namespace

const char* NetModule::RankTypeName(RankType type) { return type == RankType::WeekRank ? "WeekRank" : "AllRank"; }

std::string NetModule::HideToken(const std::string& answer) {
    // The ordered parse keeps the keys in the order the server sent them, so the log line still
    // reads like the answer.
    auto parsed = eng::ParseOrderedJson(answer);
    if (!parsed || !parsed->is_object()) {
        // Not JSON: hide everything after a token key rather than risk printing it.
        const auto at = answer.find("\"token\"");
        return at == std::string::npos ? answer : answer.substr(0, at) + "\"token\":\"***\"}";
    }
    if (parsed->contains("token")) (*parsed)["token"] = "***";
    return eng::DumpJson(*parsed);
}

std::string NetModule::OneYearLater(std::int64_t unixSeconds) {
    const DateTime when = DateTime::FromUnixSeconds(static_cast<double>(unixSeconds));
    const int year = when.Year() + 1;
    // The day is clamped before the date is built, because it may not exist a year on: 2024-02-29
    // takes min(29, 28) and gives "2025-02-28".
    const int day = std::min(when.Day(), DateTime::DaysInMonth(year, when.Month()));
    return DateTime::FromParts(year, when.Month(), day).ToString("yyyy-MM-dd");
}

std::optional<LoginAnswer> NetModule::DecodeLogin(const std::string& text) {
    const auto j = eng::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    LoginAnswer out;
    Read(*j, "role_id", out.role_id);
    // Read as 64 bits so that the range test below sees the number that was sent: 3000000000 is
    // above 2147483647 and the answer is refused, not narrowed.
    std::int64_t uid = 0;
    Read(*j, "uid", uid);
    Read(*j, "login_time", out.login_time);
    Read(*j, "token", out.token);
    // The account table keeps the uid as an int: a larger one would name somebody else's account.
    if (out.role_id.empty() || uid <= 0 || uid > std::numeric_limits<int>::max() || out.token.empty())
        return std::nullopt;
    out.uid = static_cast<int>(uid);
    return out;
}

std::optional<std::string> NetModule::DecodeSyncedDay(const std::string& text) {
    const auto j = eng::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    const Json* day = eng::FindMember(*j, "date_time");
    if (!day) return std::nullopt;
    // A day sent as a number is turned into its digits, so 20240105 becomes "20240105"; a string
    // is taken without its JSON quotes.
    return day->is_string() ? day->get<std::string>() : day->dump();
}

bool NetModule::DecodeRankList(const std::string& text, RankListData& out) {
    const auto j = eng::ParseJson(text);
    if (!j || !j->is_object()) return false;
    // Filled on the side and moved to `out` at the end, so a failed decode leaves the caller's
    // list untouched. Missing parts are no failure: an empty object gives an empty list and true.
    RankListData list;
    if (const Json* rows = eng::FindMember(*j, "rank_list"); rows && rows->is_array())
        for (const Json& row : *rows)
            if (row.is_object()) list.rank_list.push_back(DecodeRank(row));
    if (const Json* self = eng::FindMember(*j, "self_rank"); self && self->is_object()) list.self_rank = DecodeRank(*self);
    Read(*j, "rank_type", list.rank_type);
    out = std::move(list);
    return true;
}

// Uses the stored PID as the role id, else the advertising id, else the device id. Without a
// network, or when already logged in, it returns without calling `callback`.
void NetModule::Login(std::function<void()> callback) {
    if (!Util::NetAvailable() || m_IsLogin) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    // A UID of -1 stands for a player who has no account yet. The flag is taken here and carried
    // through to LoginAnswered, which resets the score table for such a player.
    const bool isNew = player.UID() == -1;
    const std::string pid = player.PID();
    if (!pid.empty()) {
        LoginWith(pid, isNew, std::move(callback));
        return;
    }
    IDeviceBridge& device = Services::Device();
    // Two paths may need the callback: the advertising id's answer and the fallback below. Sharing
    // it lets either one take it, and lets the lambda move it out although its own captures are
    // const.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    const bool taken = device.RequestAdvertisingId(Guarded([isNew, pending](NetModule& self, const std::string& id) {
        self.LoginWith(id.empty() ? Services::Device().DeviceId() : id, isNew, std::move(*pending));
    }));
    // The device did not take the request, so the login goes ahead with the device id.
    if (!taken) LoginWith(device.DeviceId(), isNew, std::move(*pending));
}

// Sends the login form directly and not through Post, since there is no token to add yet. An empty
// role id sends nothing.
void NetModule::LoginWith(const std::string& roleId, bool isNew, std::function<void()> callback) {
    if (roleId.empty()) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    eng::HttpFields form = {
        {"role_id", roleId},
        {"isnew_player", isNew ? "1" : "0"},
        {"name", player.Name()},
        {"head_url", player.HeadUrl()},
        {"total_score", std::to_string(player.IntelligenceNum())},
        {"level", player.CurrentLevel()},
        {"balance", player.BalanceText()},
        {"balance_level", std::to_string(player.BalanceLevel())},
        {"balance_config", std::to_string(player.BalanceConfig())},
        {"platform", "android"},
        {"version", GameDefine::AppVersion},
    };
    auto request = WebRequest::Create(
        OnlineServices::GameServerUrl() + kLoginPath, std::move(form),
        Guarded([isNew, callback](NetModule& self, const std::string& answer) { self.LoginAnswered(answer, isNew, callback); }),
        [](const std::string& error) {
            eng::Log::Info("NetMoudle-Login : " + error);
            AnalyticsManager::Instance().SendEvent("LoginResult", "false");
        });
    // Set before Start, like the resend count in Post; a login asks for 3 where Post defaults to
    // 1.
    request->SetErrorReSendNum(3);
    request->Start();
}

// Turns a login answer into the logged-in state. An empty or undecodable answer changes nothing
// and drops `callback`, so the operation waiting on it is not repeated.
void NetModule::LoginAnswered(const std::string& answer, bool isNew, const std::function<void()>& callback) {
    if (answer.empty()) return;
    eng::Log::Info("NetMoudle-Login : " + HideToken(answer));
    auto decoded = DecodeLogin(answer);
    // Without an account id or a token nothing later could be sent; treat the answer as not a login.
    if (!decoded) {
        eng::Log::Warning("NetMoudle-Login : the answer carries no account");
        return;
    }
    DBPlayerData data;
    data.role_id = decoded->role_id;
    data.uid = decoded->uid;
    data.login_time = decoded->login_time;
    if (isNew) {
        // A new account starts with a clean table, except the days played before this first login went
        // through: those are this player's and go out with the upload below.
        DBManager& db = DBManager::Instance();
        // Must be read before the table is cleared, or the days still to be uploaded would be
        // lost.
        const std::vector<DateScore> unsent = db.QueryUploadErrorDateScore();
        db.ClearDateSore();
        // Written back with 1, whereas a confirmed upload sets a day's state to 0.
        for (const DateScore& d : unsent) db.SetDateScore(d.Key, d.Socre, 1);
    }
    // Stored ahead of the callback and the upload below, because both may send the UID from the
    // player data.
    PlayerDataModule::Instance().SetPlayerData(&data);
    // Token and flag are both set before the callback runs. The callback is often an operation
    // that calls EnsureLogin again: without the flag it would start another login, and without the
    // token it would post an empty one.
    m_Token = std::move(decoded->token);
    m_IsLogin = true;
    if (callback) callback();
    UploadNoSyncDateScore();
    DBManager::Instance().DeleDataSocre(OneYearLater(PlayerDataModule::Instance().LoginTime()));
    AnalyticsManager::Instance().SendEvent("LoginResult", "true");
}

// On false the caller must return at once, as its work is repeated through `again`. If the login
// does not succeed, `again` is not called and the operation is dropped.
bool NetModule::EnsureLogin(std::function<void()> again) {
    if (m_IsLogin) return true;
    Login(std::move(again));
    return false;
}

void NetModule::Post(const char* path, eng::HttpFields fields, std::function<void(const std::string&)> onSuccess,
                     std::function<void(const std::string&)> onError, int resend) {
    // Added here for every caller, so the field lists passed in must not contain a token
    // themselves.
    fields.emplace_back("token", m_Token);
    // A refused token (expired, or signed by a server that has since changed its secret) ends the login, so the
    // next operation logs in afresh instead of failing for the rest of the run.
    auto failed = Guarded([onError = std::move(onError)](NetModule& self, const std::string& body) {
        // The error text need not be JSON. If it does not parse, or is not an object, `code` stays
        // null and the login is kept.
        const auto j = eng::ParseJson(body);
        const Json* code = j && j->is_object() ? eng::FindMember(*j, "code") : nullptr;
        // Only an integer counts: {"code":401} ends the login, {"code":"401"} does not.
        if (code && code->is_number_integer() && code->get<int>() == 401) {
            self.m_IsLogin = false;
            self.m_Token.clear();
        }
        // Runs after the login state is settled, so a handler that starts a new operation would
        // log in first. Callers may pass null.
        if (onError) onError(body);
    });
    auto request =
        WebRequest::Create(OnlineServices::GameServerUrl() + path, std::move(fields), std::move(onSuccess), std::move(failed));
    request->SetErrorReSendNum(resend);
    request->Start();
}

// After a login the whole method runs again, so the score and level are read when they are sent
// and not when the upload was first asked for.
void NetModule::UploadScore() {
    if (!Util::NetAvailable()) return;
    if (!EnsureLogin(Guarded([](NetModule& self) { self.UploadScore(); }))) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    // Taken once, so that the date and the score looked up for it belong to the same day even
    // around midnight.
    const std::string today = TimeUtil::GetDate();
    Post(kUploadPath,
         {{"uid", std::to_string(player.UID())},
          {"cmd", "SyncScore"},
          {"total_score", std::to_string(player.IntelligenceNum())},
          {"date_time", today},
          {"date_score", std::to_string(DBManager::Instance().QueryDateScore(today))},
          {"level", player.CurrentLevel()}},
         [](const std::string& answer) {
             if (answer.empty()) return;
             eng::Log::Warning("NetMoudle-UploadScore-" + answer);
             // Marks the day named in the answer, not the local date. An answer without
             // "date_time" marks nothing, so that day's state stays as it was.
             if (const auto day = DecodeSyncedDay(answer)) DBManager::Instance().SetDateScoreState(*day, 0);
         },
         [](const std::string& error) { eng::Log::Info("NetError-UploadScore : " + error); });
}

// Starts no login of its own: LoginAnswered calls it after each successful login, so days left
// over go out then.
void NetModule::UploadNoSyncDateScore() {
    if (!Util::NetAvailable() || !m_IsLogin) return;
    std::vector<DateScore> records = DBManager::Instance().QueryUploadErrorDateScore();
    if (records.empty()) return;
    eng::OrderedJson items = eng::OrderedJson::array();
    for (const DateScore& d : records) {
        // The ordered type keeps Key, Socre, State in this sequence in the text that is sent.
        eng::OrderedJson item;
        item["Key"] = d.Key;
        item["Socre"] = d.Socre;
        item["State"] = d.State;
        items.push_back(std::move(item));
    }
    eng::OrderedJson list;
    list["List"] = std::move(items);
    Post(kUploadPath,
         {{"uid", std::to_string(PlayerDataModule::Instance().UID())},
          {"cmd", "SyncUpErrorScore"},
          {"score_list", eng::DumpJson(list)}},
         [records](const std::string& answer) {
             if (answer.empty()) return;
             eng::Log::Warning("NetMoudle-UploadNoSyncDateScore-" + answer);
             // Uses the records captured when the request was built, so a day added while it was
             // under way keeps its own state.
             DBManager::Instance().SetDateScoreState(records, 0);
         },
         [](const std::string& error) { eng::Log::Info("NetError-UploadNoSyncDateScore : " + error); });
}

// Nothing local waits for the answer, so both handlers are null; a refused token is still noticed
// by the wrapper inside Post.
void NetModule::UploadBalance() {
    if (!Util::NetAvailable()) return;
    if (!EnsureLogin(Guarded([](NetModule& self) { self.UploadBalance(); }))) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    Post(kUploadPath,
         {{"uid", std::to_string(player.UID())},
          {"cmd", "SyncBalance"},
          {"balance", player.BalanceText()},
          {"balance_level", std::to_string(player.BalanceLevel())}},
         nullptr, nullptr);
}

// Follows the same pattern as UploadBalance: log in if needed, send the current values, ignore the
// answer.
void NetModule::UploadNameHeadUrl() {
    if (!Util::NetAvailable()) return;
    if (!EnsureLogin(Guarded([](NetModule& self) { self.UploadNameHeadUrl(); }))) return;
    PlayerDataModule& player = PlayerDataModule::Instance();
    Post(kUploadPath,
         {{"uid", std::to_string(player.UID())},
          {"cmd", "SyncNameHeadUrl"},
          {"name", player.Name()},
          {"head_url", player.HeadUrl()}},
         nullptr, nullptr);
}

// Raises UI_EVENT_REFRESH_RANKLIST either at once from the cache or later from the server's
// answer. A failed or undecodable answer raises no event, so listeners keep what they have.
void NetModule::LoadRankList(RankType type) {
    if (!Util::NetAvailable()) return;
    if (!EnsureLogin(Guarded([type](NetModule& self) { self.LoadRankList(type); }))) return;
    const std::string name = RankTypeName(type);
    // Checked before the lookup, so an expired list is not served. The table is emptied as a
    // whole, since one expiry time covers all rank types.
    if (m_RankCacheExpires > 0 && eng::Clock::Now() >= m_RankCacheExpires) {
        RankListDataCacheTable.clear();
        m_RankCacheExpires = 0;
    }
    if (auto it = RankListDataCacheTable.find(name); it != RankListDataCacheTable.end()) {
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_RANKLIST, it->second);
        return;
    }
    Post(kRankListPath, {{"uid", std::to_string(PlayerDataModule::Instance().UID())}, {"rank_type", name}},
         Guarded([name](NetModule& self, const std::string& answer) {
             if (answer.empty()) return;
             eng::Log::Info("NetMoudle-LoadRankList-" + name + ":" + answer);
             RankListData list;
             // Undecodable text is neither shown nor cached, so the next call asks the server
             // again.
             if (!DecodeRankList(answer, list)) return;
             EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_RANKLIST, list);
             self.CacheRankList(list);
         }),
         [](const std::string& error) { eng::Log::Info("NetError-LoadRankList : " + error); });
}

// Entries are keyed by the rank_type in the answer, while LoadRankList looks up the name it asked
// for, so a cache hit needs the server to echo that name.
void NetModule::CacheRankList(const RankListData& list) {
    // An answer can arrive after the cache has expired. Old lists must go before the countdown
    // restarts below, or they would become valid again.
    if (m_RankCacheExpires > 0 && eng::Clock::Now() >= m_RankCacheExpires) RankListDataCacheTable.clear();
    // An entry already present is kept: when two requests for one type overlap, the first answer
    // stays in the cache.
    RankListDataCacheTable.emplace(list.rank_type, list);
    // Every fresh load restarts the countdown of the whole cache.
    m_RankCacheExpires = eng::Clock::Now() + kRankCacheSeconds;
}
