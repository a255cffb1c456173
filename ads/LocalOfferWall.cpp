/*
 * Simulates an offer wall: offers come from the settings, the wall is a UI overlay, and earned
 * coins are recorded in a JSON ledger in the data directory. Start must succeed first;
 * RequestOfferWall then waits out the load delay, Update answers it through the listener, and
 * StartOfferWall opens the wall. Completing an offer adds a transaction to the ledger and closes
 * the wall. The coins reach the game separately, when a RequestCurrency call is answered with the
 * sum of the transactions not yet acknowledged.
 */
#include "ads/LocalOfferWall.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Palette.h"
#include "core/TextStyle.h"
#include "core/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/DataDir.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

namespace {

// Above the overlay of the local ad network, which uses 30000 on the same sorting layer.
constexpr int kWallOrder = 30010;
// Offers beyond the eighth are still loaded into m_Offers but get no row on the wall.
constexpr size_t kMaxRows = 8;
constexpr float kRowHeight = 170;
Ref<LocalOfferWall> s_current;

template <class F, class... A>
void Fire(const F& callback, const A&... args) {
    if (callback) callback(args...);
}

} // namespace

LocalOfferWall* LocalOfferWall::Create() {
    GameObject* root = GameObject::Create("LocalOfferWall");
    root->transform().Stretch();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingLayer = SortingLayer::UpDailog;
    canvas->sortingOrder = kWallOrder;
    GameObject::DontDestroyOnLoad(root);
    auto* wall = root->AddComponent<LocalOfferWall>();
    s_current = wall;
    return wall;
}

LocalOfferWall* LocalOfferWall::Current() { return s_current.Get(); }

std::vector<LocalOfferWall::Offer> LocalOfferWall::OffersFromSettings() {
    std::vector<Offer> offers;
    const Json list = Settings::Get().Value("offerwall.offers");
    if (list.is_null()) return offers;
    if (!list.is_array()) {
        Log::Warning("setting offerwall.offers must be a list of offers; the wall has none");
        return offers;
    }
    for (const Json& item : list) {
        Offer o;
        if (item.is_object()) {
            if (item.contains("id") && item["id"].is_string()) o.id = item["id"].get<std::string>();
            if (item.contains("title") && item["title"].is_string()) o.title = item["title"].get<std::string>();
            if (item.contains("coins") && item["coins"].is_number_integer()) {
                // Read as 64 bits and checked before narrowing to int, so a huge number cannot
                // wrap into a valid one. Anything out of range becomes 0 and is rejected below:
                // 1000000 passes, 1000001 does not.
                const auto coins = item["coins"].get<std::int64_t>();
                o.coins = coins > 0 && coins <= 1'000'000 ? static_cast<int>(coins) : 0;
            }
        }
        // A bad entry costs only itself; the rest of the list is still read.
        if (o.id.empty() || o.coins <= 0) {
            Log::Warning("offer wall: skipped an offer without an id or with coins outside 1..1000000: " + item.dump());
            continue;
        }
        if (o.title.empty()) o.title = o.id;
        offers.push_back(std::move(o));
    }
    return offers;
}

void LocalOfferWall::EnableLogging(bool enabled) { Log::Info(std::string("offer wall: logging ") + (enabled ? "on" : "off")); }

bool LocalOfferWall::Start(const std::string& appId, const std::string& securityToken) {
    // A repeated start must not get as far as LoadLedger, which appends to the lists and would
    // enter each stored transaction twice.
    if (m_Started) return true;
    if (appId.empty() || securityToken.empty()) {
        Log::Error("offer wall: offerwall.app_id or offerwall.security_token is not configured; no wall is served");
        return false;
    }
    m_Started = true;
    m_Offers = OffersFromSettings();
    m_Fails = Settings::Get().String("offerwall.mode", "normal") == "fails";
    const double delay = Settings::Get().Number("offerwall.load_delay", 0.5);
    // Written as a test for the accepted range, so NaN, which fails both comparisons, also falls
    // back to half a second.
    m_LoadDelay = delay >= 0 && delay < 3600 ? static_cast<float>(delay) : 0.5f;
    m_LedgerPath = DataDir::File("offerwall/ledger.json");
    LoadLedger();
    return true;
}

