/*
 * Serves the game's HTTP interface: login, score and profile uploads, rank lists, reports, word
 * definitions and two settings documents. Start reads the settings, opens the store, binds the
 * port and runs the httplib loop on its own thread; Stop undoes this in an order that lets running
 * handlers finish first. Login issues a signed token, and Upload and RankList take the user id
 * from that token before touching the store. Handlers that can fail run through Guard and throw a
 * Refusal to end a request with a chosen status. Worker threads share the Impl, where the rank
 * cache has its own mutex.
 */
#include "server/Server.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>

#include <httplib.h>

#include "engine/net/Http.h"
#include "engine/util/Log.h"
#include "server/Dates.h"
#include "server/ServerSettings.h"
#include "server/Store.h"
#include "server/Token.h"

#include "server/dictionary/Dictionary.h"

namespace srv {

namespace {

using eng::Json;
using eng::OrderedJson;

// The text limits below count bytes, not characters: a name of 128 bytes has room for 42
// three-byte characters.
constexpr int kRankRows = 200;
constexpr std::size_t kRoleIdMax = 128;
constexpr std::size_t kNameMax = 128;
constexpr std::size_t kHeadUrlMax = 512;
constexpr std::size_t kShortTextMax = 32;
constexpr std::size_t kDayListMax = 64;
constexpr std::size_t kReportFieldsMax = 64;
constexpr std::size_t kReportKeyMax = 64;
constexpr std::int64_t kScoreMax = 2147483647;
constexpr std::size_t kLoggedFieldsMax = 400;

/// A refusal carried to the answer: the status and a short reason.
struct Refusal {
    int status;
    std::string message;
};

/// True for UTF-8 text without control characters: what we store is always plain, printable text.
bool IsPlainText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            // Tabs and line breaks are refused along with the other control characters, and so is
            // DEL (0x7f).
            if (c < 0x20 || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        // The lead byte gives the length of the sequence: 0xc3 means 2 bytes, 0xe2 means 3, 0xf0
        // means 4. Bytes from 0x80 to 0xc1 cannot start a character and give 0.
        int len = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
            return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xc0) != 0x80)
                return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

std::optional<std::int64_t> ParseInt(std::string_view text, std::int64_t min, std::int64_t max) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number within the range. "12a" leaves a rest, "+5" and " 5" are
    // not accepted by from_chars, an overflow sets ec, and "-1" parses but fails a minimum of 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

/// A decimal amount such as "12" or "0.35".
bool IsDecimal(std::string_view s) {
    if (s.empty() || s.size() > kShortTextMax)
        return false;
    bool dot = false, digit = false;
    for (char c : s) {
        // A dot needs a digit before it and may appear once, so ".5" and "1.2.3" are refused; the
        // last line refuses "12.". Signs are not accepted, so an amount cannot be negative.
        if (c == '.' && !dot && digit)
            dot = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    return s.back() != '.';
}

// httplib puts query parameters and url-encoded form fields into the same map, so a field may
// arrive either way. The pointer leads into the request and is valid as long as the request is;
// null means the field is absent.
const std::string* FindField(const httplib::Request& req, const char* name) {
    const auto it = req.params.find(name);
    return it == req.params.end() ? nullptr : &it->second;
}

std::string RequiredText(const httplib::Request& req, const char* name, std::size_t maxBytes, bool allowEmpty) {
    const std::string* v = FindField(req, name);
    if (!v)
        throw Refusal{400, std::string("missing field ") + name};
    // A field that is present but empty passes only with allowEmpty; a missing one has already
    // been refused above.
    if (v->size() > maxBytes || !IsPlainText(*v) || (!allowEmpty && v->empty()))
        throw Refusal{400, std::string("bad field ") + name};
    return *v;
}

std::string OptionalText(const httplib::Request& req, const char* name, std::size_t maxBytes, std::string def) {
    // The default stands in for a missing field only. A field sent empty comes back empty, so an
    // empty "balance" in Login does not become "0" and fails the decimal check.
    if (!FindField(req, name))
        return def;
    return RequiredText(req, name, maxBytes, true);
}

std::int64_t RequiredInt(const httplib::Request& req, const char* name, std::int64_t min, std::int64_t max) {
    const std::string* v = FindField(req, name);
    if (!v)
        throw Refusal{400, std::string("missing field ") + name};
    const auto n = ParseInt(*v, min, max);
    if (!n)
        throw Refusal{400, std::string("bad field ") + name};
    return *n;
}

std::int64_t OptionalInt(const httplib::Request& req, const char* name, std::int64_t min, std::int64_t max,
                         std::int64_t def) {
    // A field that is present but malformed or out of range is refused; it does not fall back to
    // the default.
    return FindField(req, name) ? RequiredInt(req, name, min, max) : def;
}

// The number is only checked, and the text is returned as sent: "007" passes and stays "007". An
// empty level is refused, while a missing one becomes "1".
std::string LevelField(const httplib::Request& req) {
    const std::string level = OptionalText(req, "level", kShortTextMax, "1");
    if (!ParseInt(level, 0, kScoreMax))
        throw Refusal{400, "bad field level"};
    return level;
}

void Answer(httplib::Response& res, const OrderedJson& body) {
    res.status = 200;
    res.set_content(eng::DumpJson(body), "application/json");
}

void AnswerRefusal(httplib::Response& res, const Refusal& r) {
    OrderedJson body;
    // The body repeats the HTTP status as its code, whereas successful answers that carry a code
    // use 0.
    body["code"] = r.status;
    body["msg"] = r.message;
    res.status = r.status;
    res.set_content(eng::DumpJson(body), "application/json");
}

OrderedJson RankJson(const RankEntry& e) {
    OrderedJson j;
    j["uid"] = e.uid;
    j["rank"] = e.rank;
    j["score"] = e.score;
    j["name"] = e.name;
    j["head_url"] = e.headUrl;
    return j;
}

/// A log line with the secrets it may carry by accident shown as ***: the API key, and any run of 32 or more hex
/// digits, the shape of a token's signature. A refused request is logged with its fields, and a malformed one
/// can hold a token or key inside another field (a swallowed "Authorization" line, a pasted URL).
std::string HideSecrets(std::string line, const std::string& apiKey) {
    // The key is replaced before the hex pass, which could otherwise swallow part of it and leave
    // the rest unrecognised. The search goes on behind the inserted stars, so it moves forward
    // each time.
    if (!apiKey.empty())
        for (auto at = line.find(apiKey); at != std::string::npos; at = line.find(apiKey, at + 3))
            line.replace(at, apiKey.size(), "***");
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        // Takes the longest run of hex digits from i, then copies the one character that ended it.
        // A run of 31 digits is kept as it is and one of 32 becomes ***; short words made of hex
        // letters, such as "bad", stay readable.
        std::size_t j = i;
        while (j < line.size() && std::isxdigit(static_cast<unsigned char>(line[j])))
            ++j;
        if (j - i >= 32)
            out += "***";
        else
            out.append(line, i, j - i);
        if (j < line.size())
            out += line[j];
        i = j + 1;
    }
    return out;
}

/// The fields of a request for a log line: secrets (token, api_key) shown as ***.
std::string DescribeRequest(const httplib::Request& req) {
    eng::HttpFields fields;
    for (const auto& [k, v] : req.params)
        fields.emplace_back(k, v);
    return eng::DescribeFields(fields);
}

} // namespace

