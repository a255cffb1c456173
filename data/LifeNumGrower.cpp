#include "data/LifeNumGrower.h"

#include <cstdio>

#include "core/EventManager.h"
#include "core/EventName.h"
#include "core/PlayerPrefsUtil.h"
#include "core/StoredKeys.h"
#include "data/PlayerDataModule.h"

using namespace eng;

void LifeNumGrower::OnInit() {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::LIFE_NUM_BEGIN_GROW, EventDelegateCallback(this, &LifeNumGrower::OnBeginGrow));
    bus.RegisterEvent(EventName::LIFE_NUM_STOP_GROW, EventDelegateCallback(this, &LifeNumGrower::OnStopGrow));
    m_Registered = true;
    RecoverLifeGrow();
}

void LifeNumGrower::OnDestroy() {
    if (m_Registered && EventManager::CheckInstance()) {
        EventManager& bus = EventManager::Instance();
        bus.RemoveEvent(EventName::LIFE_NUM_BEGIN_GROW, EventDelegateCallback(this, &LifeNumGrower::OnBeginGrow));
        bus.RemoveEvent(EventName::LIFE_NUM_STOP_GROW, EventDelegateCallback(this, &LifeNumGrower::OnStopGrow));
    }
    m_Registered = false;
    ObjectSingleton<LifeNumGrower>::OnDestroy();
}

void LifeNumGrower::OnBeginGrow(const EventInfo&) { StartLifeGrow(); }
void LifeNumGrower::OnStopGrow(const EventInfo&) { StopLifeGrow(); }

std::string LifeNumGrower::GetCDString(int remain) {
    if (remain < 0) remain = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", remain / 60, remain % 60);
    return buf;
}

std::string LifeNumGrower::GetCDString() const { return m_IsGrowing ? GetCDString(m_LifeGrowRemain) : kFullText; }

void LifeNumGrower::RaiseCD(const std::string& text) {
    EventManager::Instance().TriggerEvent(EventName::LIFE_GROW_REMAIN_CD, text);
}

void LifeNumGrower::HaltRoutine() {
    ++m_Generation;
    m_Routine.Stop();
    m_Routine = {};
}

void LifeNumGrower::StartRoutineIfIdle() {
    if (m_Routine.IsRunning()) return;
    m_Routine = StartRoutine(GrowRoutine(++m_Generation));
}

void LifeNumGrower::StartLifeGrow() {
    if (m_IsGrowing) return;
    m_IsGrowing = true;
    m_LifeGrowRemain = kLifeGrowSeconds;
    // Saved at once, so a process killed before it next loses focus still knows when this countdown began.
    SaveLifeGrow();
    StartRoutineIfIdle();
}

void LifeNumGrower::StopLifeGrow() {
    m_IsGrowing = false;
    m_LifeGrowRemain = 0;
    HaltRoutine();
}

Routine LifeNumGrower::GrowRoutine(int generation) {
    RaiseCD(GetCDString(m_LifeGrowRemain));
    while (true) {
        if (generation != m_Generation) co_return;
        if (!m_IsGrowing || m_LifeGrowRemain <= 0) {
            m_IsGrowing = false;
            m_LifeGrowRemain = 0;
            co_return;
        }
        co_await Seconds{1.f};
        if (generation != m_Generation) co_return;
        if (--m_LifeGrowRemain > 0) {
            RaiseCD(GetCDString(m_LifeGrowRemain));
            continue;
        }
        PlayerDataModule::Instance().AddLifeNum(1, true);
        const bool stopped = generation != m_Generation;
        // A handler of that life may have stopped this countdown and started another one, which now owns the text.
        if (stopped && m_IsGrowing) co_return;
        if (!stopped && PlayerDataModule::Instance().LifeNum() < kFullLifeNum) {
            RaiseCD(GetCDString(0));
            m_LifeGrowRemain = kLifeGrowSeconds;
            SaveLifeGrow();
        } else {
            RaiseCD(kFullText);
            if (stopped) co_return;
        }
    }
}

void LifeNumGrower::SaveLifeGrow() {
    // Never moves the saved time backwards: after the clock was set back, a save at the earlier time would
    // credit the stretch between it and the later save once the clock is right again.
    const DateTime now = DateTime::UtcNow();
    const DateTime saved = PlayerPrefsUtil::GetDateTime(StoredKeys::LastExitGameTime);
    m_LastExitGameTime = saved > now ? saved : now;
    PlayerPrefsUtil::SetDateTime(StoredKeys::LastExitGameTime, m_LastExitGameTime);
    PlayerPrefsUtil::SetInt(StoredKeys::LastExitGameLifeGrowRemain, m_LifeGrowRemain);
}

int LifeNumGrower::GetNeedAddLife(const DateTime& dateTime, int& remainTime) {
    int64_t elapsedTicks = DateTime::UtcNow().Ticks - dateTime.Ticks;
    if (elapsedTicks < 0) return 0;
    int64_t s = elapsedTicks / DateTime::kTicksPerSecond;
    int64_t r = remainTime;
    // Only 1..300 can have been saved; anything else is a damaged value and counts as a fresh countdown.
    if (r <= 0 || r > kLifeGrowSeconds) r = kLifeGrowSeconds;
    if (s < r) {
        remainTime = static_cast<int>(r - s);
        return 0;
    }
    int64_t past = s - r;
    remainTime = static_cast<int>(kLifeGrowSeconds - past % kLifeGrowSeconds);
    int64_t earned = past / kLifeGrowSeconds + 1;
    return static_cast<int>(std::min<int64_t>(earned, 1'000'000));
}

void LifeNumGrower::RecoverLifeGrow() {
    PlayerDataModule& player = PlayerDataModule::Instance();
    if (player.LifeNum() >= kFullLifeNum) {
        StopLifeGrow();
        m_LifeGrowRemain = 0;
        return;
    }
    m_LastExitGameTime = PlayerPrefsUtil::GetDateTime(StoredKeys::LastExitGameTime);
    int remain = PlayerPrefsUtil::GetInt(StoredKeys::LastExitGameLifeGrowRemain, 0);
    int earned = GetNeedAddLife(m_LastExitGameTime, remain);
    m_LifeGrowRemain = remain;
    if (player.LifeNum() + earned < kFullLifeNum) {
        player.AddLifeNum(earned, true);
        m_IsGrowing = true;
        // The save point moves to now, so the lives just credited are never credited again.
        SaveLifeGrow();
        StartRoutineIfIdle();
    } else {
        player.MakeLifeNumFull();
        StopLifeGrow();
        m_LifeGrowRemain = 0;
    }
}

void LifeNumGrower::OnApplicationFocus(bool focused) {
    if (!m_IsGrowing) return;
    if (!focused) {
        SaveLifeGrow();
        // No ticks while away: the time is credited from the save on return, and ticking too would count it twice.
        HaltRoutine();
    } else {
        RecoverLifeGrow();
    }
}

void LifeNumGrower::OnApplicationQuit() {
    if (m_IsGrowing) SaveLifeGrow();
}
