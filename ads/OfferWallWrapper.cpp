/*
 * Links the offer-wall network to the event bus for the current scene. Awake publishes the
 * component in s_wrapper and makes sure the network object exists, OnEnable attaches the callbacks
 * and Start sends the first request. An available answer sets m_ofwAd, which ShowOfferWall uses
 * up; a wall that closes with OK leads to RequestCurrency, whose answer ends as a reward event in
 * OnCurrencyDelta. OfferWallService reaches the wrapper through s_wrapper and has to cope with
 * null between scenes.
 */
#include "ads/OfferWallWrapper.h"

#include <cmath>
#include <sstream>

#include "ads/LocalOfferWall.h"
#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "engine/core/Object.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

using namespace eng;

namespace {
Ref<OfferWallWrapper> s_wrapper;

// The event carries 1 for a wall that is ready, 2 for none and -1 for a failed request or an
// absent network object.
void RaiseRequest(int result) { EventManager::Instance().TriggerEvent(EventName::OFFER_WALL_REQUEST_EVENT, result); }
} // namespace

OfferWallWrapper* OfferWallWrapper::Instance() { return s_wrapper.Get(); }

LocalOfferWall* OfferWallWrapper::Sdk() const { return LocalOfferWall::Current(); }

void OfferWallWrapper::Awake() {
    s_wrapper = this;
    LocalOfferWall* sdk = Sdk();
    if (!sdk) sdk = LocalOfferWall::Create();
    sdk->EnableLogging(true);
    sdk->Start(Settings::Get().String("offerwall.app_id", ""), Settings::Get().String("offerwall.security_token", ""));
}

void OfferWallWrapper::OnEnable() {
    LocalOfferWall* sdk = Sdk();
    if (!sdk) return;
    Ref<OfferWallWrapper> self(this);
    // Turns a member function into a callback of whatever signature the listener field has:
    // adFinished(0, true, "x") ends as w->OnAdFinished(0, true, "x"). The callbacks hold a Ref
    // instead of a plain this because the network object outlives the scene, so a late answer
    // finds null and is dropped.
    auto call = [self](auto method) {
        return [self, method](auto&&... args) {
            if (OfferWallWrapper* w = self.Get()) (w->*method)(args...);
        };
    };
    OfferWallListener l;
    l.nativeError = call(&OfferWallWrapper::OnNativeError);
    l.adAvailable = call(&OfferWallWrapper::OnAdAvailable);
    l.adNotAvailable = call(&OfferWallWrapper::OnAdNotAvailable);
    l.requestFailed = call(&OfferWallWrapper::OnRequestError);
    l.adStarted = call(&OfferWallWrapper::OnAdStarted);
    l.adFinished = call(&OfferWallWrapper::OnAdFinished);
    l.currencyDelta = call(&OfferWallWrapper::OnCurrencyDelta);
    l.currencyError = call(&OfferWallWrapper::OnCurrencyError);
    sdk->SetListener(this, std::move(l));
}

// The first request goes out as soon as the wrapper is there, so a wall is usually ready before it is asked for.
void OfferWallWrapper::Start() { RequestOfferWall(); }

void OfferWallWrapper::OnDisable() {
    if (LocalOfferWall* sdk = Sdk()) sdk->ClearListener(this);
}

void OfferWallWrapper::OnDestroy() {
    // The next scene's wrapper may have replaced this one already; an unconditional reset would
    // lose it.
    if (s_wrapper.Get() == this) s_wrapper.Reset();
}

void OfferWallWrapper::RequestOfferWall() {
    if (LocalOfferWall* sdk = Sdk()) sdk->RequestOfferWall(true);
    else RaiseRequest(-1);
}

void OfferWallWrapper::ShowOfferWall() {
    if (!m_ofwAd) return;
    // Cleared before the call so that a second tap cannot start the same wall; only another
    // OnAdAvailable sets it again.
    m_ofwAd = false;
    if (LocalOfferWall* sdk = Sdk()) sdk->StartOfferWall();
}

void OfferWallWrapper::OnNativeError(const std::string& message) { Log::Warning("offer wall: " + message); }

void OfferWallWrapper::OnAdAvailable(int format) {
    if (format != LocalOfferWall::kOfferWallFormat) return;
    m_ofwAd = true;
    RaiseRequest(1);
}

void OfferWallWrapper::OnAdNotAvailable(int format) {
    if (format != LocalOfferWall::kOfferWallFormat) return;
    m_ofwAd = false;
    RaiseRequest(2);
}

void OfferWallWrapper::OnRequestError(int /*format*/, const std::string& description) {
    Log::Info("OnRequestError: " + description);
    RaiseRequest(-1);
}

void OfferWallWrapper::OnAdStarted(int format) {
    if (format == LocalOfferWall::kOfferWallFormat) m_ofwAd = false;
}

void OfferWallWrapper::OnAdFinished(int format, bool ok, const std::string& message) {
    if (format != LocalOfferWall::kOfferWallFormat) return;
    Log::Info(std::string("Ofw closed with result: ") + (ok ? "OK" : "ERROR") + " and message: " + message);
    // The close itself carries no coins; they are asked for separately and arrive in
    // OnCurrencyDelta.
    if (ok)
        if (LocalOfferWall* sdk = Sdk()) sdk->RequestCurrency();
}

void OfferWallWrapper::OnCurrencyDelta(double delta, const std::string& transactionId, const std::string& currencyId,
                                       const std::string& currencyName, bool isDefault) {
    std::ostringstream line;
    line << "Delta of coins: " << delta << ". Transaction ID: " << transactionId << ".\nCurreny ID: " << currencyId
         << ". Currency Name: " << currencyName << ". Is the default currency?: " << (isDefault ? "True" : "False");
    Log::Info(line.str());
    // Zero, negative, infinite and NaN deltas stop here, before the id is stored, so an answer
    // without coins leaves the last paid id in place.
    if (!std::isfinite(delta) || delta <= 0) return;
    // An answer repeated with the id paid last is ignored: 50 coins under t7 delivered twice raise
    // one event.
    if (transactionId == PlayerPrefsUtil::GetString(StoredKeys::OfferWallLatestTransactionId, "")) return;
    // Stored before the event: a delta nobody hears now is never paid later.
    PlayerPrefsUtil::SetString(StoredKeys::OfferWallLatestTransactionId, transactionId);
    EventManager::Instance().TriggerEvent(EventName::OFFER_WALL_REWARD_EVENT, delta);
}

void OfferWallWrapper::OnCurrencyError(const std::string& type, int code, const std::string& message) {
    Log::Warning("Delta of coins request failed.\nError Type: " + type + "\nError Code: " + std::to_string(code) +
                 "\nError Message: " + message);
}

// ----- The seam -----------------------------------------------------------------------------------------------

bool OfferWallService::IsOfferWallAvailable() const {
    const OfferWallWrapper* w = OfferWallWrapper::Instance();
    return w && w->IsOfferWallAvailable();
}

void OfferWallService::ShowOfferWall() {
    if (OfferWallWrapper* w = OfferWallWrapper::Instance()) w->ShowOfferWall();
}

void OfferWallService::RequestOfferWall() {
    if (OfferWallWrapper* w = OfferWallWrapper::Instance()) w->RequestOfferWall();
    // No wrapper in this scene: answered as the network answers when it has no wall.
    else RaiseRequest(2);
}