// Everything one run of the server needs. The handlers capture a pointer to this object, so it has
// to outlive the listening thread, which Stop ensures by joining it.
struct Server::Impl {
    ServerSettings m_settings;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<TokenSigner> m_signer;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    std::function<std::int64_t()> m_clock;
    std::atomic<bool> m_running{false};
    // Set by the listening thread when its loop returns; Stop reads it so as not to wait for a
    // loop that has already ended.
    std::atomic<bool> m_listenEnded{false};
    int m_port = 0;

    // Points either at the caller's dictionary, which then has to live until Stop, or at
    // m_ownDictionary. Null makes Definitions answer 503.
    const Dictionary* m_dictionary = nullptr;
    std::unique_ptr<Dictionary> m_ownDictionary;

    struct CachedList {
        // Steady time, so a change of the system clock neither extends nor cuts short a cached
        // list.
        std::chrono::steady_clock::time_point expires;
        std::vector<RankEntry> rows;
    };
    std::mutex m_cacheMutex;
    // Keyed by "AllRank", or by "WeekRank:" and the week's Monday, so a new week starts with a
    // fresh entry. Request threads touch it only under m_cacheMutex.
    std::map<std::string, CachedList> m_rankCache;

    std::int64_t Now() const { return m_clock(); }

    /// Runs a handler, turning refusals and store failures into their answers.
    void Guard(const httplib::Request& req, httplib::Response& res,
               const std::function<void(const httplib::Request&, httplib::Response&)>& handler) {
        // Handlers build their answer as the last step, so an exception leaves no half-written
        // body behind. For store and other failures the details go to the log, and the client gets
        // a fixed text.
        try {
            handler(req, res);
        } catch (const Refusal& r) {
            AnswerRefusal(res, r);
        } catch (const StoreError& e) {
            eng::Log::Error(std::string("server: store failed on ") + req.path + ": " + e.what());
            AnswerRefusal(res, {500, "store unavailable"});
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("server: ") + req.path + " failed: " + e.what());
            AnswerRefusal(res, {500, "internal error"});
        }
    }

    /// The user id the request may act for: a valid token whose user is the form's "uid".
    std::int64_t Authenticate(const httplib::Request& req) {
        std::string token;
        // The form field wins over the header. If it is present but empty, the request is refused
        // without a look at the header.
        if (const std::string* t = FindField(req, "token"))
            token = *t;
        else if (const std::string auth = req.get_header_value("Authorization"); auth.rfind("Bearer ", 0) == 0)
            token = auth.substr(7);
        if (token.empty())
            throw Refusal{401, "missing token"};
        const auto uid = m_signer->Verify(token, Now());
        if (!uid)
            throw Refusal{401, "invalid token"};
        // The uid field is optional. When sent it has to equal the token's user; text that is not
        // a positive number parses to nullopt, which differs from any uid and is refused too.
        if (const std::string* field = FindField(req, "uid"); field && ParseInt(*field, 1, INT64_MAX) != uid)
            throw Refusal{401, "token does not belong to uid"};
        return *uid;
    }

    // Turns a client's day and score into a DayScore or refuses it. Only the start of the day text
    // is echoed, so a long value does not blow up the answer.
    DayScore CheckedDay(const std::string& day, std::int64_t score) {
        const auto number = ParseDayKey(day);
        if (!number)
            throw Refusal{400, "bad day " + day.substr(0, 16)};
        // A client's UTC day is never later than ours by more than clock drift.
        if (*number > ParseDayKey(DayKey(Now())).value() + 1)
            throw Refusal{400, "day in the future " + day.substr(0, 16)};
        if (score < 0)
            throw Refusal{400, "negative day score"};
        // The cap comes from the settings, and a score equal to it passes. Going above it gives
        // 422, apart from the 400 used for malformed values.
        if (score > m_settings.dayScoreCap)
            throw Refusal{422, "day score above the cap"};
        return {day, score};
    }

    void Login(const httplib::Request& req, httplib::Response& res) {
        LoginData d;
        d.roleId = RequiredText(req, "role_id", kRoleIdMax, false);
        d.name = OptionalText(req, "name", kNameMax, "");
        d.headUrl = OptionalText(req, "head_url", kHeadUrlMax, "");
        d.totalScore = OptionalInt(req, "total_score", 0, kScoreMax, 0);
        d.level = LevelField(req);
        d.balance = OptionalText(req, "balance", kShortTextMax, "0");
        if (!IsDecimal(d.balance))
            throw Refusal{400, "bad field balance"};
        d.balanceLevel = OptionalInt(req, "balance_level", 0, kScoreMax, 1);
        d.balanceConfig = OptionalInt(req, "balance_config", 0, kScoreMax, 0);
        d.platform = OptionalText(req, "platform", kShortTextMax, "");
        d.version = OptionalText(req, "version", kShortTextMax, "");
        // The value is not used; the call is there for its check, so isnew_player=2 is refused
        // with 400.
        OptionalInt(req, "isnew_player", 0, 1, 0);
        // The time is read once, so the stored login, login_time and the token's expiry agree: at
        // 1000 with a lifetime of 3600 the token expires at 4600.
        const std::int64_t now = Now();
        const Player p = m_store->Login(d, now);
        const std::int64_t expires = now + m_settings.tokenTtlSeconds;
        OrderedJson body;
        body["code"] = 0;
        body["role_id"] = p.roleId;
        body["uid"] = p.uid;
        // Sent as text, while token_expires below is a number; clients see two different JSON
        // types.
        body["login_time"] = std::to_string(now);
        body["token"] = m_signer->Issue(p.uid, expires);
        body["token_expires"] = expires;
        Answer(res, body);
    }

    void Upload(const httplib::Request& req, httplib::Response& res) {
        // All commands act on the user of the token, so authentication comes before any field of
        // the command is read.
        const std::int64_t uid = Authenticate(req);
        const std::string cmd = RequiredText(req, "cmd", kShortTextMax, false);
        OrderedJson body;
        body["code"] = 0;
        if (cmd == "SyncScore") {
            const std::int64_t total = RequiredInt(req, "total_score", 0, kScoreMax);
            const std::string day = RequiredText(req, "date_time", kShortTextMax, false);
            // A missing date_score counts as 0. All fields are checked before the store is called,
            // so a refused field leaves the stored scores as they were.
            const DayScore ds = CheckedDay(day, OptionalInt(req, "date_score", 0, kScoreMax, 0));
            const std::string level = LevelField(req);
            const ScoreResult r = m_store->SyncScore(uid, total, level, {ds});
            if (r == ScoreResult::NoPlayer)
                throw Refusal{404, "no such player"};
            // A total below the stored one is a conflict with existing data, hence 409, not 400.
            if (r == ScoreResult::Lower)
                throw Refusal{409, "total_score is lower than the stored total"};
            body["date_time"] = ds.day;
        } else if (cmd == "SyncUpErrorScore") {
            // JSON text: line breaks are fine here, the parser checks the rest.
            const std::string* text = FindField(req, "score_list");
            if (!text)
                throw Refusal{400, "missing field score_list"};
            const auto list = eng::ParseJson(*text);
            // items points into list, so list has to stay alive until the loop below is done.
            // Broken JSON and a missing "List" both end in the same refusal.
            const Json* items = list ? eng::FindMember(*list, "List") : nullptr;
            if (!items || !items->is_array())
                throw Refusal{400, "score_list is not a {\"List\":[…]} object"};
            // Checked before any item is parsed: 64 days pass, 65 are refused.
            if (items->size() > kDayListMax)
                throw Refusal{400, "score_list has too many days"};
            std::vector<DayScore> days;
            for (const Json& item : *items) {
                const Json* key = eng::FindMember(item, "Key");
                // "Socre" is the spelling expected in the request; an item that spells it
                // otherwise is refused.
                const Json* score = eng::FindMember(item, "Socre");
                if (!key || !key->is_string() || !score || !score->is_number_integer())
                    throw Refusal{400, "score_list item needs Key and Socre"};
                // One bad day refuses the whole list, because the store is called only after all
                // items have passed.
                days.push_back(CheckedDay(key->get<std::string>(), score->get<std::int64_t>()));
            }
            // This command carries no total and no level, so -1 and an empty text are passed in
            // their place.
            if (m_store->SyncScore(uid, -1, "", days) == ScoreResult::NoPlayer)
                throw Refusal{404, "no such player"};
            // Lists the days in the order they were sent, repeats included; it does not depend on
            // what the store did with each of them.
            OrderedJson synced = OrderedJson::array();
            for (const DayScore& d : days)
                synced.push_back(d.day);
            body["synced"] = synced;
        } else if (cmd == "SyncBalance") {
            const std::string balance = RequiredText(req, "balance", kShortTextMax, false);
            if (!IsDecimal(balance))
                throw Refusal{400, "bad field balance"};
            const std::int64_t level = OptionalInt(req, "balance_level", 0, kScoreMax, 1);
            if (!m_store->SetBalance(uid, balance, level))
                throw Refusal{404, "no such player"};
        } else if (cmd == "SyncNameHeadUrl") {
            // Both fields have to be present, but either may be empty, so a client can send an
            // empty name or picture address.
            const std::string name = RequiredText(req, "name", kNameMax, true);
            const std::string head = RequiredText(req, "head_url", kHeadUrlMax, true);
            if (!m_store->SetNameHead(uid, name, head))
                throw Refusal{404, "no such player"};
        } else {
            throw Refusal{400, "unknown cmd"};
        }
        Answer(res, body);
    }

    // Returns the cached rows while they are fresh, otherwise calls load and keeps a copy. A
    // rankCacheSeconds of 0 or less skips the cache, so each request reads the store.
    std::vector<RankEntry> CachedTop(const std::string& key, const std::function<std::vector<RankEntry>()>& load) {
        const auto now = std::chrono::steady_clock::now();
        if (m_settings.rankCacheSeconds > 0) {
            std::lock_guard lock(m_cacheMutex);
            if (auto it = m_rankCache.find(key); it != m_rankCache.end() && it->second.expires > now)
                return it->second.rows;
        }
        // Runs without the lock, so a slow query does not block requests for other lists. Two
        // requests that miss together may both load, and the later one overwrites the entry with
        // its own rows.
        std::vector<RankEntry> rows = load();
        if (m_settings.rankCacheSeconds > 0) {
            std::lock_guard lock(m_cacheMutex);
            // Old weeks' lists are never asked again; keep the map small.
            for (auto it = m_rankCache.begin(); it != m_rankCache.end();)
                it = it->second.expires <= now ? m_rankCache.erase(it) : std::next(it);
            // The lifetime counts from before the load: with 2 seconds the entry expires 2000 ms
            // after this call began, however long the query took.
            m_rankCache[key] = {now + std::chrono::milliseconds(static_cast<std::int64_t>(m_settings.rankCacheSeconds * 1000)),
                              rows};
        }
        return rows;
    }

    void RankList(const httplib::Request& req, httplib::Response& res) {
        const std::int64_t uid = Authenticate(req);
        const std::string type = RequiredText(req, "rank_type", kShortTextMax, false);
        std::vector<RankEntry> rows;
        std::optional<RankEntry> self;
        if (type == "AllRank") {
            rows = CachedTop("AllRank", [&] { return m_store->TopAll(kRankRows); });
            // The user's own row is read from the store each time, so for the life of a cached
            // list it can be newer than the same user's row in that list.
            self = m_store->SelfAll(uid);
        } else if (type == "WeekRank") {
            // Computed once, so the list and the user's own row belong to the same week even if
            // Monday begins during the request.
            const std::string week = WeekKey(Now());
            rows = CachedTop("WeekRank:" + week, [&] { return m_store->TopWeek(week, kRankRows); });
            self = m_store->SelfWeek(uid, week);
        } else {
            throw Refusal{400, "rank_type must be AllRank or WeekRank"};
        }
        if (!self)
            throw Refusal{404, "no such player"};
        OrderedJson list = OrderedJson::array();
        for (const RankEntry& e : rows)
            list.push_back(RankJson(e));
        OrderedJson body;
        body["code"] = 0;
        body["rank_type"] = type;
        body["rank_list"] = std::move(list);
        body["self_rank"] = RankJson(*self);
        Answer(res, body);
    }

    void StoreReport(const std::string& kind, const httplib::Request& req, httplib::Response& res) {
        if (req.params.empty())
            throw Refusal{400, "empty report"};
        // Counts each occurrence, so a name sent twice uses two of the 64 places, although only
        // its last value is kept below.
        if (req.params.size() > kReportFieldsMax)
            throw Refusal{400, "too many fields"};
        OrderedJson fields = OrderedJson::object();
        for (const auto& [k, v] : req.params) {
            if (k.empty() || k.size() > kReportKeyMax || !IsPlainText(k))
                throw Refusal{400, "bad field name"};
            fields[k] = v;
        }
        // The whole report is stored as one JSON text under its kind, with the time of arrival. No
        // token is needed for this.
        m_store->AddReport(kind, eng::DumpJson(fields), Now());
        OrderedJson body;
        body["code"] = 0;
        body["msg"] = "ok";
        Answer(res, body);
    }

    void Definitions(const httplib::Request& req, httplib::Response& res) {
        const std::string key = req.get_param_value("api_key");
        // The test for an empty setting has to stay: a request without api_key yields an empty
        // key, which would match an unset one. With no key configured, each request is refused.
        if (m_settings.dictionaryApiKey.empty() || !ConstantTimeEquals(key, m_settings.dictionaryApiKey))
            throw Refusal{401, "invalid api_key"};
        int limit = 10;
        if (req.has_param("limit")) {
            // The upper bound of 1000 also makes the cast to int below lossless.
            const auto n = ParseInt(req.get_param_value("limit"), 1, 1000);
            if (!n)
                throw Refusal{400, "bad limit"};
            limit = static_cast<int>(*n);
        }
        // Comes after the key and limit checks, so a caller without a valid key gets 401 whether
        // or not a dictionary is loaded.
        if (!m_dictionary)
            throw Refusal{503, "dictionary not available"};
        // The answer is a bare array without a "code" field; a word with no definitions gives an
        // empty one.
        OrderedJson out = OrderedJson::array();
        const std::string word = req.matches[1];
        for (const Definition& d : m_dictionary->Lookup(word, limit)) {
            OrderedJson j;
            j["word"] = d.word;
            j["partOfSpeech"] = d.partOfSpeech;
            j["text"] = d.text;
            out.push_back(std::move(j));
        }
        Answer(res, out);
    }

    // Registers the handlers on a newly made m_http. It has to run before the server listens,
    // since worker threads read the routes from then on.
    void Route() {
        auto post = [this](const char* path, void (Impl::*fn)(const httplib::Request&, httplib::Response&)) {
            m_http->Post(path, [this, fn](const httplib::Request& req, httplib::Response& res) {
                Guard(req, res, [this, fn](const httplib::Request& q, httplib::Response& s) { (this->*fn)(q, s); });
            });
        };
        // Every answer is a small JSON document: a byte range of one is never valid JSON, so a Range header is
        // ignored (the request object is httplib's own, handed to us as const).
        m_http->set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
            const_cast<httplib::Request&>(req).ranges.clear();
            // Unhandled lets httplib go on to the normal routes; Handled would end the request
            // here.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        post("/www/tamsel/login.php", &Impl::Login);
        post("/www/tamsel/upload.php", &Impl::Upload);
        post("/www/tamsel/rank_list.php", &Impl::RankList);
        for (const char* kind : {"attr", "st", "se", "impression"}) {
            // Copied into a string that each handler captures by value, since the loop variable is
            // gone when requests arrive.
            const std::string k = kind;
            m_http->Post("/r/" + k + "/", [this, k](const httplib::Request& req, httplib::Response& res) {
                Guard(req, res, [this, k](const httplib::Request& q, httplib::Response& s) { StoreReport(k, q, s); });
            });
        }
        // The group takes exactly one path segment, as it cannot contain a slash; Definitions
        // reads it as matches[1].
        m_http->Get(R"(/v4/word\.json/([^/]+)/definitions)", [this](const httplib::Request& req, httplib::Response& res) {
            Guard(req, res, [this](const httplib::Request& q, httplib::Response& s) { Definitions(q, s); });
        });
        // This handler and the next only read settings that do not change while the server runs,
        // so they go without Guard.
        m_http->Get(kConsentPath, [this](const httplib::Request&, httplib::Response& res) {
            OrderedJson body;
            body["is_request_in_eea_or_unknown"] = m_settings.consentInEeaOrUnknown;
            Answer(res, body);
        });
        m_http->Get(kRemoteSettingsPath, [this](const httplib::Request&, httplib::Response& res) {
            OrderedJson body;
            body["BannerLimitLevel"] = m_settings.bannerLimitLevel;
            body["InterstitalAdStartLevel"] = m_settings.interstitialStartLevel;
            body["InterstitalAdStep"] = m_settings.interstitialStep;
            Answer(res, body);
        });
        m_http->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            // Refusals and errors are logged in any case; successful requests only when
            // logRequests is on.
            if (res.status < 400 && !m_settings.logRequests)
                return;
            // The path never holds secrets; the fields may, and DescribeFields hides them.
            std::string line = "server: " + req.method + " " + req.path + " -> " + std::to_string(res.status);
            if (res.status >= 400) {
                // A refused day list can be as long as the body limit; the start of it says enough.
                std::string fields = DescribeRequest(req);
                if (fields.size() > kLoggedFieldsMax)
                    fields = fields.substr(0, kLoggedFieldsMax) + "…";
                line += " (" + fields + ")";
            }
            // Applied to the finished line, so a key or signature that turns up in the path is
            // covered as well as one in the fields.
            line = HideSecrets(std::move(line), m_settings.dictionaryApiKey);
            if (res.status >= 500)
                eng::Log::Error(line);
            else if (res.status >= 400)
                eng::Log::Warning(line);
            else
                eng::Log::Info(line);
        });
    }
};

