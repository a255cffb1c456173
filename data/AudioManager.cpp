/*
 * Plays one looping music channel and a small ring of effect channels. Awake makes the first
 * manager the shared instance and creates the channels that the other methods rely on. Music
 * starts either at once or through a routine that waits for the end of the frame and then fades
 * in; a later valid music request, a stop or a pause cancels that wait so it cannot start music
 * afterwards. Effects take the channels in turn, independently of the music.
 */
#include "data/AudioManager.h"

#include "data/DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

// Defined here because the header only forward-declares AudioSource, and the unique_ptr members
// need the complete type to be destroyed.
AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

using namespace eng;

void AudioManager::Awake() {
    if (s_Instance && s_Instance.Get() != this) {
        // The first scene may load again; the channels of the first manager keep playing.
        GameObject::Destroy(&gameObject());
        // The duplicate leaves with no channels and IsInit false, so its play calls return early.
        return;
    }
    s_Instance = this;
    GameObject::DontDestroyOnLoad(&gameObject());
    // Channels exist from creation on, so music asked for in the same frame is not lost.
    m_BackgroundAudioSource = std::make_unique<AudioSource>();
    for (int i = 0; i < MaxEffectAudioNum; ++i) m_EffectAudioSourceList.push_back(std::make_unique<AudioSource>());
    IsInit = true;
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the first manager.
    if (s_Instance.Get() != this) return;
    // The fade holds a raw pointer to the music channel, so it has to end before that channel is
    // freed.
    if (m_Fade) m_Fade->Kill();
    s_Instance.Reset();
}

AudioSource* AudioManager::EffectSource(int i) const {
    if (i < 0 || i >= static_cast<int>(m_EffectAudioSourceList.size())) return nullptr;
    return m_EffectAudioSourceList[static_cast<size_t>(i)].get();
}

// Covers only the wait before the music starts; a fade already running is held in m_Fade.
void AudioManager::CancelPendingMusic() {
    m_PendingMusic.Stop();
    m_PendingMusic = {};
}

void AudioManager::StartMusic(const std::shared_ptr<AudioClip>& clip) {
    AudioSource& music = *m_BackgroundAudioSource;
    // Compared before the clip is overwritten. Asking for the clip that is already playing lets it
    // run on instead of restarting it.
    bool same = music.clip == clip;
    music.clip = clip;
    music.loop = true;
    if (same && music.isPlaying()) music.UnPause();
    else music.Play();
}

void AudioManager::PlayBackgroundMusic(const std::string& AudioName, bool delay) {
    if (!m_BackgroundAudioSource || AudioName.empty()) return;
    // An unknown name returns before anything is cancelled, so current and pending music stay as
    // they were.
    if (!DataManager::Instance().GetAudioClip(AudioName)) return;
    CancelPendingMusic();
    m_PausedForBackground = false;
    if (!delay) {
        // A fade left running would keep overwriting the full volume set next.
        if (m_Fade) m_Fade->Kill();
        m_BackgroundAudioSource->SetVolume(1);
        StartMusic(DataManager::Instance().GetAudioClip(AudioName));
        return;
    }
    m_PendingMusic = StartRoutine(FadeInMusic(AudioName));
}

// The name is taken by value because the routine outlives the call, and a reference could dangle
// after the wait.
Routine AudioManager::FadeInMusic(std::string AudioName) {
    co_await EndOfFrame{};
    auto clip = DataManager::Instance().GetAudioClip(AudioName);
    if (!clip || !m_BackgroundAudioSource) co_return;
    if (m_Fade) m_Fade->Kill();
    AudioSource* music = m_BackgroundAudioSource.get();
    // Silenced before the start, so no full-volume sound is heard ahead of the fade.
    music->SetVolume(0);
    StartMusic(clip);
    m_Fade = Tweens::To([music] { return music->volume(); }, [music](float v) { music->SetVolume(v); }, 1.f,
                        kFadeInSeconds)
                 ->SetLink(Life());
}

void AudioManager::StopBackgroundMusic() {
    CancelPendingMusic();
    // Clearing the mark keeps a later return to the app from reviving music that was stopped on
    // request.
    m_PausedForBackground = false;
    AudioSource* music = m_BackgroundAudioSource.get();
    if (music && music->clip && music->isPlaying()) music->Stop();
}

void AudioManager::PauseBackgroundMusic() {
    CancelPendingMusic();
    m_PausedForBackground = false;
    AudioSource* music = m_BackgroundAudioSource.get();
    if (music && music->clip && music->isPlaying()) music->Pause();
}

void AudioManager::ResumeBackgroundMusic() {
    AudioSource* music = m_BackgroundAudioSource.get();
    if (music && music->clip) music->UnPause();
}

void AudioManager::PlayAudioEffect(const std::string& AudioName) {
    if (!IsInit || AudioName.empty()) return;
    auto clip = DataManager::Instance().GetAudioClip(AudioName);
    if (!clip) return;
    // Advanced before use, so from 0 the effects go to channels 1, 2, 3, then 0. A missing clip
    // returned earlier and uses up no turn.
    m_CurrentIndex = (m_CurrentIndex + 1) % MaxEffectAudioNum;
    AudioSource& channel = *m_EffectAudioSourceList[static_cast<size_t>(m_CurrentIndex)];
    if (channel.isPlaying()) channel.Stop();
    channel.clip = clip;
    channel.loop = false;
    channel.Play();
}

void AudioManager::StopAudioEffect() {
    for (auto& c : m_EffectAudioSourceList)
        if (c->clip && c->isPlaying()) c->Stop();
}

void AudioManager::PauseAudioEffect() {
    for (auto& c : m_EffectAudioSourceList)
        if (c->clip && c->isPlaying()) c->Pause();
}

void AudioManager::ResumeAudioEffect() {
    for (auto& c : m_EffectAudioSourceList)
        if (c->clip) c->UnPause();
}

void AudioManager::OnApplicationPause(bool paused) {
    // IsInit guarantees the music channel exists, which the pause branch relies on without a null
    // check.
    if (!IsInit) return;
    AudioSource* music = m_BackgroundAudioSource.get();
    if (paused) {
        if (music->clip && music->isPlaying()) {
            music->Pause();
            m_PausedForBackground = true;
        }
    } else if (m_PausedForBackground) {
        m_PausedForBackground = false;
        ResumeBackgroundMusic();
    }
}