void LocalOfferWall::LoadLedger() {
    std::ifstream in(m_LedgerPath);
    // A ledger that cannot be opened, as on the first run, leaves the lists as they are and is not
    // reported.
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    std::optional<Json> j = ParseJson(ss.str(), &error);
    if (!j || !j->is_object()) {
        // Keep the damaged file for inspection; the earned coins it held were already acknowledged or are lost to us.
        std::error_code ec;
        std::filesystem::rename(m_LedgerPath, m_LedgerPath + ".corrupt", ec);
        Log::Error("offer wall: ledger unreadable (" + error + "); kept as " + m_LedgerPath + ".corrupt");
        return;
    }
    if (j->contains("completed") && (*j)["completed"].is_array())
        for (const Json& id : (*j)["completed"])
            if (id.is_string()) m_Completed.push_back(id.get<std::string>());
    if (j->contains("transactions") && (*j)["transactions"].is_array())
        for (const Json& t : (*j)["transactions"])
            if (t.is_object() && t.value("id", Json()).is_string() && t.value("coins", Json()).is_number_integer())
                m_Transactions.push_back({t["id"].get<std::string>(), t["coins"].get<int>()});
    // The ledger stores how many transactions, counted from the oldest, the game has been told
    // about. A count beyond the list is cut down: 5 with only 3 transactions becomes 3, or else
    // the next two earned would pass as already paid.
    const Json ack = j->value("acknowledged", Json(0));
    if (ack.is_number_unsigned()) m_Acknowledged = std::min<size_t>(ack.get<size_t>(), m_Transactions.size());
}

bool LocalOfferWall::SaveLedger() const {
    Json j = Json::object();
    j["completed"] = m_Completed;
    Json list = Json::array();
    for (const Transaction& t : m_Transactions) list.push_back({{"id", t.id}, {"coins", t.coins}});
    j["transactions"] = list;
    j["acknowledged"] = m_Acknowledged;
    std::error_code ec;
    // The error code is not looked at here; a missing directory shows up as a failed write below.
    std::filesystem::create_directories(std::filesystem::path(m_LedgerPath).parent_path(), ec);
    // Written beside and renamed over, so a crash leaves the old ledger or the new one, never half of one.
    const std::string tmp = m_LedgerPath + ".tmp";
    {
        // The inner block closes the stream before the rename, since renaming a file that is still
        // open can fail on Windows.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2);
        // Flushing brings a write error to light while the old ledger is still in place.
        if (!out.flush()) {
            Log::Error("offer wall: cannot write " + tmp);
            return false;
        }
    }
    std::filesystem::rename(tmp, m_LedgerPath, ec);
    if (ec) Log::Error("offer wall: cannot replace " + m_LedgerPath + ": " + ec.message());
    return !ec;
}

bool LocalOfferWall::IsCompleted(const std::string& offerId) const {
    return std::find(m_Completed.begin(), m_Completed.end(), offerId) != m_Completed.end();
}

void LocalOfferWall::RequestOfferWall(bool /*closeOnRedirect*/) {
    if (!m_Started) {
        Fire(m_Listener.requestFailed, kOfferWallFormat, std::string("the offer wall was not started"));
        return;
    }
    // A second request during the wait restarts the delay, and both then share a single answer.
    m_RequestIn = m_LoadDelay;
}

void LocalOfferWall::AnswerRequest() {
    // Set to idle before the callbacks, so a listener may make a new request from inside one.
    m_RequestIn = -1;
    if (m_Fails) {
        Fire(m_Listener.requestFailed, kOfferWallFormat, std::string("no connection to the offer wall server"));
        return;
    }
    m_WallReady = !m_Offers.empty();
    if (m_WallReady) Fire(m_Listener.adAvailable, kOfferWallFormat);
    else Fire(m_Listener.adNotAvailable, kOfferWallFormat);
}

void LocalOfferWall::StartOfferWall() {
    // Each positive answer opens one wall: the flag is cleared below, and another wall needs
    // another request. A wall already open is refused as well.
    if (!m_WallReady || m_Wall) {
        Fire(m_Listener.nativeError, std::string("no offer wall to start"));
        return;
    }
    m_WallReady = false;
    BuildWall();
    Fire(m_Listener.adStarted, kOfferWallFormat);
}

void LocalOfferWall::CompleteOffer(size_t index) {
    if (index >= m_Offers.size() || !m_Wall) return;
    const Offer& offer = m_Offers[index];
    // Completion goes by id, so offers that share an id can be earned only once between them, and
    // not again in a later run that finds the id in the ledger.
    if (IsCompleted(offer.id)) return;
    m_Completed.push_back(offer.id);
    // The number is the transaction's position in the ledger, which keeps ids distinct as the list
    // grows: the third transaction, for offer "abc", becomes "ofw-3-abc".
    m_Transactions.push_back({"ofw-" + std::to_string(m_Transactions.size() + 1) + "-" + offer.id, offer.coins});
    // The write comes before CloseWall, whose callback hands control to the listener.
    SaveLedger();
    Log::Info("offer wall: offer " + offer.id + " completed for " + std::to_string(offer.coins) + " coins");
    // Following an offer leaves the app: a wall asked with close-on-redirect closes itself.
    CloseWall();
}

void LocalOfferWall::CloseWall() {
    GameObject* wall = m_Wall.Get();
    // A second close finds no wall and returns, so adFinished is sent once per wall.
    if (!wall) return;
    GameObject::Destroy(wall);
    // Emptied before the callback because StartOfferWall refuses to open while this reference is
    // set.
    m_Wall.Reset();
    Fire(m_Listener.adFinished, kOfferWallFormat, true, std::string("closed"));
}