Server::Server() : m_impl(std::make_unique<Impl>()) {}

// A std::thread destroyed while still joinable ends the program, so Stop has to join it before the
// Impl goes away. It does nothing if the server is not running.
Server::~Server() {
    Stop();
}

// Brings the server up and returns the bound port, or throws std::runtime_error for bad settings,
// a store that fails to open or a port that cannot be bound. m_running is set only near the end,
// so after a failed attempt Start may be called again.
int Server::Start(const ServerConfig& config) {
    if (m_impl->m_running)
        throw std::runtime_error("server already running");
    Impl& s = *m_impl;
    std::string error;
    const auto settings = ServerSettings::FromJson(config.settings, &error);
    if (!settings)
        throw std::runtime_error(error);
    s.m_settings = *settings;
    // A clock from the config replaces system time for tokens, day checks and weeks; the rank
    // cache keeps its own steady clock.
    s.m_clock = config.clock ? config.clock : [] {
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    };
    if (s.m_settings.secret.empty()) {
        eng::Log::Warning("server: no \"secret\" setting; tokens are signed with a random key and end with this run");
        s.m_settings.secret = TokenSigner::RandomSecret();
    }
    s.m_signer = std::make_unique<TokenSigner>(s.m_settings.secret);
    try {
        s.m_store = OpenStore(config.storeUrl);
    } catch (const StoreError& e) {
        throw std::runtime_error(std::string("store: ") + e.what());
    }
    s.m_dictionary = config.dictionary;
    // A dictionary passed in the config takes precedence; one is loaded from wordnetDir only when
    // none was given.
    if (!s.m_dictionary && !s.m_settings.wordnetDir.empty()) {
        s.m_ownDictionary = std::make_unique<Dictionary>(s.m_settings.wordnetDir, s.m_settings.glossaryPath);
        s.m_dictionary = s.m_ownDictionary.get();
    }
    // Entries of an earlier run could still be fresh while the store is now a different one.
    s.m_rankCache.clear();
    s.m_http = std::make_unique<httplib::Server>();
    const int threads = s.m_settings.threads;
    // httplib takes ownership of the returned queue. The thread count is captured by value, since
    // this function runs only when listening starts.
    s.m_http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.m_http->set_payload_max_length(s.m_settings.maxBodyBytes);
    // Without it a small answer waits for the delayed ACK of the previous one (40 ms on Linux).
    s.m_http->set_tcp_nodelay(true);
    s.m_http->set_keep_alive_max_count(1000);
    // An idle kept-open connection occupies a pool thread, so it is given up after 2 seconds.
    s.m_http->set_keep_alive_timeout(2);
    s.m_http->set_read_timeout(10);
    s.Route();
    // The library listens with a backlog of 5, which drops the SYNs of a burst of new clients (they retry after
    // a second); remember the socket and widen the backlog once it is bound.
    int listenSocket = -1;
    // The callback replaces httplib's own socket setup, so the defaults have to be applied by
    // hand. It writes to a local variable by reference, which works because it is called during
    // the bind below.
    s.m_http->set_socket_options([&listenSocket](int sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    // Port 0 takes any free port and returns its number; a fixed port gives itself on success and
    // -1 on failure.
    const int port = config.port == 0 ? s.m_http->bind_to_any_port(config.host)
                                      : (s.m_http->bind_to_port(config.host, config.port) ? config.port : -1);
    if (port <= 0) {
        s.m_http.reset();
        s.m_store.reset();
        throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port));
    }
    // Calling listen again on a socket that already listens only changes its backlog.
    if (listenSocket >= 0)
        ::listen(listenSocket, SOMAXCONN);
    s.m_port = port;
    s.m_running = true;
    // Cleared before the thread starts; done afterwards, it could overwrite the true set by a loop
    // that ended at once.
    s.m_listenEnded = false;
    s.m_thread = std::thread([&s] {
        // Blocks until the server is stopped, which is why it has a thread of its own.
        s.m_http->listen_after_bind();
        s.m_listenEnded = true;
    });
    eng::Log::Info("server: listening on " + config.host + ":" + std::to_string(port) + " with the " +
                   s.m_store->Kind() + " store");
    return port;
}

void Server::Stop() {
    Impl& s = *m_impl;
    // The exchange lets only one of several simultaneous callers go on; the others return at once,
    // possibly before the shutdown is complete.
    if (!s.m_running.exchange(false))
        return;
    // httplib ignores a stop that comes before its loop has started, so wait for the loop first.
    while (!s.m_listenEnded && !s.m_http->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.m_http->stop();
    if (s.m_thread.joinable())
        s.m_thread.join();
    // From here on no handler runs, so what they used can go: first the HTTP server with its
    // routes, then the dictionary, then the store.
    s.m_http.reset();
    s.m_ownDictionary.reset();
    s.m_dictionary = nullptr;
    s.m_store.reset();
    s.m_port = 0;
    eng::Log::Info("server: stopped");
}

bool Server::Running() const {
    // Tells whether Start succeeded and Stop has not been called since; it does not ask the
    // listening loop.
    return m_impl->m_running;
}

int Server::Port() const {
    // The port really bound, also when the config asked for 0; it is 0 before Start and after
    // Stop.
    return m_impl->m_port;
}

Store* Server::GetStore() const {
    // The server keeps ownership: the pointer is null before Start and must not be used once Stop
    // has been called.
    return m_impl->m_store.get();
}

} // namespace srv