void LocalOfferWall::RequestCurrency() {
    if (!m_Started) {
        Fire(m_Listener.currencyError, std::string("not started"), 1, std::string("the offer wall was not started"));
        return;
    }
    // Only a flag is set, so a started wall answers from Update and not inside the caller. Several
    // requests before that get one answer.
    m_CurrencyDue = true;
}

void LocalOfferWall::AnswerCurrency() {
    m_CurrencyDue = false;
    if (m_Fails) {
        Fire(m_Listener.currencyError, std::string("connection"), 2, std::string("no connection to the offer wall server"));
        return;
    }
    int delta = 0;
    // Sums what the game has not heard of yet: with coins of 50, 30 and 20 and one acknowledged,
    // the delta is 30 + 20 = 50.
    for (size_t i = m_Acknowledged; i < m_Transactions.size(); ++i) delta += m_Transactions[i].coins;
    // The newest id goes out even when nothing is new, together with a delta of 0; it is empty
    // while there are no transactions.
    const std::string latest = m_Transactions.empty() ? "" : m_Transactions.back().id;
    // Acknowledged only once the game has heard the answer: a run that dies on the way hears it again, with the
    // same transaction id.
    Fire(m_Listener.currencyDelta, static_cast<double>(delta), latest, std::string("coins"), std::string("Coins"), true);
    // Skips the disk write when the answer held nothing new.
    if (m_Acknowledged != m_Transactions.size()) {
        m_Acknowledged = m_Transactions.size();
        SaveLedger();
    }
}

void LocalOfferWall::Update() {
    if (m_RequestIn >= 0) {
        // Real time, so a request is answered even while the game's time scale is 0.
        m_RequestIn -= Time::unscaledDeltaTime();
        if (m_RequestIn <= 0) AnswerRequest();
    }
    if (m_CurrencyDue) AnswerCurrency();
}

void LocalOfferWall::OnDestroy() {
    if (s_current.Get() == this) s_current.Reset();
}

void LocalOfferWall::BuildWall() {
    GameObject* wall = UiBuild::Fill("OfferWallOverlay", &gameObject());
    wall->AddComponent<Image>()->color = Palette::AdBackdrop;
    // This button has no handler; it takes the taps that miss the rows and keeps them from
    // whatever lies behind the wall.
    wall->AddComponent<Button>();
    UiBuild::Label("Title", wall, "EARN FREE COINS", {0, 780}, {900, 100},
                   TextStyles::SceneTitle.Sized(70).Colored(Palette::AdAccent));
    UiBuild::Label("Subtitle", wall, "Sample offers from the local offer wall", {0, 690}, {900, 60},
                   TextStyles::Body.Sized(38).Colored(Palette::AdMuted));
    Ref<LocalOfferWall> self(this);
    const size_t rows = std::min(m_Offers.size(), kMaxRows);
    for (size_t i = 0; i < rows; ++i) {
        const Offer& offer = m_Offers[i];
        // Read once while building. The row needs no later update because completing an offer
        // closes the wall.
        const bool done = IsCompleted(offer.id);
        // Rows lie 190 apart: the first at 520, the second at 330, and the eighth at 520 - 7 * 190
        // = -810.
        const float y = 520 - static_cast<float>(i) * (kRowHeight + 20);
        GameObject* row =
            &UiBuild::Picture("Offer_" + std::to_string(i), wall, "Textures/ui/dialog_frame_purple", {0, y}, {900, kRowHeight})
                 ->gameObject();
        // The index stays valid because m_Offers is filled only in Start.
        row->AddComponent<Button>()->onClick.AddListener([self, i] {
            if (LocalOfferWall* w = self.Get()) w->CompleteOffer(i);
        });
        UiBuild::Picture("Icon", row, "Textures/icons/coin", {90, 0}, {100, 100}, {0, 0.5f})->raycastTarget = false;
        Text* title = UiBuild::Label("Title", row, offer.title, {-20, 0}, {460, 120}, TextStyles::Body.Sized(44));
        title->alignment = TextAnchor::MiddleLeft;
        // A long title stays on one line and shrinks to fit, down to size 24.
        title->wrap = false;
        title->bestFit = true;
        title->minSize = 24;
        UiBuild::Label("Reward", row, done ? "DONE" : "+" + std::to_string(offer.coins), {330, 0}, {200, 100},
                       done ? TextStyles::Body.Sized(48) : TextStyles::Amount);
    }
    auto* close = UiBuild::Picture("OfferWallClose", wall, "Textures/ui/btn_round_close", {-110, -150}, {130, 130}, {1, 1});
    close->gameObject().AddComponent<Button>()->onClick.AddListener([self] {
        if (LocalOfferWall* w = self.Get()) w->CloseWall();
    });
    m_Wall = wall;
}
